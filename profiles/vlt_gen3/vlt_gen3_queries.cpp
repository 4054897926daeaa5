// The queries that read a generation-3 device's speaker setup into its
// measurement context.

#include <fmt/format.h>

#include "device/commands/lookup_code.h"
#include "device/commands/selection_parser.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov::gen3_priv {
namespace {

using query_list = std::vector<std::shared_ptr<command>>;

// The parser writes the reply straight into the field it was built over, so that field must stay
// in place until the command has run.
void add_query(query_list& out, const char* description, std::string mnemonic, payload_parser_fn parser) {
    out.push_back(std::make_shared<parsed_query_command>(command_mode::getter, description,
                                                         std::move(mnemonic), std::move(parser)));
}

// A selection's own query into its member.
template <class E> void add_selection_query(query_list& out, E& target) {
    add_query(out, selection_traits<E>::description, selection_traits<E>::mnemonic, selection_parser(target));
}

} // namespace

std::vector<std::shared_ptr<command>> vlt_gen3_measurement_context::build_queries() {
    // Goes back to -6 each time the queries are built, replacing any offset set before.
    values.chirp_level_offset = -6.0;
    const int heights = gen3_height_pair_count(model_type_);
    gen3_context_values& v = values;
    query_list out;
    // The visitor picks which selections the model type has; each one's traits supply the mnemonic
    // and the description.
    for_each_device_selection(model_type_, v, [&](auto& selection) { add_selection_query(out, selection); });

    for (auto& [profile, layout] : v.profiles) {
        // The profile's index code becomes part of the mnemonic: with code 1 the front left
        // distance is asked as "LPSP15" and the surrounds as "SSSP18".
        const int n = lookup_code(gen3_profile_indexes(), profile);
        // Type 6 is asked for one distance and two channel types. "Z1SPT1" and "Z1SPT2" carry no
        // profile index, so each profile's layout is filled from the same question.
        if (model_type_ == 6) {
            add_query(out, "Ch1 distance check", fmt::format("LPSP{}1", n),
                      selection_parser(layout.front_left_distance));
            add_query(out, "Ch1 speaker type check", "Z1SPT1", selection_parser(layout.ch1_type));
            add_query(out, "Ch2 speaker type check", "Z1SPT2", selection_parser(layout.ch2_type));
            continue;
        }
        add_query(out, "front left distance check", fmt::format("LPSP{}5", n),
                  selection_parser(layout.front_left_distance));
        add_query(out, "subwoofers_count speaker check", fmt::format("SSSP{}1", n),
                  selection_parser(layout.subwoofers_count));
        add_query(out, "surrounds speaker check", fmt::format("SSSP{}8", n),
                  selection_parser(layout.surrounds));
        add_query(out, "wides speaker check", fmt::format("SSSP{}6", n), selection_parser(layout.wides));
        add_query(out, "centers speaker check", fmt::format("SSSP{}7", n), selection_parser(layout.centers));
        add_query(out, "back speaker check", fmt::format("SSSP{}9", n), selection_parser(layout.backs));
        add_query(out, "heights 1 speaker check", fmt::format("SSSP{}A", n),
                  selection_parser(layout.heights_1));
        // Layers beyond the first are asked only where the model has them: 2 pairs add suffix B, 3
        // pairs add B and C. Otherwise the field keeps the value it had.
        if (heights > 1)
            add_query(out, "heights 2 speaker check", fmt::format("SSSP{}B", n),
                      selection_parser(layout.heights_2));
        if (heights > 2)
            add_query(out, "heights 3 speaker check", fmt::format("SSSP{}C", n),
                      selection_parser(layout.heights_3));
    }
    // Must stay behind the distance queries: its handler converts the front left distances they
    // have just stored. A distance read after it would stay in the device's own steps.
    add_query(out, "Units", "GCDU", [this](std::string_view payload) { return apply_device_units(payload); });
    return out;
}

// Stores the device's unit and converts each profile's front left distance from device steps to
// the key used for that unit. An unreadable payload returns false before anything changes. The
// conversion works in place, so it may run only once per reading of the distances; a second run
// would take converted keys for device steps.
bool vlt_gen3_measurement_context::apply_device_units(std::string_view payload) {
    const auto units = payload_reader<distance_units>{}(payload);
    if (!units)
        return false;
    values.units = static_cast<int32_t>(*units);
    const measurement_settings settings = make_gen3_measurement_settings(model_type_);
    const distance_units_table& table = settings.distance_units;
    // The device reports its own steps: 5 cm in metric, 2 in in imperial.
    const int32_t device_key = values.units == 1 ? 3 : 2;
    for (auto& [profile, layout] : values.profiles) {
        // Goes through a time in milliseconds: the device step is scaled to ms with key 3 for unit
        // 1, or key 2 for any other unit, then quantized to the key of the reported unit.
        const double ms = table.scale_value(layout.front_left_distance, device_key);
        layout.front_left_distance = table.quantize_key(ms, values.units);
    }
    return true;
}

} // namespace zov::gen3_priv
