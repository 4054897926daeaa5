/*
 * Keeps one record of receiver settings that device replies, user choices and stored JSON all
 * write into, and derives speaker lists, measurement plan, crossover options and speaker codes
 * from it. The record may be inconsistent after a query run or an edit, and normalize_values is
 * the one place that repairs it. Saving, loading, comparing and speakers() go through a repaired
 * record, while profile_speakers, speaker_code and is_up_firing_height read the values as they
 * stand. Callers of those therefore normalise first if they need consistent answers. Queries hold
 * references into the record, so it has to outlive them.
 */
#include "profiles/vlt_gen2/vlt_gen2_measurement_context.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "core/json_numbers.h"
#include "device/commands/lookup_code.h"
#include "device/commands/selection_parser.h"
#include "device/profile/name_json.h"
#include "device/profile/profile_functions.h"
#include "profiles/receiver_layouts.h"
#include "profiles/vlt_gen2/vlt_gen2_model.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"

namespace zov::gen2_priv {
namespace {

using spk = basic_speaker;
using comb = basic_speaker_combination;
using gen3_priv::label_or_empty;
using gen3_priv::selection_traits;

// The frequency choices depend on the model type alone; `front` only decides whether a crossover
// is required. The context builds both variants once and hands out pointers to them in
// speaker_info.
crossover_options make_crossovers(int32_t model_type, bool front) {
    crossover_options c;
    c.crossover_required = front;
    c.default_frequency = 80;
    if (gen2_is_gen1_model(model_type)) {
        c.frequency_choices = make_stepped_range(40, 160, 10);
        c.alternate_frequency_choices = make_index_range(15, 160);
    } else if (gen2_is_wireless_model(model_type)) {
        c.frequency_choices = {120};
        c.alternate_frequency_choices = make_index_range(15, 200);
    } else {
        c.frequency_choices = make_stepped_range(40, 200, 10, {225, 250});
        c.alternate_frequency_choices = make_index_range(15, 200);
    }
    return c;
}

// The keys must match those layout_from_json reads. It fetches all but the name with at(), so a
// group added there and not here would make every new save unreadable.
nlohmann::json layout_to_json(const gen2_profile_layout& l) {
    return {
        {"enabled", l.enabled},     {"num_pos", l.num_pos},       {"centers", l.centers},
        {"surrounds", l.surrounds}, {"backs", l.backs},           {"heights_1", l.heights_1},
        {"heights_2", l.heights_2}, {"subwoofers", l.subwoofers}, {"name", l.name},
    };
}

// A missing name is read as empty, and normal_form later replaces it with the profile's default
// name. Any other missing key throws from at().
gen2_profile_layout layout_from_json(const nlohmann::json& j) {
    gen2_profile_layout l;
    l.enabled = j.at("enabled").get<bool>();
    l.num_pos = json_integer<unsigned>(j.at("num_pos"));
    l.centers = j.at("centers").get<bool>();
    l.surrounds = j.at("surrounds").get<bool>();
    l.backs = j.at("backs").get<bool>();
    l.heights_1 = j.at("heights_1").get<bool>();
    l.heights_2 = j.at("heights_2").get<bool>();
    l.subwoofers = j.at("subwoofers").get<bool>();
    l.name = j.value("name", std::string());
    l.fronts = true;
    return l;
}

// The integer is cast without a check against the enumerators, so a damaged or foreign record can
// yield a value none of them has. The loading constructor relies on normalize_values to reset such
// values.
template <class E> E selection_from_json(const nlohmann::json& values) {
    return static_cast<E>(json_integer<int32_t>(values.at(selection_traits<E>::key)));
}

template <class E> void selection_to_json(nlohmann::json& values, E value) {
    values[selection_traits<E>::key] = static_cast<int32_t>(value);
}

template <class E> bool is_in(E value, std::initializer_list<E> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Both ends are included, and the comparison uses the underlying numbers. Reordering the
// enumerators of a selection therefore changes which values normalize_values accepts.
template <class E> bool in_range(E value, E first, E last) {
    return static_cast<int32_t>(value) >= static_cast<int32_t>(first) &&
           static_cast<int32_t>(value) <= static_cast<int32_t>(last);
}

using query_list = std::vector<std::shared_ptr<command>>;

void add_query(query_list& out, const char* description, std::string mnemonic, payload_parser_fn parser) {
    out.push_back(std::make_shared<parsed_query_command>(command_mode::both, description, std::move(mnemonic),
                                                         std::move(parser)));
}

// The parser is bound to `target` itself, so the reply lands directly in the record. The caption,
// mnemonic and JSON key of a selection all come from the same traits type.
template <class E> void add_selection_query(query_list& out, E& target) {
    add_query(out, selection_traits<E>::description, selection_traits<E>::mnemonic, selection_parser(target));
}

} // namespace

// Profiles are keyed by pointer, which means nothing outside the running process. Each entry is
// therefore stored as an object whose "key" names the profile and whose "value" is its layout.
nlohmann::json to_json(const gen2_context_values& v) {
    nlohmann::json profiles = nlohmann::json::array();
    for (const auto& [profile, layout] : v.profiles)
        profiles.push_back({{"key", name_to_json(profile)}, {"value", layout_to_json(layout)}});
    nlohmann::json out = {
        {"mcu_version", v.mcu_version.to_string()},
        {"chirp_level_offset", v.chirp_level_offset},
    };
    selection_to_json(out, v.backAmpSelection);
    selection_to_json(out, v.height2AmpSelection);
    selection_to_json(out, v.height1Selection);
    selection_to_json(out, v.height2Selection);
    out["profiles"] = std::move(profiles);
    return out;
}

// Returns the record as stored, without repairs: selections out of range and profiles of other
// model types are still in it. Without "mcu_version" the version keeps its default-constructed
// value.
gen2_context_values gen2_values_from_json(const nlohmann::json& j) {
    gen2_context_values v;
    if (const auto it = j.find("mcu_version"); it != j.end())
        v.mcu_version = version_t::parse(it->get<std::string>());
    v.chirp_level_offset = j.at("chirp_level_offset").get<double>();
    v.backAmpSelection = selection_from_json<Gen2BackAmpSelection>(j);
    v.height2AmpSelection = selection_from_json<Gen2Height2AmpSelection>(j);
    v.height1Selection = selection_from_json<Gen2Height1Selection>(j);
    v.height2Selection = selection_from_json<Gen2Height2Selection>(j);
    // The first record of a profile wins.
    for (const auto& element : j.at("profiles")) {
        const speaker_profile* profile = speaker_profile_from_json(element.at("key"));
        // Parsed before the duplicate check, so a malformed second record of a profile still
        // throws although its content would be dropped.
        gen2_profile_layout layout = layout_from_json(element.at("value"));
        if (!v.profiles.contains(profile))
            v.profiles.insert_or_assign(profile, std::move(layout));
    }
    return v;
}

// The level is kept exactly as reported, because whether it counts depends on the version, which
// arrives with a separate reply. gen2_supported_chirp_level_offset decides that later, when the
// level is asked for.
void add_gen2_version_and_level_queries(std::vector<std::shared_ptr<command>>& out, version_t& version,
                                        double& level) {
    add_query(out, "release version check", "IDS", selection_parser(version));
    add_query(out, "reference level check", "ZOVCLS0", selection_parser(level));
}

// The looked-up index selects the name directly, so the index table may only yield 0 to 3. Index
// 2, for example, gives "Measurement C".
gen2_profile_layout initial_gen2_profile_layout(int32_t model_type, const speaker_profile* profile) {
    static constexpr const char* names[] = {"Measurement A", "Measurement B", "Measurement C",
                                            "Measurement D"};
    gen2_profile_layout l;
    l.enabled = profile == gen2_speaker_profiles(model_type).front();
    l.name = names[lookup_code(gen2_profile_indexes(), profile)];
    return l;
}

double gen2_supported_chirp_level_offset(int32_t model_type, const version_t& mcu_version, double value) {
    if (gen2_is_wireless_model(model_type))
        return 0.0;
    if (gen2_is_gen1_model(model_type))
        return value;
    return mcu_version >= version_t(1, 5, 0) ? value : 0.0;
}

// Gives every profile of the model type an entry. Lookups such as number_of_positions,
// profile_name and profile_speakers use at() and would throw std::out_of_range without one.
vlt_measurement_context::vlt_measurement_context(int32_t model_type)
    : model_type_(model_type), other_crossovers(make_crossovers(model_type, false)),
      front_crossovers(make_crossovers(model_type, true)) {
    for (const speaker_profile* profile : gen2_speaker_profiles(model_type))
        values.profiles.insert_or_assign(profile, initial_gen2_profile_layout(model_type, profile));
}

// Delegates first, so the defaults are in place when an old envelope supplies no values.
vlt_measurement_context::vlt_measurement_context(int32_t model_type, const nlohmann::json& stored)
    : vlt_measurement_context(model_type) {
    // Checked ahead of the version, so even an envelope whose values are ignored must belong to
    // this model type.
    if (json_integer<int32_t>(stored.at("type")) != model_type)
        throw std::runtime_error("Invalid vlt gen2 model type");
    if (json_integer<int32_t>(stored.at("version")) > 1) {
        // The loop below calls at() only for its exception. Surplus profiles pass it and are
        // dropped by normal_form at the end.
        gen2_context_values read = gen2_values_from_json(stored.at("values"));
        // Every profile of the model type must be stored.
        for (const auto& [profile, layout] : values.profiles)
            static_cast<void>(read.profiles.at(profile));
        values = std::move(read);
    }
    // Defaults included, a loaded context is in the form a save writes.
    values = normal_form();
}

// The qualified call is needed because this member hides the namespace function of the same name.
nlohmann::json vlt_measurement_context::to_json() const {
    return {{"version", 2}, {"type", model_type_}, {"values", gen2_priv::to_json(normal_form())}};
}

// Works on a copy, so saving or comparing never alters what the user is editing. Normalising comes
// first, so only profiles that belong to the model are given names.
gen2_context_values vlt_measurement_context::normal_form() const {
    gen2_context_values v = values;
    normalize_values(v);
    for (auto& [profile, l] : v.profiles) {
        l.fronts = true;
        if (l.name.empty())
            l.name = initial_gen2_profile_layout(model_type_, profile).name;
    }
    return v;
}

// Queries built earlier keep writing into the original, since they refer to its record and not to
// the copy's.
std::unique_ptr<measurement_context> vlt_measurement_context::clone() const {
    return std::make_unique<vlt_measurement_context>(*this);
}

std::vector<const speaker_profile*>
vlt_measurement_context::speaker_profiles(const std::vector<const speaker_profile*>&) const {
    return gen2_speaker_profiles(model_type_);
}

region_of_room vlt_measurement_context::room_region(const speaker_profile* profile,
                                                    const speaker* who) const {
    // Called only to throw for an unknown profile; the region itself depends on the speaker alone.
    lookup_code(gen2_profile_indexes(), profile);
    return receiver_room_region(who);
}

// Filtered on every read, because the record can hold a raw device reply or a loaded value that
// this model or firmware does not support.
double vlt_measurement_context::chirp_level_offset() const {
    return gen2_supported_chirp_level_offset(model_type_, values.mcu_version, values.chirp_level_offset);
}

// Filtered on writing too: where the device supports no offset, 0.0 is stored and the requested
// value is lost, even if a newer firmware version is read afterwards.
void vlt_measurement_context::set_chirp_level_offset(double offset_db) {
    values.chirp_level_offset = gen2_supported_chirp_level_offset(model_type_, values.mcu_version, offset_db);
}

unsigned vlt_measurement_context::number_of_positions(const speaker_profile* profile) const {
    return values.profiles.at(profile).num_pos;
}

// The pointer refers to a member of this context and is valid only as long as the context lives.
// On the wireless types the center shares the front pair's options, so its crossover is required
// as well.
const crossover_options* vlt_measurement_context::speaker_info(const speaker_profile*,
                                                               const speaker_combination* combination) const {
    if (combination == comb::fronts() ||
        (gen2_is_wireless_model(model_type_) && combination == comb::centers()))
        return &front_crossovers;
    return &other_crossovers;
}

bool vlt_measurement_context::is_up_firing_height(const speaker_combination* combination) const {
    using H1 = Gen2Height1Selection;
    using H2 = Gen2Height2Selection;
    if (combination == comb::heights_1())
        return is_in(values.height1Selection, {H1::front_dolby, H1::middle_dolby, H1::back_dolby});
    if (combination == comb::heights_2())
        return is_in(values.height2Selection, {H2::middle_dolby, H2::back_dolby});
    return false;
}

// The height kind is taken from `context`, not from this object. With front_dolby selected there,
// a count of 5 for heights_1 becomes 3; with front_in_ceiling, or a context of another class, it
// stays 5.
int vlt_measurement_context::adjust_count(const speaker_profile*, const speaker_combination* combination,
                                          const measurement_context& context, int count) const {
    const auto* gen2 = dynamic_cast<const vlt_measurement_context*>(&context);
    return gen2 && gen2->is_up_firing_height(combination) ? count - 2 : count;
}

// Reads the flags as they stand, so back speakers without surrounds would be listed; speakers()
// avoids that by calling it on a normalised copy.
std::vector<const speaker*> vlt_measurement_context::profile_speakers(const speaker_profile* profile) const {
    gen2_profile_layout l;
    if (profile) {
        l = values.profiles.at(profile);
    } else {
        const speaker_profile* first = basic_speaker_profile::profile_1();
        l = values.profiles.at(first);
        // Only the speaker groups are merged. Whether anything is listed at all still depends on
        // the first profile's own `enabled`, which the settings give no toggle for.
        for (const auto& [other, o] : values.profiles) {
            if (other == first || !o.enabled)
                continue;
            l.centers |= o.centers;
            l.surrounds |= o.surrounds;
            l.backs |= o.backs;
            l.heights_1 |= o.heights_1;
            l.heights_2 |= o.heights_2;
            l.subwoofers |= o.subwoofers;
        }
    }
    std::vector<const speaker*> out;
    if (!l.enabled)
        return out;
    // The order runs once round the room: front left, center, front right, subwoofer, right side,
    // back, left side, then the heights. If the first profile has centers and another enabled one
    // has surrounds, the merged list is front left, center, front right, surround right, surround
    // left.
    out.push_back(spk::front_left());
    if (l.centers)
        out.push_back(spk::center());
    out.push_back(spk::front_right());
    if (l.subwoofers)
        out.push_back(spk::subwoofer());
    if (l.surrounds)
        out.push_back(spk::surround_right());
    if (l.backs)
        out.insert(out.end(), {spk::back_right(), spk::back_left()});
    // Surrounds are tested a second time so that the back pair falls between the right and the
    // left one.
    if (l.surrounds)
        out.push_back(spk::surround_left());
    if (l.heights_1)
        out.insert(out.end(), {spk::height_1_left(), spk::height_1_right()});
    if (l.heights_2)
        out.insert(out.end(), {spk::height_2_left(), spk::height_2_right()});
    return out;
}

// The whole context is copied because profile_speakers reads the member record. The callback must
// use the copy too, otherwise groups that normalising switched off would reappear.
dictionary<const speaker_profile*, std::vector<const speaker*>> vlt_measurement_context::speakers() const {
    vlt_measurement_context normalized(*this);
    normalized.normalize();
    return enabled_profile_speakers(normalized.values.profiles,
                                    [&](const speaker_profile* p) { return normalized.profile_speakers(p); });
}

std::vector<measurement_info> vlt_measurement_context::measurement_plan() const {
    return profile_ordered_plan(*this);
}

bool vlt_measurement_context::backs_present(const speaker_profile* profile) const {
    return backs_present_in(values.profiles, profile);
}

// In each pair the right speaker's code is the left one's plus one. The result 0 means the speaker
// has no code.
int vlt_measurement_context::speaker_code(const speaker* who, const speaker_profile* profile) const {
    if (who == spk::center())
        return 1;
    if (who == spk::subwoofer())
        return 2;
    if (who == spk::front_left())
        return 4;
    if (who == spk::front_right())
        return 5;
    // The surround codes depend on the back speakers: left and right are 6 and 7 when the profile
    // has them, 8 and 9 when it does not.
    if (who == spk::surround_left() || who == spk::surround_right())
        return (backs_present(profile) ? 6 : 8) + (who == spk::surround_right() ? 1 : 0);
    if (who == spk::back_left())
        return 10;
    if (who == spk::back_right())
        return 11;
    // The code follows the selected height position, not the speaker alone, and "Middle Dolby"
    // also depends on the back speakers. A left code of 0 must stay 0 for the right side, or a
    // missing code would turn into 1.
    const auto height = [&](std::string_view label, bool right) {
        const int left =
            gen3_priv::height_layer_code(label, label == "Middle Dolby" && backs_present(profile));
        return left == 0 ? 0 : left + (right ? 1 : 0);
    };
    if (who == spk::height_1_left() || who == spk::height_1_right())
        return height(label_or_empty(values.height1Selection), who == spk::height_1_right());
    if (who == spk::height_2_left() || who == spk::height_2_right())
        return height(label_or_empty(values.height2Selection), who == spk::height_2_right());
    return 0;
}

// The firmware version is left out of the comparison, so reading a different one from the device
// does not by itself count as a change.
bool vlt_measurement_context::equals(const measurement_context& other_context) const {
    const auto* other = dynamic_cast<const vlt_measurement_context*>(&other_context);
    if (!other || other->model_type_ != model_type_)
        return false;
    // Compared as they are stored: what a save and reopen repair is no change.
    const gen2_context_values mine = normal_form();
    const gen2_context_values o = other->normal_form();
    // Written as a negated "less than" so that a NaN offset counts as a difference; a plain
    // "greater or equal" would let it pass as equal.
    if (!(std::fabs(mine.chirp_level_offset - o.chirp_level_offset) < 2.220446049250313e-16))
        return false;
    if (mine.backAmpSelection != o.backAmpSelection || mine.height2AmpSelection != o.height2AmpSelection ||
        mine.height1Selection != o.height1Selection || mine.height2Selection != o.height2Selection)
        return false;
    for (const auto& [profile, layout] : mine.profiles) {
        const gen2_profile_layout* theirs = o.profiles.try_get(profile);
        if (!theirs || !(*theirs == layout))
            return false;
    }
    return true;
}

bool vlt_measurement_context::accepts_speaker(const speaker_profile*,
                                              const speaker_combination* combination) const {
    return combination == comb::fronts();
}

std::string vlt_measurement_context::profile_name(const speaker_profile* profile) const {
    return values.profiles.at(profile).name;
}

void vlt_measurement_context::normalize() {
    normalize_values(values);
}

// The steps build on each other: the selections are settled first, because the speaker flags at
// the end are derived from them. normalize() runs this on the live record, normal_form() on a
// copy.
void vlt_measurement_context::normalize_values(gen2_context_values& v) const {
    using BA = Gen2BackAmpSelection;
    using H2A = Gen2Height2AmpSelection;
    using H1 = Gen2Height1Selection;
    using H2 = Gen2Height2Selection;

    const auto allowed = gen2_speaker_profiles(model_type_);
    v.profiles.erase_if([&](const speaker_profile* profile, const gen2_profile_layout&) {
        return std::find(allowed.begin(), allowed.end(), profile) == allowed.end();
    });

    if (model_type_ == 1 || model_type_ == 2) {
        // Type 1 also allows height_1. On type 2 that value is reset to main_back, which relies on
        // height_1 being numbered after zone_2.
        const BA last_back = model_type_ == 1 ? BA::height_1 : BA::zone_2;
        if (!in_range(v.backAmpSelection, BA::main_back, last_back))
            v.backAmpSelection = BA::main_back;
        if (!in_range(v.height2AmpSelection, H2A::height_2, H2A::zone_2))
            v.height2AmpSelection = H2A::height_2;
    } else {
        // These types offer no amplifier choice, so a leftover value is cleared and cannot make
        // two otherwise equal records differ.
        v.backAmpSelection = BA::not_set;
        v.height2AmpSelection = H2A::not_set;
    }
    // Both outputs of the second zone never drive the same pair.
    if (v.backAmpSelection == BA::zone_2 && v.height2AmpSelection == H2A::zone_2)
        v.height2AmpSelection = H2A::height_2;

    // Accepts not_set as a valid value; only numbers outside the enumerators' span become off.
    if (!in_range(v.height1Selection, H1::front_in_ceiling, H1::not_set))
        v.height1Selection = H1::off;
    if (!in_range(v.height2Selection, H2::middle_in_ceiling, H2::not_set))
        v.height2Selection = H2::off;
    // The second height pair must lie behind the first, so it is switched off without a first
    // pair, when both are middle kinds, or when the first is a back kind. With middle_dolby first,
    // middle_in_ceiling becomes off but back_dolby stays. The error value is treated as a middle
    // kind.
    if (v.height2Selection != H2::off && v.height1Selection == H1::off) {
        v.height2Selection = H2::off;
    } else if (is_in(v.height1Selection, {H1::middle_in_ceiling, H1::middle_dolby, H1::error}) &&
               is_in(v.height2Selection, {H2::middle_in_ceiling, H2::middle_dolby, H2::error})) {
        v.height2Selection = H2::off;
    } else if (is_in(v.height1Selection, {H1::back_in_ceiling, H1::back_dolby, H1::back_on_wall}) &&
               v.height2Selection != H2::off) {
        v.height2Selection = H2::off;
    }

    // heights_1 is settled before heights_2, whose test reads it. With the first height selection
    // off, both flags end up false in every profile, whatever the device reported.
    for (auto& [profile, l] : v.profiles) {
        if (!l.surrounds)
            l.backs = false;
        if (v.height1Selection == H1::off || v.height1Selection == H1::not_set)
            l.heights_1 = false;
        if (!l.heights_1 || v.height2Selection == H2::off || v.height2Selection == H2::not_set)
            l.heights_2 = false;
    }
}

// Replies go into the record unrepaired, so normalize() belongs after the queries have run. Until
// then no profile may be erased either, because the parsers refer to the flags inside the entries.
// Wireless types skip version and level, as their offset is 0.0 regardless.
std::vector<std::shared_ptr<command>> vlt_measurement_context::build_queries() {
    gen2_context_values& v = values;
    query_list out;
    const bool wireless = gen2_is_wireless_model(model_type_);
    if (!wireless)
        add_gen2_version_and_level_queries(out, v.mcu_version, v.chirp_level_offset);
    if (gen2_has_heights(model_type_)) {
        add_selection_query(out, v.backAmpSelection);
        add_selection_query(out, v.height2AmpSelection);
        add_selection_query(out, v.height1Selection);
        add_selection_query(out, v.height2Selection);
    }
    // The device is asked for the first profile's groups, whichever entry is filled.
    const int asked_profile = lookup_code(gen2_profile_indexes(), basic_speaker_profile::profile_1());
    for (auto& [profile, l] : v.profiles) {
        // Called only to throw for a profile outside the index table.
        lookup_code(gen2_profile_indexes(), profile);
        if (wireless) {
            // The center is not asked for on the wireless types; it is simply set, while
            // subwoofers and surrounds come from the device.
            l.centers = true;
            add_query(out, "subwoofers speaker check", "ZOVSES07x", selection_parser(l.subwoofers));
            add_query(out, "wireless surrounds speaker check", "ZOVSES02x", selection_parser(l.surrounds));
            continue;
        }
        // `flag` is a reference to the layout's own member, so the parser fills the entry of the
        // current profile although the mnemonic names the first one. With several entries the same
        // question is sent once for each.
        const auto check = [&](const char* description, const speaker_combination* combination, bool& flag) {
            add_query(out, description,
                      fmt::format("ZOVSES{}{}", asked_profile,
                                  lookup_code(gen2_combination_indexes(), combination)),
                      selection_parser(flag));
        };
        check("subwoofers speaker check", comb::subwoofers(), l.subwoofers);
        check("centers speaker check", comb::centers(), l.centers);
        check("surrounds speaker check", comb::surrounds(), l.surrounds);
        // The nesting matters: a model without back speakers is asked for neither backs nor
        // heights, and a generation-1 model with them is asked for backs only.
        if (!gen2_has_no_back_speakers(model_type_)) {
            check("back speaker check", comb::backs(), l.backs);
            if (!gen2_is_gen1_model(model_type_)) {
                check("heights 1 speaker check", comb::heights_1(), l.heights_1);
                check("heights 2 speaker check", comb::heights_2(), l.heights_2);
            }
        }
    }
    return out;
}

} // namespace zov::gen2_priv
