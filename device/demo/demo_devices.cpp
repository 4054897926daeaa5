/*
 * Makes the simulated devices for a list of kind numbers, each through the make_shim of its kind
 * with a state file name of its own, and keeps them in the order of the numbers.
 */
#include "device/demo/demo_devices.h"

#include <algorithm>

#include "core/named_logger.h"
#include "device/demo/demo_receiver.h"
#include "device/demo/demo_stereo_amplifier.h"
#include "device/demo/demo_subwoofer.h"

ZOV_DEFINE_LOGGER(demo_log, "SHIM");

namespace zov::device_shim {

std::vector<std::shared_ptr<device_shim>> make_demo_shims(std::vector<demo_kind> kinds) {
    std::vector<std::shared_ptr<device_shim>> devices;
    for (const demo_kind kind : kinds) {
        switch (kind) {
        case 0:
            // Kind 0 adds two entries, so positions do not match kinds: {1, 0, 2} gives four
            // devices, with the receiver at index 3.
            devices.push_back(device_shim_kgs::make_shim("DV__p_demo.json", kgs_dalvren));
            devices.push_back(device_shim_kgs::make_shim("DV__dsub1_demo.json", kgs_dalvren_sealed));
            break;
        case 1:
            devices.push_back(device_shim_kgs::make_shim("DV__wv_demo.json", kgs_veltrane));
            break;
        case 2:
            devices.push_back(device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false));
            break;
        case 3:
            devices.push_back(device_shim_qln_ia::make_shim("QLN_ia_demo.json"));
            break;
        case 4:
            devices.push_back(device_shim_vltjc::make_shim("VLT_kc_demo.json", true, false));
            break;
        case 5:
            devices.push_back(device_shim_vltjc::make_shim("VLT_NANO_demo.json", true, true));
            break;
        default:
            break;
        }
    }
    // A device that could not be made stays in the list as null, so only the non-null entries are
    // counted here.
    const auto made =
        std::count_if(devices.begin(), devices.end(), [](const auto& d) { return d != nullptr; });
    ZOV_INFO(demo_log, "made {} of {} simulated devices", made, devices.size());
    return devices;
}

} // namespace zov::device_shim
