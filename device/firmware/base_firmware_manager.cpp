/*
 * Turns the settings given at construction into version offers and programming commands. The offer
 * and the bundled check compare the device's version with the offered one, while the preparation
 * parts come from the factory. Updates from the bundled file and from a chosen path both pass
 * through programming_commands, which decides about resuming and builds the generator.
 */
#include "device/firmware/base_firmware_manager.h"

#include <variant>

#include "core/named_logger.h"
#include "device/firmware/resummable_updates_command_generator.h"

ZOV_DEFINE_LOGGER(base_firmware_manager_log, "FIRMWARE");

namespace zov {

// Delegates with an empty prefix, so command mnemonics stay as they are.
base_firmware_manager::base_firmware_manager(version_t resume_min_version, std::string file_name,
                                             version_t offered_version, uint32_t variant, uint32_t product,
                                             uint32_t block_size, update_factory factory, bool batched,
                                             uint32_t check_interval)
    : base_firmware_manager(std::string(), resume_min_version, std::move(file_name), offered_version, variant,
                            product, block_size, std::move(factory), batched, check_interval) {}

base_firmware_manager::base_firmware_manager(std::string prefix, version_t resume_min_version,
                                             std::string file_name, version_t offered_version,
                                             uint32_t variant, uint32_t product, uint32_t block_size,
                                             update_factory factory, bool batched, uint32_t check_interval)
    : block_size_(block_size), prefix_(std::move(prefix)), resume_min_version_(resume_min_version),
      file_name_(std::move(file_name)), offered_version_(offered_version), variant_(variant),
      product_(product), batched_(batched), check_interval_(check_interval),
      update_factory_(std::move(factory)) {}

firmware_update_offer base_firmware_manager::update_offer(const property_value& device_version) {
    const version_t& device = std::get<version_t>(device_version);
    // An equal or older offer yields the empty result: with 1.4.0 offered, a device at 1.3.9 gets
    // an offer and one at 1.4.0 does not.
    if (!(offered_version_ > device))
        return {};
    return {offered_version_.to_string(), device.to_string(), true};
}

bool base_firmware_manager::is_bundled_version(const property_value& device_version) {
    return std::get<version_t>(device_version) == offered_version_;
}

firmware_manager::update_parts base_firmware_manager::make_update() {
    // The factory runs anew on every call; nothing is kept here.
    return update_factory_();
}

std::unique_ptr<command_generator>
base_firmware_manager::programming_commands(std::string_view folder, std::string name,
                                            const property_value& device_version, uint32_t* info_word) {
    // The version the device runs now decides, not the file's, and the limit is inclusive: with a
    // minimum of 2.1.0, 2.1.0 resumes and 2.0.9 does not.
    const bool resume = std::get<version_t>(device_version) >= resume_min_version_;
    ZOV_INFO(base_firmware_manager_log, "firmware update from '{}{}' (resume {})", folder, name,
             resume ? "on" : "off");
    auto gen = std::make_unique<resummable_updates_command_generator>(
        prefix_, resume, batched_, check_interval_, folder, std::move(name), variant_, product_, block_size_);
    // Null when the caller has no use for the word. It is written only once the generator exists,
    // so an exception before that leaves the caller's variable untouched.
    if (info_word)
        *info_word = gen->info_word();
    return gen;
}

std::unique_ptr<command_generator>
base_firmware_manager::update_commands(std::string_view folder, const property_value& device_version,
                                       const firmware_update_context*) {
    return programming_commands(folder, file_name_, device_version, nullptr);
}

std::unique_ptr<command_generator>
base_firmware_manager::file_update_commands(std::string_view path, const property_value& device_version,
                                            uint32_t& info_word, const firmware_update_context*) {
    // The empty folder makes the path count as the whole name, since the two are joined without a
    // separator.
    return programming_commands({}, std::string(path), device_version, &info_word);
}

} // namespace zov
