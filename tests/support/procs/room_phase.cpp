/*
 * Builds the commands of an automatic phase adjustment and reads the speakers' settings back from
 * the virtual room. A trial sets the optional count, the phase and the optional polarity before
 * its sweep starts, so the recording is made with all of them in force. trial_keys() describes the
 * same values that measurement_commands() sends, and the two must stay in step. Keys are optional
 * throughout: an empty one is neither restored nor read.
 */
#include "tests/support/procs/room_phase.h"

#include <chrono>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/speaker.h"
#include "device/commands/selection_parser.h"

namespace zov::testing {

namespace {

constexpr auto command_timeout = std::chrono::milliseconds(300);

} // namespace

std::vector<auto_phase::plan_entry>
room_phase_manager::measurement_plan(const measurement_context&, const target_customizations_map&) const {
    return plan;
}

std::unique_ptr<command_generator>
room_phase_manager::measurement_commands(const auto_phase::measurement& m) const {
    auto gen = std::make_unique<basic_pcommand_generator>();
    // No speaker means the end of a trial: "CHRS0" stops the sweep and nothing is recorded as
    // requested.
    if (m.speaker == basic_speaker::none()) {
        gen->emplace_command(command_mode::both, "stop the sweep", "CHRS", "0").timeout = command_timeout;
        return gen;
    }
    {
        // Guards the list because a test may read it while the procedure is building commands on
        // another thread.
        std::lock_guard lock(mutex);
        requested.push_back(m.phase);
    }
    // The count is dereferenced unchecked, so with with_count set the speaker has to be in the
    // plan.
    if (with_count)
        gen->emplace_command(command_mode::both, "count", "SUBS",
                             fmt::format("{}", *trial_keys(m).subwoofers))
            .timeout = command_timeout;
    gen->emplace_command(command_mode::both, "phase", "PHS",
                         fmt::format("{},{}", room.code_of(m.speaker), m.phase))
        .timeout = command_timeout;
    if (with_polarity)
        gen->emplace_command(command_mode::both, "polarity", "POL",
                             fmt::format("{},0", room.code_of(m.speaker)))
            .timeout = command_timeout;
    // The sweep comes last and names all speakers of the trial: codes 1 and 2 give "CHRS1,2".
    std::vector<int> codes;
    for (const speaker* who : m.speakers)
        codes.push_back(room.code_of(who));
    gen->emplace_command(command_mode::both, "sweep together", "CHRS",
                         fmt::format("{}", fmt::join(codes, ",")))
        .timeout = command_timeout;
    return gen;
}

auto_phase::held_keys room_phase_manager::trial_keys(const auto_phase::measurement& m) const {
    auto_phase::held_keys keys;
    keys.phase = m.phase;
    if (with_polarity)
        keys.inverted = false;
    if (with_count) {
        // Counts plan entries from 1: in a plan of A, B, C, speaker B gets 2. A speaker listed
        // twice gets its last position, and one not listed leaves the key empty.
        unsigned k = 0;
        for (const auto& e : plan) {
            ++k;
            if (e.speaker == m.speaker)
                keys.subwoofers = k;
        }
    }
    return keys;
}

std::unique_ptr<command_generator>
room_phase_manager::restore_commands(const auto_phase::measurement& m,
                                     const auto_phase::held_keys& keys) const {
    // Sends just the keys that are set, in the order of a trial. Phase 90.5 for code 2 becomes
    // "PHS2,90.5"; with no key set the list is empty.
    auto gen = std::make_unique<basic_pcommand_generator>();
    if (keys.subwoofers)
        gen->emplace_command(command_mode::both, "count", "SUBS", fmt::format("{}", *keys.subwoofers))
            .timeout = command_timeout;
    if (keys.phase)
        gen->emplace_command(command_mode::both, "phase", "PHS",
                             fmt::format("{},{}", room.code_of(m.speaker), *keys.phase))
            .timeout = command_timeout;
    if (keys.inverted)
        gen->emplace_command(command_mode::both, "polarity", "POL",
                             fmt::format("{},{}", room.code_of(m.speaker), *keys.inverted ? 1 : 0))
            .timeout = command_timeout;
    return gen;
}

std::unique_ptr<command_generator> room_phase_manager::read_keys_commands(const auto_phase::measurement& m,
                                                                          const auto_phase::held_keys& which,
                                                                          auto_phase::held_keys& keys) const {
    // Null says the keys cannot be read at all, unlike an empty list, which says there is nothing
    // to ask.
    if (m.speaker == unreadable)
        return nullptr;
    auto gen = std::make_unique<basic_pcommand_generator>();
    // The values in `which` do not matter, only whether they are set. The parsers write into
    // `keys` by reference when the replies arrive, so it must outlive the returned commands.
    if (which.subwoofers && with_count && m.speaker != count_unread_by) {
        auto read = std::make_unique<parsed_query_command>(
            command_mode::both, "read the count", "SUBS", [&keys](std::string_view payload) {
                const auto value = payload_reader<int>{}(payload);
                // Zero, a negative number or unreadable text fails the command and leaves the key
                // unset.
                if (value && *value > 0)
                    keys.subwoofers = static_cast<unsigned>(*value);
                return value && *value > 0;
            });
        read->timeout = command_timeout;
        gen->add(std::move(read));
    }
    // The code and comma are part of the query's mnemonic, so "POL2," is answered by "POL2,1;" and
    // the parser sees only the value after the comma.
    if (which.inverted) {
        auto read = std::make_unique<parsed_query_command>(
            command_mode::getter, "read the polarity", fmt::format("POL{},", room.code_of(m.speaker)),
            [&keys](std::string_view payload) {
                const auto value = payload_reader<int>{}(payload);
                if (value)
                    keys.inverted = *value != 0;
                return value.has_value();
            });
        read->timeout = command_timeout;
        gen->add(std::move(read));
    }
    if (!which.phase)
        return gen;
    auto read = std::make_unique<parsed_query_command>(
        command_mode::getter, "read the phase", fmt::format("PHS{},", room.code_of(m.speaker)),
        [&keys](std::string_view payload) {
            const auto value = payload_reader<double>{}(payload);
            // A reply without a number, such as the room's garbled one, leaves the phase unset and
            // fails the command.
            if (value)
                keys.phase = *value;
            return value.has_value();
        });
    read->timeout = command_timeout;
    gen->add(std::move(read));
    return gen;
}

std::unique_ptr<command_generator> room_phase_manager::check_uploaded_commands(const measurement_context&,
                                                                               bool& uploaded) const {
    auto gen = std::make_unique<basic_pcommand_generator>();
    // The parser writes to the caller's `uploaded` when the reply comes, so that variable must
    // live until the commands have run.
    auto check = std::make_unique<parsed_query_command>(command_mode::both, "stored correction", "UPL",
                                                        selection_parser(uploaded));
    check->timeout = command_timeout;
    gen->add(std::move(check));
    return gen;
}

std::vector<double> room_phase_manager::phases_requested() const {
    std::lock_guard lock(mutex);
    return requested;
}

} // namespace zov::testing
