#pragma once
// What a device profile that can be updated offers: the version of its bundled
// update file, the commands that prepare and program an update, and an optional
// check that the device's firmware is recent enough to be used at all.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "core/property_value.h"
#include "device/commands/command_generator.h"

namespace zov {

struct firmware_update_offer {
    std::string offered_version; // the bundled file's version, "x.y.z"
    std::string current_version; // the device's version, "x.y.z"
    bool newer = false;
};

// State a product line carries from the preparation of an update to its follow-up.
class firmware_update_context {
public:
    virtual ~firmware_update_context() = default;
};

class base_firmware_update_context : public firmware_update_context {};

class firmware_manager {
public:
    // Preparation commands, follow-up commands (may be null) and the context.
    using update_parts = std::tuple<std::unique_ptr<command_generator>, std::unique_ptr<command_generator>,
                                    std::unique_ptr<firmware_update_context>>;

    virtual ~firmware_manager() = default;

    // The device versions below are the device's "firmware_version" property;
    // a value that is not a version_t throws std::bad_variant_access.

    // Empty texts and false unless the bundled file is newer than the device.
    virtual firmware_update_offer update_offer(const property_value& device_version) = 0;
    // Whether the device runs exactly the bundled version.
    virtual bool is_bundled_version(const property_value& device_version) = 0;
    virtual update_parts make_update() = 0;
    // Programs the bundled file found in `folder` (joined without a separator).
    virtual std::unique_ptr<command_generator> update_commands(std::string_view folder,
                                                               const property_value& device_version,
                                                               const firmware_update_context* context) = 0;
    // Programs the file at `path`; stores the file's info word in `info_word`.
    virtual std::unique_ptr<command_generator>
    file_update_commands(std::string_view path, const property_value& device_version, uint32_t& info_word,
                         const firmware_update_context* context) = 0;
    virtual bool supports_file_update() { return true; }
    // Whether minimum_version_check must pass before the device is used.
    virtual bool has_minimum_version_check() { return false; }
    virtual std::unique_ptr<command_generator> minimum_version_check(bool& fulfilled) {
        fulfilled = false;
        return nullptr;
    }
};

// The manager of a unit that updates itself online: no file, no offer, no update commands, whatever
// the version.
class online_update_firmware_manager : public firmware_manager {
public:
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
};

} // namespace zov
