/*
 * Keeps the state of a measurement of one zone, stores and reloads it as JSON, and exposes it as
 * editable settings. The measured zone and the channel choice together decide the speaker list,
 * which the plan and the profile's speakers build on. customize() first thins the zone list, then
 * ties the settings to this object's own fields, with handlers that refresh the speaker list after
 * each edit. Those settings hold pointers into the context, so it must outlive them and its zone
 * list must not change under them.
 */
#include "profiles/dwk/dwk_measurement_context.h"

#include <cmath>
#include <stdexcept>

#include "core/json_numbers.h"
#include "device/profile/profile_functions.h"

namespace zov::dwk_internal {
namespace {

using spk = basic_speaker;

// Written by to_json; from_json refuses any other number before it reads the remaining keys.
constexpr unsigned context_version = 1;
constexpr unsigned most_positions = 10;
// The machine epsilon of double. From a magnitude of 2 upwards neighbouring doubles lie further
// apart than this, so there the comparison in equals() amounts to exact equality.
constexpr double offset_tolerance = 2.220446049250313e-16;
// Labels shown without translation carry this prefix.
constexpr const char* untranslated = "<NOTR>";

using measure_binding = basic_ranged_type_erased_binding<user_measured_mode_t>;

// Runs parallel to measure_values(): label i describes value i. apply_zone_rule overwrites entries
// 0 and 1 by position, so both lists must keep this order.
const std::vector<std::string>& measure_labels() {
    static const std::vector<std::string> labels = {"Left and Right", "Left Only", "Right Only"};
    return labels;
}

const std::vector<user_measured_mode_t>& measure_values() {
    static const std::vector<user_measured_mode_t> values = {user_measured_mode_t::left_and_right,
                                                             user_measured_mode_t::left_only,
                                                             user_measured_mode_t::right_only};
    return values;
}

// Only a mono zone that is not bridged lets the user choose its channels;
// every other zone has one fixed choice, labelled for a bridge.
void apply_zone_rule(const zone_info& zone, measure_binding& measure) {
    // A copy, so a bridge label given to one zone does not stay in the shared list for the next.
    std::vector<std::string> labels = measure_labels();
    bool enabled = false;
    auto selection = user_measured_mode_t::left_and_right;
    switch (zone.mode) {
    case audio_mode_t::stereo:
        if (zone.bridged)
            labels[0] = "Stereo Bridge";
        break;
    case audio_mode_t::mono:
        if (zone.bridged) {
            // A bridged mono zone is measured as a single speaker, and Left stands for it;
            // measured_speakers then leaves Right out.
            selection = user_measured_mode_t::left_only;
            labels[1] = "Mono Bridge";
        } else {
            // The one case in which the choice is open; it starts from both channels.
            enabled = true;
        }
        break;
    case audio_mode_t::left:
        selection = user_measured_mode_t::left_only;
        if (zone.bridged)
            labels[1] = "Mono Bridge";
        break;
    case audio_mode_t::right:
        selection = user_measured_mode_t::right_only;
        break;
    }
    measure.enabled.set(enabled);
    measure.choices.set(measure_values());
    measure.labels.assign(std::move(labels));
    // Assigned last, when the choices and labels already fit the zone.
    measure.value.assign(selection);
}

} // namespace

const crossover_options& dwk_crossover_options() {
    // Static because speaker_info() hands out its address; the object must live as long as the
    // program.
    static const crossover_options options{true, make_stepped_range(20, 180, 10),
                                           make_stepped_range(15, 180, 1), 80};
    return options;
}

// The mode counts only for a mono source: right_only with a subwoofer gives Right and Subwoofer,
// while a stereo zone gives Left and Right whatever the mode. The bridged flag is not looked at
// here, so a mono bridge yields one speaker only because apply_zone_rule selects left_only for it.
std::vector<const speaker*> measured_speakers(const zone_info& zone, user_measured_mode_t mode) {
    std::vector<const speaker*> list;
    const bool mono = zone.mode == audio_mode_t::mono;
    if (zone.mode == audio_mode_t::stereo || zone.mode == audio_mode_t::left ||
        (mono && mode != user_measured_mode_t::right_only))
        list.push_back(spk::left());
    if (zone.mode == audio_mode_t::stereo || zone.mode == audio_mode_t::right ||
        (mono && mode != user_measured_mode_t::left_only))
        list.push_back(spk::right());
    if (zone.sub)
        list.push_back(spk::subwoofer());
    return list;
}

// The variant fixes the number of zones only at the start; customize() can shorten the list, so
// loops go by zones.size().
measurement_context_implementation::measurement_context_implementation(bool eight)
    : eight_zones(eight), zones(numbered_zones<zone_info>(eight ? 8 : 4)) {}

std::unique_ptr<measurement_context_implementation>
measurement_context_implementation::from_json(const nlohmann::json& stored, bool profile_eight_zones) {
    if (json_integer<int64_t>(stored.at("version")) != context_version)
        throw std::invalid_argument("invalid version");
    const bool z8 = stored.at("z8").get<bool>();
    auto context = std::make_unique<measurement_context_implementation>(z8);
    context->zones = zones_from_json(stored.at("zones"));
    context->measured_zone_index = json_integer<unsigned>(stored.at("measured_zone_index"));
    context->position_count = json_integer<unsigned>(stored.at("number_of_positions"));
    const auto mode = json_integer<int32_t>(stored.at("user_measured_mode"));
    // The cast to unsigned catches negative numbers with the same comparison: -1 becomes
    // 4294967295 and is refused like any value above right_only.
    if (static_cast<uint32_t>(mode) > static_cast<uint32_t>(user_measured_mode_t::right_only))
        throw std::invalid_argument("invalid value");
    context->user_measured_mode = static_cast<user_measured_mode_t>(mode);
    if (z8 != profile_eight_zones)
        throw std::invalid_argument("z8 variant selector did not match");
    // Fewer zones than the variant has are accepted, since a context saved after customize() may
    // have lost its bridged partners.
    if (context->zones.size() > (z8 ? 8u : 4u))
        throw std::invalid_argument("too many zones");
    // Also refuses an empty zone list, as index 0 is not below size 0, so measured_zone() cannot
    // throw on a context that was loaded.
    if (context->measured_zone_index >= context->zones.size())
        throw std::invalid_argument("measured_zone_index is out of range");
    if (context->position_count > most_positions)
        throw std::invalid_argument("number_of_positions was out of range");
    return context;
}

// The keys must match those from_json reads. The mode is stored as its number, so reordering
// user_measured_mode_t would change the meaning of stored documents.
nlohmann::json measurement_context_implementation::to_json() const {
    return {{"version", context_version},
            {"z8", eight_zones},
            {"zones", zones_to_json(zones)},
            {"measured_zone_index", measured_zone_index},
            {"number_of_positions", position_count},
            {"user_measured_mode", static_cast<int32_t>(user_measured_mode)}};
}

std::unique_ptr<measurement_context> measurement_context_implementation::clone() const {
    // Copies the values only; settings made earlier by customize() keep pointing at the original.
    return std::make_unique<measurement_context_implementation>(*this);
}

std::vector<const speaker*> measurement_context_implementation::measured_speakers() const {
    // The qualification is needed: the member of the same name hides the free function.
    return dwk_internal::measured_speakers(measured_zone(), user_measured_mode);
}

dictionary<const speaker_profile*, std::vector<const speaker*>>
measurement_context_implementation::speakers() const {
    dictionary<const speaker_profile*, std::vector<const speaker*>> out;
    // Whichever zone is measured, its speakers are filed under Profile 1; the zone is told apart
    // by the context, not by the profile.
    out.insert_or_assign(basic_speaker_profile::profile_1(), measured_speakers());
    return out;
}

std::vector<measurement_info> measurement_context_implementation::measurement_plan() const {
    return position_ordered_plan(*this);
}

int measurement_context_implementation::speaker_code(const speaker* who, const speaker_profile*) const {
    if (who == spk::left())
        return 22;
    if (who == spk::right())
        return 23;
    if (who == spk::subwoofer())
        return 2;
    return 0;
}

bool measurement_context_implementation::equals(const measurement_context& other) const {
    // A pointer cast, so a context of another line compares as unequal instead of throwing.
    const auto* o = dynamic_cast<const measurement_context_implementation*>(&other);
    if (!o || o->eight_zones != eight_zones || o->zones.size() != zones.size() ||
        o->measured_zone_index != measured_zone_index || o->position_count != position_count ||
        o->user_measured_mode != user_measured_mode)
        return false;
    // Zones are compared position by position, so the same zones in another order are unequal. The
    // sizes were matched above, which keeps the second index in range.
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const zone_info& a = zones[i];
        const zone_info& b = o->zones[i];
        if (a.bridged != b.bridged || a.bridged_sub != b.bridged_sub || a.mode != b.mode || a.sub != b.sub ||
            a.name != b.name || a.zone_index != b.zone_index ||
            std::fabs(a.chirp_level_offset - b.chirp_level_offset) > offset_tolerance)
            return false;
    }
    return true;
}

