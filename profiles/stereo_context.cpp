/*
 * Keeps the measurement state of a four-profile stereo device and builds the command sequences
 * around it. A full context holds one record per profile; speaker lists, the measurement plan, the
 * edit controls and the JSON form are all derived from those records.
 * make_pre_measurement_commands returns a fresh context with commands that write device answers
 * into it while they run, so the context has to outlive the commands, just as it has to outlive
 * the controls from customize. The quick context stores only a chirp level and builds the enter,
 * sweep and exit commands, where enter takes exclusive control and exit gives it back.
 */
#include "profiles/stereo_context.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "core/json_numbers.h"
#include "core/measurement_position.h"
#include "core/time_source.h"
#include "device/commands/lookup_code.h"
#include "device/commands/selection_parser.h"
#include "device/commands/shared_commands.h"
#include "device/commands/value_checker_command.h"
#include "device/profile/name_json.h"
#include "device/profile/profile_functions.h"
#include "profiles/stereo_amp_and_preamp.h"

namespace zov::qln_amp_and_preamp {

using namespace std::chrono_literals;

namespace {

using sp = basic_speaker;
using prof = basic_speaker_profile;

// Applies to the CTRL commands alone; those from prepare pass no timeout of their own.
constexpr auto control_timeout = 15000ms;
// Positions run from 1 to this limit. measurement_plan stops here, and from_json rejects a stored
// count above it.
constexpr int most_positions = 20;

// The order matters: the constructor builds the records in this order, so the index of a fresh
// record also picks its default name and the digit in its ZOVSM and ZOVSDS queries.
std::vector<const speaker_profile*> four_profiles() {
    return {prof::profile_1(), prof::profile_2(), prof::profile_3(), prof::profile_4()};
}

// Indexed in step with four_profiles, so a profile added there needs a name here. from_json also
// falls back on these names when a stored name is empty.
const char* const fresh_names[] = {"Measurement A", "Measurement B", "Measurement C", "Measurement D"};

// Drops the new value before calling f, so f has to read the state it needs from the records.
template <class T, class F> void on_change(basic_property<T>& value, F f) {
    value.add_handler([f = std::move(f)](T) { f(); });
}

// The device count row of the context's units: imperial 2, metric 3, else 1.
int32_t count_key(int32_t units) {
    return units == 0 ? 2 : units == 1 ? 3 : 1;
}

// Callers pass "1" to take exclusive control and "0" to release it; a sequence that takes it has
// to end with the release, or leave that to a later one.
std::unique_ptr<basic_command> control(std::string value, std::string description) {
    return std::make_unique<basic_command>(command_mode::both, std::move(description), "CTRL",
                                           std::move(value), control_timeout);
}

std::unique_ptr<basic_command> prepare(std::string mnemonic, std::string value) {
    return std::make_unique<basic_command>(command_mode::both, "Preparing for measurement...",
                                           std::move(mnemonic), std::move(value));
}

// "0" to "3".
std::optional<qln_amp_and_preamp::sub_state> read_sub_state(std::string_view payload) {
    // Exactly one character in range is accepted, so the cast below can only give a declared mode:
    // "2" becomes two_mono, while "" and "10" give nullopt.
    if (payload.size() != 1 || payload[0] < '0' || payload[0] > '3')
        return std::nullopt;
    return static_cast<qln_amp_and_preamp::sub_state>(payload[0] - '0');
}

using subchecker_command =
    value_checker_command<qln_amp_and_preamp::sub_state,
                          std::optional<qln_amp_and_preamp::sub_state> (*)(std::string_view)>;

// Takes exclusive control, then gives the device two seconds to settle.
class settling_control_command : public basic_command {
public:
    settling_control_command()
        : basic_command(command_mode::both, "exclusive control", "CTRL", "1", control_timeout) {}
    VGR verify_getter(std::string_view reply) override {
        const VGR verdict = basic_command::verify_getter(reply);
        // The pause comes after the base class has judged the reply and happens whatever the
        // verdict, so a refused request costs two seconds as well.
        sleep_for(2s);
        return verdict;
    }
};

} // namespace

// The order of the result is kept by the plan and the speaker lists: an enabled two_stereo record
// gives Front Left, Front Right, subwoofer left, subwoofer right.
std::vector<const speaker*> speakers_of_profile(const profile_settings& record) {
    if (!record.enabled)
        return {};
    std::vector<const speaker*> out{sp::front_left(), sp::front_right()};
    // The modes use different speaker objects, even for a first subwoofer: one_sub, two_mono and
    // two_stereo never share a pointer, so code comparing speakers has to know all five.
    switch (record.sub_state) {
    case sub_state::one_sub:
        out.push_back(sp::subwoofer());
        break;
    case sub_state::two_mono:
        out.insert(out.end(), {sp::subwoofer_1(), sp::subwoofer_2()});
        break;
    case sub_state::two_stereo:
        out.insert(out.end(), {sp::subwoofer_left(), sp::subwoofer_right()});
        break;
    case sub_state::none:
        break;
    }
    return out;
}

measurement_context_implementation::measurement_context_implementation(const measurement_settings* s)
    : settings(s) {
    const auto all = four_profiles();
    for (size_t i = 0; i < all.size(); ++i) {
        profile_settings record;
        // Only the first record starts enabled. customize gives that record no toggle, so a fresh
        // context always has something to measure.
        record.enabled = i == 0;
        record.name = fresh_names[i];
        profiles.emplace_back(all[i], std::move(record));
    }
}

// The copy gets its own records but shares the settings pointer. Controls made by customize on the
// original keep editing the original, not the clone.
std::unique_ptr<measurement_context> measurement_context_implementation::clone() const {
    return std::make_unique<measurement_context_implementation>(*this);
}

std::vector<const speaker_profile*>
measurement_context_implementation::speaker_profiles(const std::vector<const speaker_profile*>&) const {
    // The list is fixed, so the profiles passed in have no influence on it.
    return four_profiles();
}

// Searches by pointer identity, so only the shared profile objects match, not an equal name. The
// returned reference points into the vector and dies if the vector is replaced or reallocated.
profile_settings& measurement_context_implementation::record(const speaker_profile* profile) {
    for (auto& [p, r] : profiles)
        if (p == profile)
            return r;
    throw std::out_of_range("container does not have an element with the specified key");
}

const profile_settings& measurement_context_implementation::record(const speaker_profile* profile) const {
    // Casting const away only reuses the search in the other overload, which changes nothing; the
    // result is const again on return.
    return const_cast<measurement_context_implementation*>(this)->record(profile);
}

unsigned measurement_context_implementation::number_of_positions(const speaker_profile* profile) const {
    // This is the stored count as it stands, without the cap of 20 that measurement_plan applies.
    // An unlisted profile throws.
    return record(profile).num_pos;
}

const crossover_options* measurement_context_implementation::speaker_info(const speaker_profile*,
                                                                          const speaker_combination*) const {
    // Every profile and combination shares one options object, so callers get a pointer they do
    // not own.
    return &qln_crossover_options;
}

int measurement_context_implementation::adjust_count(const speaker_profile*,
                                                     const speaker_combination* combination,
                                                     const measurement_context&, int) const {
    // The requested count is ignored, and a null combination is treated as a main speaker and gets
    // 15.
    return combination && combination->is_sub() ? 10 : 15;
}

dictionary<const speaker_profile*, std::vector<const speaker*>>
measurement_context_implementation::speakers() const {
    dictionary<const speaker_profile*, std::vector<const speaker*>> out;
    // A disabled profile has no entry at all, rather than an entry with an empty list.
    for (const auto& [profile, r] : profiles)
        if (r.enabled)
            out.insert_or_assign(profile, speakers_of_profile(r));
    return out;
}

std::vector<const speaker*> measurement_context_implementation::all_speakers() const {
    std::vector<const speaker*> out;
    // Disabled records need no test here because speakers_of_profile returns nothing for them.
    // With profile 1 on none and profile 2 on one_sub, the result is Front Left, Front Right,
    // subwoofer; the second pair of fronts is dropped by the search.
    for (const auto& [profile, r] : profiles)
        for (const speaker* s : speakers_of_profile(r))
            if (std::find(out.begin(), out.end(), s) == out.end())
                out.push_back(s);
    return out;
}

// Entries are ordered by profile, then position, then speaker, so all speakers are swept at one
// position before the next one. A fresh context has one enabled profile, five positions and two
// speakers, which makes ten entries.
std::vector<measurement_info> measurement_context_implementation::measurement_plan() const {
    std::vector<measurement_info> plan;
    for (const auto& [profile, r] : profiles) {
        if (!r.enabled)
            continue;
        const auto speakers = speakers_of_profile(r);
        // Positions count from 1, and a record with num_pos 0 adds nothing. The cast keeps the
        // comparison with the unsigned count free of sign conversion.
        for (int k = 1; k <= most_positions && static_cast<unsigned>(k) <= r.num_pos; ++k) {
            const measurement_position* position = basic_measurement_position::position(k);
            for (const speaker* s : speakers)
                plan.push_back({profile, s, position});
        }
    }
    return plan;
}

// Subwoofers of different modes share codes 2 and 3. That stays unambiguous because a profile is
// in one mode at a time: two_mono uses 2 and 3, one_sub only 2. Any other speaker, null included,
// gives 0.
int measurement_context_implementation::speaker_code(const speaker* who, const speaker_profile*) const {
    if (who == sp::front_left())
        return 4;
    if (who == sp::front_right())
        return 5;
    if (who == sp::subwoofer() || who == sp::subwoofer_1() || who == sp::subwoofer_left())
        return 2;
    if (who == sp::subwoofer_2() || who == sp::subwoofer_right())
        return 3;
    return 0;
}

// Compares the editable state only; the settings pointer takes no part. A context of another type
// is unequal.
bool measurement_context_implementation::equals(const measurement_context& other) const {
    const auto* same = dynamic_cast<const measurement_context_implementation*>(&other);
    if (!same || same->profiles.empty() != profiles.empty())
        return false;
    for (const auto& [profile, r] : profiles) {
        // Records are matched by profile rather than by index, since a context read from JSON
        // keeps the stored order.
        const auto it =
            std::find_if(same->profiles.begin(), same->profiles.end(),
                         [profile = profile](const auto& entry) { return entry.first == profile; });
        if (it == same->profiles.end())
            return false;
        const profile_settings& o = it->second;
        if (r.enabled != o.enabled || r.valid != o.valid || r.sub_state != o.sub_state ||
            r.front_left_distance != o.front_left_distance || r.num_pos != o.num_pos || r.name != o.name)
            return false;
    }
    // Machine epsilon is about 2.2e-16, so this forgives only the tiniest rounding difference;
    // offsets of 1.0 and 1.1 are unequal.
    return std::fabs(chirp_level_offset_ - same->chirp_level_offset_) <
               std::numeric_limits<double>::epsilon() &&
           units == same->units;
}

bool measurement_context_implementation::accepts_speaker(const speaker_profile*,
                                                         const speaker_combination* combination) const {
    // Pointer comparison against the shared fronts object, so subwoofer combinations and null are
    // refused.
    return combination == basic_speaker_combination::fronts();
}

std::string measurement_context_implementation::profile_name(const speaker_profile* profile) const {
    return record(profile).name;
}

distance_reference measurement_context_implementation::profile_setup(const speaker_profile* profile) const {
    // The distance is stored in the display unit, so it has to travel together with units to be
    // readable.
    return {record(profile).front_left_distance, units, sp::front_left()};
}

// The controls hold addresses of units and of fields inside the records. The context must
// therefore outlive the result, and profiles must not be resized or replaced meanwhile.
measurement_context::customize_results measurement_context_implementation::customize() {
    customize_results out;
    // A shared copy of the table is handed to the distance controls, so it lives on after this
    // call. settings must not be null here.
    auto table = std::make_shared<const distance_units_table>(settings->distance_units);
    auto units_binding = std::make_unique<basic_ranged_type_erased_binding<int32_t>>(
        "Units", &units, std::vector<int32_t>{0, 1}, std::vector<std::string>{"Imperial", "Metric"}, true);
    // Taken before the move below. The binding itself stays at its heap address when its
    // unique_ptr moves, so the reference remains valid for the distance controls.
    basic_property<int32_t>& units_value = units_binding->value;
    out.bindings.push_back(std::move(units_binding));
    out.speakers = std::make_unique<speaker_list_property>(all_speakers());

    for (size_t index = 0; index < profiles.size(); ++index) {
        auto& [profile, r] = profiles[index];
        speaker_list_property* mine =
            out.profile_speakers
                .insert_or_assign(profile, std::make_unique<speaker_list_property>(speakers_of_profile(r)))
                .get();
        speaker_list_property* all = out.speakers.get();
        // Rebuilds both lists, because a change in one profile can also add or remove a speaker in
        // the combined list. The raw list pointers stay good as long as the returned result owns
        // the lists.
        const auto refresh = [this, &r = r, mine, all] {
            mine->set(speakers_of_profile(r));
            all->set(all_speakers());
        };

        customize_results::binding_list list;
        basic_bool_type_erased_binding* enabled = nullptr;
        // The first record gets no toggle, so it cannot be switched off from these controls.
        if (index > 0) {
            auto toggle = std::make_unique<basic_bool_type_erased_binding>("Enabled", &r.enabled, true);
            enabled = toggle.get();
            list.push_back(std::move(toggle));
        }
        list.push_back(std::make_unique<basic_text_type_erased_binding>("Name", &r.name, r.enabled, 16));
        auto distance =
            make_distance_binding("Front Left Distance", &r.front_left_distance, &units, table, units_value);
        // The call that makes this binding takes no enabled flag, unlike its neighbours, so the
        // state is set afterwards.
        distance->enabled.set(r.enabled);
        list.push_back(std::move(distance));
        basic_property<unsigned int> positions(&r.num_pos);
        auto count = make_number_of_positions_binding(positions, r.enabled);
        on_change(count->value, refresh);
        list.push_back(std::move(count));
        // Values and labels are matched by position, so both lists have to change together when a
        // mode is added.
        auto subs = std::make_unique<basic_ranged_type_erased_binding<qln_amp_and_preamp::sub_state>>(
            std::string(basic_speaker_combination::subwoofers()->name()), &r.sub_state,
            std::vector<qln_amp_and_preamp::sub_state>{sub_state::none, sub_state::one_sub,
                                                       sub_state::two_mono, sub_state::two_stereo},
            std::vector<std::string>{"None", "One Sub", "Two Mono", "Two Stereo"}, r.enabled);
        on_change(subs->value, refresh);
        list.push_back(std::move(subs));

        if (enabled) {
            std::vector<type_erased_binding*> followers;
            // Starts at 1 because list[0] is the toggle itself; disabling it too would leave no
            // way to turn the profile back on.
            for (size_t i = 1; i < list.size(); ++i)
                followers.push_back(list[i].get());
            // refresh reads r.enabled and not the value passed in, so it relies on the binding
            // having stored the new state before it calls its handlers.
            enabled->value.add_handler([refresh, followers](bool on) {
                refresh();
                for (type_erased_binding* b : followers)
                    b->enabled.set(on);
            });
        }
        // Moving the list moves only the unique_ptrs. The bindings stay where they are, which
        // keeps the pointers in followers valid.
        out.profile_bindings.insert_or_assign(profile, std::move(list));
    }
    return out;
}

// The subwoofer mode is stored as a number under "centers", so two_stereo is written as 3. valid
// is not written, and a record read back has its default of true.
nlohmann::json measurement_context_implementation::to_json() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [profile, r] : profiles)
        list.push_back({{"key", name_to_json(profile)},
                        {"value",
                         {{"enabled", r.enabled},
                          {"num_pos", r.num_pos},
                          {"front_left_distance", r.front_left_distance},
                          {"centers", static_cast<int32_t>(r.sub_state)},
                          {"name", r.name}}}});
    return {
        {"version", 3}, {"profiles", list}, {"chirp_level_offset", chirp_level_offset_}, {"units", units}};
}

