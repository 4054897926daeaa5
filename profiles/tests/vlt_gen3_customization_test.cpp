// The settings a generation-3 context offers before a measurement, driven as
// the configuration screen drives them: through the bindings' properties.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"
#include "profiles/vlt_gen3/vlt_gen3_selection_bindings.h"

namespace zov::gen3_priv {
namespace {

using spk = basic_speaker;
using strings = std::vector<std::string>;
using results = measurement_context::customize_results;

// Both pointers serve as keys into values.profiles, profile_bindings and profile_speakers, so a
// lookup depends on the pointer itself, not on the profile's contents.
const speaker_profile* const p1 = basic_speaker_profile::profile_1();
const speaker_profile* const p2 = basic_speaker_profile::profile_2();

// Keeps the list's order, so a comparison with an expected list also fixes the order in which the
// settings are offered.
strings names_of(const results::binding_list& list) {
    strings out;
    for (const auto& b : list)
        out.push_back(b->name.get());
    return out;
}

// Matches on name and type together: an entry with the right name but another type is passed over,
// and the search ends in the exception if nothing else fits. The reference points into an object
// owned through the list, so the results must outlive it; the tests keep them in a local named
// out.
template <class B> B& find(const results::binding_list& list, const std::string& name) {
    for (const auto& b : list)
        if (b->name.get() == name)
            if (auto* typed = dynamic_cast<B*>(b.get()))
                return *typed;
    throw std::runtime_error("no setting " + name);
}

template <class E> selection_binding<E>& selection(const results& r, const std::string& name) {
    return find<selection_binding<E>>(r.bindings, name);
}

// A profile without an entry makes at() throw std::out_of_range, while a missing or differently
// typed setting makes find throw std::runtime_error.
basic_bool_type_erased_binding& toggle(const results& r, const speaker_profile* p, const std::string& name) {
    return find<basic_bool_type_erased_binding>(r.profile_bindings.at(p), name);
}

// What a list control does when the user picks the item at `index`.
template <class E> void pick(selection_binding<E>& b, int index) {
    // The index counts from zero within the labels offered at this moment. The same number can
    // mean another item once a different setting has changed the list, so the tests pick only
    // after bringing the list into a known state.
    b.index.set(index);
}

TEST(vlt_gen3_customization, each_model_type_offers_its_general_settings) {
    struct row {
        int32_t type;
        strings general;
    };
    // Order counts as well as content. Type 0 offers "Height" ahead of "Height 1", and type 2 puts
    // the amplifier choices for the heights ahead of the height positions.
    const row rows[] = {
        {0, {"Units", "Height", "Height 1"}},
        {1, {"Units", "Front Amp", "Surround Amp", "Back Amp", "Height 1", "Height 2"}},
        {2,
         {"Units", "Front Amp", "Surround Amp", "Back Amp", "Height 1 Amp", "Height 2 Amp", "Height 1",
          "Height 2", "Height 3"}},
        {3, {"Units", "Height 1", "Height 2", "Height 3"}},
        {5, {"Units", "Surround"}},
        {6, {"Units"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        vlt_gen3_measurement_context c(r.type);
        const results out = c.customize();
        EXPECT_EQ(names_of(out.bindings), r.general);
        // Both maps have as many entries as there are profiles in the values. A profile that is
        // switched off still needs its bindings, since "Enabled" is the one that turns it on.
        EXPECT_EQ(out.profile_bindings.size(), c.values.profiles.size());
        EXPECT_EQ(out.profile_speakers.size(), c.values.profiles.size());
    }
}

TEST(vlt_gen3_customization, profiles_offer_their_settings_and_only_later_profiles_can_be_disabled) {
    vlt_gen3_measurement_context c(2);
    const results out = c.customize();
    EXPECT_EQ(names_of(out.profile_bindings.at(p1)),
              (strings{"Name", "Number of positions", "Front Left Distance", "Fronts", "Wides", "Centers",
                       "Surrounds", "Backs", "Heights 1", "Heights 2", "Heights 3", "Subwoofers"}));
    // Profile 1 has no "Enabled" entry in the full list above, so it can't be turned off; for
    // profile 2 the entry comes first.
    EXPECT_EQ(names_of(out.profile_bindings.at(p2)).front(), "Enabled");
    EXPECT_EQ(selection<Sound3DHeight1Selection>(out, "Height 1").labels.get().size(), 9u);

    vlt_gen3_measurement_context amp(6);
    // Set before customize(), because the channel 2 role decides which settings are built: as a
    // subwoofer the channel appears as "Channel 2 (Sub)".
    amp.values.profiles.at(p1).ch2_type = ChannelType::subwoofer;
    const results amp_out = amp.customize();
    EXPECT_EQ(names_of(amp_out.profile_bindings.at(p1)),
              (strings{"Name", "Number of positions", "Channel 1 Distance", "Channel 2 (Sub)"}));
}

TEST(vlt_gen3_customization, the_subwoofer_list_follows_the_model_type) {
    // The list starts at "None" and stops at the largest count the model takes, so type 1 has two
    // labels, type 2 three and type 4 five.
    const std::pair<int32_t, strings> rows[] = {
        {1, {"None", "One"}}, {2, {"None", "One", "Two"}}, {4, {"None", "One", "Two", "Three", "Four"}}};
    for (const auto& [type, labels] : rows) {
        vlt_gen3_measurement_context c(type);
        const results out = c.customize();
        EXPECT_EQ(
            find<selection_binding<SubwoofersCount>>(out.profile_bindings.at(p1), "Subwoofers").labels.get(),
            labels)
            << type;
    }
}

TEST(vlt_gen3_customization, an_unset_amplifier_selection_shows_no_item_until_one_is_picked) {
    vlt_gen3_measurement_context c(1);
    const results out = c.customize();
    auto& front = selection<FrontAmpSelection_kb>(out, "Front Amp");
    EXPECT_EQ(front.labels.get(), (strings{"Front", "Zone 2", "Height 1", "Height 2"}));
    // There are four labels with indexes 0 to 3, so 4 is one past the end and stands for no
    // selection. Code that uses the index to look up a label has to allow for this value.
    EXPECT_EQ(front.index.get(), 4);
    pick(front, 1);
    // Index 1 is "Zone 2", and the pick is written through the binding into the context's values
    // at once, with no separate apply step.
    EXPECT_EQ(c.values.frontAmpSelection_kb, FrontAmpSelection_kb::zone_2);
}

TEST(vlt_gen3_customization, a_back_height_1_leaves_only_off_below_and_a_front_one_restores_the_choices) {
    vlt_gen3_measurement_context c(2);
    // The starting values are set before customize() so that all three heights are occupied, and
    // the later pick has something to displace in both lower ones.
    c.values.sound3DHeight1Selection = Sound3DHeight1Selection::front_dolby;
    c.values.sound3DHeight2Selection = Sound3DHeight2Selection::middle_dolby;
    c.values.sound3DHeight3Selection = Sound3DHeight3Selection::back_on_wall;
    const results out = c.customize();
    auto& h1 = selection<Sound3DHeight1Selection>(out, "Height 1");
    auto& h2 = selection<Sound3DHeight2Selection>(out, "Height 2");
    auto& h3 = selection<Sound3DHeight3Selection>(out, "Height 3");
    EXPECT_EQ(h2.labels.get().size(), 6u);

    // Nothing can sit behind a back position, so both lower lists shrink to "Off". Their old
    // values, middle_dolby and back_on_wall, are no longer offered; they must be replaced by off
    // in the context too, or the screen and the measurement would disagree.
    pick(h1, 6); // "Back Dolby"
    EXPECT_EQ(h2.labels.get(), strings{"Off"});
    EXPECT_FALSE(h2.enabled.get());
    EXPECT_EQ(c.values.sound3DHeight2Selection, Sound3DHeight2Selection::off);
    EXPECT_EQ(h2.index.get(), 0);
    EXPECT_EQ(h3.labels.get(), strings{"Off"});
    EXPECT_FALSE(h3.enabled.get());
    EXPECT_EQ(c.values.sound3DHeight3Selection, Sound3DHeight3Selection::off);

    pick(h1, 1); // "Front Dolby"
    EXPECT_EQ(h2.labels.get(), (strings{"Middle In-Ceiling", "Middle Dolby", "Back In-Ceiling", "Back Dolby",
                                        "Back On-Wall", "Off"}));
    EXPECT_TRUE(h2.enabled.get());
    // The value is still off, but "Off" is now the last of six items, so its index moves from 0 to
    // 5. An index kept from the short list would show "Middle In-Ceiling" instead. The earlier
    // middle_dolby is not remembered.
    EXPECT_EQ(h2.index.get(), 5);
    EXPECT_EQ(c.values.sound3DHeight2Selection, Sound3DHeight2Selection::off);
}

TEST(vlt_gen3_customization, a_middle_height_1_keeps_a_back_height_2_and_drops_a_middle_one) {
    vlt_gen3_measurement_context c(3);
    c.values.sound3DHeight1Selection = Sound3DHeight1Selection::front_in_ceiling;
    c.values.sound3DHeight2Selection = Sound3DHeight2Selection::back_on_wall;
    const results out = c.customize();
    auto& h1 = selection<Sound3DHeight1Selection>(out, "Height 1");
    pick(h1, 3); // "Middle In-Ceiling"
    // A choice that remains valid under the new Height 1 must survive the rebuilding of the list;
    // only values that are no longer offered fall back to off.
    EXPECT_EQ(c.values.sound3DHeight2Selection, Sound3DHeight2Selection::back_on_wall);
    // Height 1 goes back to the front first, so that Height 2 offers the middle positions again
    // and index 1 is "Middle Dolby". The next pick of a middle Height 1 then collides with it.
    pick(h1, 0);
    selection<Sound3DHeight2Selection>(out, "Height 2").index.set(1); // "Middle Dolby"
    pick(h1, 3);
    EXPECT_EQ(c.values.sound3DHeight2Selection, Sound3DHeight2Selection::off);
}

TEST(vlt_gen3_customization, switching_surrounds_off_cascades_and_switching_it_on_brings_nothing_back) {
    vlt_gen3_measurement_context c(2);
    c.values.sound3DHeight1Selection = Sound3DHeight1Selection::front_dolby;
    c.values.sound3DHeight2Selection = Sound3DHeight2Selection::middle_in_ceiling;
    c.values.sound3DHeight3Selection = Sound3DHeight3Selection::back_in_ceiling;
    // A reference into the context's own values, so the checks below see what the bindings write
    // without fetching the profile again.
    auto& l = c.values.profiles.at(p1);
    // Everything that depends on the surrounds is switched on beforehand, together with heights_1,
    // which does not depend on them and shows where the cascade ends.
    l.surrounds = l.wides = l.backs = l.heights_1 = l.heights_2 = true;
    const results out = c.customize();
    EXPECT_TRUE(toggle(out, p1, "Heights 2").enabled.get());
    const auto& everyone = out.speakers->get();
    EXPECT_NE(std::find(everyone.begin(), everyone.end(), spk::left_wide()), everyone.end());

    // One change has three effects: the dependent flags are cleared, their toggles are disabled,
    // and the speaker lists are recomputed both for the profile and for the whole context.
    toggle(out, p1, "Surrounds").value.set(false);
    EXPECT_FALSE(l.wides);
    EXPECT_FALSE(l.backs);
    EXPECT_FALSE(l.heights_2);
    EXPECT_TRUE(l.heights_1);
    EXPECT_FALSE(toggle(out, p1, "Backs").enabled.get());
    EXPECT_FALSE(toggle(out, p1, "Wides").enabled.get());
    // The lists are fetched again after the change, because they are replaced as settings change
    // and the earlier contents say nothing about the present state.
    const auto& now = out.profile_speakers.at(p1)->get();
    EXPECT_EQ(std::find(now.begin(), now.end(), spk::back_left()), now.end());
    EXPECT_EQ(std::find(out.speakers->get().begin(), out.speakers->get().end(), spk::left_wide()),
              out.speakers->get().end());

    toggle(out, p1, "Surrounds").value.set(true);
    // Switching the surrounds on only makes the dependent toggles usable again. The cleared flags
    // stay false until the user sets each one.
    EXPECT_FALSE(l.wides || l.backs || l.heights_2);
    EXPECT_TRUE(toggle(out, p1, "Backs").enabled.get());
    EXPECT_TRUE(toggle(out, p1, "Wides").enabled.get());
}

TEST(vlt_gen3_customization, an_atmos_height_blocks_the_backs_and_a_back_height_blocks_heights_1) {
    vlt_gen3_measurement_context c(0);
    c.values.sound3DHeightSelection_1H = Sound3DHeightSelection_1H::back_no_atmos;
    auto& l = c.values.profiles.at(p1);
    // The backs depend on the surrounds, so both are on; otherwise the toggle would be disabled
    // for that reason and the height selection would not be what is tested.
    l.surrounds = l.backs = true;
    const results out = c.customize();
    auto& backs = toggle(out, p1, "Backs");
    EXPECT_TRUE(backs.enabled.get());
    EXPECT_FALSE(toggle(out, p1, "Heights 1").enabled.get());

    auto& height = selection<Sound3DHeightSelection_1H>(out, "Height");
    // The two uses exclude each other, so the pick clears the backs flag as well as disabling its
    // toggle, and Heights 1 becomes available in the same step.
    pick(height, 0); // "Height (Atmos)"
    EXPECT_FALSE(l.backs);
    EXPECT_FALSE(backs.enabled.get());
    EXPECT_TRUE(toggle(out, p1, "Heights 1").enabled.get());

    // Possible only now that the Atmos height has enabled Heights 1. It gives the pick in the
    // opposite direction a set flag to clear.
    toggle(out, p1, "Heights 1").value.set(true);
    pick(height, 1); // "Back (No Atmos)"
    EXPECT_TRUE(backs.enabled.get());
    EXPECT_FALSE(l.heights_1);
}

TEST(vlt_gen3_customization, a_compact_front_in_ceiling_takes_the_surrounds_and_frees_heights_1) {
    vlt_gen3_measurement_context c(5);
    c.values.sound3DHeightSelection_1H_nano = Sound3DHeightSelection_1H_NANO::surround;
    auto& l = c.values.profiles.at(p1);
    l.surrounds = true;
    const results out = c.customize();
    EXPECT_TRUE(toggle(out, p1, "Surrounds").enabled.get());
    EXPECT_FALSE(toggle(out, p1, "Heights 1").enabled.get());

    // The same exclusion as above, here between the surrounds and Heights 1: the new position
    // clears the surrounds flag, disables its toggle and enables the other.
    pick(selection<Sound3DHeightSelection_1H_NANO>(out, "Surround"), 2); // "Front In-Ceiling"
    EXPECT_FALSE(l.surrounds);
    EXPECT_FALSE(toggle(out, p1, "Surrounds").enabled.get());
    EXPECT_TRUE(toggle(out, p1, "Heights 1").enabled.get());
}

TEST(vlt_gen3_customization, changing_units_converts_the_distance_there_and_back) {
    vlt_gen3_measurement_context c(3);
    // The value doubles as the index into the "Units" labels: 0 is imperial with distances in
    // inches, 1 is metric with distances in centimetres.
    c.values.units = 1;
    c.values.profiles.at(p1).front_left_distance = 500.0;
    const results out = c.customize();
    auto& distance =
        find<basic_real_t_type_erased_binding>(out.profile_bindings.at(p1), "Front Left Distance");
    EXPECT_EQ(distance.formatter(500.0), "5.00 m");
    // The range holds minimum, maximum and step, so metric distances run from 0 to 9 m in steps of
    // 5 cm.
    EXPECT_EQ(distance.range.get(), (value_descriptor_t<double>{0, 900, 5}));

    auto& units = selection<int32_t>(out, "Units");
    EXPECT_EQ(units.labels.get(), (strings{"Imperial", "Metric"}));
    // 500 cm is 196.85 in, which lands on 196 with the step of 2 in, shown as 16 ft and 4 in. The
    // formatter and range of the same binding follow the unit, so the distance must not be read in
    // the old unit after this.
    pick(units, 0);
    EXPECT_EQ(c.values.profiles.at(p1).front_left_distance, 196.0);
    EXPECT_EQ(distance.formatter(distance.value.get()), "16' 4\"");
    EXPECT_EQ(distance.range.get(), (value_descriptor_t<double>{0, 360, 2}));

    // 196 in is 497.84 cm, and the nearest multiple of 5 is 500, so the rounding restores the
    // first value. Rounding down would give 495 and let the distance drift with each switch.
    pick(units, 1);
    EXPECT_EQ(c.values.profiles.at(p1).front_left_distance, 500.0);
    EXPECT_EQ(distance.formatter(distance.value.get()), "5.00 m");
}

TEST(vlt_gen3_customization, disabling_a_profile_removes_its_speakers_and_keeps_its_values) {
    vlt_gen3_measurement_context c(2);
    const results out = c.customize();
    auto& enabled = toggle(out, p2, "Enabled");
    auto& name = find<basic_text_type_erased_binding>(out.profile_bindings.at(p2), "Name");
    EXPECT_FALSE(name.enabled.get());
    EXPECT_FALSE(toggle(out, p2, "Centers").enabled.get());

    enabled.value.set(true);
    EXPECT_TRUE(name.enabled.get());
    toggle(out, p2, "Centers").value.set(true);
    // Fetches the combined list on each call, so it reflects the latest change. It can go back to
    // false only because no other profile contributes a centre here.
    const auto has_center = [&] {
        const auto& all = out.speakers->get();
        return std::find(all.begin(), all.end(), spk::center()) != all.end();
    };
    EXPECT_TRUE(has_center());

    enabled.value.set(false);
    EXPECT_FALSE(has_center());
    EXPECT_TRUE(out.profile_speakers.at(p2)->get().empty());
    EXPECT_FALSE(name.enabled.get());
    EXPECT_FALSE(toggle(out, p2, "Centers").enabled.get());
    // Unlike the surrounds cascade, disabling a profile leaves its flags alone. A true flag
    // therefore does not mean that the speaker is in use; the speaker lists are what tells.
    EXPECT_TRUE(c.values.profiles.at(p2).centers);
}

TEST(vlt_gen3_customization, labels_beyond_the_label_array_are_refused) {
    // not_set has no label, so the lookup has to be bounds-checked and throw instead of reading
    // past the end of the array.
    EXPECT_THROW(labels_for_choices(std::vector<SubwoofersCount>{SubwoofersCount::not_set},
                                    selection_traits<SubwoofersCount>::labels),
                 std::out_of_range);
}

} // namespace
} // namespace zov::gen3_priv
