/*
 * Reads a unit's pairing flag, role and name into a context, and builds the commands that sound
 * its tone or give it a new name and role. pairing_state_commands creates the context together
 * with the queries that fill it; until those have run it holds only defaults. Other operations
 * take that context back, and set_name_and_type ends by querying into it again.
 */
#include "profiles/tarnels_t12/tt12_pairing_manager.h"

#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

#include "core/device_safe_text.h"
#include "device/commands/selection_parser.h"
#include "profiles/tarnels_t12/tt12_commands.h"

namespace zov::tarnels_t12_detail {
namespace {

using namespace std::chrono_literals;

constexpr auto tone_length = 1500ms;
constexpr auto repair_wait = 3000ms;
constexpr auto power_on_timeout = 30000ms;
// The speaker positions of a left and a right unit, numbered as everywhere else.
constexpr auto front_left = static_cast<Speaker_ID>(4);
constexpr auto front_right = static_cast<Speaker_ID>(5);

// The operations take the base class: only our own context is usable.
tt12_pairing_manager_context& own(const pairing_manager_context& context) {
    // The pointer form of the cast gives null for a foreign context, which becomes the exception.
    // Dropping const below is defined only for an object not itself created const, as is the one
    // pairing_state_commands makes.
    const auto* c = dynamic_cast<const tt12_pairing_manager_context*>(&context);
    if (!c)
        throw std::invalid_argument("an active speaker pairing context is needed");
    // The steps write the fresh state back into the caller's context.
    return const_cast<tt12_pairing_manager_context&>(*c);
}

std::unique_ptr<command_generator> send_only_step(std::string description, std::string text) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add(basic_command(send_only, std::move(description), std::move(text)));
    return gen;
}

} // namespace

void add_pairing_state_queries(basic_pcommand_generator& gen, tt12_pairing_manager_context& context) {
    gen.add(make_pairing_check(context.paired));
    gen.add(make_role_check(context.role));
    gen.add(std::make_unique<parsed_query_command>(command_mode::both, "friendly name check", "IDF",
                                                   selection_parser(context.name)));
}

// The subtraction is unsigned, so safe must not be longer than length; the cut in device_safe_text
// sees to that. With a limit of 14, "Den" becomes eleven spaces and "Den". A negative limit counts
// as 0 and gives an empty name.
std::string padded_unit_name(const std::string& name, int max_length) {
    const auto length = static_cast<std::size_t>(std::max(max_length, 0));
    std::string safe = device_safe_text(name, length);
    return std::string(length - safe.size(), ' ') + safe;
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<pairing_manager_context>>
tt12_pairing_manager::pairing_state_commands() {
    auto context = std::make_unique<tt12_pairing_manager_context>();
    auto gen = std::make_unique<basic_pcommand_generator>();
    // The queries hold references into the context. Returning the unique_ptr moves only the
    // pointer, so they stay valid, but the caller must keep the context until the generator is
    // done.
    add_pairing_state_queries(*gen, *context);
    return {std::move(gen), std::move(context)};
}

std::vector<Speaker_ID> tt12_pairing_manager::allowed_types(unsigned type) {
    return {type == 1 ? front_right : front_left};
}

bool tt12_pairing_manager::is_right(const pairing_manager_context& context) {
    return own(context).role == 'R';
}

std::string tt12_pairing_manager::display_name(const pairing_manager_context& context) {
    const std::string& name = own(context).name;
    const auto first = name.find_first_not_of(' ');
    // An empty or all-blank name has no such position, and substr(npos) would throw, hence the
    // separate case.
    return first == std::string::npos ? std::string() : name.substr(first);
}

int tt12_pairing_manager::type_of(const pairing_manager_context& context) {
    return own(context).max_name_length;
}

bool tt12_pairing_manager::is_paired(const pairing_manager_context& context) {
    return own(context).paired;
}

std::unique_ptr<command_generator>
tt12_pairing_manager::play_id_tone(const pairing_manager_context& context) {
    const std::string_view prefix = own(context).role == 'L' ? left_prefix : right_prefix;
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(std::make_unique<basic_command>(command_mode::both, "power on", fmt::format("{}Z1POW", prefix),
                                             "1", power_on_timeout));
    gen->emplace_command(command_mode::getter, "Start Tone", fmt::format("{}TSS", prefix), "1");
    // The wait sits between the two TSS commands and so sets the length of the tone; without it
    // the stop would follow the start at once.
    gen->add(std::make_unique<sleep_command>(command_mode::getter, "Play tone for 1.5s", "IDS", tone_length));
    gen->emplace_command(command_mode::getter, "Stop Tone", fmt::format("{}TSS", prefix), "0");
    return gen;
}

std::vector<pairing_step> tt12_pairing_manager::set_name_and_type(const pairing_manager_context& context,
                                                                  const std::string& name, unsigned type) {
    tt12_pairing_manager_context& c = own(context);
    const char role = type == 0 ? 'L' : 'R';
    std::vector<pairing_step> steps;
    steps.push_back({send_only_step("set l/r", fmt::format("CHAN{}", role)), true, false});
    steps.push_back(
        {send_only_step("set name", "IDF" + padded_unit_name(name, c.max_name_length)), true, false});
    // Unpairing follows the two settings, so that the units pair again with the new role and name
    // already sent.
    steps.push_back({send_only_step("force unpair", "BTRST"), true, true});
    auto reread = std::make_unique<basic_pcommand_generator>();
    // The wait precedes the queries; otherwise they could read the pairing flag before the units
    // have found each other again.
    reread->add(std::make_unique<sleep_command>(command_mode::getter, "Waiting for 3s for auto re-pair",
                                                "IDS", repair_wait));
    add_pairing_state_queries(*reread, c);
    steps.push_back({std::move(reread), false, false});
    return steps;
}

} // namespace zov::tarnels_t12_detail
