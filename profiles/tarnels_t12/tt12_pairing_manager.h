#pragma once
// The pairing tool's view of an active speaker: reads a unit's pairing state,
// role and name, plays its identification tone, and renames it and sets its
// role, after which the two units pair again.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/profile/pairing_manager.h"

namespace zov::tarnels_t12_detail {

// What the pairing queries read from the connected unit.
class tt12_pairing_manager_context : public pairing_manager_context {
public:
    bool paired = false;
    char role = 'L';           // 'L' or 'R'
    std::string name = "tt12"; // as stored, possibly with leading spaces
    int max_name_length = 14;  // the longest name the unit stores
};

// Appends "BTPAIR", "CHAN" and "IDF", which write into `context`.
void add_pairing_state_queries(basic_pcommand_generator& gen, tt12_pairing_manager_context& context);

// The name as the unit stores it: made safe for a command and cut to the
// unit's length, then padded with leading spaces to that length.
std::string padded_unit_name(const std::string& name, int max_length);

// Holds no device state; every operation reads the caller's context, which
// must be one that pairing_state_commands made.
class tt12_pairing_manager : public pairing_manager {
public:
    explicit tt12_pairing_manager(std::vector<std::string> type_labels) : labels(std::move(type_labels)) {}

    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<pairing_manager_context>>
    pairing_state_commands() override;
    // {FRONT_RIGHT} for type 1, else {FRONT_LEFT}.
    std::vector<Speaker_ID> allowed_types(unsigned type) override;
    std::vector<std::string> rooms(const pairing_manager_context&) override { return labels; }
    bool is_right(const pairing_manager_context& context) override;
    std::string display_name(const pairing_manager_context& context) override;
    // The longest name the unit stores.
    int type_of(const pairing_manager_context& context) override;
    bool is_paired(const pairing_manager_context& context) override;
    // Power on, tone on, 1.5 s, tone off, on the unit of the context's role.
    std::unique_ptr<command_generator> play_id_tone(const pairing_manager_context& context) override;
    // Role, name and unpairing (each followed by a reconnection; the unpairing
    // may fail), then a 3 s wait for the units to pair again and a fresh read
    // into `context`, which must outlive the steps.
    std::vector<pairing_step> set_name_and_type(const pairing_manager_context& context,
                                                const std::string& name, unsigned type) override;

    std::vector<std::string> labels;
};

} // namespace zov::tarnels_t12_detail
