#pragma once
// The commands every generation-1 and generation-2 generator shares: power,
// mute, entering and leaving the ZOV mode, the sweep start and stop, and the
// muted sweep bracket the generation-1 receivers need before a sweep. Every
// builder makes fresh objects, so no two generators (or threads) share a
// command and the replies it keeps.

#include <chrono>
#include <memory>
#include <string_view>

#include "device/commands/command.h"
#include "device/commands/command_generator.h"

namespace zov {

class speaker;

// The exit from the ZOV mode: any reply to its set text that is not a refusal
// confirms it. Its query reply must still repeat the set text.
class dumb_basic_command_for_zovreq : public basic_command {
public:
    using basic_command::basic_command;

    VSR verify_setter(std::string_view reply) override;
};

// The start of a sweep: once the query reply repeats the set text, the
// device is given a fixed time to start playing (on the installed time source).
class gen2_sweep_start_command : public basic_command {
public:
    gen2_sweep_start_command(std::string value, std::chrono::milliseconds wait);

    VGR verify_getter(std::string_view reply) override;

    std::chrono::milliseconds start_wait;
};

// "Z1POW" "1", "power on".
basic_command gen2_power_on_command();
// "Z1MUT" "1" ("mute") or "0" ("un-mute").
basic_command gen2_mute_command(bool mute);
// "ZOVREQ" "1", "enter ZOV mode".
basic_command gen2_enter_zov_command();
// "ZOVREQ" "0", "exit ZOV mode".
std::unique_ptr<command> gen2_exit_zov_command();

// "ZOVCRP" with the speaker's mask as four hex digits: "Stop log chirp" for
// None, else "Start log chirp" with its 1.5 s wait unless `no_wait`. Throws
// std::invalid_argument "invalid T specified" for a speaker without a mask.
std::unique_ptr<command> gen2_chirp_command(const speaker* who, bool no_wait = false);
// Mute, start and stop the sweep on Front Left, un-mute: what a generation-1
// receiver needs before its first real sweep.
void append_gen1_mute_bracket(basic_pcommand_generator& gen);

} // namespace zov
