// The settings cards' factories over real variables: the controls they
// build, what the controls offer and show, and the values brought onto the
// offered choices when a control is built.

#include <stdexcept>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "calculations/customization_info.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"
#include "device/profile/measurement_settings.h"
#include "qml_cpp/binders/qml_binder.h"
#include "qml_cpp/binders/qml_graph_binder.h"
#include "tests/support/device/test_profile.h"

namespace zov3_qml_cpp {
namespace {

using zov::freq_t;

// A device that offers two crossover lists and may require a subwoofer for "Small".
class crossover_context : public zov::testing::test_measurement_context {
public:
    // Every profile and combination gets the same options, by a pointer into this context. A test
    // can therefore change `options` before binding, and the context must outlive what is bound to
    // it.
    const zov::crossover_options* speaker_info(const zov::speaker_profile*,
                                               const zov::speaker_combination*) const override {
        return &options;
    }
    // The first list is the one expected for a speaker with slope ordinal 0, the second for
    // ordinal 3. They share no value, so the offered texts alone show which list was taken.
    zov::crossover_options options{true, {40, 60, 80}, {100, 120}, 80};
};

// The dictionaries use the addresses of these objects as keys, so one shared object per profile
// and combination is needed for the lookups to match.
const zov::basic_speaker_profile first_profile("First");
const zov::basic_speaker_profile second_profile("Second");
const zov::basic_speaker_combination fronts("Fronts", false);

// The rows fit taking the smallest choice that is not below the stored value: 450 becomes 500 and
// 901 becomes 1000. 0 ends at the lowest choice, 200. Nothing lies above 25000, so it falls back
// to the highest, 20000.
TEST(SettingBinders, MaximumCorrectionFrequencyIsBroughtOntoItsChoices) {
    struct row {
        unsigned stored, bound;
        const char* shown;
    };
    for (const row& r : std::vector<row>{{450, 500, "500"},
                                         {0, 200, "200"},
                                         {20000, 20000, "20k"},
                                         {25000, 20000, "20k"},
                                         {1200, 1200, "1.2k"},
                                         {901, 1000, "1k"}}) {
        SCOPED_TRACE(r.stored);
        zov::customization_info customization;
        // The index operator creates the combination's entry. The binder does not, as the empty
        // customization at the end of this test shows.
        customization.speaker_combination_infos[&fronts].max_eq_fs = r.stored;
        auto made = qml_graph_binder::qml_bind_max_eq_fs(customization, &fronts);
        // Binding alone already rewrites the stored value, before anybody touches the control.
        // Otherwise the control would show one frequency while another stayed in use.
        EXPECT_EQ(customization.speaker_combination_infos.at(&fronts).max_eq_fs.hz, r.bound);
        EXPECT_EQ(made.control->values().size(), 32);
        // From 1000 on the text is given in thousands: 1200 reads "1.2k" and 1000 reads "1k",
        // while 500 stays as it is.
        EXPECT_EQ(made.control->values().at(made.control->index()), QString(r.shown));
        EXPECT_EQ(made.control->formatted_label(),
                  QStringLiteral("Maximum Correction\nFrequency (Hz): ") + QString(r.shown));
    }
    zov::customization_info empty;
    // A combination without an entry is an error and must not be filled in with a default.
    EXPECT_THROW(qml_graph_binder::qml_bind_max_eq_fs(empty, &fronts), std::out_of_range);
}

TEST(SettingBinders, SmallIsOfferedOnlyWithASubwooferOrWhereTheDeviceAllowsIt) {
    struct row {
        bool has_subwoofer, required;
        int stored, bound;
        const char* first_offered;
    };
    // "Small" is missing in one situation: no subwoofer, on a device that requires one for it. A
    // stored 0 then becomes 3, whereas a stored 1 is still offered and stays as it is.
    for (const row& r : std::vector<row>{{false, true, 0, 3, "Flat"},
                                         {true, true, 0, 0, "Small"},
                                         {false, false, 0, 0, "Small"},
                                         {false, true, 1, 1, "Flat"}}) {
        SCOPED_TRACE(testing::Message() << r.has_subwoofer << r.required << r.stored);
        crossover_context context;
        context.options.crossover_required = r.required;
        zov::speaker_info_t info{};
        // The ordinal is a narrower type of its own, so the plain number from the table needs the
        // cast.
        info.high_pass_order_ordinal = static_cast<zov::speaker_info_t::order_t>(r.stored);
        auto made = qml_graph_binder::qml_bind_slope(context, &first_profile, &fronts, info, r.has_subwoofer);
        EXPECT_EQ(info.high_pass_order_ordinal, r.bound);
        EXPECT_EQ(made.control->values().front(), QString(r.first_offered));
        EXPECT_EQ(made.control->values().back(), QStringLiteral("6th"));
        // The text is compared and not the index, because index and ordinal drift apart: when
        // "Small" is left out, every later choice moves up by one place.
        EXPECT_EQ(made.control->values().at(made.control->index()),
                  QString::fromUtf8(zov::order_label(info.high_pass_order_ordinal).data()));
    }
}

TEST(SettingBinders, TheSpeakersCrossoverListFollowsItsSlope) {
    crossover_context context;
    zov::speaker_info_t info{};
    // 60 is the second entry of the first list, hence index 1 below.
    info.fx = 60;
    auto made = qml_graph_binder::qml_bind_crossover(context, &first_profile, &fronts, info);
    EXPECT_EQ(made.control->values(), (QStringList{"40 Hz", "60 Hz", "80 Hz"}));
    EXPECT_EQ(made.control->index(), 1);
    EXPECT_EQ(made.control->label(),
              QStringLiteral("Subwoofer Crossover Frequency\n(or Low-Frequency Extension)"));

    info.high_pass_order_ordinal = static_cast<zov::speaker_info_t::order_t>(3);
    // The slope was changed directly in the structure, not through a control, so the test has to
    // ask for the new choices itself. 60 is not among 100 and 120, and the stored frequency moves
    // to 100.
    made.storage->binding.refresh_choices();
    EXPECT_EQ(made.control->values(), (QStringList{"100 Hz", "120 Hz"}));
    EXPECT_EQ(info.fx.hz, 100u);

    zov::subwoofer_info_t sub{};
    // A subwoofer keeps the first list even with a slope set, unlike the speaker above. Its
    // frequency also goes under another label.
    sub.high_pass_order_ordinal = static_cast<zov::subwoofer_info_t::order_t>(4);
    sub.fx = 80;
    auto sub_made = qml_graph_binder::qml_bind_crossover(context, &first_profile, &fronts, sub);
    EXPECT_EQ(sub_made.control->values(), (QStringList{"40 Hz", "60 Hz", "80 Hz"}));
    EXPECT_EQ(sub_made.control->label(), QStringLiteral("High-Frequency Extension"));
    auto sub_slope = qml_graph_binder::qml_bind_slope(context, &first_profile, &fronts, sub);
    EXPECT_EQ(sub_slope.control->values().size(), 17);
    // Ordinal 4 reads "4th" for a subwoofer, picked from a list of 17 slopes of its own.
    EXPECT_EQ(sub_slope.control->values().at(sub_slope.control->index()), QStringLiteral("4th"));
}

TEST(SettingBinders, SubwooferFrequenciesStayBelowItsUpperFrequency) {
    crossover_context context;
    zov::subwoofer_info_t sub{};
    // The upper frequency is the ceiling for the two others. 70 and 75 both lie below 80, so
    // binding leaves them alone.
    sub.fx = 80;
    sub.high_pass_freq = 70;
    sub.min_eq_freq = 75;
    auto hpf = qml_graph_binder::qml_bind_sub_hpf(context, &first_profile, &fronts, sub);
    auto min_eq = qml_graph_binder::qml_bind_sub_min_eq_fs(context, &first_profile, &fronts, sub);
    EXPECT_EQ(hpf.control->min(), 15.0);
    EXPECT_EQ(hpf.control->max(), 80.0);
    EXPECT_EQ(hpf.control->formatted_label(), QStringLiteral("High-Pass Frequency (Hz): 70"));
    EXPECT_EQ(min_eq.control->label(), QStringLiteral("Minimum Correction\nFrequency (Hz)"));

    sub.fx = 60;
    // The ceiling fell from 80 to 60 behind the controls' back, so each range has to be updated by
    // hand. 70 and 75 are now too high, and both are pulled down to 60.
    hpf.storage->binding.update_range();
    min_eq.storage->binding.update_range();
    EXPECT_EQ(sub.high_pass_freq.hz, 60u);
    EXPECT_EQ(sub.min_eq_freq.hz, 60u);
    EXPECT_EQ(hpf.control->max(), 60.0);
    // The slider must move along with the stored value, or it would stand outside its own new
    // range.
    EXPECT_EQ(hpf.control->value(), 60.0);

    // A value inside the range, from 15 to 60, is taken as it is and written back to the
    // structure.
    hpf.control->set_value(20.0);
    EXPECT_EQ(sub.high_pass_freq.hz, 20u);
}

TEST(SettingBinders, QualityFactorsAreOfferedLargestFirst) {
    crossover_context context;
    zov::speaker_info_t info{};
    // 30 is one of the offered values, so binding keeps it and the selector stands on index 1,
    // right behind "Flat".
    info.low_pass_q = 30.0;
    auto made = qml_graph_binder::qml_bind_qs(context, &first_profile, &fronts, info);
    const QStringList values = made.control->values();
    ASSERT_EQ(values.size(), 45);
    EXPECT_EQ(values.mid(0, 3), (QStringList{"Flat", "30", "27.27"}));
    EXPECT_EQ(values.back(), QStringLiteral("0.5"));
    EXPECT_EQ(made.control->index(), 1);
    made.control->set_index(0);
    // "Flat" is a value like the others: choosing it stores 32.5, larger than the 30 next to it,
    // which is why it leads a list sorted from the largest down.
    EXPECT_EQ(info.low_pass_q, 32.5);
}

TEST(SettingBinders, RoomCurveSlidersHaveTheirRangesAndShortestTexts) {
    zov::room_curve_t room{};
    room.room_gain_level = 0.125;
    room.room_gain_f_mid = 200;
    room.deep_bass_boost_level = 2.0;
    room.deep_bass_boost_fmid = 50;
    room.high_freq_tilt_level = -12.0;
    room.high_freq_tilt_freq = 1000;
    // The sliders are compared through their common base class, so one table can hold them all.
    // The rows borrow the pointers, and the six results must stay alive until the loop is done.
    struct row {
        QPISliderBase* control;
        const char* label;
        double min, max, step;
        const char* shown;
    };
    auto gain = qml_graph_binder::qml_bind_room_gain(room);
    auto gain_f = qml_graph_binder::qml_bind_room_gain_frequency(room);
    auto boost = qml_graph_binder::qml_bind_bass_boost(room);
    auto boost_f = qml_graph_binder::qml_bind_bass_boost_frequency(room);
    auto tilt = qml_graph_binder::qml_bind_tilt_level(room);
    auto tilt_f = qml_graph_binder::qml_bind_tilt_frequency(room);
    // The text is shorter than the value: 0.125 reads "0.1", although the step is finer than that.
    // Whole numbers lose their decimals, and 1000 is written out here and not as "1k".
    for (const row& r : std::vector<row>{
             {gain.control.get(), "Room Gain (dB)", 0, 6, 0.125, "0.1"},
             {gain_f.control.get(), "Room Gain Center Frequency (Hz)", 150, 300, 10, "200"},
             {boost.control.get(), "Bass Boost (dB)", 0, 6, 0.125, "2"},
             {boost_f.control.get(), "Bass Boost Center Frequency (Hz)", 20, 80, 5, "50"},
             {tilt.control.get(), "Tilt Level (dB)", -12, 6, 0.125, "-12"},
             {tilt_f.control.get(), "Tilt Start Frequency (Hz)", 0, 10000, 50, "1000"},
         }) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(r.control->label(), QString(r.label));
        EXPECT_EQ(r.control->min(), r.min);
        EXPECT_EQ(r.control->max(), r.max);
        EXPECT_EQ(r.control->step(), r.step);
        EXPECT_EQ(r.control->formatted_label(), QString(r.label) + ": " + r.shown);
    }
    // -3.5 lies on the slider's grid of 0.125 and 250 on one of 10, so both come back unchanged.
    tilt.control->set_value(-3.5);
    EXPECT_EQ(room.high_freq_tilt_level, -3.5);
    gain_f.control->set_value(250);
    EXPECT_EQ(room.room_gain_f_mid.hz, 250u);
}

TEST(SettingBinders, TheFirstProfileCanNeverBeSwitchedOff) {
    zov::measurement_settings settings;
    // Being first is decided by this list and not by the profile's name or by the order of
    // binding.
    settings.speaker_profiles = {&first_profile, &second_profile};
    zov::calculations::calculator_base_args args;
    args.settings = &settings;
    qml_graph_binder binder(args, nullptr, nullptr);
    zov::speaker_mapping mapping;
    // Both flags start as false on purpose: for the first profile this is a state that binding has
    // to correct.
    mapping.profile_enables[&first_profile] = false;
    mapping.profile_enables[&second_profile] = false;

    auto first = binder.qml_bind_profile_enable(mapping, &first_profile);
    auto second = binder.qml_bind_profile_enable(mapping, &second_profile);
    // Binding writes the true into the mapping. With the switch disabled, a stored false could
    // never be put right by hand.
    EXPECT_TRUE(mapping.profile_enables.at(&first_profile));
    EXPECT_TRUE(first->value());
    EXPECT_FALSE(first->enabled());
    EXPECT_EQ(first->label(), QStringLiteral("Enable"));
    // The second profile's false is a valid choice, so it is kept and its switch stays usable.
    EXPECT_FALSE(mapping.profile_enables.at(&second_profile));
    EXPECT_TRUE(second->enabled());
    second->set_value(true);
    EXPECT_TRUE(mapping.profile_enables.at(&second_profile));
}

TEST(SettingBinders, MeasurementSetsAreTheMeasuredProfilesInOrder) {
    zov::testing::test_measurement_context context;
    zov::dictionary<const zov::speaker_profile*, zov::dictionary<const zov::speaker*, zov::CCurve>> measured;
    // Each of these statements creates an entry without curves, the second profile's first. An
    // entry is enough to be offered, and the order of creation is the order in the list.
    measured[&second_profile];
    measured[&first_profile];
    zov::speaker_mapping mapping;
    mapping.source_measurements[&first_profile] = &first_profile;
    auto made = qml_graph_binder::qml_bind_measurement_selector(context, mapping, measured, &first_profile);
    EXPECT_EQ(made.control->values().size(), 2);
    // The first profile was added last and so stands at index 1. An order taken from the profiles
    // themselves would give 0.
    EXPECT_EQ(made.control->index(), 1);
    // Index 0 is the second profile, so the mapping now makes the first profile use the second
    // one's measurements.
    made.control->set_index(0);
    EXPECT_EQ(mapping.source_measurements.at(&first_profile), &second_profile);
    // The second profile has measurements but no source in the mapping, and it is the missing
    // source that makes this throw.
    EXPECT_THROW(qml_graph_binder::qml_bind_measurement_selector(context, mapping, measured, &second_profile),
                 std::out_of_range);
}

TEST(SettingBinders, PreferencesSelectorsAndSwitches) {
    // The text shown for a mode differs from its name in the code: choosing "Auto Mode" stores
    // `wizard`, as the end of this block checks.
    zov::app_mode mode = zov::app_mode::professional;
    auto modes = qml_binder::qml_bind_application_mode(mode);
    EXPECT_EQ(modes.control->label(), QStringLiteral("ZOV Mode"));
    EXPECT_EQ(modes.control->values(), (QStringList{"Auto Mode", "Professional Mode"}));
    EXPECT_EQ(modes.control->index(), 1);
    EXPECT_TRUE(modes.control->tool_tip().startsWith(QStringLiteral("Please choose a mode:\n· Auto Mode")));
    modes.control->set_index(0);
    EXPECT_EQ(mode, zov::app_mode::wizard);

    zov::language language = zov::language::german;
    auto languages = qml_binder::qml_bind_languages(language);
    EXPECT_EQ(languages.control->values().size(), 7);
    // The current language is found through the selector's index, so its place among the seven is
    // left open here.
    EXPECT_EQ(languages.control->values().at(languages.control->index()), QStringLiteral("German"));
    EXPECT_TRUE(languages.control->tool_tip().endsWith(QStringLiteral("to take effect.")));

    bool flag = false;
    // Both switches are bound to the same flag and differ in the overload used. The one without a
    // tip has to leave it empty and must not show its label there.
    auto with_tip = make_bool_switch(QStringLiteral("Show"), QStringLiteral("tip"), flag);
    auto without_tip = make_bool_switch(QStringLiteral("Hide"), flag);
    EXPECT_EQ(with_tip->tool_tip(), QStringLiteral("tip"));
    EXPECT_TRUE(without_tip->tool_tip().isEmpty());
    with_tip->set_value(true);
    EXPECT_TRUE(flag);
}

} // namespace
} // namespace zov3_qml_cpp
