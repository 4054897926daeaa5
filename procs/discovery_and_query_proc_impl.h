#pragma once
// The discovery procedure: searches about once a second on every transport,
// reports devices found, updated and lost (30 s after their last answer), and
// runs connections on the other threads of its pool.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/profile/target_profile_manager.h"
#include "pals/common/multi_device_finder.h"
#include "procs/async_base.h"
#include "procs/discovery_and_query_proc.h"
#include "procs/discovery_detail.h"

namespace zov {

class discovery_and_query_proc_impl final : public async_base<discovery_and_query_proc> {
public:
    using device_finder = mini_pals::discovery_and_connection::device_finder;
    using demo_device_list = mini_pals::discovery_and_connection::demo_device_list;
    // Builds the multi-transport finder; the platform's by default, tests inject their own transports.
    using finder_factory =
        std::function<std::shared_ptr<device_finder>(const std::vector<int>& kinds, demo_device_list demos)>;

    static constexpr std::chrono::milliseconds tick{150};
    static constexpr std::chrono::seconds search_interval{1};
    static constexpr std::chrono::milliseconds retry_pause{50};
    static constexpr unsigned polls_per_turn = 100;

    // `registry` and `finder_kinds` must outlive the procedure.
    discovery_and_query_proc_impl(dispatcher_t* dispatcher, const target_profile_manager& registry,
                                  const std::vector<int>* finder_kinds, demo_device_list demo_devices,
                                  std::string firmware_dir, finder_factory make_finder = {});
    ~discovery_and_query_proc_impl() override;

    void start_discovery(device_callback found, device_callback updated, device_callback lost,
                         std::function<void(err_t)> error, std::function<void()> done) override;
    std::function<bool()> connect(std::shared_ptr<const dev_info_t> device, bool ask_before_update,
                                  connect_callbacks callbacks) override;
    bool is_idle() override { return pool.is_idle(); }
    bool cancel() override;

private:
    // After the loop has ended: starts it again for a start that came while it
    // was ending, else the done callback, which a later start may have replaced.
    std::function<void()> canceled_callback() override;
    // The loop ends only by a cancel or a failure: the done callback is what the owner hears last.
    last_report discovery_body();
    void discovery_loop();
    // A search (true) or a poll, retried every 50 ms until it succeeds.
    void search_or_poll(bool search);
    void end_loop();
    std::shared_ptr<device_finder> finder_copy();

    // A start that found the canceled loop still ending: it runs again, with
    // the callbacks of that start, once it has ended. A cancel drops it without
    // the lock, since a callback may cancel while the device list is locked.
    std::mutex start_lock;
    std::atomic<bool> restart_pending{false};
    std::mutex finder_lock;
    std::shared_ptr<device_finder> finder;
    const std::vector<int>* finder_kinds;
    demo_device_list demo_devices;
    std::string firmware_dir;
    discovery_detail::connection_target_handler handler;
    finder_factory make_finder;
};

} // namespace zov
