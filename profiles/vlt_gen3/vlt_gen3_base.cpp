/*
 * Serves a whole family of devices with one class: the model objects near the end differ only in
 * type number, brand and texts. The constructor hands the type number to the firmware manager, the
 * measurement settings and the phase manager, and later calls pass it on to the contexts,
 * properties and self-update managers they create.
 */
#include "profiles/vlt_gen3/vlt_gen3_base.h"

#include "core/brand.h"
#include "profiles/fw_only.h"
#include "profiles/vlt_gen3/vlt_gen3_auto_phase_manager.h"
#include "profiles/vlt_gen3/vlt_gen3_firmware_manager.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"
#include "profiles/vlt_gen3/vlt_gen3_properties.h"
#include "profiles/vlt_gen3/vlt_gen3_self_update.h"

namespace zov {

using gen3_priv::vlt_gen3_measurement_context;

vlt_gen3_base::vlt_gen3_base(int32_t model_type, int brand, std::string model_text)
    : vlt_gen3_base(model_type, brand, model_text, model_text) {}

vlt_gen3_base::vlt_gen3_base(int32_t model_type, std::string model_id, std::string display_name)
    : vlt_gen3_base(model_type, VELTRANE, std::move(model_id), std::move(display_name)) {}

// The base class is built before any member, so its firmware manager must take the parameter, not
// model_type_.
vlt_gen3_base::vlt_gen3_base(int32_t model_type, int brand, std::string model_id, std::string display_name)
    : base_target_profile(std::make_unique<vlt_gen3_firmware_manager>(model_type), brand, std::move(model_id),
                          std::move(display_name)),
      model_type_(model_type), settings_(make_gen3_measurement_settings(model_type)),
      phase_manager_(std::make_unique<vlt_gen3_auto_phase_manager>(model_type)) {}

vlt_gen3_base::~vlt_gen3_base() = default;

// The profile keeps ownership: each call returns the same manager, valid only while the profile
// lives.
auto_phase_manager* vlt_gen3_base::get_auto_phase_manager() const {
    return phase_manager_.get();
}

std::unique_ptr<measurement_context>
vlt_gen3_base::load_measurement_context(const nlohmann::json& stored) const {
    return std::make_unique<vlt_gen3_measurement_context>(model_type_, stored);
}

// The reference form of the cast throws std::bad_cast for a context of another type.
nlohmann::json vlt_gen3_base::save_measurement_context(const measurement_context& context) const {
    return dynamic_cast<const vlt_gen3_measurement_context&>(context).to_json();
}

// The measurement commands, the upload and the managers live in companion
// files.

std::vector<std::string_view> vlt_gen3_base::property_names() const {
    // The names do not depend on the model type; lookup_property does pass it on.
    return gen3_priv::gen3_property_names();
}

std::shared_ptr<target_property> vlt_gen3_base::lookup_property(std::string_view name) const {
    return gen3_priv::make_gen3_property(model_type_, name);
}

std::unique_ptr<self_update_firmware_manager> vlt_gen3_base::make_self_update_fw_manager() const {
    return std::make_unique<self_update_firmware_manager_1955>(model_type_);
}

// The model objects, built before main in this order.
namespace gen3_models {
const vlt_gen3_base vlt_ka(0, CORVITH, "VLT ka");
const vlt_gen3_base vlt_kb(1, CORVITH, "VLT kb");
const vlt_gen3_base vlt_kc(2, CORVITH, "VLT kc");
const vlt_gen3_base hux_pb(3, CORVITH, "HUX pb");
const vlt_gen3_base hux_pc(4, CORVITH, "HUX pc");
const vlt_gen3_base vlt_nano(5, CORVITH, "VLT NANO");
const vlt_gen3_base dv_amp2(6, DALVREN, "DV AMP2");
// The development entries reuse types 5 and 6, so they behave like the two models above wherever
// the type decides. They take the constructor without a brand argument, which fills in a fixed
// one.
const vlt_gen3_base nano_dev(5, std::string("NANO DEV"), std::string("Dev: NANO DEV"));
const vlt_gen3_base amp2_dev(6, std::string("AMP2 DEV"), std::string("Dev: AMP2 DEV"));
} // namespace gen3_models

// Two rows of the firmware-only line: a multi-zone amplifier and a stereo amplifier.
namespace fw_only_models {
// The id keeps the vendor value in its upper 16 bits and the product number in the lower.
// Converting to uint32_t before the shift keeps a high bit from landing in the sign of an int.
const fw_only dwk_fw1((uint32_t{ZOV_DEVICE_VID} << 16) | 0x5101, CORVITH, "DWK-FW1", "DWK Firmware Module",
                      2);
const fw_only jrb_fw1((uint32_t{ZOV_DEVICE_VID} << 16) | 0x5102, VELTRANE, "JRB-FW1", "JRB Firmware Module",
                      2);
} // namespace fw_only_models

} // namespace zov
