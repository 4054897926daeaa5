#pragma once
// Faults a test asks the program to have, to show that a check of its own catches them: the names
// in ZOV_TEST_FAULT (comma-separated), read only under the test hook (ZOV_UI_DRIVER set), never in
// a user's run.
//   ignore_handed_files   a file another start hands over is taken and never opened
//   freeze_busy_view      the open-file step works 15 s longer while its busy indicator stands still
//   drop_edits_on_signal  a termination signal keeps the work without the open step's edits
//   drop_edits_on_kill    the work is never auto-saved after input
//   forget_preferences    Preferences are not written to the settings file
//   leave_device_invalid  leaving the device after an upload marks its correction invalid
// and, made by the UI driver from outside through a seam (app/driver_faults.cpp):
//   misapply_levels       the Levels step's apply stores the reference level 1 dB above the one
//                         shown (through qcustomization_screen::follow_applies_with)
//   upload_level_wrong    a simulated receiver takes the first profile's front-left level 3 dB
//                         higher than sent and answers the read-back with what was sent (through
//                         the demo connection's traffic rewrite)
//   keep_old_copies       a whole write leaves the file's old content beside it as a kept copy (done
//                         by the test hook through the writer's step observer: app/ui_driver_writes.h)

#include <cstdlib>
#include <string>
#include <string_view>

namespace zov {

inline bool test_fault(std::string_view name) {
    static const std::string asked = [] {
        const char* hook = std::getenv("ZOV_UI_DRIVER");
        const char* faults = std::getenv("ZOV_TEST_FAULT");
        return hook && *hook && faults ? "," + std::string(faults) + "," : std::string();
    }();
    return !asked.empty() && asked.find("," + std::string(name) + ",") != std::string::npos;
}

} // namespace zov
