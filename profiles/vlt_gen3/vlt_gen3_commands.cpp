/*
 * Builds the command sequences that check a generation-3 device's host firmware, power it up,
 * enter and leave ZOV mode and run its sweeps. Small builders make single commands, and the
 * profile methods at the end string them into generators. A version reply passes from the host
 * check through check_gen3_host_version to gen3_host_build_number, and the number found is held
 * against the minimum. Both measurement preparations return a generator together with the new
 * context whose queries it carries, but only the quick one also powers the device up and enters
 * ZOV mode.
 */
#include "profiles/vlt_gen3/vlt_gen3_commands.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "core/named_logger.h"
#include "device/commands/conditional_skip_x_command.h"
#include "device/commands/lookup_code.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"
#include "profiles/vlt_gen3/vlt_gen3_quick_measurement_context.h"

ZOV_DEFINE_LOGGER(gen3_log, "VLTgen3");

namespace zov {
namespace {

using namespace std::chrono_literals;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The power state that needs no power-up.
constexpr std::string_view powered_payload = "1";
// Power on and the 15 s wait are skipped on a device already on.
constexpr unsigned power_up_steps = 2;
constexpr std::chrono::milliseconds power_on_wait = 15s;
constexpr std::chrono::milliseconds settle_wait = 5s;
constexpr std::chrono::milliseconds sweep_start_wait = 1700ms;
constexpr const char* chirp_description = "Start/Stop log chirp";

} // namespace

// Only std::invalid_argument becomes an empty result; anything else version_t::parse throws still
// reaches the caller.
std::optional<version_t> try_parse_version(std::string_view text) {
    try {
        return version_t::parse(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::optional<int> gen3_host_build_number(std::string_view payload) {
    if (payload.size() < 5)
        return std::nullopt;
    // The short form is tried first. "00.99" gives 99, while in "00.123" the third digit at
    // position 5 sends the text on to the dotted form, where it fails because position 1 is not a
    // dot.
    if (is_digit(payload[3]) && is_digit(payload[4]) && (payload.size() == 5 || !is_digit(payload[5])))
        return (payload[3] - '0') * 10 + (payload[4] - '0');
    if (payload[1] != '.' || payload[3] != '.')
        return std::nullopt;
    // Not empty, as at least five characters were checked above, so front() below has a character
    // to read.
    const std::string_view build = payload.substr(4);
    int value = 0;
    const auto [end, error] = std::from_chars(build.data(), build.data() + build.size(), value);
    // The whole rest must be a number: "2.4.66" gives 66, "2.4.66b" gives nothing, and so does a
    // value too large for int. The digit test turns away "-5", which from_chars would accept.
    if (error != std::errc() || end != build.data() + build.size() || !is_digit(build.front()))
        return std::nullopt;
    return value;
}

std::optional<int> check_gen3_host_version(std::string_view payload, int minimum, bool* outcome) {
    // A reply too short to hold a build number is refused without a log line, and the flag stays
    // as the caller set it.
    if (payload.size() < 5)
        return std::nullopt;
    const std::optional<int> build = gen3_host_build_number(payload);
    if (!build) {
        ZOV_WARN(gen3_log, "gen3: version check failed. invalid version version: {}, minimum: {}", payload,
                 minimum);
        return std::nullopt;
    }
    if (*build < minimum) {
        ZOV_WARN(gen3_log, "gen3: version check failed. version: {} detected: {}, minimum: {}", payload,
                 *build, minimum);
        if (!outcome)
            return std::nullopt;
        *outcome = false;
        // The query completes with the old build, so the caller must read the flag to tell this
        // from a pass: with minimum 67, "2.4.66" returns 66 and the flag is false.
        return build;
    }
    if (outcome)
        *outcome = true;
    return build;
}

namespace {

template <int N> std::unique_ptr<gen3_host_check_command<N>> make_host_check(bool* outcome) {
    // The outcome flag is the checker's: an old build may still complete the query.
    return std::make_unique<gen3_host_check_command<N>>("IDS", "checking host fw minimum",
                                                        gen3_host_version_minimum<N>{outcome}, nullptr,
                                                        command_mode::getter);
}

} // namespace

std::unique_ptr<gen3_host_check_command<56>> make_gen3_quick_host_check(bool* outcome) {
    return make_host_check<56>(outcome);
}

std::unique_ptr<gen3_host_check_command<67>> make_gen3_full_host_check(bool* outcome) {
    return make_host_check<67>(outcome);
}

basic_command gen3_power_on_command() {
    return basic_command(command_mode::getter, "power on", "Z1POW", "1");
}

basic_command gen3_control_command(bool enter) {
    return basic_command(command_mode::getter, enter ? "enter ZOV mode" : "exit ZOV mode", "CTRL0",
                         enter ? "1" : "0");
}

std::unique_ptr<sleep_command> make_gen3_wait(std::string description, std::chrono::milliseconds pause) {
    return std::make_unique<sleep_command>(command_mode::getter, std::move(description), "IDS", pause);
}

basic_command gen3_sweep_command(uint32_t mask, std::string description) {
    // Leading zeros fill up to eight digits, so mask 0x1A is sent as "0000001A".
    return basic_command(command_mode::getter, std::move(description), "Z1ZOVCRP",
                         fmt::format("{:08X}", mask));
}

basic_command gen3_chirp_command(const speaker* who) {
    return gen3_sweep_command(lookup_code(gen3_speaker_masks(), who), chirp_description);
}

// The power check keeps a raw pointer to the generator, which must therefore stay at its address
// until its commands have run. The callers here hold it in a unique_ptr, which can be moved
// without moving the object.
void append_gen3_power_up_and_enter(ref_command_generator& gen) {
    gen.commands.push_back(
        std::make_shared<conditional_skip_x_command>(command_mode::getter, "checking power state", "Z1POW",
                                                     std::string(powered_payload), &gen, power_up_steps));
    // This command and the next are the two that power_up_steps counts. A step added or removed
    // between the check and the settle wait needs that constant changed too, or the skip lands on
    // the wrong command.
    gen.commands.push_back(std::make_shared<basic_command>(gen3_power_on_command()));
    gen.commands.push_back(make_gen3_wait("Wait for target to power on", power_on_wait));
    gen.commands.push_back(make_gen3_wait("Wait for target to stabilize", settle_wait));
    gen.commands.push_back(std::make_shared<basic_command>(gen3_control_command(true)));
}

// The profile's measurement road.

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
vlt_gen3_base::pre_measurement_commands() const {
    auto context = std::make_unique<gen3_priv::vlt_gen3_measurement_context>(model_type_);
    auto gen = std::make_unique<ref_command_generator>(std::vector<std::shared_ptr<command>>{});
    if (gen3_is_full_model(model_type_))
        gen->commands.push_back(make_gen3_full_host_check());
    for (auto& query : context->build_queries())
        gen->commands.push_back(std::move(query));
    return {std::move(gen), std::move(context)};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
vlt_gen3_base::pre_quick_measurement_commands() const {
    auto context = std::make_unique<gen3_priv::vlt_gen3_quick_measurement_context>(model_type_);
    auto gen = std::make_unique<ref_command_generator>(context->build_queries());
    if (gen3_is_full_model(model_type_))
        gen->commands.push_back(make_gen3_quick_host_check());
    append_gen3_power_up_and_enter(*gen);
    return {std::move(gen), std::move(context)};
}

std::unique_ptr<command_generator> vlt_gen3_base::chirp_commands(const measurement_context&,
                                                                 const speaker* who, bool no_wait) const {
    const uint32_t mask = lookup_code(gen3_speaker_masks(), who);
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(std::make_unique<basic_command>(gen3_sweep_command(mask, chirp_description)));
    // A stop, mask 0, has no sweep start to wait for.
    if (mask != 0 && !no_wait)
        gen->add(make_gen3_wait("Wait for sweep start", sweep_start_wait));
    return gen;
}

std::unique_ptr<command_generator> vlt_gen3_base::control_commands(bool enter, bool,
                                                                   const measurement_context*) const {
    auto gen = std::make_unique<ref_command_generator>(std::vector<std::shared_ptr<command>>{});
    // Entering brings the whole power-up with it; leaving sends the exit command alone and no
    // power-off.
    if (enter)
        append_gen3_power_up_and_enter(*gen);
    else
        gen->commands.push_back(std::make_shared<basic_command>(gen3_control_command(false)));
    return gen;
}

std::unique_ptr<command_generator> vlt_gen3_base::keep_alive_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_query(command_mode::getter, "poke", "IDS");
    return gen;
}

} // namespace zov
