// The settings a generation-3 context offers before a measurement: the
// receiver's amplifier assignments and height layers, the distance units and,
// per speaker profile, whether it is measured, its name, positions, reference
// distance and speaker groups. The bindings write the context directly; their
// handlers keep dependent choices, availabilities and speaker lists in step.
// Everything here runs on the GUI thread.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/distance_units_table.h"
#include "device/commands/lookup_code.h"
#include "device/profile/profile_functions.h"
#include "profiles/receiver_layouts.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"
#include "profiles/vlt_gen3/vlt_gen3_selection_bindings.h"

namespace zov::gen3_priv {
namespace {

using comb = basic_speaker_combination;
using results = measurement_context::customize_results;
using toggle_binding = basic_bool_type_erased_binding;

// The toggles whose availability follows the selections, then the settings
// that follow the profile's "Enabled".
struct enabler_state {
    // Raw pointers to bindings that the customize results own, so they are good only as long as
    // those results live. The combination tells update_enablers which rule applies to the toggle.
    std::vector<std::pair<const speaker_combination*, toggle_binding*>> toggles;
    std::vector<type_erased_binding*> followers;
};

// The handler drops the new value, so what it calls has to read the current state from the
// context.
template <class T, class F> void on_change(basic_property<T>& value, F f) {
    value.add_handler([f = std::move(f)](T) { f(); });
}

// Availability and switching off of one profile's toggles under the current selections.
void update_enablers(vlt_gen3_measurement_context& context, const speaker_profile* profile,
                     const enabler_state& state) {
    const gen3_context_values& v = context.values;
    const gen3_profile_layout& l = v.profiles.at(profile);
    const int32_t type = context.model_type();
    using nano = Sound3DHeightSelection_1H_NANO;
    using h1 = Sound3DHeight1Selection;

    // On type 5 one choice decides between the surrounds and the first height pair: surround frees
    // the surrounds and blocks heights_1 below, while front_bi_amp blocks both. Other types do not
    // block the surrounds.
    const bool surrounds_blocked = type == 5 && v.sound3DHeightSelection_1H_nano != nano::surround;
    const bool backs_blocked =
        v.sound3DHeightSelection_1H == Sound3DHeightSelection_1H::height_atmos || type == 5;
    // None of these terms tests the model type. A selection the model does not offer still counts
    // with the value held in the context, so that value must be one that does not block. Two
    // choices also depend on other groups: back_dolby, for example, blocks the pair when l.backs
    // is false.
    const bool heights_1_blocked = v.sound3DHeightSelection_1H_nano == nano::surround ||
                                   v.sound3DHeightSelection_1H_nano == nano::front_bi_amp ||
                                   v.sound3DHeightSelection_1H == Sound3DHeightSelection_1H::back_no_atmos ||
                                   v.sound3DHeight1Selection == h1::off ||
                                   (v.sound3DHeight1Selection == h1::middle_dolby && !l.surrounds) ||
                                   (v.sound3DHeight1Selection == h1::back_dolby && !l.backs);
    const bool heights_2_blocked =
        v.sound3DHeight2Selection == Sound3DHeight2Selection::off || !l.surrounds ||
        (v.sound3DHeight2Selection == Sound3DHeight2Selection::back_dolby && !l.backs);
    const bool heights_3_blocked = v.sound3DHeight3Selection == Sound3DHeight3Selection::off || !l.backs;

    for (const auto& [combination, toggle] : state.toggles) {
        // A group needs the one it hangs off and must not be blocked. The
        // flags are read anew for each toggle: switching one off cascades.
        bool needs = true;
        // Combinations without a branch below, such as the centers or channel 2, keep both
        // defaults and follow the profile's enabled flag alone.
        bool blocked = false;
        if (combination == comb::surrounds()) {
            blocked = surrounds_blocked;
        } else if (combination == comb::backs()) {
            needs = l.surrounds;
            blocked = backs_blocked;
        } else if (combination == comb::wides()) {
            needs = l.surrounds;
        } else if (combination == comb::heights_1()) {
            blocked = heights_1_blocked;
        } else if (combination == comb::heights_2()) {
            // The height pairs stack: switching heights_1 off makes this false, which switches
            // heights_2 off, and that takes heights_3 with it through l.heights_2.
            needs = l.heights_1;
            blocked = heights_2_blocked;
        } else if (combination == comb::heights_3()) {
            needs = l.heights_2;
            blocked = heights_3_blocked;
        }
        const bool available = l.enabled && needs && !blocked;
        // Differs from !available by leaving l.enabled out: disabling a profile makes its toggles
        // unavailable but keeps their values, so enabling it again brings back the same groups.
        const bool off = !needs || blocked;
        toggle->enabled.set(available);
        // Clearing the value runs the toggle's own handlers, which enter update_enablers again for
        // the same profile. The test for a true value ends the recursion, since update_enablers
        // only clears toggles and does not set them.
        if (off && toggle->value.get())
            toggle->value.assign(false);
    }
    for (type_erased_binding* follower : state.followers)
        follower->enabled.set(l.enabled);
}

// The reference distance in the current units, converted when the units change.
std::unique_ptr<basic_real_t_type_erased_binding>
make_distance_binding(std::string label, double* distance, int32_t* units,
                      std::shared_ptr<const distance_units_table> table,
                      basic_property<int32_t>& units_value) {
    const auto r = table->row(*units);
    auto binding = std::make_unique<basic_real_t_type_erased_binding>(
        std::move(label), distance, value_descriptor_t<double>{r.minimum, r.maximum, r.step},
        [table, units](double value) { return format_distance(*table, value, *units); }, true);
    // The handler keeps its own record of the unit the value is in, because *units may already
    // hold the new one when it runs. The shared_ptr lets the lambda's const call operator update
    // that record. The raw pointer d means this binding must live as long as the units can still
    // change.
    units_value.add_handler(
        [table, d = binding.get(), last = std::make_shared<int32_t>(*units)](int32_t next_unit) {
            // The previous unit turns the value into a delay, and the new unit turns that delay
            // into its own value. Scaling by the new unit here would change the real distance.
            const double delay = table->scale_value(d->value.get(), *last);
            d->value.assign(table->quantize_key(delay, next_unit));
            const auto next = table->row(next_unit);
            d->range.assign({next.minimum, next.maximum, next.step});
            *last = next_unit;
        });
    return binding;
}

} // namespace

// The bindings and handlers keep pointers into this context, its profile entries included, so the
// context must outlive the results and no profile may be removed meanwhile. The order of the steps
// matters too: the selections have to exist before each profile can attach its handlers to them.
measurement_context::customize_results vlt_gen3_measurement_context::customize() {
    results out;
    const int32_t type = model_type_;
    const int heights = gen3_height_pair_count(type);
    gen3_context_values& v = values;

    // 1-2: the speaker lists and the callbacks that refresh them.
    const auto callbacks = publish_speaker_lists(
        out, v.profiles, [this](const speaker_profile* profile) { return profile_speakers(profile); });
    // Wraps one profile's refresh as a handler. The captures are by value because the handler runs
    // after customize has returned and its locals are gone.
    const auto call_back = [callbacks](const speaker_profile* profile) {
        return [callbacks, profile] { callbacks->at(profile)(); };
    };

    // 3: the general settings.
    auto units = std::make_unique<selection_binding<int32_t>>(
        "Units", &v.units, std::vector<int32_t>{0, 1}, std::vector<std::string>{"Imperial", "Metric"}, true);
    // The reference stays good after the move below, because moving a unique_ptr leaves the
    // binding itself where it is. The height pointers and the watched bindings further down rely
    // on the same thing.
    basic_property<int32_t>& units_value = units->value;
    out.bindings.push_back(std::move(units));
    if (type == 1) {
        out.bindings.push_back(make_selection_binding(&v.frontAmpSelection_kb));
        out.bindings.push_back(make_selection_binding(&v.surroundAmpSelection_kb));
        out.bindings.push_back(make_selection_binding(&v.backAmpSelection_kb));
    }
    if (type == 2) {
        out.bindings.push_back(make_selection_binding(&v.frontAmpSelection_kc));
        out.bindings.push_back(make_selection_binding(&v.surroundAmpSelection_kc));
        out.bindings.push_back(make_selection_binding(&v.backAmpSelection_kc));
        out.bindings.push_back(make_selection_binding(&v.height1AmpSelection_kc));
        out.bindings.push_back(make_selection_binding(&v.height2AmpSelection_kc));
    }
    // The selections whose changes move the speaker groups.
    std::vector<std::function<void(std::function<void()>)>> layout_selections;
    // Stores a way to subscribe rather than the binding, since the selections have different value
    // types. Each profile later attaches its own enabler refresh through it.
    const auto watch = [&](auto& binding) {
        layout_selections.push_back(
            [&binding](std::function<void()> f) { on_change(binding.value, std::move(f)); });
    };
    if (type == 0) {
        auto height = make_selection_binding(&v.sound3DHeightSelection_1H);
        watch(*height);
        out.bindings.push_back(std::move(height));
    }
    if (type == 5) {
        auto surround = make_selection_binding(&v.sound3DHeightSelection_1H_nano);
        watch(*surround);
        out.bindings.push_back(std::move(surround));
    }
    selection_binding<Sound3DHeight1Selection>* height_1 = nullptr;
    selection_binding<Sound3DHeight2Selection>* height_2 = nullptr;
    // Type 5 makes its choice through the nano selection above, so it gets no separate first
    // height setting and height_1 stays null.
    if (heights >= 1 && type != 5) {
        auto b = make_selection_binding(&v.sound3DHeight1Selection);
        height_1 = b.get();
        out.bindings.push_back(std::move(b));
    }
    if (heights >= 2) {
        auto b =
            make_selection_binding(selection_traits<Sound3DHeight2Selection>::caption,
                                   selection_traits<Sound3DHeight2Selection>::labels,
                                   &v.sound3DHeight2Selection, height_2_choices(v.sound3DHeight1Selection));
        height_2 = b.get();
        if (height_1)
            chain_heights(*height_1, *height_2, height_2_choices);
        out.bindings.push_back(std::move(b));
    }
    selection_binding<Sound3DHeight3Selection>* height_3 = nullptr;
    if (heights >= 3) {
        auto b =
            make_selection_binding(selection_traits<Sound3DHeight3Selection>::caption,
                                   selection_traits<Sound3DHeight3Selection>::labels,
                                   &v.sound3DHeight3Selection, height_3_choices(v.sound3DHeight2Selection));
        height_3 = b.get();
        chain_heights(*height_2, *height_3, height_3_choices);
        out.bindings.push_back(std::move(b));
    }
    if (height_1)
        watch(*height_1);
    if (height_2)
        watch(*height_2);
    if (height_3)
        watch(*height_3);

    // 4: a height change refreshes every profile's speakers.
    const auto on_heights = [&](std::function<void()> f) {
        if (height_1)
            on_change(height_1->value, f);
        if (height_2)
            on_change(height_2->value, f);
        if (height_3)
            on_change(height_3->value, f);
    };
    // These are registered before the enablers of step 5. When an enabler then switches a toggle
    // off, the toggle's own handler calls the same refresh again, so the speaker list also follows
    // that switch.
    for (const auto& [profile, callback] : *callbacks)
        on_heights(call_back(profile));

    // 5: the settings of each profile.
    const auto table =
        std::make_shared<const distance_units_table>(make_gen3_measurement_settings(type).distance_units);
    for (auto& [profile, l] : v.profiles) {
        const int index = lookup_code(gen3_profile_indexes(), profile);
        // Still empty when the selection handlers are attached. They see the toggles added later
        // because every copy of refresh_enablers shares this one object.
        auto state = std::make_shared<enabler_state>();
        const auto refresh_enablers = [this, profile = profile, state] {
            update_enablers(*this, profile, *state);
        };
        for (const auto& watch_selection : layout_selections)
            watch_selection(refresh_enablers);
        const auto callback = call_back(profile);
        auto& list = out.profile_bindings[profile];

        // A profile with index 1 or lower gets no switch, so no binding made here changes its
        // enabled flag.
        if (index > 1) {
            auto enabled = std::make_unique<toggle_binding>("Enabled", &l.enabled, true);
            on_change(enabled->value, refresh_enablers);
            on_change(enabled->value, callback);
            list.push_back(std::move(enabled));
        }
        auto name = std::make_unique<basic_text_type_erased_binding>("Name", &l.name, true, 16);
        on_change(name->value, callback);
        state->followers.push_back(name.get());
        list.push_back(std::move(name));

        basic_property<unsigned int> positions(&l.num_pos);
        auto count = make_number_of_positions_binding(positions, true);
        on_change(count->value, callback);
        state->followers.push_back(count.get());
        list.push_back(std::move(count));

        auto distance = make_distance_binding(type == 6 ? "Channel 1 Distance" : "Front Left Distance",
                                              &l.front_left_distance, &v.units, table, units_value);
        on_change(distance->value, callback);
        state->followers.push_back(distance.get());
        list.push_back(std::move(distance));

        const auto add_toggle = [&](bool* value, const speaker_combination* combination,
                                    bool follows_layout) {
            auto toggle = make_speaker_toggle_binding(value, combination, true);
            // update_enablers reaches only the toggles entered here; one left out keeps the
            // availability it was made with. The raw pointer is taken before the list takes
            // ownership.
            if (follows_layout) {
                on_change(toggle->value, refresh_enablers);
                state->toggles.emplace_back(combination, toggle.get());
            }
            on_change(toggle->value, callback);
            list.push_back(std::move(toggle));
        };
        // Both cases bind the same flag and differ in the speaker group they show; any other
        // channel type gets no second toggle.
        if (type == 6) {
            if (l.ch2_type == ChannelType::speaker || l.ch2_type == ChannelType::speaker_2)
                add_toggle(&l.ch2, comb::channel_2_speaker(), true);
            else if (l.ch2_type == ChannelType::subwoofer)
                add_toggle(&l.ch2, comb::channel_2_sub(), true);
        } else if (type >= 0 && type <= 5) {
            // The front pair is always measured: its switch shows that and cannot change.
            auto fronts = make_speaker_toggle_binding(&l.fronts, comb::fronts(), false);
            // Kept out of state->toggles, because update_enablers would make it available along
            // with the profile.
            on_change(fronts->value, callback);
            list.push_back(std::move(fronts));
            // The wides are offered on types 2 to 4 only, and type 5 gets no backs toggle, in line
            // with the rule that blocks its backs. Type 0, for instance, gets centers, surrounds,
            // backs and heights_1 before the height count decides on more.
            if (type >= 2 && type <= 4)
                add_toggle(&l.wides, comb::wides(), true);
            add_toggle(&l.centers, comb::centers(), true);
            add_toggle(&l.surrounds, comb::surrounds(), true);
            if (type <= 4)
                add_toggle(&l.backs, comb::backs(), true);
            add_toggle(&l.heights_1, comb::heights_1(), true);
            if (heights > 1)
                add_toggle(&l.heights_2, comb::heights_2(), true);
            if (heights > 2)
                add_toggle(&l.heights_3, comb::heights_3(), true);
            auto subwoofers = make_count_binding(
                std::string(comb::subwoofers()->name()), selection_traits<SubwoofersCount>::labels,
                SubwoofersCount::none, max_subwoofers_count(type), &l.subwoofers_count);
            on_change(subwoofers->value, refresh_enablers);
            on_change(subwoofers->value, callback);
            list.push_back(std::move(subwoofers));
        }
        // Handlers run on changes only, so the starting state has to be worked out once, after all
        // toggles are in place. This can already clear flags in the context that the current
        // selections rule out.
        update_enablers(*this, profile, *state);
    }
    return out;
}

} // namespace zov::gen3_priv
