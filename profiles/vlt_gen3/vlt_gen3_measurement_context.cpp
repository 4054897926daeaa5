/*
 * Keeps the per-profile layouts and device selections of one model type and derives from them what
 * a measurement needs: speakers to play, positions, channel codes, reference distance and upload
 * order. Both constructors end in add_missing_profiles, so a new context has a layout for every
 * profile of its model type, and the methods that read values.profiles with at() depend on that.
 * The JSON constructor and to_json mirror each other and must change together. Profiles, speakers
 * and combinations are compared by address, so callers must pass the shared instances. The height
 * selections feed both the channel codes and the up-firing test.
 */
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/json_numbers.h"
#include "core/measurement_position.h"
#include "device/commands/lookup_code.h"
#include "device/profile/name_json.h"
#include "device/profile/profile_functions.h"
#include "profiles/receiver_layouts.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov::gen3_priv {
namespace {

using spk = basic_speaker;
using comb = basic_speaker_combination;

// The front flag changes nothing but crossover_required; the frequency choices depend on the model
// type alone, with 250 instead of 200 as the upper argument for type 6.
crossover_options make_crossovers(int32_t model_type, bool front) {
    crossover_options c;
    c.crossover_required = front;
    c.frequency_choices = make_stepped_range(40, model_type == 6 ? 250 : 200, 10);
    c.alternate_frequency_choices = make_index_range(15, 200);
    c.default_frequency = 80;
    return c;
}

// False for ChannelType::unknown as well as for a subwoofer, so callers decide what an unknown
// channel becomes: profile_speakers leaves it out, upload_speakers puts it in the subwoofer's
// place.
bool drives_speaker(ChannelType type) {
    return type == ChannelType::speaker || type == ChannelType::speaker_2;
}

// Enumerations are written as plain integers, so renumbering an enumerator changes the meaning of
// stored documents. The fronts member is left out because layout_from_json sets it to true.
nlohmann::json layout_to_json(const gen3_profile_layout& l) {
    return {
        {"enabled", l.enabled},
        {"front_left_distance", l.front_left_distance},
        {"num_pos", l.num_pos},
        {"wides", l.wides},
        {"centers", l.centers},
        {"surrounds", l.surrounds},
        {"backs", l.backs},
        {"heights_1", l.heights_1},
        {"heights_2", l.heights_2},
        {"heights_3", l.heights_3},
        {"subwoofers_count", static_cast<int32_t>(l.subwoofers_count)},
        {"ch2", l.ch2},
        {"ch1_type", static_cast<int32_t>(l.ch1_type)},
        {"ch2_type", static_cast<int32_t>(l.ch2_type)},
        {"name", l.name},
    };
}

// Keys read with at() are mandatory and throw when missing; name, front_left_distance, ch2 and the
// two channel types have fallbacks, so a layout without them still loads. The integers are cast to
// their enumerations without a range check, which is why profile_speakers clamps the subwoofer
// count before using it.
gen3_profile_layout layout_from_json(const nlohmann::json& j) {
    gen3_profile_layout l;
    l.enabled = j.at("enabled").get<bool>();
    l.num_pos = json_integer<unsigned>(j.at("num_pos"));
    l.wides = j.at("wides").get<bool>();
    l.centers = j.at("centers").get<bool>();
    l.surrounds = j.at("surrounds").get<bool>();
    l.backs = j.at("backs").get<bool>();
    l.heights_1 = j.at("heights_1").get<bool>();
    l.heights_2 = j.at("heights_2").get<bool>();
    l.heights_3 = j.at("heights_3").get<bool>();
    l.subwoofers_count = static_cast<SubwoofersCount>(json_integer<int32_t>(j.at("subwoofers_count")));
    l.name = j.value("name", std::string());
    l.front_left_distance = j.value("front_left_distance", 0.0);
    l.ch2 = j.value("ch2", false);
    l.ch1_type = static_cast<ChannelType>(json_integer_or(j, "ch1_type", int32_t{3}));
    l.ch2_type = static_cast<ChannelType>(json_integer_or(j, "ch2_type", int32_t{3}));
    // Takes part in the defaulted operator==, so it must be the same in a loaded layout as in a
    // fresh one.
    l.fronts = true;
    return l;
}

// The thirteen selections as numbers, in member order.
std::vector<int32_t> selection_codes(const gen3_context_values& v) {
    std::vector<int32_t> codes;
    // The selections are thirteen different enumeration types; as integers they fit one vector,
    // which lets equals compare them with a single operator.
    v.for_each_selection([&](const auto& member) { codes.push_back(static_cast<int32_t>(member)); });
    return codes;
}

} // namespace

