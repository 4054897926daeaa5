#include "core/disk_reads.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <pthread.h>

#include "core/named_logger.h"
#include "core/run_background_task.h"

ZOV_DEFINE_LOGGER(disk_reads_log, "DISK_READS");

namespace zov {
namespace {

std::mutex observer_lock;
std::shared_ptr<const read_observer> observer;
std::atomic<bool> observed{false};
std::atomic<int> running{0};

} // namespace

bool read_off_thread(std::function<void()> read) {
    running.fetch_add(1);
    try {
        std::thread([read = std::move(read)] {
            pthread_setname_np(pthread_self(), "zov-reader");
            mini_pals::run_background_task(read);
            running.fetch_sub(1);
        }).detach();
        return true;
    } catch (const std::exception& e) {
        running.fetch_sub(1);
        ZOV_ERROR(disk_reads_log, "no thread to read on: {}", e.what());
        return false;
    }
}

bool reads_running() {
    return running.load() > 0;
}

void set_read_observer(read_observer told) {
    const std::lock_guard lock(observer_lock);
    observer = told ? std::make_shared<const read_observer>(std::move(told)) : nullptr;
    observed.store(observer != nullptr, std::memory_order_release);
}

void reaching_disk(const std::string& path) {
    if (!observed.load(std::memory_order_acquire))
        return;
    std::shared_ptr<const read_observer> told;
    {
        const std::lock_guard lock(observer_lock);
        told = observer;
    }
    if (told && *told)
        (*told)(path);
}

} // namespace zov
