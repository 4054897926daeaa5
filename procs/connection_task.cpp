// One connection: open the transport, unlock a device that has a passcode,
// check its firmware, and hand the connected device to the screen.

#include <algorithm>
#include <cmath>

#include "core/named_logger.h"
#include "core/time_source.h"
#include "device/properties/property_names.h"
#include "procs/discovery_detail.h"
#include "procs/one_shot.h"

namespace zov::discovery_detail {

ZOV_DEFINE_LOGGER(connect_log, "DISCOVERY");

namespace {

using namespace std::chrono_literals;
using mini_pals::discovery_and_connection::dc_exception;
using proc = discovery_and_query_proc;

// The wait for a device that restarts after an update.
constexpr int restart_attempts = 30;
// Twenty ticks of one second make 20 seconds before each attempt, so 30 attempts wait at least 600
// seconds in all. The short tick lets a cancel be noticed within about a second.
constexpr int restart_ticks = 20;
constexpr auto restart_tick = 1s;
// Pause after the online update check, so its message can be read.
constexpr auto versions_pause = 2s;

// Ends the connection with `err`: nothing else follows. A cancel that came
// first wins (commit throws canceled).
bool report(connection_target& t, err_t err) {
    t.token->commit();
    if (t.callbacks.on_error)
        dispatch_sync(t.dispatcher, t.callbacks.on_error, err);
    // The result is false in every case, so a step can report and fail in one statement, as in
    // "return report(...)".
    return false;
}

// A null generator means there is nothing to send and counts as success. Steps that need real
// commands, such as the passcode check and the file transfer, test for null themselves.
bool run(connection_helper& helper, const std::unique_ptr<command_generator>& gen) {
    return !gen || helper.execute_commands(gen.get());
}

void report_progress(connection_target& t, unsigned percent) {
    if (t.callbacks.on_update_progress)
        dispatch_sync(t.dispatcher, t.callbacks.on_update_progress, percent);
}

// Reports a transfer's percent, 1 to 99, each value once in a row.
std::function<void(unsigned, unsigned)> progress_reporter(connection_target& t) {
    // Copies of the returned function share this value, so a percent is not repeated when the
    // function is copied. The target is captured by reference and must outlive the function.
    auto last = std::make_shared<unsigned>(0);
    return [&t, last](unsigned index, unsigned size) {
        t.token->check();
        // Step 1 of 400 gives 0 and is raised to 1, 250 of 400 gives 62, and 400 of 400 is lowered
        // to 99. The values 0, 100 and 101 are left to the update steps themselves, and a size of
        // zero yields 1.
        const double raw = size == 0 ? 0.0 : std::floor(index * 100.0 / size);
        const unsigned percent = static_cast<unsigned>(std::clamp(raw, 1.0, 99.0));
        if (percent != *last) {
            *last = percent;
            report_progress(t, percent);
        }
    };
}

// Reconnects until the device answers its firmware version again.
bool wait_for_restart(connection_target& t, connection_helper& helper, property_container& properties) {
    for (int attempt = 0; attempt < restart_attempts; ++attempt) {
        for (int i = 0; i < restart_ticks; ++i) {
            t.token->check();
            sleep_for(restart_tick);
        }
        // A connection alone is not enough: the version must be read and present, which is also
        // what lets the callers use firmware_version afterwards.
        if (helper.reconnect() &&
            read_device_property(properties, helper, *t.profile, property_names::firmware_version) &&
            properties.value(property_names::firmware_version))
            return true;
    }
    return false;
}

// Dereferences without a check, so the property must have been read first. The reference points
// into the container.
const property_value& firmware_version(property_container& properties) {
    return *properties.value(property_names::firmware_version);
}

// A: the device fetches newer firmware itself. Returns whether to go on with
// the file check; `result` is the connection's result when it does not.
bool self_update(connection_target& t, connection_helper& helper, property_container& properties,
                 bool& result) {
    auto manager = t.profile->make_self_update_fw_manager();
    // Success is the default, so a plain "return false" below skips the remaining firmware checks
    // but lets the connection go on. "return result = report(...)" makes both values false and
    // ends it.
    result = true;
    if (!manager)
        return true;
    auto& cb = t.callbacks;
    t.token->check();
    if (!run(helper, manager->get_verify_supports_self_update()))
        return result = report(t, proc::firmware_update_failed);
    if (!manager->is_update_newer())
        return false;
    if (cb.on_update_check)
        dispatch_sync(t.dispatcher, cb.on_update_check);
    t.token->check();
    if (!run(helper, manager->check_for_update_commands(t.ask_before_update)))
        return result = report(t, proc::firmware_update_failed);
    const auto info = manager->update_info();
    const std::string current = info.current_version.to_string();
    const std::string offered = info.new_version.to_string();
    // Nothing new to install: the current version is shown as both the old and the new one, and
    // the connection goes on.
    if (!info.is_new_update) {
        if (cb.on_update_versions)
            dispatch_sync(t.dispatcher, cb.on_update_versions, current, current);
        sleep_for(versions_pause);
        return false;
    }
    sleep_for(versions_pause);
    if (t.ask_before_update) {
        // do_fw_prompt answers yes when there is no callback, so without this test an update that
        // should be asked about would be installed unasked. A missing callback or a refusal leads
        // on to the file check.
        if (!cb.on_firmware_prompt)
            return true;
        const bool install = do_fw_prompt(t.dispatcher, t, current, offered);
        // A cancel also answers the prompt with ignore; this check throws for a cancel, so only a
        // real refusal reaches the next test.
        t.token->check();
        if (!install)
            return true;
    }
    if (cb.on_update_versions)
        dispatch_sync(t.dispatcher, cb.on_update_versions, current, offered);
    // Progress runs from 0 before the transfer through 1 to 99 during it, then 100 once the
    // commands are done and 101 only after the restarted device has shown the expected version.
    report_progress(t, 0);
    {
        auto restore =
            helper.push_settings({.progress = progress_reporter(t), .retry = false, .reconnect = true});
        if (!run(helper, manager->download_and_install_commands()))
            return result = report(t, proc::firmware_update_failed);
    }
    report_progress(t, 100);
    helper.start_session(nullptr, nullptr);
    if (!wait_for_restart(t, helper, properties)) {
        ZOV_ERROR(connect_log, "Failed to update device firmware (couldn't find device after reboot)");
        return result = report(t, proc::firmware_update_failed);
    }
    // std::get throws if the value holds another type; run_connection turns that into
    // device_query_failed.
    const auto& got = std::get<version_t>(firmware_version(properties));
    // Must match exactly: even a version newer than the offered one counts as a failed update.
    if (got != info.new_version) {
        ZOV_ERROR(connect_log, "Firmware did not match after an update. expected:{}, got:{}", offered,
                  got.to_string());
        return result = report(t, proc::firmware_update_failed);
    }
    report_progress(t, 101);
    return true;
}

// B: an update from the bundled firmware file. False when the connection ended.
bool file_update(connection_target& t, connection_helper& helper, property_container& properties,
                 firmware_manager& fw) {
    // As in self_update, the callback is required here because do_fw_prompt would otherwise agree
    // to the update by itself.
    if (!fw.supports_file_update() || t.firmware_dir.empty() || !t.callbacks.on_firmware_prompt)
        return true;
    t.token->check();
    if (!read_device_property(properties, helper, *t.profile, property_names::firmware_version))
        return report(t, proc::device_query_failed);
    // A copy, so it keeps the version from before the update when wait_for_restart reads the
    // property again.
    const property_value version = firmware_version(properties);
    const auto offer = fw.update_offer(version);
    if (!offer.newer)
        return true;
    const bool install = do_fw_prompt(t.dispatcher, t, offer.current_version, offer.offered_version);
    t.token->check();
    if (!install)
        return true;
    report_progress(t, 0);
    // Each attempt prepares the update afresh: a session that failed to start
    // has already taken the previous preparation.
    std::unique_ptr<firmware_update_context> context;
    // There is no limit on attempts: the loop ends when a session starts, when reconnecting fails,
    // or when the user cancels.
    for (;;) {
        auto [start, stop, ctx] = fw.make_update();
        context = std::move(ctx);
        if (helper.start_session(std::move(start), std::move(stop)))
            break;
        t.token->check();
        if (!helper.reconnect())
            return report(t, proc::device_query_failed);
    }
    // Declared after the context, so it is destroyed first; update_commands received only a raw
    // pointer to that context.
    std::unique_ptr<command_generator> transfer;
    try {
        transfer = fw.update_commands(t.firmware_dir, version, context.get());
    } catch (const std::runtime_error&) {
        ZOV_ERROR(connect_log, "Failed to get update firmware");
        return report(t, proc::firmware_update_failed);
    }
    {
        auto restore =
            helper.push_settings({.progress = progress_reporter(t), .retry = true, .reconnect = true});
        // Unlike in run, a null generator is a failure here, since without commands no firmware
        // would be sent.
        if (!transfer || !helper.execute_commands(transfer.get())) {
            ZOV_ERROR(connect_log, "Failed to update device firmware (upload failed)");
            return report(t, proc::firmware_update_failed);
        }
    }
    report_progress(t, 100);
    helper.start_session(nullptr, nullptr);
    if (!wait_for_restart(t, helper, properties)) {
        ZOV_ERROR(connect_log, "Failed to update device firmware (couldn't find device after reboot)");
        return report(t, proc::firmware_update_failed);
    }
    if (!read_device_property(properties, helper, *t.profile, property_names::firmware_version))
        return report(t, proc::device_query_failed);
    // A successful restart does not prove the update: the device may come back with its old
    // version, so the version itself is compared.
    if (!fw.is_bundled_version(firmware_version(properties))) {
        ZOV_ERROR(connect_log, "Failed to update device firmware (device refused update file)");
        return report(t, proc::firmware_update_failed);
    }
    report_progress(t, 101);
    return true;
}

void post_canceled(connection_target& t) {
    if (t.callbacks.on_canceled)
        dispatch_async(t.dispatcher, t.callbacks.on_canceled);
}

// Something the steps do not expect ended the connection: the screen hears a
// query failure unless the user canceled first.
void report_unexpected(connection_target& t) {
    try {
        report(t, proc::device_query_failed);
    } catch (const progress_token::canceled&) {
        post_canceled(t);
    }
}

} // namespace

// Blocks the connection's thread until the screen answers or the user cancels. Any answer but
// ignore means install, and so does a missing callback, so callers that must not update unasked
// test the callback first.
bool do_fw_prompt(dispatcher_t* dispatcher, connection_target& t, const std::string& current,
                  const std::string& offered) {
    if (!t.callbacks.on_firmware_prompt)
        return true;
    // Shared by the cancel hook and the screen's reply, so an answer that arrives after a cancel
    // still finds a live object.
    auto reply = std::make_shared<one_shot<proc::firmware_prompt_result_t>>();
    t.token->set_hook([reply] { reply->complete(proc::ignore); });
    proc::firmware_reply answer = [reply](proc::firmware_prompt_result_t r) { reply->complete(r); };
    dispatch_async(dispatcher, t.callbacks.on_firmware_prompt, current, offered, std::move(answer));
    const auto result = reply->wait();
    t.token->leave_wait();
    return result != proc::ignore;
}

std::shared_ptr<mini_pals::discovery_and_connection::device_connection>
connection_target_handler::connect_impl(connection_target& t) {
    t.token->check();
    ZOV_INFO(connect_log, "About to connect to item {} and then query", t.record.friendly_name);
    try {
        // Thrown inside the try, so a missing finder and a null connection end like a transport
        // error: logged, reported as connect_failed, and answered with null.
        if (!t.finder)
            throw dc_exception("finder was null", "connect_impl");
        auto connection = t.finder->connect(t.record, make_shared_hook(t.token));
        if (!connection)
            throw dc_exception("connection was null", "connect_impl");
        // The finder is given up once connected, so a target can be connected only once.
        t.finder.reset();
        t.token->check();
        ZOV_INFO(connect_log, "Connected to device: {}", t.record.friendly_name);
        return connection;
    } catch (const dc_exception& e) {
        ZOV_ERROR(connect_log, "Failed to connect to device: {}, fn={}, error={}:", t.record.friendly_name,
                  e.fn(), e.what());
        report(t, proc::connect_failed);
        return nullptr;
    }
}

// Three outcomes: nullopt means the connection has ended and was reported, a contained null means
// no passcode handling applies, and a pointer is the manager now owned by the helper.
// run_connection stops only on nullopt.
std::optional<passcode_manager*>
connection_target_handler::build_passcode_manager(connection_target& t, connection_helper& helper) {
    using mini_pals::discovery_and_connection::kind_demo;
    if (t.record.kind != 0 && t.record.kind != kind_demo)
        return nullptr;
    auto property = t.profile->lookup_property(property_names::check_passcode);
    if (!property)
        return nullptr;
    // The state stays null if there is no check command, if it fails, or if the answer is not a
    // string; all three end in device_query_failed.
    const auto check = property->check_value();
    const auto* state = check && helper.execute_commands(check.get())
                            ? std::get_if<std::string>(&property->value())
                            : nullptr;
    // A locked device with nobody to ask for its passcode cannot be unlocked.
    if (!state || (*state == "0" && !t.callbacks.on_passcode_request)) {
        ZOV_INFO(connect_log, "Could not verify the current passcode state");
        report(t, proc::device_query_failed);
        return std::nullopt;
    }
    auto manager = std::make_unique<passcode_manager>(property);
    if (*state == "0") {
        // Locked: ask until the device takes the passcode; the user may cancel.
        do {
            t.token->check();
            auto reply = std::make_shared<one_shot<std::string>>();
            // A cancel completes the reply with an empty text so that the wait returns; the next
            // token check then ends the connection. Each round needs its own reply object and
            // hook.
            t.token->set_hook([reply] { reply->complete(std::string()); });
            proc::passcode_reply answer = [reply](std::string text) { reply->complete(std::move(text)); };
            dispatch_async(t.dispatcher, t.callbacks.on_passcode_request, std::move(answer));
            const std::string passcode = reply->wait();
            t.token->leave_wait();
            manager->set_passcode(passcode);
        } while (!helper.execute_commands(manager.get()));
    }
    auto* raw = manager.get();
    // The helper takes ownership, so the raw pointer returned here is valid only as long as
    // reconnect_cmds keeps the manager.
    helper.reconnect_cmds = std::move(manager);
    return raw;
}

bool connection_target_handler::check_firmware(connection_target& t, connection_helper& helper,
                                               property_container& properties) {
    bool result = true;
    // When self_update returns false, the file check and the minimum version check are both
    // skipped, whether the connection succeeded or failed.
    if (!self_update(t, helper, properties, result))
        return result;
    const auto& fw = t.profile->fw_manager();
    if (!fw)
        return true;
    if (!file_update(t, helper, properties, *fw))
        return false;
    // C: the device's firmware must be recent enough for this application.
    if (!fw->has_minimum_version_check())
        return true;
    t.token->check();
    bool fulfilled = false;
    // The check writes its verdict into the local variable, which must therefore live until the
    // commands have run. Commands that succeed can still leave it false, so it is tested
    // separately.
    if (!run(helper, fw->minimum_version_check(fulfilled))) {
        ZOV_INFO(connect_log, "failed to verify the minimum supported host version");
        return report(t, proc::device_query_failed);
    }
    if (fulfilled)
        return true;
    ZOV_INFO(connect_log, "minimum version requirement not fulfilled");
    return report(t, proc::firmware_below_minimum);
}

// Carries one connection from start to end on the current thread, and exceptions stop here. A step
// that returns null, nullopt or false has already reported its error, so the plain returns add
// nothing.
void connection_target_handler::run_connection(connection_target& t) {
    auto& token = *t.token;
    try {
        if (!t.profile) {
            ZOV_ERROR(connect_log,
                      "Failed to connect to device: {}, fn={}, error={}:", t.record.friendly_name, "connect",
                      "not a discovered device");
            report(t, proc::connect_failed);
            return;
        }
        auto connection = connect_impl(t);
        if (!connection)
            return;
        connection_helper helper(std::move(connection));
        helper.hook = make_shared_hook(t.token);
        property_container properties;
        const auto passcode = build_passcode_manager(t, helper);
        if (!passcode)
            return;
        token.check();
        if (!check_firmware(t, helper, properties))
            return;
        token.check();
        if (!t.callbacks.on_connected)
            return;
        // The last point where a cancel can win: commit throws if one came first, and then
        // on_connected is not posted.
        token.commit();
        // The hook belongs to this connection's token, so it is removed before the helper moves
        // into the holder, which lives on. The passcode pointer stays valid because moving the
        // helper does not move the manager.
        helper.hook = {};
        auto holder = std::make_shared<connection_holder>(
            t.dispatcher, std::move(properties), std::move(helper), t.profile,
            t.record.kind == mini_pals::discovery_and_connection::kind_demo, *passcode);
        dispatch_async(t.dispatcher, t.callbacks.on_connected, std::move(holder));
    } catch (const progress_token::canceled&) {
        // Handlers are tried in order, so cancel and pause are caught ahead of the general ones
        // and are not reported as a failed query.
        post_canceled(t);
    } catch (const progress_token::paused&) {
        post_canceled(t);
    } catch (const std::exception& e) {
        ZOV_ERROR(connect_log, "connection failed: {}", e.what());
        report_unexpected(t);
    } catch (...) {
        ZOV_ERROR(connect_log, "connection failed with an unknown exception");
        report_unexpected(t);
    }
}

} // namespace zov::discovery_detail