std::string measurement_context_implementation::profile_name(const speaker_profile*) const {
    return untranslated + measured_zone().name;
}

measurement_context::customize_results measurement_context_implementation::customize() {
    // The measured zone stays the measured zone once its hidden neighbours are gone.
    const unsigned measured_index = measured_zone().zone_index;
    // Must come before the settings are built, because the "Zone" choices are positions in this
    // list. Dropping entries shifts positions but not zone_index: if zone 1 is hidden by zone 0, a
    // measured zone with zone_index 2 moves from position 2 to position 1.
    zones = drop_bridged_partners(zones);
    // Stays 0, the first remaining zone, if the measured zone was itself dropped.
    measured_zone_index = 0;
    for (unsigned i = 0; i < zones.size(); ++i)
        if (zones[i].zone_index == measured_index)
            measured_zone_index = i;

    customize_results results;
    results.speakers = std::make_unique<speaker_list_property>(measured_speakers());
    speaker_list_property* speaker_list = results.speakers.get();
    // Holds this and a plain pointer to a list that the results own, so both must be alive
    // whenever a setting changes.
    const auto recompute = [this, speaker_list] { speaker_list->set(measured_speakers()); };

    auto measure = std::make_unique<measure_binding>("Measure", &user_measured_mode, measure_values(),
                                                     measure_labels(), true);
    // Taken before measure is moved into the results; the move passes on ownership but leaves the
    // object at its address, so the zone handler can keep using the pointer.
    measure_binding* measure_ptr = measure.get();
    measure->value.add_handler([recompute](user_measured_mode_t) { recompute(); });
    apply_zone_rule(measured_zone(), *measure);

    std::vector<unsigned> positions;
    std::vector<std::string> labels;
    for (unsigned i = 0; i < zones.size(); ++i) {
        positions.push_back(i);
        labels.push_back(untranslated + zones[i].name);
    }
    auto zone = std::make_unique<basic_ranged_type_erased_binding<unsigned>>(
        "Zone", &measured_zone_index, std::move(positions), std::move(labels), true);
    // A new zone brings its own rule for the channels, so "Measure" is set up again; its own
    // handler refreshes the speaker list when the mode changes.
    zone->value.add_handler([this, recompute, measure_ptr](unsigned) {
        recompute();
        apply_zone_rule(measured_zone(), *measure_ptr);
    });

    basic_property<unsigned> count(&position_count);
    auto positions_binding = make_number_of_positions_binding(count, true);
    positions_binding->value.add_handler([recompute](unsigned) { recompute(); });

    results.bindings.push_back(std::move(zone));
    results.bindings.push_back(std::move(positions_binding));
    results.bindings.push_back(std::move(measure));
    return results;
}

const zone_info& measured_zone_of(const measurement_context* context) {
    // A null context also gives null here and is refused with the same exception. The reference
    // returned points into the context and lasts no longer than its zone list.
    const auto* own = dynamic_cast<const measurement_context_implementation*>(context);
    if (!own)
        throw std::invalid_argument("a multi-zone measurement context is needed");
    return own->measured_zone();
}

} // namespace zov::dwk_internal