// Labels must match exactly, case included. The codes are even, which leaves the next odd number
// for the right speaker: "Middle Dolby" gives 14 and 15 with back speakers, 16 and 17 without. The
// backs argument has no effect on the other labels.
int height_layer_code(std::string_view label, bool backs) {
    if (label == "Front Dolby")
        return 12;
    if (label == "Middle Dolby")
        return backs ? 14 : 16;
    if (label == "Back Dolby")
        return 18;
    if (label == "Front In-Ceiling")
        return 20;
    if (label == "Middle In-Ceiling")
        return 22;
    if (label == "Back In-Ceiling")
        return 24;
    if (label == "Front On-Wall")
        return 26;
    if (label == "Back On-Wall")
        return 28;
    return 0;
}

gen3_profile_layout initial_profile_layout(int32_t model_type, const speaker_profile* profile) {
    // Indexed by the profile's code, which runs from 1 to 4, so slot 0 is just a filler.
    // lookup_code throws for a profile outside the table, which keeps the index in range; a fifth
    // profile would need a name here too.
    static constexpr const char* names[] = {"ERR", "Measurement A", "Measurement B", "Measurement C",
                                            "Measurement D"};
    gen3_profile_layout l;
    l.enabled = profile == gen3_speaker_profiles(model_type).front();
    l.name = names[lookup_code(gen3_profile_indexes(), profile)];
    return l;
}

// The profile dictionary starts empty, so add_missing_profiles creates the initial layout of each
// profile: one for type 6, four for the other types.
vlt_gen3_measurement_context::vlt_gen3_measurement_context(int32_t model_type)
    : model_type_(model_type), other_crossovers(make_crossovers(model_type, false)),
      front_crossovers(make_crossovers(model_type, true)) {
    add_missing_profiles();
}

vlt_gen3_measurement_context::vlt_gen3_measurement_context(int32_t model_type, const nlohmann::json& stored)
    : model_type_(model_type), other_crossovers(make_crossovers(model_type, false)),
      front_crossovers(make_crossovers(model_type, true)) {
    // Checked before the values are touched, because the selections and profiles of one model type
    // do not fit another.
    if (json_integer<int32_t>(stored.at("type")) != model_type)
        throw std::runtime_error("Invalid vlt gen3 model type");
    // An unversioned context holds nothing usable: start from the defaults.
    if (json_integer<int32_t>(stored.at("version")) > 0) {
        const nlohmann::json& v = stored.at("values");
        gen3_context_values read;
        read.chirp_level_offset = v.at("chirp_level_offset").get<double>();
        for (const auto& element : v.at("profiles")) {
            const speaker_profile* profile = speaker_profile_from_json(element.at("key"));
            gen3_profile_layout layout = layout_from_json(element.at("value"));
            // For a key that occurs twice the first entry wins. The later one has already been
            // parsed by then, so a malformed duplicate still throws.
            if (!read.profiles.contains(profile))
                read.profiles.insert_or_assign(profile, std::move(layout));
        }
        // The member's own type tells read_selection which selection to fetch, so a selection
        // added to for_each_selection is loaded, saved and compared without further changes here.
        read.for_each_selection(
            [&](auto& member) { member = read_selection<std::decay_t<decltype(member)>>(v); });
        read.units = json_integer_or(v, "units", int32_t{1});
        values = std::move(read);
        // Drops stored profiles that the model type lacks, for example profile 2 in a type 6
        // document, before the missing ones are added.
        prune_profiles();
    }
    // Runs for both outcomes of the version test: it fills gaps in a loaded context and builds the
    // complete default set when the stored values were skipped.
    add_missing_profiles();
}