std::unique_ptr<measurement_context_implementation>
measurement_context_implementation::from_json(const measurement_settings* settings,
                                              const nlohmann::json& stored) {
    // Starting from a fresh context gives older data its profile defaults and gives the reader the
    // list of profiles to expect.
    auto context = std::make_unique<measurement_context_implementation>(settings);
    // Data below version 3 keeps the four default records; only its chirp level and units are
    // taken over.
    if (json_integer<int32_t>(stored.at("version")) >= 3) {
        std::vector<std::pair<const speaker_profile*, profile_settings>> read;
        for (const nlohmann::json& element : stored.at("profiles")) {
            const speaker_profile* profile = speaker_profile_from_json(element.at("key"));
            const nlohmann::json& value = element.at("value");
            profile_settings r;
            r.enabled = value.at("enabled").get<bool>();
            const unsigned positions = json_integer<unsigned>(value.at("num_pos"));
            const int32_t subs = json_integer<int32_t>(value.at("centers"));
            // Damaged counts and modes fail the read rather than the measurement.
            if (positions < 1 || positions > most_positions || subs < 0 || subs > 3)
                throw std::out_of_range("invalid value");
            r.num_pos = positions;
            r.sub_state = static_cast<qln_amp_and_preamp::sub_state>(subs);
            // A missing name becomes empty here and is replaced by the default name further down.
            r.name = value.value("name", std::string());
            r.front_left_distance = value.value("front_left_distance", 0.0);
            // Entries for a profile outside the four are dropped without an error, and of two
            // entries for the same profile the first one counts.
            const bool fresh_profile = std::any_of(context->profiles.begin(), context->profiles.end(),
                                                   [&](const auto& e) { return e.first == profile; });
            const bool seen =
                std::any_of(read.begin(), read.end(), [&](const auto& e) { return e.first == profile; });
            if (fresh_profile && !seen)
                read.emplace_back(profile, std::move(r));
        }
        // All four profiles have to be present; one missing entry fails the whole read.
        for (const auto& [profile, fresh] : context->profiles) {
            auto it =
                std::find_if(read.begin(), read.end(), [&](const auto& e) { return e.first == profile; });
            if (it == read.end())
                throw std::out_of_range("container does not have an element with the specified key");
            if (it->second.name.empty())
                it->second.name = fresh.name;
        }
        // Replaces the vector, which is possible only because no control or command points into
        // this new context yet. The records now follow the stored order, and customize treats
        // whichever comes first as the one without a toggle.
        context->profiles = std::move(read);
    }
    context->chirp_level_offset_ = stored.at("chirp_level_offset").get<double>();
    // Data without units counts as metric. The chirp level above has no such default, so its
    // absence throws.
    context->units =
        stored.is_object() && stored.contains("units") ? json_integer<int32_t>(stored.at("units")) : 1;
    return context;
}

