/*
 * Plays the device side of a quick measurement by turning its steps into short command lists for
 * the virtual room. The profile hands out a query together with a context, and the context then
 * supplies the speakers, the level offset and the commands to enter, sweep and exit. The context
 * reads its answers from the profile, so a test steers a running measurement by changing the
 * profile.
 */
#include "tests/support/procs/quick_room.h"

#include <chrono>
#include <string>

#include "core/speaker_profile.h"

namespace zov::testing {

namespace {

using namespace std::chrono_literals;

std::unique_ptr<basic_command_generator>
room_commands(std::vector<std::pair<std::string, std::string>> sets) {
    auto gen = std::make_unique<basic_command_generator>();
    for (auto& [mnemonic, value] : sets) {
        // The mnemonic doubles as the description. The timeout is set on the command just added,
        // so a silent room is noticed after 300 ms.
        gen->add_set(command_mode::both, mnemonic, mnemonic, value);
        gen->commands.back().timeout = 300ms;
    }
    return gen;
}

class room_quick_context final : public quick_measurement_context {
public:
    // Keeps a reference only: the profile must outlive the context.
    explicit room_quick_context(const quick_room_profile& p) : profile(p) {}

    std::vector<const speaker_profile*> speaker_profiles() const override {
        return {basic_speaker_profile::profile_1()};
    }
    bool profile_flag(const speaker_profile*) const override { return false; }
    double chirp_level_offset(const speaker_profile*, const speaker*) const override {
        return profile.offset_db.load();
    }
    std::vector<const speaker*> speakers(const speaker_profile*) const override {
        return profile.quick_speakers;
    }
    std::unique_ptr<command_generator> chirp_commands(bool, const speaker_profile*,
                                                      const speaker* who) override {
        // A speaker the room does not know has code 0, which makes this "CHIRP0", the stop
        // command.
        return room_commands({{"CHIRP", std::to_string(profile.room.code_of(who))}});
    }
    std::unique_ptr<command_generator> enter_commands(bool, const speaker_profile*) override {
        return room_commands({{"CTRL", "1"}});
    }
    std::unique_ptr<command_generator> exit_commands(bool, const speaker_profile*) override {
        // The sweep is stopped while control is still held, then control is given up.
        return room_commands({{"CHIRP", "0"}, {"CTRL", "0"}});
    }

private:
    const quick_room_profile& profile;
};

} // namespace

quick_room_profile::quick_room_profile(virtual_room& r, std::vector<const speaker*> speakers)
    : room_profile(r, false), quick_speakers(std::move(speakers)) {}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
quick_room_profile::pre_quick_measurement_commands() const {
    auto query = std::make_unique<basic_command_generator>();
    query->add_query(command_mode::both, "exclusive control", "CTRL");
    query->commands.back().timeout = 300ms;
    // The query is returned even without a context, so the caller still has a command to send; the
    // null context is what says no.
    if (!offers_quick)
        return {std::move(query), nullptr};
    return {std::move(query), std::make_unique<room_quick_context>(*this)};
}

} // namespace zov::testing
