#pragma once
// The seam between the screens and the procedures they run: each entry makes
// one procedure the way the real factory does. The back end hands the screens
// the real factories unless its builder passes others (tests pass fakes that
// never touch a device). A screen that needs another procedure adds an entry
// here with the real factory as its default.

#include <functional>

#include "procs/auto_phase_calibrator_proc_impl.h"
#include "procs/erase_zov_proc_impl.h"
#include "procs/firmware_update_proc_impl.h"
#include "procs/full_measurement_proc_impl.h"
#include "procs/upload_proc_impl.h"

namespace zov3_qml_cpp {

struct procedure_factories {
    std::function<decltype(zov::make_full_measurement_proc)> full_measurement =
        zov::make_full_measurement_proc;
    std::function<decltype(zov::make_upload_proc)> upload = zov::make_upload_proc;
    std::function<decltype(zov::make_erase_proc)> erase = zov::make_erase_proc;
    std::function<decltype(zov::make_firmware_update_proc)> firmware_update = zov::make_firmware_update_proc;
    std::function<decltype(zov::make_auto_phase_calibrator_proc)> auto_phase_calibrator =
        zov::make_auto_phase_calibrator_proc;
};

} // namespace zov3_qml_cpp
