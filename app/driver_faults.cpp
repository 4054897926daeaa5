#include "app/driver_faults.h"

#include "core/test_fault.h"
#include "qml_cpp/data/enum_wrappers.h"
#include "qml_cpp/screens/qcustomization_screen.h"

namespace zov3_app {

void install_driver_faults() {
    // misapply_levels: the Levels step's apply stores the reference level 1 dB above the one shown,
    // in the open work and in every copy a save or the auto-save writes.
    if (zov::test_fault("misapply_levels"))
        zov3_qml_cpp::qcustomization_screen::follow_applies_with([](int step, zov::persisted_file& document) {
            if (step != RUN_ZOV_STATE_WRAPPER::LEVELS || !document.current_profile)
                return;
            if (zov::levels_t* levels = document.levels.try_get(document.current_profile))
                levels->reference_level.db_offset += 1.0;
        });
}

} // namespace zov3_app
