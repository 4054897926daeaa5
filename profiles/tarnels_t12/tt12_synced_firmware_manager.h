#pragma once
// The firmware manager of the active speaker pair: one update file updates the
// connected unit alone or, for a pair, both units in one command stream over
// the one connection, the partner's commands carrying its unit prefix. The
// connected unit's closing command goes last, after the partner's update.

#include <cstdint>
#include <memory>
#include <string>

#include "core/version_t.h"
#include "device/firmware/base_firmware_manager.h"

namespace zov::tarnels_t12_detail {

// What the start commands of an update read from the connected unit.
class tt12_firmware_update_context : public firmware_update_context {
public:
    bool pair = false; // the units are paired
    char role = 'L';   // the connected unit's role: 'L' or 'R'
};

// The start commands: the pairing and role checks, which fill `context`, then
// exclusive control of the connected unit or of both units of a pair.
std::unique_ptr<command_generator> make_update_commands(tt12_firmware_update_context& context);

class tt12_synced_firmware_manager : public firmware_manager {
public:
    tt12_synced_firmware_manager(const std::string& file_name, uint32_t product_id);

    // The unprefixed manager's answers.
    firmware_update_offer update_offer(const property_value& device_version) override;
    bool is_bundled_version(const property_value& device_version) override;
    // The start commands, no stop commands, and a fresh context.
    update_parts make_update() override;
    // The connected unit's stream alone, or both units' streams merged, as the
    // context (the one make_update returned, filled by its commands) tells.
    std::unique_ptr<command_generator> update_commands(std::string_view folder,
                                                       const property_value& device_version,
                                                       const firmware_update_context* context) override;
    std::unique_ptr<command_generator> file_update_commands(std::string_view path,
                                                            const property_value& device_version,
                                                            uint32_t& info_word,
                                                            const firmware_update_context* context) override;
    bool has_minimum_version_check() override { return false; }

    const base_firmware_manager& single() const { return single_; }

private:
    // The manager of the connected unit and the partner's, for a pair.
    struct pair_managers {
        base_firmware_manager* own;
        base_firmware_manager* partner;
    };
    // Null for a single unit; throws std::invalid_argument for a foreign context.
    static const tt12_firmware_update_context* pair_context(const firmware_update_context* context);
    pair_managers managers_of(const tt12_firmware_update_context& context);

    base_firmware_manager single_;
    base_firmware_manager left_;
    base_firmware_manager right_;
};

// The version offered for the line: no update file ships, so nothing is offered.
inline const version_t tt12_offered_version{0, 0, 0};
// Updates resume from this device version on.
inline const version_t tt12_resume_min_version{0, 9, 11};

// "<model id> v<offered version>.upd" for the product id of the model's catalogue row.
std::unique_ptr<firmware_manager> make_synced_firmware_manager(const std::string& model_id,
                                                               uint32_t product_id);

} // namespace zov::tarnels_t12_detail
