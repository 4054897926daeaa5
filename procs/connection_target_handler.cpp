/*
 * Keeps the list of discovered devices, tells the screens about changes to it, and starts and
 * cancels connections. arrival adds, refreshes or removes a device and prune drops silent ones;
 * both post their callbacks while holding the lock, so events are posted in the order the list
 * changed. connect registers a token under the same lock, which lets cancel_connections reach
 * connections that are queued or running.
 */
#include "procs/discovery_detail.h"

#include "core/named_logger.h"

namespace zov {

ZOV_DEFINE_LOGGER(device_list_log, "DISCOVERY");

bool dev_info_impl::is_state_3() const {
    return record_.kind == mini_pals::discovery_and_connection::kind_demo;
}

bool dev_info_impl::has_secondary_manager() const {
    return profile_->get_pairing_manager() != nullptr &&
           record_.kind == mini_pals::discovery_and_connection::kind_usb_or_hid;
}

bool dev_info_impl::profile_flag() const {
    const auto* settings = profile_->measurement_settings();
    return settings && settings->supports_measurement;
}

namespace discovery_detail {

namespace {
// A device is dropped this long after its last answer.
constexpr std::chrono::seconds lost_after{30};
// A device re-announced at a restart counts as seen this long ago.
constexpr std::chrono::seconds reannounce_age{15};
} // namespace

connection_target_handler::connection_target_handler(dispatcher_t* d, const target_profile_manager& r)
    : dispatcher(d), registry(&r) {}

void connection_target_handler::set_callbacks(discovery_and_query_proc::device_callback f,
                                              discovery_and_query_proc::device_callback u,
                                              discovery_and_query_proc::device_callback l,
                                              std::function<void(err_t)> e, std::function<void()> d) {
    std::lock_guard guard(lock);
    found = std::move(f);
    updated = std::move(u);
    lost = std::move(l);
    error = std::move(e);
    done = std::move(d);
}

// The done callback is left in place, so done_callback still returns it afterwards.
void connection_target_handler::clear_callbacks() {
    std::lock_guard guard(lock);
    found = nullptr;
    updated = nullptr;
    lost = nullptr;
    error = nullptr;
}

std::function<void(err_t)> connection_target_handler::error_callback() {
    std::lock_guard guard(lock);
    return error;
}

std::function<void()> connection_target_handler::done_callback() {
    std::lock_guard guard(lock);
    return done;
}

void connection_target_handler::post_device(const discovery_and_query_proc::device_callback& cb,
                                            const std::shared_ptr<const dev_info_impl>& info) {
    if (cb)
        dispatch_async(dispatcher, cb, std::shared_ptr<const dev_info_t>(info));
}

// Each device gets a shortened lease instead of a fresh one: reannounced at second 100 it counts
// as seen at 85, so prune keeps it through second 115 unless it answers again.
void connection_target_handler::reannounce(clock::time_point now) {
    std::lock_guard guard(lock);
    for (auto& d : devices) {
        d.last_seen = now - reannounce_age;
        post_device(found, d.info);
    }
}

void connection_target_handler::arrival(const hdevice_descriptor_t& record, clock::time_point now) {
    std::lock_guard guard(lock);
    const auto known = std::find_if(devices.begin(), devices.end(), [&](const known_device& d) {
        return d.info->record().same_device(record);
    });
    // A null profile means the model is not supported: an unknown device is then ignored, and a
    // listed one is treated like a withdrawn one and reported lost.
    const target_profile* profile = registry->find(record.model_name);
    if (known != devices.end()) {
        if (profile && !record.withdrawn) {
            // A new snapshot: screens may still read the old one.
            known->info = std::make_shared<const dev_info_impl>(record, profile);
            known->last_seen = now;
            post_device(updated, known->info);
        } else {
            post_device(lost, known->info);
            devices.erase(known);
        }
        return;
    }
    if (record.withdrawn || !profile)
        return;
    devices.push_back({std::make_shared<const dev_info_impl>(record, profile), now});
    post_device(found, devices.back().info);
}

void connection_target_handler::prune(clock::time_point now) {
    std::lock_guard guard(lock);
    // The predicate also posts the loss. Exactly 30 seconds of silence still keeps the device.
    std::erase_if(devices, [&](const known_device& d) {
        if (now - d.last_seen <= lost_after)
            return false;
        post_device(lost, d.info);
        return true;
    });
}

std::function<bool()> connection_target_handler::connect(std::shared_ptr<connection_target> target,
                                                         basic_threadpool& pool) {
    auto token = std::make_shared<progress_token>();
    {
        std::lock_guard guard(lock);
        // The token is ready and stored in the target before the task is posted, because
        // run_connection dereferences it straight away.
        token->begin();
        target->token = token;
        // The list holds weak references, so tokens of finished connections expire and are swept
        // out here.
        std::erase_if(connection_tokens, [](const auto& t) { return t.expired(); });
        connection_tokens.push_back(token);
        if (pool.thread_count() != 0)
            pool.post([target] { run_connection(*target); });
    }
    // Without pool threads the connection runs on the caller's thread, and connect returns only
    // once it has ended. It runs outside the lock, so cancel_connections can still get at its
    // token meanwhile.
    if (pool.thread_count() == 0)
        run_connection(*target);
    // The returned function shares ownership of the token, so it may be called after the
    // connection has ended.
    return [token] { return token->cancel(); };
}

void connection_target_handler::cancel_connections() {
    std::lock_guard guard(lock);
    for (const auto& t : connection_tokens)
        if (auto token = t.lock())
            token->cancel();
    connection_tokens.clear();
}

} // namespace discovery_detail
} // namespace zov
