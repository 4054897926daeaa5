#pragma once
// The firmware manager of the electrostatic speakers: one update file for a
// single speaker or for both units of a pair. The paired unit is programmed
// through the main unit, in smaller blocks, before the main unit is told to
// finish, so both are loaded in one run.

#include <memory>
#include <string>

#include "device/firmware/base_firmware_manager.h"

namespace zov {

class wv_udh_synced_firmware_manager : public firmware_manager {
public:
    wv_udh_synced_firmware_manager(bool is_pair, std::string update_file_name, version_t offered_version,
                                   uint32_t variant, uint32_t product);

    firmware_update_offer update_offer(const property_value& device_version) override;
    bool is_bundled_version(const property_value& device_version) override;
    update_parts make_update() override;
    // A single speaker: the main unit's commands; a pair: both units merged.
    std::unique_ptr<command_generator> update_commands(std::string_view folder,
                                                       const property_value& device_version,
                                                       const firmware_update_context* context) override;
    std::unique_ptr<command_generator> file_update_commands(std::string_view path,
                                                            const property_value& device_version,
                                                            uint32_t& info_word,
                                                            const firmware_update_context* context) override;

    // "ZOVREQ1" for the main unit and, for a pair, "F1ZOVREQ1"; no follow-up.
    static update_parts get_initial_setup(bool pair);

    bool is_pair;
    base_firmware_manager main_manager;
    base_firmware_manager paired_manager;

private:
    // The two units' generators merged; null when either is missing.
    std::unique_ptr<command_generator> for_units(std::unique_ptr<command_generator> main,
                                                 std::unique_ptr<command_generator> paired) const;
};

} // namespace zov
