#pragma once
// Command pieces the generation-3 generators share: the host firmware check
// on the IDS reply, a generator whose progress its owner sets, and the
// version reader of the device's version replies.

#include <optional>
#include <string_view>

#include "core/version_t.h"
#include "device/commands/command_generator.h"
#include "device/commands/value_checker_command.h"

namespace zov {

// "x.y.z", or nothing for any other text.
std::optional<version_t> try_parse_version(std::string_view text);

namespace gen3_priv {

// The build number of an IDS payload: two digits at positions 3 and 4 (not
// followed by a third), else the part after "d.d."; nothing for another form.
std::optional<int> host_build_number(std::string_view payload);

// Checks the build number against `minimum` and logs a refusal. Without an
// outcome flag an old build fails the command; with one it completes and
// leaves the flag false.
std::optional<int> check_host_build(std::string_view payload, int minimum, bool* outcome);

} // namespace gen3_priv

// The checker of the host firmware check: a build below N is too old.
template <int N> struct gen3_host_version_minimum {
    bool* outcome = nullptr;

    std::optional<int> operator()(std::string_view payload) const {
        return gen3_priv::check_host_build(payload, N, outcome);
    }
};

// Query "IDS", "checking host fw minimum"; keeps the build number read.
template <int N>
using gen3_host_check_command = contained_value_checker_command<int, gen3_host_version_minimum<N>>;

template <int N> std::shared_ptr<command> make_gen3_host_check(bool* outcome) {
    return std::make_shared<gen3_host_check_command<N>>("IDS", "checking host fw minimum",
                                                        gen3_host_version_minimum<N>{outcome});
}

// A generator whose size and index are a total and a completed count set by
// its owner, so progress shows what the device reports.
class faked_percent_complete_pcommand_generator : public basic_pcommand_generator {
public:
    faked_percent_complete_pcommand_generator(unsigned total_count, unsigned completed_count)
        : total(total_count), completed(completed_count) {}

    unsigned size() const override { return total; }
    unsigned index() const override { return completed; }

    unsigned total;
    unsigned completed;
};

} // namespace zov
