/*
 * Updates a single unit through an unprefixed manager, or a pair through a left and a right
 * manager whose streams are merged into one. The choice rests on the context from make_update,
 * whose start commands fill in pairing and role as they run. They must finish before
 * update_commands or file_update_commands is called; until then the defaults would select the
 * single-unit stream.
 */
#include "profiles/tarnels_t12/tt12_synced_firmware_manager.h"

#include <stdexcept>

#include "device/commands/merged_command_generator.h"
#include "device/commands/selection_parser.h"
#include "profiles/tarnels_t12/tt12_commands.h"

namespace zov::tarnels_t12_detail {
namespace {

constexpr uint32_t product_variant = 4;
constexpr uint32_t block_size = 128;

// This manager makes its own start commands: the base managers get no factory.
base_firmware_manager unit_manager(std::string_view prefix, const std::string& file_name,
                                   uint32_t product_id) {
    return base_firmware_manager(std::string(prefix), tt12_resume_min_version, file_name,
                                 tt12_offered_version, product_variant, product_id, block_size, nullptr);
}

} // namespace

std::unique_ptr<command_generator> make_update_commands(tt12_firmware_update_context& context) {
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(make_pairing_check(context.pair));
    gen->add(make_role_check(context.role));
    // The generator is built before any reply is in, so context.pair cannot pick the commands
    // here. add_single_or_pair has the device asked again and decides at run time: a pair gets
    // lCTRL and rCTRL with "1", a single unit plain CTRL.
    add_single_or_pair(*gen, "CTRL", "1", "Acquiring exclusive control...");
    return gen;
}

tt12_synced_firmware_manager::tt12_synced_firmware_manager(const std::string& file_name, uint32_t product_id)
    : single_(unit_manager("", file_name, product_id)),
      left_(unit_manager(left_prefix, file_name, product_id)),
      right_(unit_manager(right_prefix, file_name, product_id)) {}

firmware_update_offer tt12_synced_firmware_manager::update_offer(const property_value& device_version) {
    // The three managers share file name, versions and ids and differ only in prefix, so the
    // unprefixed one can answer for a pair too.
    return single_.update_offer(device_version);
}

bool tt12_synced_firmware_manager::is_bundled_version(const property_value& device_version) {
    return single_.is_bundled_version(device_version);
}

firmware_manager::update_parts tt12_synced_firmware_manager::make_update() {
    auto context = std::make_unique<tt12_firmware_update_context>();
    auto start = make_update_commands(*context);
    return {std::move(start), nullptr, std::move(context)};
}

const tt12_firmware_update_context*
tt12_synced_firmware_manager::pair_context(const firmware_update_context* context) {
    // A null context also ends in the exception, as the cast of null is null. A null result
    // therefore means one thing only: a usable context that says single unit.
    const auto* own = dynamic_cast<const tt12_firmware_update_context*>(context);
    if (!own)
        throw std::invalid_argument("the update context of the active speaker's start commands is needed");
    return own->pair ? own : nullptr;
}

// Role 'R' makes right_ the own manager and left_ the partner; any other role value takes left_ as
// own. The pointers lead to members of this object and are valid only while it lives.
tt12_synced_firmware_manager::pair_managers
tt12_synced_firmware_manager::managers_of(const tt12_firmware_update_context& context) {
    // The connected unit's own stream comes first.
    if (context.role == 'R')
        return {&right_, &left_};
    return {&left_, &right_};
}

std::unique_ptr<command_generator>
tt12_synced_firmware_manager::update_commands(std::string_view folder, const property_value& device_version,
                                              const firmware_update_context* context) {
    const tt12_firmware_update_context* pair = pair_context(context);
    if (!pair)
        return single_.update_commands(folder, device_version, context);
    const pair_managers m = managers_of(*pair);
    // The argument order matters: the connected unit's stream goes first, and its closing command
    // is held until the partner's update is through. Swapping them would let the unit that carries
    // the connection finish too early.
    return std::make_unique<merged_command_generator>(
        m.own->update_commands(folder, device_version, context),
        m.partner->update_commands(folder, device_version, context));
}

std::unique_ptr<command_generator>
tt12_synced_firmware_manager::file_update_commands(std::string_view path,
                                                   const property_value& device_version, uint32_t& info_word,
                                                   const firmware_update_context* context) {
    const tt12_firmware_update_context* pair = pair_context(context);
    if (!pair)
        return single_.file_update_commands(path, device_version, info_word, context);
    const pair_managers m = managers_of(*pair);
    // Both units read the same file, so both report the same info word.
    auto own = m.own->file_update_commands(path, device_version, info_word, context);
    auto partner = m.partner->file_update_commands(path, device_version, info_word, context);
    return std::make_unique<merged_command_generator>(std::move(own), std::move(partner));
}

std::unique_ptr<firmware_manager> make_synced_firmware_manager(const std::string& model_id,
                                                               uint32_t product_id) {
    // The name is built from tt12_offered_version, the constant unit_manager also passes on, so
    // file name and offered version change together.
    return std::make_unique<tt12_synced_firmware_manager>(
        model_id + " v" + tt12_offered_version.to_string() + ".upd", product_id);
}

} // namespace zov::tarnels_t12_detail