// Layouts already present are left untouched, so calling this again changes nothing and loaded
// settings survive.
void vlt_gen3_measurement_context::add_missing_profiles() {
    for (const speaker_profile* profile : gen3_speaker_profiles(model_type_))
        if (!values.profiles.contains(profile))
            values.profiles.insert_or_assign(profile, initial_profile_layout(model_type_, profile));
}

nlohmann::json vlt_gen3_measurement_context::to_json() const {
    nlohmann::json profiles = nlohmann::json::array();
    for (const auto& [profile, layout] : values.profiles)
        profiles.push_back({{"key", name_to_json(profile)}, {"value", layout_to_json(layout)}});
    nlohmann::json v = {
        {"chirp_level_offset", values.chirp_level_offset},
        {"profiles", std::move(profiles)},
        {"units", values.units},
    };
    // Adds the selections to the same object that holds the units and profiles, where the JSON
    // constructor looks for them.
    values.for_each_selection([&](const auto& member) { write_selection(v, member); });
    // The version must stay above 0, since the JSON constructor ignores the values otherwise.
    return {{"version", 1}, {"type", model_type_}, {"values", std::move(v)}};
}

std::unique_ptr<measurement_context> vlt_gen3_measurement_context::clone() const {
    return std::make_unique<vlt_gen3_measurement_context>(*this);
}

// The argument is ignored: the first profile of the model type is the default, the same one that
// initial_profile_layout enables.
const speaker_profile* vlt_gen3_measurement_context::default_speaker_profile(const speaker_profile*) const {
    return gen3_speaker_profiles(model_type_).front();
}

std::vector<const speaker_profile*>
vlt_gen3_measurement_context::speaker_profiles(const std::vector<const speaker_profile*>&) const {
    return gen3_speaker_profiles(model_type_);
}

region_of_room vlt_gen3_measurement_context::room_region(const speaker_profile* profile,
                                                         const speaker* who) const {
    // Called for its exception alone: it rejects a profile outside the table, while the region
    // itself depends on nothing but the speaker.
    lookup_code(gen3_profile_indexes(), profile);
    return receiver_room_region(who);
}

unsigned vlt_gen3_measurement_context::number_of_positions(const speaker_profile* profile) const {
    return values.profiles.at(profile).num_pos;
}

// The pointer refers to a member of this context, so it is valid no longer than the context
// itself; a clone hands out pointers to its own copies. The combinations listed for type 6 include
// no front pair and therefore get other_crossovers.
const crossover_options*
vlt_gen3_measurement_context::speaker_info(const speaker_profile*,
                                           const speaker_combination* combination) const {
    return combination == comb::fronts() ? &front_crossovers : &other_crossovers;
}

// The height selections are taken from the context passed in, not from this object. With "Front
// Dolby" chosen for height pair 1 there, a count of 11 becomes 9; a context of another class
// leaves the count as it is.
int vlt_gen3_measurement_context::adjust_count(const speaker_profile*, const speaker_combination* combination,
                                               const measurement_context& context, int count) const {
    const auto* gen3 = dynamic_cast<const vlt_gen3_measurement_context*>(&context);
    return gen3 && gen3->is_up_firing_height(combination) ? count - 2 : count;
}

