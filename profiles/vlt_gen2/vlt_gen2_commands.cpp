/*
 * Builds the single text commands for power, mute, ZOV mode and log chirp that the profile strings
 * into sequences. Most are plain basic_command objects; the two subclasses keep the base class's
 * reply check and change only what follows from its result.
 */
#include "profiles/vlt_gen2/vlt_gen2_commands.h"

#include <fmt/format.h>

#include "core/time_source.h"
#include "device/commands/lookup_code.h"
#include "profiles/vlt_gen2/vlt_gen2_model.h"

namespace zov {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds sweep_start_wait = 1500ms;

} // namespace

command::VSR dumb_basic_command_for_zovreq::verify_setter(std::string_view reply) {
    const VSR result = basic_command::verify_setter(reply);
    // A reply the base class finds unrelated counts as acceptance here, while its other results
    // pass through. Only leaving ZOV mode is this lenient; entering uses the plain check.
    return result == VSR::unrelated ? VSR::accepted : result;
}

gen2_sweep_start_command::gen2_sweep_start_command(std::string value, std::chrono::milliseconds wait)
    : basic_command(command_mode::both, "Start log chirp", "ZOVCRP", std::move(value)), start_wait(wait) {}

command::VGR gen2_sweep_start_command::verify_getter(std::string_view reply) {
    const VGR result = basic_command::verify_getter(reply);
    // The wait blocks the calling thread, and only once the start is confirmed; other results
    // return at once, so repeated checks do not add up delays.
    if (result == VGR::done && start_wait.count() > 0)
        sleep_for(start_wait);
    return result;
}

basic_command gen2_power_on_command() {
    return basic_command(command_mode::both, "power on", "Z1POW", "1");
}

basic_command gen2_mute_command(bool mute) {
    return basic_command(command_mode::both, mute ? "mute" : "un-mute", "Z1MUT", mute ? "1" : "0");
}

basic_command gen2_enter_zov_command() {
    return basic_command(command_mode::both, "enter ZOV mode", "ZOVREQ", "1");
}

std::unique_ptr<command> gen2_exit_zov_command() {
    return std::make_unique<dumb_basic_command_for_zovreq>(command_mode::both, "exit ZOV mode", "ZOVREQ",
                                                           "0");
}

std::unique_ptr<command> gen2_chirp_command(const speaker* who, bool no_wait) {
    const uint32_t mask = lookup_code(gen2_speaker_masks(), who);
    // The mask becomes at least four uppercase hex digits, so 10 is sent as "000A". Zero gives
    // "0000", which stops the chirp and never waits.
    const std::string value = fmt::format("{:04X}", mask);
    if (mask == 0)
        return std::make_unique<basic_command>(command_mode::both, "Stop log chirp", "ZOVCRP", value);
    return std::make_unique<gen2_sweep_start_command>(value, no_wait ? 0ms : sweep_start_wait);
}

// The chirp is started and stopped while muted, so the un-mute must stay last. These are plain
// commands, so this start does not add the 1.5 s wait.
void append_gen1_mute_bracket(basic_pcommand_generator& gen) {
    gen.emplace_command(command_mode::both, "", "Z1MUT", "1");
    gen.emplace_command(command_mode::both, "", "ZOVCRP", "0001");
    gen.emplace_command(command_mode::both, "", "ZOVCRP", "0");
    gen.emplace_command(command_mode::both, "", "Z1MUT", "0");
}

} // namespace zov
