/*
 * Updates the firmware of one unit, or of a pair through two managers that work from the same
 * file. Questions about versions go to the main manager alone. For a pair, update commands are
 * asked of both managers and merged into one generator, and the result is null if either has none
 * to give.
 */
#include "profiles/wv_udh_synced_firmware_manager.h"

#include "device/commands/merged_command_generator.h"
#include "device/commands/shared_commands.h"

namespace zov {
namespace {

// Devices never resume an interrupted update below this version.
constexpr version_t resume_threshold{99, 99, 99};
// Twice the paired size, so the paired unit needs about twice as many blocks for the same file.
constexpr uint32_t main_block_size = 128;
// What the main unit passes on to its partner.
constexpr uint32_t paired_block_size = 64;
constexpr const char* paired_prefix = "F1";

} // namespace

// The callbacks capture the flag by value and not this object, so they hold no pointer to it. The
// paired manager is built for a single unit too, where the update calls leave it alone.
wv_udh_synced_firmware_manager::wv_udh_synced_firmware_manager(bool pair, std::string update_file_name,
                                                               version_t offered_version, uint32_t variant,
                                                               uint32_t product)
    : is_pair(pair), main_manager(resume_threshold, update_file_name, offered_version, variant, product,
                                  main_block_size, [pair] { return get_initial_setup(pair); }),
      paired_manager(paired_prefix, resume_threshold, update_file_name, offered_version, variant, product,
                     paired_block_size, [pair] { return get_initial_setup(pair); }) {}

firmware_update_offer wv_udh_synced_firmware_manager::update_offer(const property_value& device_version) {
    return main_manager.update_offer(device_version);
}

bool wv_udh_synced_firmware_manager::is_bundled_version(const property_value& device_version) {
    return main_manager.is_bundled_version(device_version);
}

firmware_manager::update_parts wv_udh_synced_firmware_manager::make_update() {
    return get_initial_setup(is_pair);
}

// Puts the main unit and then its partner into the mode. The generator and the context are made
// anew on each call, as the caller takes ownership of them.
firmware_manager::update_parts wv_udh_synced_firmware_manager::get_initial_setup(bool pair) {
    auto setup = std::make_unique<basic_command_generator>();
    add_zov_mode_commands(*setup, true, "");
    if (pair)
        add_zov_mode_commands(*setup, true, paired_prefix);
    return {std::move(setup), nullptr, std::make_unique<base_firmware_update_context>()};
}

// Takes ownership of both generators. If one is null the other is destroyed, so a pair is not
// updated on one side alone.
std::unique_ptr<command_generator>
wv_udh_synced_firmware_manager::for_units(std::unique_ptr<command_generator> main,
                                          std::unique_ptr<command_generator> paired) const {
    if (!main || !paired)
        return nullptr;
    return std::make_unique<merged_command_generator>(std::move(main), std::move(paired));
}

std::unique_ptr<command_generator>
wv_udh_synced_firmware_manager::update_commands(std::string_view folder, const property_value& device_version,
                                                const firmware_update_context* context) {
    auto main = main_manager.update_commands(folder, device_version, context);
    // A single unit returns before the paired manager is asked, and a null from the main manager
    // is passed on as it is.
    if (!is_pair)
        return main;
    return for_units(std::move(main), paired_manager.update_commands(folder, device_version, context));
}

std::unique_ptr<command_generator> wv_udh_synced_firmware_manager::file_update_commands(
    std::string_view path, const property_value& device_version, uint32_t& info_word,
    const firmware_update_context* context) {
    auto main = main_manager.file_update_commands(path, device_version, info_word, context);
    if (!is_pair)
        return main;
    // Both units read the same file, so both report the same info word.
    return for_units(std::move(main),
                     paired_manager.file_update_commands(path, device_version, info_word, context));
}

} // namespace zov