std::vector<const speaker_profile*> quick_measurement_context_implementation::speaker_profiles() const {
    return four_profiles();
}

std::vector<const speaker*> quick_measurement_context_implementation::speakers(const speaker_profile*) const {
    // A quick context has no subwoofer mode, so the speakers of all modes are offered for every
    // profile.
    return {sp::front_left(),  sp::front_right(),    sp::subwoofer(),      sp::subwoofer_1(),
            sp::subwoofer_2(), sp::subwoofer_left(), sp::subwoofer_right()};
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::chirp_commands(bool, const speaker_profile*, const speaker* who) {
    // The processing flag and profile are ignored because enter_commands has already set both on
    // the device.
    return make_sweep_commands(who);
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::enter_commands(bool apply_processing,
                                                         const speaker_profile* profile) {
    const int index = lookup_code<int>(qln_profile_codes(), profile);
    auto gen = std::make_unique<basic_pcommand_generator>();
    // Has to come first, since the settings below are sent under exclusive control; it is released
    // by exit_commands.
    gen->add(std::make_unique<settling_control_command>());
    // Both settings are cleared before the wanted ones are sent, so the device starts from the
    // same state either way. With processing on and index 2, the values sent are 0, 0, 1 and 3.
    gen->add(prepare("ZOVMEN", "0"));
    gen->add(prepare("ZOVPRC", "0"));
    gen->add(prepare("ZOVMEN", apply_processing ? "1" : "0"));
    // Profiles count from 1 in this command because 0 stands for no processing.
    gen->add(prepare("ZOVPRC", apply_processing ? std::to_string(index + 1) : "0"));
    return gen;
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::exit_commands(bool, const speaker_profile*) {
    auto gen = std::make_unique<basic_pcommand_generator>();
    auto stop = make_sweep_commands(basic_speaker::none());
    // The cast is unchecked: make_sweep_commands must go on returning a basic_command_generator,
    // or this is undefined behaviour.
    auto* stop_commands = static_cast<basic_command_generator*>(stop.get());
    // The commands are copied because stop and everything it owns are gone when this function
    // returns.
    for (const basic_command& c : stop_commands->commands)
        gen->add(std::make_unique<basic_command>(c));
    gen->add(control("0", "release exclusive control"));
    return gen;
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
make_pre_measurement_commands(const measurement_settings* settings) {
    auto context = std::make_unique<measurement_context_implementation>(settings);
    // The queued commands write through this pointer. Moving the unique_ptr on return does not
    // move the context, so the address stays valid.
    measurement_context_implementation* c = context.get();
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(make_power_on_command(command_mode::both, 15s));
    gen->add(control("1", "exclusive control"));
    // The context is fresh, so p follows four_profiles and doubles as the profile digit in the
    // query.
    for (size_t p = 0; p < c->profiles.size(); ++p) {
        profile_settings& r = c->profiles[p].second;
        gen->add(std::make_unique<subchecker_command>(
            fmt::format("ZOVSM{}", p), "check if subwoofer is connected", &r.sub_state, &read_sub_state));
        // Stores the raw device count in the distance field for now; the ZOVSUMS command turns it
        // into a display distance.
        gen->add(std::make_unique<parsed_query_command>(command_mode::both, "Units",
                                                        fmt::format("ZOVSDS{}0", p),
                                                        selection_parser(r.front_left_distance)));
    }
    // The distances arrived as device counts; the units say which.
    gen->add(std::make_unique<parsed_query_command>(
        command_mode::both, "Units", "ZOVSUMS", [c](std::string_view payload) {
            const auto units = payload_reader<distance_units>{}(payload);
            // An unreadable answer is reported as failure and leaves units and distances
            // untouched.
            if (!units)
                return false;
            c->units = static_cast<int32_t>(*units);
            const distance_units_table& table = c->settings->distance_units;
            // Scales from the table row for the unit, then rounds to that unit's steps. Units 1
            // uses row 3 for scaling and key 1 for rounding.
            for (auto& [profile, r] : c->profiles)
                r.front_left_distance = table.quantize_key(
                    table.scale_value(r.front_left_distance, count_key(c->units)), c->units);
            return true;
        }));
    gen->add(make_reference_level_check(selection_parser(c->chirp_level_offset_)));
    gen->add(control("0", "exclusive control"));
    // The commands keep addresses inside the context, so the caller has to hold on to it until
    // they have run.
    return {std::move(gen), std::move(context)};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
make_pre_quick_measurement_commands() {
    auto context = std::make_unique<quick_measurement_context_implementation>();
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(make_power_on_command(command_mode::both, 15s));
    gen->add(control("1", "exclusive control"));
    // Both settings are switched off before the reference level is read.
    gen->add(prepare("ZOVMEN", "0"));
    gen->add(prepare("ZOVPRC", "0"));
    // The answer goes into the context through this reference, so the context has to stay alive
    // while the commands run.
    gen->add(make_reference_level_check(selection_parser(context->chirp_level_offset_)));
    gen->add(control("0", "release exclusive control"));
    return {std::move(gen), std::move(context)};
}

} // namespace zov::qln_amp_and_preamp
