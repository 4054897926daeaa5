/*
 * Implements a device profile that can update firmware and report its version but has no
 * measurement or upload. The constructor hands the base class a firmware manager, whose callback
 * supplies the commands that take and release exclusive control around an update. The same two
 * commands serve control_commands. The measurement and upload methods answer with null results,
 * which callers have to expect.
 */
#include "profiles/fw_only.h"

#include "device/firmware/base_firmware_manager.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"

namespace zov {
namespace {

using namespace std::chrono_literals;

basic_command take_control() {
    return basic_command(command_mode::both, "Acquiring exclusive control...", "CTRL", "1", 15000ms);
}

basic_command release_control() {
    return basic_command(command_mode::both, "Releasing exclusive control...", "CTRL", "0");
}

// Wraps one command in a generator of its own, since the callers here hand out generators and not
// bare commands.
std::unique_ptr<command_generator> single(basic_command c) {
    auto g = std::make_unique<basic_command_generator>();
    g->add(c);
    return g;
}

} // namespace

// No device is older than 0.0.0, so nothing is ever offered.
std::unique_ptr<firmware_manager> make_fw_manager(const std::string& model_id, uint32_t product_id,
                                                  uint32_t variant) {
    // A model id "X" gives the file name "X v0.0.0.upd".
    const version_t none(0, 0, 0);
    return std::make_unique<base_firmware_manager>(
        "", none, model_id + " v" + none.to_string() + ".upd", none, variant, product_id, 128, [] {
            // The callback builds new commands and a new context on each call, because the caller
            // takes ownership of them. Acquiring comes first and releasing second.
            return firmware_manager::update_parts{single(take_control()), single(release_control()),
                                                  std::make_unique<base_firmware_update_context>()};
        });
}

// The model id is copied because both the manager and the base class need it. The manager is built
// from the parameters, as the members are not yet initialized at that point.
fw_only::fw_only(uint32_t product_id, int brand, std::string model_id, std::string display_name,
                 uint32_t variant)
    : base_target_profile(make_fw_manager(model_id, product_id, variant), brand, model_id,
                          std::move(display_name)),
      product_id_(product_id), variant_(variant) {
    // Nothing is measured: every number and flag is zero, the first flag included.
    settings_.supports_measurement = false;
}

// Whatever was stored is ignored, and the result is null.
std::unique_ptr<measurement_context> fw_only::load_measurement_context(const nlohmann::json&) const {
    return nullptr;
}

// The null pointer converts to a JSON null, not to an empty object.
nlohmann::json fw_only::save_measurement_context(const measurement_context&) const {
    return nullptr;
}

// Both halves of the pair are null, so check them before use.
std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
fw_only::pre_measurement_commands() const {
    return {};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
fw_only::pre_quick_measurement_commands() const {
    return {};
}

std::unique_ptr<command_generator> fw_only::chirp_commands(const measurement_context&, const speaker*,
                                                           bool) const {
    return nullptr;
}

// An empty generator and not null: a caller can run it, and it sends nothing.
std::unique_ptr<command_generator> fw_only::power_on_commands() const {
    return std::make_unique<basic_command_generator>();
}

// Only enter matters here; the prepare flag and the context are ignored, so a null context is
// fine.
std::unique_ptr<command_generator> fw_only::control_commands(bool enter, bool,
                                                             const measurement_context*) const {
    return single(enter ? take_control() : release_control());
}

// No argument is read, and null stands for no upload.
std::unique_ptr<command_generator>
fw_only::upload_commands(std::string, const measurement_context*, const levels_per_profile&, distance_units,
                         const distances_per_profile&, const phase_filters_per_profile&,
                         const target_customizations_map&, const rate_filters_per_profile&,
                         const profile_enables_t&, const profile_names_t&) const {
    return nullptr;
}

// Names listed here must also be handled in lookup_property, which returns null for a name it does
// not know.
std::vector<std::string_view> fw_only::property_names() const {
    return {property_names::firmware_version};
}

std::shared_ptr<target_property> fw_only::lookup_property(std::string_view name) const {
    if (name == property_names::firmware_version)
        return make_version_property(property_names::firmware_version);
    return nullptr;
}

} // namespace zov