std::vector<const speaker*>
vlt_gen3_measurement_context::profile_speakers(const speaker_profile* profile) const {
    // A copy, so merging the profiles below does not alter the stored layouts.
    gen3_profile_layout l;
    if (profile) {
        l = values.profiles.at(profile);
    } else {
        const speaker_profile* first = default_speaker_profile(nullptr);
        l = values.profiles.at(first);
        for (const auto& [other, o] : values.profiles) {
            if (other == first || !o.enabled)
                continue;
            // A speaker group is present if any of the merged profiles has it, and the largest
            // subwoofer count wins: counts of 1 and 2 give 2. The enabled flag and the two channel
            // types are not merged and stay those of the first profile.
            l.wides |= o.wides;
            l.centers |= o.centers;
            l.surrounds |= o.surrounds;
            l.backs |= o.backs;
            l.heights_1 |= o.heights_1;
            l.heights_2 |= o.heights_2;
            l.heights_3 |= o.heights_3;
            l.ch2 |= o.ch2;
            l.subwoofers_count = std::max(l.subwoofers_count, o.subwoofers_count);
        }
    }
    std::vector<const speaker*> out;
    if (!l.enabled)
        return out;
    // The two-channel model lists its speaker channels before its subwoofer channels, whatever
    // their numbers: with channel 1 as subwoofer and channel 2 as speaker the result is
    // channel_2_speaker, channel_1_sub. Channel 2 also needs the ch2 flag, and a channel of
    // unknown type adds nothing.
    if (model_type_ == 6) {
        if (drives_speaker(l.ch1_type))
            out.push_back(spk::channel_1_speaker());
        if (l.ch2 && drives_speaker(l.ch2_type))
            out.push_back(spk::channel_2_speaker());
        if (l.ch1_type == ChannelType::subwoofer)
            out.push_back(spk::channel_1_sub());
        if (l.ch2 && l.ch2_type == ChannelType::subwoofer)
            out.push_back(spk::channel_2_sub());
        return out;
    }
    const auto pair = [&](bool present, const speaker* left, const speaker* right) {
        if (present)
            out.insert(out.end(), {left, right});
    };
    out.push_back(spk::front_left());
    if (l.centers)
        out.push_back(spk::center());
    out.push_back(spk::front_right());
    pair(l.wides, spk::left_wide(), spk::right_wide());
    const speaker* subs[] = {spk::subwoofer_1(), spk::subwoofer_2(), spk::subwoofer_3(), spk::subwoofer_4()};
    // The array has four entries and the count may come from a document, so it is forced into
    // range: 7 becomes 4 and -1 becomes 0. Without this the insert below could read past the
    // array.
    const int sub_count = std::clamp(static_cast<int>(l.subwoofers_count), 0, 4);
    out.insert(out.end(), subs, subs + sub_count);
    pair(l.surrounds, spk::surround_left(), spk::surround_right());
    pair(l.backs, spk::back_left(), spk::back_right());
    pair(l.heights_1, spk::height_1_left(), spk::height_1_right());
    pair(l.heights_2, spk::height_2_left(), spk::height_2_right());
    pair(l.heights_3, spk::height_3_left(), spk::height_3_right());
    return out;
}

dictionary<const speaker_profile*, std::vector<const speaker*>>
vlt_gen3_measurement_context::speakers() const {
    // Pruning modifies the context, so it is done on a copy and this method can stay const. The
    // callback has to ask the same copy, so that the profiles listed and the layouts read agree.
    vlt_gen3_measurement_context pruned(*this);
    pruned.prune_profiles();
    return enabled_profile_speakers(pruned.values.profiles,
                                    [&](const speaker_profile* p) { return pruned.profile_speakers(p); });
}

std::vector<measurement_info> vlt_gen3_measurement_context::measurement_plan() const {
    return profile_ordered_plan(*this);
}

bool vlt_gen3_measurement_context::backs_present(const speaker_profile* profile) const {
    return backs_present_in(values.profiles, profile);
}

// Pair counts from 1. Model type 5 keeps the position of its first pair in a separate selection,
// so that one is read there; a pair number other than 1 or 2 is treated as 3.
int vlt_gen3_measurement_context::height_pair_code(int pair, const speaker_profile* profile) const {
    std::string_view label;
    if (pair == 1)
        label = model_type_ == 5 ? label_or_empty(values.sound3DHeightSelection_1H_nano)
                                 : label_or_empty(values.sound3DHeight1Selection);
    else if (pair == 2)
        label = label_or_empty(values.sound3DHeight2Selection);
    else
        label = label_or_empty(values.sound3DHeight3Selection);
    // The back speakers are looked up for this label alone, as no other code depends on them.
    const int code = height_layer_code(label, label == "Middle Dolby" && backs_present(profile));
    return code;
}

