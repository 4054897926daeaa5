#include "core/disk_reads.h"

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

} // namespace

bool read_off_thread(std::function<void()> read) {
    try {
        std::thread([read = std::move(read)] {
            pthread_setname_np(pthread_self(), "zov-reader");
            mini_pals::run_background_task(read);
        }).detach();
        return true;
    } catch (const std::exception& e) {
        ZOV_ERROR(disk_reads_log, "no thread to read on: {}", e.what());
        return false;
    }
}

void set_read_observer(read_observer told) {
    observer.set(std::move(told));
}

void reaching_disk(const std::string& path) {
    observer.tell(path);
}

} // namespace zov
