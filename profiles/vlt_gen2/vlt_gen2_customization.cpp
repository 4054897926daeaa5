// The settings a generation-1 or generation-2 context offers before a
// measurement: the amplifier and height selections of the 12-channel models
// and, per speaker profile, whether it is measured, its name, positions and
// speaker groups. The bindings write the context directly; their handlers keep
// dependent choices, availabilities and speaker lists in step. Everything here
// runs on the GUI thread.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "device/commands/lookup_code.h"
#include "device/profile/profile_functions.h"
#include "profiles/receiver_layouts.h"
#include "profiles/vlt_gen2/vlt_gen2_measurement_context.h"
#include "profiles/vlt_gen2/vlt_gen2_model.h"
#include "profiles/vlt_gen3/vlt_gen3_selection_bindings.h"

namespace zov::gen2_priv {
namespace {

using comb = basic_speaker_combination;
using results = measurement_context::customize_results;
using toggle_binding = basic_bool_type_erased_binding;
using gen3_priv::chain_heights;
using gen3_priv::make_selection_binding;
using gen3_priv::selection_binding;
using gen3_priv::selection_traits;

// The toggles whose availability follows the profile's entry, and the two
// settings that follow its "Enabled".
struct enabler_state {
    gen2_profile_layout* layout = nullptr;
    std::vector<std::pair<const speaker_combination*, toggle_binding*>> toggles;
    type_erased_binding* positions = nullptr;
    type_erased_binding* name = nullptr;
};

template <class T, class F> void on_change(basic_property<T>& value, F f) {
    value.add_handler([f = std::move(f)](T) { f(); });
}

void update_enablers(const enabler_state& state) {
    const gen2_profile_layout& l = *state.layout;
    for (const auto& [combination, toggle] : state.toggles) {
        // Read anew for each toggle: switching one off cascades.
        bool needs = true;
        if (combination == comb::backs())
            needs = l.surrounds;
        else if (combination == comb::heights_2())
            needs = l.heights_1;
        toggle->enabled.set(l.enabled && needs);
        if (!needs)
            toggle->value.set(false);
    }
    state.positions->enabled.set(l.enabled);
    state.name->enabled.set(l.enabled);
}

template <class E>
std::unique_ptr<selection_binding<E>> make_gen2_selection(E* target, std::vector<E> choices) {
    return make_selection_binding(selection_traits<E>::caption, selection_traits<E>::labels, target,
                                  std::move(choices));
}

} // namespace

measurement_context::customize_results vlt_measurement_context::customize() {
    using BA = Gen2BackAmpSelection;
    using H1 = Gen2Height1Selection;
    results out;
    const int32_t type = model_type_;
    const bool wireless = gen2_is_wireless_model(type);
    gen2_context_values& v = values;

    // 1-2: the speaker lists and the callbacks that refresh them.
    const auto callbacks = publish_speaker_lists(
        out, v.profiles, [this](const speaker_profile* profile) { return profile_speakers(profile); });
    const auto call_back = [callbacks](const speaker_profile* profile) {
        return [callbacks, profile] { callbacks->at(profile)(); };
    };

    // 3: the selections of the 12-channel models.
    if (gen2_has_heights(type)) {
        selection_binding<BA>* back_amp = nullptr;
        if (type == 1 || type == 2) {
            auto b = make_gen2_selection(&v.backAmpSelection,
                                         type == 1 ? std::vector<BA>{BA::main_back, BA::zone_2, BA::height_1}
                                                   : std::vector<BA>{BA::main_back, BA::zone_2});
            back_amp = b.get();
            out.bindings.push_back(std::move(b));
        }
        if (type == 2) {
            using H2A = Gen2Height2AmpSelection;
            auto b = make_gen2_selection(&v.height2AmpSelection, {H2A::height_2, H2A::zone_2});
            // Both outputs of the second zone never drive the same pair.
            back_amp->value.add_handler([h2a = b.get()](BA value) {
                h2a->enabled.set(value == BA::main_back);
                h2a->value.set(H2A::height_2);
            });
            out.bindings.push_back(std::move(b));
        }
        auto height_1 = make_gen2_selection(&v.height1Selection,
                                            {H1::front_in_ceiling, H1::front_dolby, H1::front_on_wall,
                                             H1::middle_in_ceiling, H1::middle_dolby, H1::back_in_ceiling,
                                             H1::back_dolby, H1::back_on_wall, H1::off});
        auto height_2 = make_gen2_selection(&v.height2Selection, gen2_height_2_choices(v.height1Selection));
        for (const auto& [profile, callback] : *callbacks)
            on_change(height_1->value, call_back(profile));
        for (const auto& [profile, callback] : *callbacks)
            on_change(height_2->value, call_back(profile));
        chain_heights(*height_1, *height_2, gen2_height_2_choices);
        out.bindings.push_back(std::move(height_1));
        out.bindings.push_back(std::move(height_2));
    }

    // 4: the settings of each profile; a single profile shows them with the general ones.
    const bool single = v.profiles.size() <= 1;
    for (auto& [profile, l] : v.profiles) {
        const int index = lookup_code(gen2_profile_indexes(), profile);
        auto state = std::make_shared<enabler_state>();
        state->layout = &l;
        const auto refresh = [state] { update_enablers(*state); };
        const auto callback = call_back(profile);
        auto& list = single ? out.bindings : out.profile_bindings[profile];
        const auto add = [&](auto binding) -> auto& {
            auto& b = *binding;
            if (!single)
                on_change(b.value, callback);
            list.push_back(std::move(binding));
            return b;
        };
        if (wireless)
            l.fronts = l.centers = true;

        if (index != 0) {
            auto& enabled = add(std::make_unique<toggle_binding>("Enabled", &l.enabled, true));
            on_change(enabled.value, refresh);
        }
        state->name = &add(std::make_unique<basic_text_type_erased_binding>("Name", &l.name, l.enabled, 16));
        basic_property<unsigned int> positions(&l.num_pos);
        state->positions = &add(make_number_of_positions_binding(positions, l.enabled));
        add(make_speaker_toggle_binding(&l.fronts, comb::fronts(), false));

        // Toggles whose availability follows the entry; on the wireless types
        // the device decides, so they are only shown.
        const auto toggle = [&](bool* value, const speaker_combination* combination, bool available) {
            if (wireless) {
                add(make_speaker_toggle_binding(value, combination, false));
                return;
            }
            auto& t = add(make_speaker_toggle_binding(value, combination, available));
            on_change(t.value, refresh);
            state->toggles.emplace_back(combination, &t);
        };
        toggle(&l.centers, comb::centers(), l.enabled);
        toggle(&l.surrounds, comb::surrounds(), l.enabled);
        if (!gen2_has_no_back_speakers(type))
            toggle(&l.backs, comb::backs(), l.enabled && l.surrounds);
        if (gen2_has_heights(type)) {
            toggle(&l.heights_1, comb::heights_1(), l.enabled);
            toggle(&l.heights_2, comb::heights_2(), l.enabled && l.heights_1);
        }
        toggle(&l.subwoofers, comb::subwoofers(), l.enabled);
    }
    return out;
}

} // namespace zov::gen2_priv