int vlt_gen3_measurement_context::speaker_code(const speaker* who, const speaker_profile* profile) const {
    struct fixed_code {
        const speaker* who;
        int code;
    };
    // Codes that do not depend on the layout. The channels of the two-channel model share the
    // codes of receiver speakers, for example channel_1_speaker and front_left with 4, so a code
    // does not identify a speaker without the model type.
    const fixed_code fixed[] = {
        {spk::center(), 1},
        {spk::subwoofer_1(), 2},
        {spk::channel_1_sub(), 2},
        {spk::subwoofer_2(), 3},
        {spk::channel_2_sub(), 3},
        {spk::front_left(), 4},
        {spk::channel_1_speaker(), 4},
        {spk::front_right(), 5},
        {spk::channel_2_speaker(), 5},
        {spk::back_left(), 10},
        {spk::back_right(), 11},
        {spk::left_wide(), 30},
        {spk::right_wide(), 31},
        {spk::subwoofer_3(), 32},
        {spk::subwoofer_4(), 33},
    };
    for (const auto& f : fixed)
        if (f.who == who)
            return f.code;
    // Surrounds are 6 and 7 when back speakers exist and 8 and 9 when they do not.
    if (who == spk::surround_left() || who == spk::surround_right())
        return (backs_present(profile) ? 6 : 8) + (who == spk::surround_right() ? 1 : 0);
    const speaker* heights[3][2] = {{spk::height_1_left(), spk::height_1_right()},
                                    {spk::height_2_left(), spk::height_2_right()},
                                    {spk::height_3_left(), spk::height_3_right()}};
    for (int pair = 0; pair < 3; ++pair) {
        for (int side = 0; side < 2; ++side) {
            if (heights[pair][side] != who)
                continue;
            const int left = height_pair_code(pair + 1, profile);
            // Zero means the pair has no position and must be returned for both sides; adding the
            // side would give the right speaker 1, the code of the center. With "Front In-Ceiling"
            // the left speaker gets 20 and the right 21.
            return left == 0 ? 0 : left + side;
        }
    }
    return 0;
}

bool vlt_gen3_measurement_context::equals(const measurement_context& other_context) const {
    const auto* other = dynamic_cast<const vlt_gen3_measurement_context*>(&other_context);
    if (!other || other->model_type_ != model_type_)
        return false;
    // Written as a negated less-than so that a NaN offset on either side counts as different. For
    // offsets of 2 dB and more in magnitude neighbouring doubles lie further apart than this
    // limit, so just equal values pass.
    if (!(std::fabs(values.chirp_level_offset - other->values.chirp_level_offset) < 2.220446049250313e-16))
        return false;
    if (values.units != other->values.units || selection_codes(values) != selection_codes(other->values))
        return false;
    for (const auto& [profile, layout] : values.profiles) {
        // A profile absent from the other context gives null and makes the two unequal; otherwise
        // the whole layout is compared, name and exact distance included.
        const gen3_profile_layout* o = other->values.profiles.try_get(profile);
        if (!o || !(*o == layout))
            return false;
    }
    return true;
}

bool vlt_gen3_measurement_context::accepts_speaker(const speaker_profile*,
                                                   const speaker_combination* combination) const {
    return combination == comb::fronts();
}

std::string vlt_gen3_measurement_context::profile_name(const speaker_profile* profile) const {
    return values.profiles.at(profile).name;
}

distance_reference vlt_gen3_measurement_context::profile_setup(const speaker_profile* profile) const {
    const gen3_profile_layout& l = values.profiles.at(profile);
    const speaker* reference = spk::front_left();
    // On the two-channel model the distance refers to channel 1. An unknown channel type counts as
    // a speaker here, unlike in upload_speakers.
    if (model_type_ == 6)
        reference = l.ch1_type == ChannelType::subwoofer ? spk::channel_1_sub() : spk::channel_1_speaker();
    return {l.front_left_distance, values.units, reference};
}

