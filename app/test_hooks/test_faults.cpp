#include "app/test_hooks/test_faults.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "core/time_source.h"
#include "device/connection/connection_holder.h"
#include "qml_cpp/back_end/behaviour_seams.h"

namespace zov3_app {

bool test_fault(std::string_view name) {
    static const std::string asked = [] {
        const char* hook = std::getenv("ZOV_UI_DRIVER");
        const char* faults = std::getenv("ZOV_TEST_FAULT");
        return hook && *hook && faults ? "," + std::string(faults) + "," : std::string();
    }();
    return !asked.empty() && asked.find("," + std::string(name) + ",") != std::string::npos;
}

void install_test_faults() {
    zov3_qml_cpp::behaviour_seams& seams = zov3_qml_cpp::seams();
    if (test_fault("ignore_handed_files"))
        seams.open_handed_file = [](const QString&) { return false; };
    if (test_fault("freeze_busy_view"))
        seams.open_file_page_until = [](std::chrono::steady_clock::time_point until) {
            return std::max(until, zov::time_now() + std::chrono::seconds(15));
        };
    // The step's changes that the document does not hold yet are dropped.
    if (test_fault("drop_edits_on_signal"))
        seams.work_kept_on_signal = [](const zov::persisted_file& held, const auto& keep) { keep(&held); };
    if (test_fault("drop_edits_on_kill"))
        seams.auto_save_after_input = [] { return false; };
    if (test_fault("forget_preferences"))
        seams.write_preferences = [] {};
    // The device is let go with its correction erased.
    if (test_fault("leave_device_invalid"))
        seams.before_device_release = [](zov::connection_holder& connection) {
            if (!connection.profile)
                return;
            if (const auto erase = connection.profile->erase_commands())
                connection.helper.execute_commands(erase.get());
        };
}

} // namespace zov3_app
