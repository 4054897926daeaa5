/*
 * Declares a manager that is configured once and then asked per device: each call brings the
 * device's version, and none of the methods changes the stored settings. Version questions are
 * answered from the offered version alone, while both command methods share one private builder.
 */
#pragma once
// The firmware manager of devices programmed from an update file.

#include <cstdint>
#include <functional>
#include <string>

#include "core/version_t.h"
#include "device/firmware/firmware_manager.h"

namespace zov {

class base_firmware_manager : public firmware_manager {
public:
    using update_factory = std::function<update_parts()>;

    // Variant, product and block size are neighbours of the same type, so swapped arguments still
    // compile; keep the order. The last two parameters go to the command generator unchanged.
    base_firmware_manager(version_t resume_min_version, std::string file_name, version_t offered_version,
                          uint32_t variant, uint32_t product, uint32_t block_size, update_factory factory,
                          bool batched = false, uint32_t check_interval = 0);
    // Every command mnemonic starts with `prefix`.
    base_firmware_manager(std::string prefix, version_t resume_min_version, std::string file_name,
                          version_t offered_version, uint32_t variant, uint32_t product, uint32_t block_size,
                          update_factory factory, bool batched = false, uint32_t check_interval = 0);

    firmware_update_offer update_offer(const property_value& device_version) override;
    bool is_bundled_version(const property_value& device_version) override;
    // Throws std::bad_function_call without a factory.
    update_parts make_update() override;
    // Uses the file name given at construction; the context is accepted for the interface and not
    // read.
    std::unique_ptr<command_generator> update_commands(std::string_view folder,
                                                       const property_value& device_version,
                                                       const firmware_update_context* context) override;
    std::unique_ptr<command_generator> file_update_commands(std::string_view path,
                                                            const property_value& device_version,
                                                            uint32_t& info_word,
                                                            const firmware_update_context* context) override;

    // Both accessors return references into the manager, valid only while it lives.
    const std::string& file_name() const { return file_name_; }
    const version_t& offered_version() const { return offered_version_; }

protected:
    // Members are initialised in this order, which the constructor's list follows; change both
    // together.
    uint32_t block_size_;
    std::string prefix_;
    // The lowest device version, itself included, for which an update is generated with resuming
    // on.
    version_t resume_min_version_;
    std::string file_name_;
    version_t offered_version_;
    uint32_t variant_;
    uint32_t product_;
    bool batched_;
    uint32_t check_interval_;
    update_factory update_factory_;

private:
    // `info_word` may be null; otherwise it receives the file's info word before the call returns.
    std::unique_ptr<command_generator> programming_commands(std::string_view folder, std::string name,
                                                            const property_value& device_version,
                                                            uint32_t* info_word);
};

} // namespace zov