// The position in the returned list matters, not just its members. The profile is read for type 6
// alone, and uses_surrounds matters for type 5 alone.
std::vector<const speaker*> vlt_gen3_measurement_context::upload_speakers(const speaker_profile* profile,
                                                                          bool uses_surrounds) const {
    if (model_type_ == 5) {
        std::vector<const speaker*> out = {spk::front_left(), spk::center(), spk::front_right()};
        // The two kinds of pair share the same two places of the six-entry list. The surrounds go
        // right before left and the heights left before right, so the order must not be made
        // uniform.
        if (uses_surrounds)
            out.insert(out.end(), {spk::surround_right(), spk::surround_left()});
        else
            out.insert(out.end(), {spk::height_1_left(), spk::height_1_right()});
        out.push_back(spk::subwoofer_1());
        return out;
    }
    if (model_type_ == 6) {
        const gen3_profile_layout& l = values.profiles.at(profile);
        const speaker* none = spk::none();
        // Six places with the channels in the first and third; spk::none() holds the others so
        // that the positions do not shift. The ch2 flag is not consulted, so channel 2 has its
        // place even when it is not measured.
        return {drives_speaker(l.ch1_type) ? spk::channel_1_speaker() : spk::channel_1_sub(),
                none,
                drives_speaker(l.ch2_type) ? spk::channel_2_speaker() : spk::channel_2_sub(),
                none,
                none,
                none};
    }
    // The same nineteen places for the remaining model types, including speakers a smaller model
    // lacks, such as the wides on type 0.
    return {spk::front_left(),     spk::center(),        spk::front_right(),    spk::right_wide(),
            spk::surround_right(), spk::back_right(),    spk::back_left(),      spk::surround_left(),
            spk::left_wide(),      spk::height_1_left(), spk::height_1_right(), spk::height_2_right(),
            spk::height_3_right(), spk::height_3_left(), spk::height_2_left(),  spk::subwoofer_1(),
            spk::subwoofer_2(),    spk::subwoofer_3(),   spk::subwoofer_4()};
}

namespace {

// A selection setter: the set text is sent unawaited, then the query repeats
// until the device echoes the value.
template <class E> void add_selection_setter(basic_command_generator& g, E value) {
    g.add_set(command_mode::getter, selection_traits<E>::description, selection_traits<E>::mnemonic,
              std::to_string(static_cast<int32_t>(value)));
}

} // namespace

void vlt_gen3_measurement_context::append_speaker_setup_commands(int32_t type,
                                                                 basic_command_generator& g) const {
    // The set of commands follows the type argument, not model_type_; type 6 has no selections and
    // adds none. For type 0 the kind of height pair comes before its position, and the position is
    // skipped unless that kind is height_atmos.
    for_each_device_selection(type, values, [&](const auto& selection) {
        using E = std::decay_t<decltype(selection)>;
        // The single-pair receiver takes a height position only for an Atmos height pair.
        if constexpr (std::is_same_v<E, Sound3DHeight1Selection>)
            if (type == 0 && values.sound3DHeightSelection_1H != Sound3DHeightSelection_1H::height_atmos)
                return;
        add_selection_setter(g, selection);
    });
}

void vlt_gen3_measurement_context::prune_profiles() {
    const auto allowed = gen3_speaker_profiles(model_type_);
    // Removes the layout together with its profile, so settings made for a dropped profile are
    // lost.
    values.profiles.erase_if([&](const speaker_profile* profile, const gen3_profile_layout&) {
        return std::find(allowed.begin(), allowed.end(), profile) == allowed.end();
    });
}

// A null speaker is simply not up-firing; otherwise the answer depends on the pair the speaker
// belongs to, so left and right agree.
bool vlt_gen3_measurement_context::is_up_firing_height(const speaker* who) const {
    return who && is_up_firing_height(who->combination());
}

bool vlt_gen3_measurement_context::is_up_firing_height(const speaker_combination* combination) const {
    const auto& v = values;
    if (combination == comb::heights_1()) {
        using H1 = Sound3DHeight1Selection;
        // Tests both the regular selection and that of model type 5 without asking for the model
        // type, since no model type has both among its device selections.
        return v.sound3DHeight1Selection == H1::front_dolby ||
               v.sound3DHeight1Selection == H1::middle_dolby || v.sound3DHeight1Selection == H1::back_dolby ||
               v.sound3DHeightSelection_1H_nano == Sound3DHeightSelection_1H_NANO::front_dolby;
    }
    if (combination == comb::heights_2())
        return v.sound3DHeight2Selection == Sound3DHeight2Selection::middle_dolby ||
               v.sound3DHeight2Selection == Sound3DHeight2Selection::back_dolby;
    if (combination == comb::heights_3())
        return v.sound3DHeight3Selection == Sound3DHeight3Selection::back_dolby;
    return false;
}

} // namespace zov::gen3_priv
