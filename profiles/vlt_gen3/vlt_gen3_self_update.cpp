/*
 * Runs a device's firmware self-update as command sequences whose replies land in one shared
 * version_info. The expected order is the support check, the update check, then download and
 * install: each step uses versions or the user-consent flag stored by the one before. Waiting is
 * done by polls that move the generator back to repeat the preceding read until a condition holds
 * or a time limit passes. Commands and callbacks keep pointers or references to the manager and
 * its generator, so both must outlive the run.
 */
#include "profiles/vlt_gen3/vlt_gen3_self_update.h"

#include <algorithm>

#include "core/named_logger.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

ZOV_DEFINE_LOGGER(vlt_gen3_self_update_log, "VLTgen3");

namespace zov {
namespace {

using manager = self_update_firmware_manager_1955;
using state_t = manager::update_state;
using VGR = command::VGR;

struct version_validator {
    std::optional<version_t> operator()(std::string_view payload) const { return try_parse_version(payload); }
};

// The validator C turns the payload into a T for the target. The command keeps only the pointer,
// so the target must outlive it.
template <class T, class C = basic_validator<T>>
std::unique_ptr<command> read_into(const char* mnemonic, const char* description, T* target) {
    return std::make_unique<value_checker_command<T, C>>(mnemonic, description, target);
}

std::unique_ptr<command> read_version(const char* mnemonic, const char* description, version_t* target) {
    return read_into<version_t, version_validator>(mnemonic, description, target);
}

// Sent once; the device's reply is not awaited.
std::unique_ptr<command> start(const char* text, const char* description) {
    return std::make_unique<basic_command>(send_only, command_mode::getter, description, text);
}

// Places local code at a fixed point in a command sequence, carried by an "IDS" getter; the
// callback's result decides whether the sequence goes on.
std::unique_ptr<command> on_ids(const char* description, std::function<VGR()> callback) {
    return std::make_unique<callback_command>(command_mode::getter, description, "IDS", std::move(callback));
}

// Takes the time when the sequence reaches this command, not when it is built, so a later poll's
// limit counts from the right moment.
std::unique_ptr<command> set_start_time(manager::version_info_1955& info) {
    return on_ids("start time", [&info] {
        info.start_time = time_now();
        return VGR::done;
    });
}

// The callback of a poll: fails once `limit` has passed since the last start
// time; goes on when the condition holds; else moves the generator back over
// the `n` commands before it and itself, so they run again.
std::function<VGR()> repeat_until(unsigned n, basic_pcommand_generator& generator,
                                  std::function<bool()> condition, std::chrono::milliseconds limit,
                                  const manager::version_info_1955& info) {
    return [n, &generator, condition = std::move(condition), limit, &info] {
        // The limit is tested before the condition, so a condition first met after the deadline
        // still fails the sequence.
        if (time_now() > info.start_time + limit)
            return VGR::failed;
        if (condition())
            return VGR::done;
        // The position is already past the poll itself. In the update check the poll is command 3,
        // so the position is 4 and n = 1 moves it to 2, the status read. The start time at command
        // 1 is not repeated, which keeps the limit running across rounds.
        if (generator.position >= n + 1)
            generator.set_position(generator.position - (n + 1));
        return VGR::done;
    };
}

std::function<bool()> condition_state_is(const manager::version_info_1955& info, state_t s) {
    return [&info, s] { return info.state == s; };
}

// Holds at the first poll that differs from `s` after one that showed it.
std::function<bool()> condition_state_is_then_not(const manager::version_info_1955& info, state_t s) {
    // The flag lives in the callback, so each newly built sequence starts unseen. For readings
    // checking, checking, other, the first only sets the flag, the second still waits and the
    // third holds. If the state never shows up, the poll runs into its time limit.
    return [&info, s, seen = false]() mutable {
        if (!seen) {
            seen = info.state == s;
            return false;
        }
        return info.state != s;
    };
}

std::function<bool()> condition_download_complete(manager::version_info_1955& info,
                                                  faked_percent_complete_pcommand_generator& generator) {
    return [&info, &generator] {
        // Each poll also feeds the progress display. Clamping comes before the cast because a
        // negative percentage would turn into a huge unsigned number.
        generator.completed = static_cast<unsigned>(std::clamp(info.percent_complete, 0, 100));
        return info.percent_complete == 100;
    };
}

std::unique_ptr<command> read_state(manager::version_info_1955& info) {
    return read_into<state_t>("FWSTAT", "checking status", &info.state);
}

} // namespace

self_update_firmware_manager_1955::self_update_firmware_manager_1955(int32_t model_type) {
    version_info.minimum_version = gen3_minimum_firmware_version(model_type);
}

std::unique_ptr<command_generator> self_update_firmware_manager_1955::get_verify_supports_self_update() {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->add(read_version("NMSVER", "Checking version", &version_info.current_version));
    // An older version cannot update itself: its first-time-setup state is not asked.
    g->add(on_ids("skip if not final version", [this, &gen = *g] {
        // Calling next() here steps over the "FTSC" query, so that query must directly follow this
        // command. When it is skipped, first_time_setup_state keeps its earlier value.
        if (version_info.current_version < version_info.minimum_version)
            gen.next();
        return VGR::done;
    }));
    g->add(read_into<int>("FTSC", "Checking fstc", &first_time_setup_state));
    return g;
}

// Compares the installed version with the model's minimum, not with an offered one: true when
// first-time setup reads 0 and the installed version is at least the minimum. It needs the support
// check to have run first.
bool self_update_firmware_manager_1955::is_update_newer() {
    return first_time_setup_state == 0 && version_info.current_version >= version_info.minimum_version;
}

// Remembers whether the user is asked, which download_and_install_commands reads later; a new call
// replaces the earlier answer.
std::unique_ptr<command_generator> self_update_firmware_manager_1955::check_for_update_commands(bool ask) {
    asks_user = ask;
    auto g = std::make_unique<basic_pcommand_generator>();
    g->add(start("FWCHECK0", "Starting check for update"));
    g->add(set_start_time(version_info));
    g->add(read_state(version_info));
    // Waits for "checking" to appear and then end. Testing only for its absence could succeed
    // before the device has begun, and the version read next would be stale.
    g->add(on_ids("checking for update",
                  repeat_until(1, *g, condition_state_is_then_not(version_info, state_t::checking),
                               state_limit, version_info)));
    g->add(read_version("FWNVER", "Checking for new version", &version_info.new_version));
    g->add(on_ids("checking for update", [this] {
        // Equal versions do not count as an update. The installed version is not read in this
        // sequence; it comes from the support check.
        version_info.is_new_update = version_info.new_version > version_info.current_version;
        return VGR::done;
    }));
    return g;
}

struct self_update_firmware_manager::update_info self_update_firmware_manager_1955::update_info() {
    return {version_info.is_new_update, version_info.current_version, version_info.new_version};
}

std::unique_ptr<command_generator> self_update_firmware_manager_1955::download_and_install_commands() {
    // Drops the percentage left by an earlier run, which could be a finished 100.
    version_info.percent_complete = 0;
    auto g = std::make_unique<faked_percent_complete_pcommand_generator>(100, 0);
    if (!asks_user) {
        // Nothing is downloaded unless the caller asked the user first.
        ZOV_WARN(vlt_gen3_self_update_log, "self update refused: the user was not asked");
        // The sequence holds just this failing command, so it ends in failure with neither
        // "FWDOWN0" nor "FWINST" sent.
        g->add(on_ids("update not confirmed", [] { return VGR::failed; }));
        return g;
    }
    auto& info = version_info;
    g->add(start("FWDOWN0", "Starting check for update"));
    g->add(set_start_time(info));
    g->add(read_state(info));
    g->add(on_ids("checking for update",
                  repeat_until(1, *g, condition_state_is(info, state_t::downloading), state_limit, info)));
    // Restarts the clock so that download_limit covers the transfer alone, without the time spent
    // waiting for it to begin.
    g->add(set_start_time(info));
    g->add(read_into<int>("FWPERC", "checking % complete", &info.percent_complete));
    g->add(on_ids("Downloading...",
                  repeat_until(1, *g, condition_download_complete(info, *g), download_limit, info)));
    g->add(start("FWINST", "Starting installation"));
    // A fresh start time is needed again: measured from the start of the download, the state limit
    // could already have passed.
    g->add(set_start_time(info));
    g->add(read_state(info));
    // The sequence ends once the device reports that it is installing; it does not wait for the
    // installation to finish.
    g->add(on_ids("checking for update",
                  repeat_until(1, *g, condition_state_is(info, state_t::installing), state_limit, info)));
    return g;
}

} // namespace zov
