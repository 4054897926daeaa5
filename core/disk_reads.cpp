/*
 * Starts reads on detached threads and keeps a count of those still running, which reads_running
 * tests against zero. The paths given to reaching_disk go to one observer slot.
 */
#include "core/disk_reads.h"

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

#include <pthread.h>

#include "core/named_logger.h"
#include "core/observer_slot.h"
#include "core/run_background_task.h"

ZOV_DEFINE_LOGGER(disk_reads_log, "DISK_READS");

namespace zov {
namespace {

constinit observer_slot<const std::string&> observer;
std::atomic<int> running{0};

} // namespace

bool read_off_thread(std::function<void()> read) {
    // Counted before the thread exists, so that reads_running cannot miss a read just started. The
    // catch below takes the count back when no thread could be made.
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
    observer.set(std::move(told));
}

void reaching_disk(const std::string& path) {
    observer.tell(path);
}

} // namespace zov
