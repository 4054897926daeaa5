#pragma once
// Faults a test asks the program to have, to show that a check of its own catches them: the names
// in ZOV_TEST_FAULT (comma-separated), read only with the UI driver (ZOV_UI_DRIVER set). Each is
// installed through a seam of the program (qml_cpp/back_end/behaviour_seams.h), or is the driver's own.
//   ignore_handed_files   a file another start hands over is taken and never opened
//   freeze_busy_view      the open-file step works 15 s longer while its busy indicator stands still
//   drop_edits_on_signal  a termination signal keeps the work without the open step's edits
//   drop_edits_on_kill    the work is never auto-saved after input
//   forget_preferences    Preferences are not written to the settings file
//   leave_device_invalid  leaving the device after an upload marks its correction invalid
//   misapply_levels       the Levels step's apply stores the reference level 1 dB above the one
//                         shown (through qcustomization_screen::follow_applies_with)
//   upload_level_wrong    a simulated receiver takes the first profile's front-left level 3 dB
//                         higher than sent and answers the read-back with what was sent (through
//                         the demo connection's traffic rewrite)
//   upload_section_wrong  the simulated amplifier or subwoofer takes the first section of its
//                         coefficient image with a denominator that makes it unstable (through the
//                         demo connection's traffic rewrite)
//   upload_filter_wrong   a simulated receiver takes one coefficient of the first profile's front-left
//                         filter halved and answers the program's checksum queries as for what was
//                         sent (through the demo connection's traffic rewrite)
//   keep_old_copies       a whole write leaves the file's old content beside it as a kept copy
//                         (through the writer's step observer: observed_writes.h)

#include <string_view>

namespace zov3_app {

// Whether the test asked for the fault `name`.
bool test_fault(std::string_view name);

// Installs the faults asked for through the program's seams; before the first window shows.
void install_test_faults();

} // namespace zov3_app
