#pragma once
// The command classes and builders the generation-3 generators share:
// power-up steps that skip themselves on a device already on, the host
// firmware check, the sweep start and stop, a generator whose progress its
// owner sets, and the reader of the device's version replies. Every builder
// makes fresh objects, so no two generators (or threads) share a command and
// the replies it keeps.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/version_t.h"
#include "device/commands/command.h"
#include "device/commands/command_generator.h"
#include "device/commands/value_checker_command.h"

namespace zov {

class speaker;

// A list of owned commands whose progress is a total and a completed count set
// by its owner rather than the count of commands handed out, so progress shows
// what the device reports.
class faked_percent_complete_pcommand_generator : public basic_pcommand_generator {
public:
    explicit faked_percent_complete_pcommand_generator(unsigned total_count = 100,
                                                       unsigned completed_count = 0)
        : total(total_count), completed(completed_count) {}
    ~faked_percent_complete_pcommand_generator() override = default;

    unsigned size() const override { return total; }
    unsigned index() const override { return completed; }

    unsigned total;
    unsigned completed;
};

// "x.y.z", or nothing for any other text.
std::optional<version_t> try_parse_version(std::string_view text);

// The build number of an "IDS" payload: two digits at positions 3 and 4 not
// followed by a third ("00.99"), else the digits after "d.d." ("2.4.66").
// Empty for a payload of another form.
std::optional<int> gen3_host_build_number(std::string_view payload);

// The checker of the host firmware check: the build number read must be at
// least N. With an outcome flag an old build still completes the query and
// leaves the flag false; without one it fails the query.
template <int N> struct gen3_host_version_minimum {
    bool* outcome = nullptr;

    std::optional<int> operator()(std::string_view payload) const;
};

// Shared body of the checkers, logging under "VLTgen3".
std::optional<int> check_gen3_host_version(std::string_view payload, int minimum, bool* outcome);

template <int N> std::optional<int> gen3_host_version_minimum<N>::operator()(std::string_view payload) const {
    return check_gen3_host_version(payload, N, outcome);
}

template <int N>
using gen3_host_check_command = contained_value_checker_command<int, gen3_host_version_minimum<N>>;

// Query "IDS", "checking host fw minimum": the check before a quick measurement (56)
// and before a full measurement and in the firmware manager (67).
std::unique_ptr<gen3_host_check_command<56>> make_gen3_quick_host_check(bool* outcome = nullptr);
std::unique_ptr<gen3_host_check_command<67>> make_gen3_full_host_check(bool* outcome = nullptr);

// Confirm "Z1POW" = "1", "power on".
basic_command gen3_power_on_command();
// Confirm "CTRL0" = "1" ("enter ZOV mode") or "0" ("exit ZOV mode").
basic_command gen3_control_command(bool enter);
// Query "IDS", then a fixed wait on the installed time source.
std::unique_ptr<sleep_command> make_gen3_wait(std::string description, std::chrono::milliseconds pause);

// Confirm "Z1ZOVCRP" = the mask as eight upper-case hex digits; 0 stops the sweep.
basic_command gen3_sweep_command(uint32_t mask, std::string description);
// The sweep command of one speaker, "Start/Stop log chirp"; throws
// std::invalid_argument "invalid T specified" for a speaker without a mask.
basic_command gen3_chirp_command(const speaker* who);

// Power check, power on, 15 s wait, 5 s wait and enter, appended to `gen`, whose
// position the power check moves. A device already on goes straight to the 5 s wait.
void append_gen3_power_up_and_enter(ref_command_generator& gen);

} // namespace zov
