/*
 * Runs a polling loop on one pool thread that drives the device finder and hands the answers to
 * the handler, which holds the device list and the callbacks; connections run on the same pool.
 * The loop makes the finder on first use, shares it with connections under finder_lock, and
 * replaces it after a finder error. A start that meets a canceled loop still ending leaves its
 * callbacks in the handler and sets restart_pending, and the end of the old loop then starts a new
 * one instead of reporting done.
 */
#include "procs/discovery_and_query_proc_impl.h"

#include <algorithm>
#include <thread>

#include "core/time_source.h"

namespace zov {

ZOV_DEFINE_LOGGER(discovery_log, "DISCOVERY");

namespace {

// hardware_concurrency() may return 0 when the count is unknown, which gives 2 threads here; 8
// gives 3. One or two connections can therefore run beside the loop.
unsigned discovery_pool_size() {
    // One thread runs the discovery loop, the others run connections.
    return std::clamp(std::thread::hardware_concurrency(), 2u, 3u);
}

} // namespace

discovery_and_query_proc_impl::discovery_and_query_proc_impl(dispatcher_t* dispatcher,
                                                             const target_profile_manager& registry,
                                                             const std::vector<int>* kinds,
                                                             demo_device_list demos, std::string fw_dir,
                                                             finder_factory factory)
    : async_base(dispatcher, discovery_pool_size(), discovery_log), finder_kinds(kinds),
      demo_devices(std::move(demos)), firmware_dir(std::move(fw_dir)), handler(dispatcher, registry),
      make_finder(std::move(factory)) {
    if (!make_finder) {
        make_finder = [](const std::vector<int>& k, demo_device_list d) -> std::shared_ptr<device_finder> {
            return mini_pals::discovery_and_connection::make_device_finder(k, std::move(d));
        };
    }
    ZOV_INFO(discovery_log, "discovery_and_query_proc_impl()");
}

discovery_and_query_proc_impl::~discovery_and_query_proc_impl() {
    // Cleared first, so that an ending loop does not start again while the object is being
    // destroyed.
    restart_pending = false;
    handler.cancel_connections();
    end_task_for_destruction("~discovery_and_query_proc_impl()");
}

void discovery_and_query_proc_impl::start_discovery(device_callback found, device_callback updated,
                                                    device_callback lost, std::function<void(err_t)> error,
                                                    std::function<void()> done) {
    std::lock_guard guard(start_lock);
    // Set under start_lock together with the decision below, so that end_loop() cannot clear the
    // new callbacks in between.
    handler.set_callbacks(std::move(found), std::move(updated), std::move(lost), std::move(error),
                          std::move(done));
    // If no task starts, the token tells why: a running loop simply goes on with the new
    // callbacks, while in another state the old loop is still ending and canceled_callback() has
    // to restart it.
    if (start_async_task([this] { return discovery_body(); }))
        restart_pending = false;
    else if (token.state() != progress_token::state_running)
        restart_pending = true;
}

bool discovery_and_query_proc_impl::cancel() {
    restart_pending = false;
    return token.cancel();
}

std::function<void()> discovery_and_query_proc_impl::canceled_callback() {
    std::lock_guard guard(start_lock);
    // exchange() uses up the request, so one waiting start gives one restart. The empty function
    // keeps done silent, since discovery goes on.
    if (restart_pending.exchange(false) && start_async_task([this] { return discovery_body(); }))
        return {};
    return handler.done_callback();
}

std::function<bool()> discovery_and_query_proc_impl::connect(std::shared_ptr<const dev_info_t> device,
                                                             bool ask_before_update,
                                                             connect_callbacks callbacks) {
    auto target = std::make_shared<discovery_detail::connection_target>();
    target->dispatcher = dispatcher;
    // Shared ownership keeps this finder alive for the connection even if the loop drops it after
    // an error. It is null when no loop has made one yet.
    target->finder = finder_copy();
    if (const auto* info = dynamic_cast<const dev_info_impl*>(device.get())) {
        target->record = info->record();
        target->profile = info->profile();
    }
    target->ask_before_update = ask_before_update;
    target->callbacks = std::move(callbacks);
    target->firmware_dir = firmware_dir;
    return handler.connect(std::move(target), pool);
}

std::shared_ptr<discovery_and_query_proc_impl::device_finder> discovery_and_query_proc_impl::finder_copy() {
    std::lock_guard guard(finder_lock);
    return finder;
}

last_report discovery_and_query_proc_impl::discovery_body() {
    try {
        discovery_loop();
        return {};
    } catch (const progress_token::canceled&) {
        end_loop();
        throw;
    } catch (const progress_token::paused&) {
        end_loop();
        throw;
    } catch (...) {
        // Not a finder error: the screen hears of it before the loop ends.
        const auto error = handler.error_callback();
        // This may clear the error callback, hence the copy taken before it.
        end_loop();
        if (error)
            dispatch_async(dispatcher, error, discovery_failed);
        throw;
    }
}

void discovery_and_query_proc_impl::discovery_loop() {
    ZOV_INFO(discovery_log, "Trying device discovery");
    handler.reannounce(time_now());
    auto last_search = time_now();
    search_or_poll(true);
    for (;;) {
        token.check();
        sleep_for(tick);
        token.check();
        // With a tick of 150 ms and quick polls, six turns reach 900 ms and only poll; the
        // seventh, at 1050 ms, searches.
        if (time_now() - last_search > search_interval) {
            ZOV_INFO(discovery_log, "Sending discovery");
            search_or_poll(true);
            last_search = time_now();
        } else {
            handler.prune(time_now());
            search_or_poll(false);
        }
        token.check();
    }
}

void discovery_and_query_proc_impl::search_or_poll(bool search) {
    bool attempted = false;
    bool reported = false;
    for (;;) {
        bool failed = false;
        try {
            auto f = finder_copy();
            if (!f) {
                // Made outside the lock, so that connect() does not wait for it. If this throws,
                // finder stays null and the next try makes one again.
                f = make_finder(*finder_kinds, demo_devices);
                std::lock_guard guard(finder_lock);
                finder = f;
            }
            if (search) {
                f->search();
            } else {
                // The limit keeps a flood of answers from holding up the cancel check and the next
                // search; what is left waits for the next turn.
                for (unsigned i = 0; i < polls_per_turn; ++i) {
                    hdevice_descriptor_t record;
                    if (!f->poll(record))
                        break;
                    handler.arrival(record, time_now());
                }
            }
        } catch (const mini_pals::discovery_and_connection::dc_exception& e) {
            ZOV_ERROR(discovery_log, "Got a discovery error: {}", e.what());
            std::lock_guard guard(finder_lock);
            finder.reset();
            failed = true;
        }
        token.check();
        if (!failed)
            return;
        // A single failure stays silent. If tries fail at about 0, 50 and 100 ms, only the second
        // is reported, and further ones in this call are retried quietly.
        if (!reported && attempted) {
            reported = true;
            if (const auto error = handler.error_callback())
                dispatch_sync(dispatcher, error, discovery_failed);
        }
        sleep_for(retry_pause);
        attempted = true;
    }
}

void discovery_and_query_proc_impl::end_loop() {
    {
        // The callbacks of a start waiting for this loop to end stay for its restart.
        std::lock_guard guard(start_lock);
        if (restart_pending)
            return;
        handler.clear_callbacks();
    }
    // The finder is stopped but kept for the next loop. A pending restart has returned above, so
    // it is not stopped then.
    std::lock_guard guard(finder_lock);
    if (finder)
        finder->stop();
}

} // namespace zov
