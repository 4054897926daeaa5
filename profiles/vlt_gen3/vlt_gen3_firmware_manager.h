#pragma once
// The firmware manager of the generation-3 models. They update themselves
// online (see the self-update manager), so no file update is ever offered;
// what is left is the check that the host firmware is recent enough.

#include <cstdint>

#include "device/firmware/firmware_manager.h"

namespace zov {

class vlt_gen3_firmware_manager : public firmware_manager {
public:
    explicit vlt_gen3_firmware_manager(int32_t model_type) : model_type(model_type) {}

    // No file, no offer, no update commands, whatever the version.
    firmware_update_offer update_offer(const property_value&) override { return {}; }
    bool is_bundled_version(const property_value&) override { return false; }
    update_parts make_update() override { return {}; }
    std::unique_ptr<command_generator> update_commands(std::string_view, const property_value&,
                                                       const firmware_update_context*) override {
        return nullptr;
    }
    std::unique_ptr<command_generator> file_update_commands(std::string_view, const property_value&,
                                                            uint32_t&,
                                                            const firmware_update_context*) override {
        return nullptr;
    }
    bool supports_file_update() override { return false; }
    bool has_minimum_version_check() override { return true; }
    // Types 0 to 4: the host check on "IDS" with build 67; `meets_minimum`
    // starts false and an old build leaves it so without failing. Other
    // types: true and an empty generator.
    std::unique_ptr<command_generator> minimum_version_check(bool& meets_minimum) override;

    int32_t model_type;
};

} // namespace zov
