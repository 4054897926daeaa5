#pragma once
// The seam between the screens and the procedures they run: each entry makes
// one procedure the way the real factory does. The back end hands the screens
// the real factories unless its builder passes others (tests pass fakes that
// never touch a device). A screen that needs another procedure adds an entry
// here with the real factory as its default.

#include <functional>

#include "procs/auto_meas_context_proc_impl.h"
#include "procs/auto_phase_calibrator_proc_impl.h"
#include "procs/discovery_and_query_proc.h"
#include "procs/erase_zov_proc_impl.h"
#include "procs/firmware_update_proc_impl.h"
#include "procs/full_measurement_proc_impl.h"
#include "procs/microphone_enumerator.h"
#include "procs/pairing_tool_proc_impl.h"
#include "procs/upload_proc_impl.h"
#include "qml_cpp/screens/qdata_terminal_screen.h"
#include "qml_cpp/screens/qquick_measure_screen.h"

namespace zov3_qml_cpp {

struct procedure_factories {
    std::function<decltype(zov::make_full_measurement_proc)> full_measurement =
        zov::make_full_measurement_proc;
    std::function<decltype(zov::make_upload_proc)> upload = zov::make_upload_proc;
    std::function<decltype(zov::make_erase_proc)> erase = zov::make_erase_proc;
    std::function<decltype(zov::make_firmware_update_proc)> firmware_update = zov::make_firmware_update_proc;
    std::function<decltype(zov::make_auto_phase_calibrator_proc)> auto_phase_calibrator =
        zov::make_auto_phase_calibrator_proc;
    std::function<std::unique_ptr<zov::pairing_tool_proc>(std::shared_ptr<zov::connection_holder>,
                                                          zov::pairing_tool_proc_impl::error_callback,
                                                          std::function<void()>)>
        pairing_tool = [](auto holder, auto on_error, auto on_canceled) {
            return std::unique_ptr<zov::pairing_tool_proc>(std::make_unique<zov::pairing_tool_proc_impl>(
                std::move(holder), std::move(on_error), std::move(on_canceled)));
        };
    // Makes the capture enumerator the microphone steps list through; empty: the platform's.
    zov::microphone_enumerator_proc_impl::enumerator_factory capture_enumerators;
    data_terminal_factory data_terminal = make_data_terminal_proc;
    quick_measurement_factory quick_measurement = make_quick_measurement_proc;
    // The library's one shared discovery procedure (zov_lib::discovery_and_query_proc), set by the
    // program's start; without it the discovery screens search for nothing.
    std::function<zov::discovery_and_query_proc*()> discovery;
    // The wizard's measurement-context query over a connection.
    std::function<std::unique_ptr<zov::auto_meas_context_proc>(
        std::shared_ptr<zov::connection_holder>, zov::auto_meas_context_proc_impl::error_callback,
        std::function<void()>, zov::auto_meas_context_proc_impl::complete_callback)>
        context_query = [](auto holder, auto on_error, auto on_canceled, auto on_complete) {
            return std::unique_ptr<zov::auto_meas_context_proc>(
                std::make_unique<zov::auto_meas_context_proc_impl>(
                    std::move(holder), std::move(on_error), std::move(on_canceled), std::move(on_complete)));
        };
};

} // namespace zov3_qml_cpp
