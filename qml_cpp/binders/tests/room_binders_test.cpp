// The room pages of the Configuration and Speaker Enables steps: which pages
// a device's settings give, the rooms following the speakers the settings
// enable, and the enable switches taking speakers out of a room and back.

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "calculations/persisted_file.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/configuration_binder.h"
#include "qml_cpp/binders/speaker_enables_binder.h"
#include "qml_cpp/binders/tests/gui_test_support.h"
#include "tests/support/device/test_profile.h"

namespace zov3_qml_cpp {
namespace {

using binder_testing::flat;
using binder_testing::installed_context;
using binder_testing::wait_until;
using zov::basic_speaker;
using zov::basic_speaker_combination;
using zov::basic_speaker_profile;

// Front left 4, front right 5, centre 6, subwoofer 1 1: as a device numbers its channels.
int code_of(const zov::speaker* who) {
    if (who == basic_speaker::front_left())
        return 4;
    if (who == basic_speaker::front_right())
        return 5;
    if (who == basic_speaker::center())
        return 6;
    // Any other speaker also ends up as 1, so a speaker newly used in these tests needs its own
    // branch, or shown() could not tell it from the subwoofer.
    return 1;
}

// Per configuration a "Centre" switch that adds the centre to its speakers;
// a "Subwoofer" switch for every configuration when `profile_wide` is set.
class room_context : public zov::testing::test_measurement_context {
public:
    // The profile is ignored, so a speaker has the same code on every page and the expected lists
    // can be compared across pages.
    int speaker_code(const zov::speaker* who, const zov::speaker_profile*) const override {
        return code_of(who);
    }
    // The marker in front is not part of what a label shows: the switch created below as
    // "<NOTR>Centre" is expected to read "Centre". The page titles are compared through the same
    // string helper for that reason.
    std::string profile_name(const zov::speaker_profile* profile) const override {
        return "<NOTR>Room " + std::string(profile->name());
    }
    // Builds the whole set of lists and switches anew on each call. The switches are bound to
    // members of this context, so the context has to outlive the returned bindings.
    customize_results customize() override {
        ++customized;
        const std::vector<const zov::speaker*> fronts{basic_speaker::front_left(),
                                                      basic_speaker::front_right()};
        customize_results out;
        out.speakers = std::make_unique<zov::speaker_list_property>(fronts);
        if (profile_wide) {
            auto sub =
                std::make_unique<zov::basic_bool_type_erased_binding>("<NOTR>Subwoofer", &subwoofer, true);
            // The handler keeps a plain pointer to the list. Returning `out` moves the owning
            // pointer but not the list itself, so the pointer stays valid as long as the list's
            // owner lives.
            sub->value.add_handler([list = out.speakers.get(), fronts](bool on) {
                // Every change starts again from the two fronts. Switching off therefore drops the
                // extra speaker, and switching on repeatedly cannot add it twice.
                auto all = fronts;
                if (on)
                    all.push_back(basic_speaker::subwoofer_1());
                list->set(all);
            });
            out.bindings.push_back(std::move(sub));
        }
        for (const zov::speaker_profile* p :
             {basic_speaker_profile::profile_1(), basic_speaker_profile::profile_2()}) {
            // The reference is to the pointer stored in the dictionary, so speakers.get() below
            // yields the list that the caller will receive for this profile.
            auto& speakers = out.profile_speakers.insert_or_assign(
                p, std::make_unique<zov::speaker_list_property>(fronts));
            // Looking up centres[p] creates the flag as false on first use. The switch keeps its
            // address, so the flag must not move when the next profile's flag is added.
            auto centre =
                std::make_unique<zov::basic_bool_type_erased_binding>("<NOTR>Centre", &centres[p], true);
            // Each profile's handler holds that profile's own list, which is what keeps one page's
            // centre out of the other page's room.
            centre->value.add_handler([list = speakers.get(), fronts](bool on) {
                auto all = fronts;
                if (on)
                    all.push_back(basic_speaker::center());
                list->set(all);
            });
            out.profile_bindings[p].push_back(std::move(centre));
        }
        return out;
    }

    // Read inside customize(), so it has to be set before the context is handed to the binder.
    bool profile_wide = false;
    bool subwoofer = false;
    zov::dictionary<const zov::speaker_profile*, bool> centres;
    int customized = 0;
};

// Gives the codes in the order the room holds them, so comparisons check order as well as content.
// The cast is there because room() is called on a page received as const; nothing is changed
// through it.
QList<int> shown(const qsettings_room_3d& page) {
    QList<int> codes;
    for (const QVariant& v : const_cast<qsettings_room_3d&>(page).room()->speakers())
        codes.append(v.toInt());
    return codes;
}

TEST(ConfigurationBinder, PagesFollowTheDevicesSettingsAndTheirRoomsTheSpeakers) {
    for (bool profile_wide : {false, true}) {
        SCOPED_TRACE(profile_wide);
        zov::calculations::calculator_base_args args;
        auto owned = std::make_unique<room_context>();
        // The reference is taken before ownership moves on. Moving the unique_ptr leaves the
        // object where it is, so the test can still read the counter after binding.
        room_context& context = *owned;
        context.profile_wide = profile_wide;
        std::unique_ptr<zov::measurement_context> held = std::move(owned);
        auto result = bind_configuration(args, nullptr, held);
        // A second call would build other lists and switches than the ones already on the pages,
        // so the binder must ask exactly once.
        EXPECT_EQ(context.customized, 1);
        ASSERT_EQ(result.settings.size(), profile_wide ? 3u : 2u);
        // The page for all configurations comes first when there is one, which shifts the
        // profiles' pages from 0 and 1 to 1 and 2.
        const std::size_t first = profile_wide ? 1 : 0;
        if (profile_wide) {
            EXPECT_EQ(result.settings[0]->title(), QStringLiteral("Profile Wide Settings"));
        }
        EXPECT_EQ(result.settings[first]->title(), string_helper::configuration_text("<NOTR>Room Profile 1"));
        EXPECT_EQ(result.settings[first + 1]->title(),
                  string_helper::configuration_text("<NOTR>Room Profile 2"));
        ASSERT_TRUE(result.keep_alive);

        // The rooms start empty; the replot shows every configuration's speakers.
        EXPECT_TRUE(shown(*result.settings[first]).isEmpty());
        result.replot();
        for (const auto& page : result.settings)
            EXPECT_EQ(shown(*page), (QList<int>{4, 5}));

        // A switch that enables the centre adds it to its own room at once.
        auto* centre =
            qobject_cast<QPIBoolType*>(result.settings[first + 1]->settings_list().items().at(0).get());
        // The cast gives null for another kind of control, and the lines below dereference the
        // pointer.
        ASSERT_TRUE(centre);
        EXPECT_EQ(centre->label(), QStringLiteral("Centre"));
        // The change runs from the switch through its binding to the handler, which sets the
        // speaker list, and from there into the room. All of it happens before set_value()
        // returns, so no wait is needed.
        centre->set_value(true);
        EXPECT_EQ(shown(*result.settings[first + 1]), (QList<int>{4, 5, 6}));
        EXPECT_EQ(shown(*result.settings[first]), (QList<int>{4, 5}));
        if (profile_wide) {
            auto* sub = qobject_cast<QPIBoolType*>(result.settings[0]->settings_list().items().at(0).get());
            sub->set_value(true);
            // The subwoofer is appended after the fronts, so its code 1 comes last although it is
            // the lowest: the order is that of the list and not of the codes.
            EXPECT_EQ(shown(*result.settings[0]), (QList<int>{4, 5, 1}));
        }
        // Rooms changed behind the settings' back come back with the replot.
        result.settings[first + 1]->room()->set_speakers({});
        // The centre was switched on above and its list still contains it. The replot must read
        // that list, since the fronts alone would give 4 and 5.
        result.replot();
        EXPECT_EQ(shown(*result.settings[first + 1]), (QList<int>{4, 5, 6}));
    }
}

class SpeakerEnablesTest : public ::testing::Test {
protected:
    SpeakerEnablesTest() {
        // The subwoofers are deliberately put first here. The page is expected to list them last,
        // so a binder that copied this order unchanged would fail.
        settings.speaker_combinations = {subs, fronts, centers};
        document.profile_progress.insert_or_assign(profile, zov::profile_stage{});
        document.speaker_mapping.profile_names.insert_or_assign(profile, "Kino Süd");
        // The curves are looked up under the profile named as the source, here the profile itself.
        document.speaker_mapping.source_measurements.insert_or_assign(profile, profile);
        auto& curves = document.combined_curves[profile];
        // The subwoofer stands between the two fronts so that the order of the curves can be told
        // from an order by combination. The room starts as 4, 1, 5. No centre is measured,
        // although its combination is enabled below.
        curves.insert_or_assign(basic_speaker::front_left(), flat("Front Left", 75.0));
        curves.insert_or_assign(basic_speaker::subwoofer_1(), flat("Subwoofer 1", 75.0));
        curves.insert_or_assign(basic_speaker::front_right(), flat("Front Right", 75.0));
        for (const zov::speaker_combination* c : {fronts, centers, subs})
            enables[profile].insert_or_assign(c, true);
    }

    const zov::speaker_profile* profile = basic_speaker_profile::profile_1();
    const zov::speaker_combination* fronts = basic_speaker_combination::fronts();
    const zov::speaker_combination* centers = basic_speaker_combination::centers();
    const zov::speaker_combination* subs = basic_speaker_combination::subwoofer_1();
    installed_context gui;
    zov::measurement_settings settings;
    // Used in this fixture for its speaker codes, which is why the rooms can be compared as lists
    // of numbers.
    room_context measurement_context;
    zov::persisted_file document;
    speaker_enables_t enables;
    // Just the address of the pool may be used here, since the pool is constructed after this
    // member.
    zov::calculations::calculator_base_args args{&pool, nullptr, &settings, &measurement_context};
    // Last, so that it has stopped before anything its jobs use goes.
    zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
};

TEST_F(SpeakerEnablesTest, SwitchingACombinationOffAndOnAppendsItsSpeakersAtTheEnd) {
    auto result = bind_speaker_enables(args, nullptr, document, enables);
    ASSERT_EQ(result.settings.size(), 1u);
    qsettings_room_3d& page = *result.settings[0];
    EXPECT_EQ(page.title(), QStringLiteral("Kino Süd"));
    // This is the order of the curves, and it is there without a replot.
    EXPECT_EQ(shown(page), (QList<int>{4, 1, 5}));
    // The speakers' switches first, then the subwoofers', each in device order.
    auto pill = [&](int row) {
        return qobject_cast<QPIPillType*>(page.settings_list().items().at(row).get());
    };
    // Checked before pill() is used, as at() would throw on a missing row.
    ASSERT_EQ(page.settings_list().items().size(), 3u);
    EXPECT_EQ(pill(0)->label(), string_helper::speaker_combination_text(*fronts));
    EXPECT_EQ(pill(1)->label(), string_helper::speaker_combination_text(*centers));
    EXPECT_EQ(pill(2)->label(), string_helper::speaker_combination_text(*subs));

    // One switch stands for a whole combination, so both fronts, 4 and 5, leave together and the
    // subwoofer's 1 remains.
    pill(0)->set_value(false);
    EXPECT_FALSE(enables.at(profile).at(fronts));
    // The room is polled, while the flag above is compared directly: the flag has to be written at
    // once, but the room may follow later.
    EXPECT_TRUE(wait_until([&] { return shown(page) == QList<int>{1}; }));
    pill(0)->set_value(true);
    // The fronts return behind the subwoofer, as 1, 4, 5, and not to their first places as in 4,
    // 1, 5.
    EXPECT_TRUE(wait_until([&] { return shown(page) == QList<int>{1, 4, 5}; }));
    // A combination without measured speakers changes nothing in the room.
    pill(1)->set_value(false);
    pill(1)->set_value(true);
    // Taking out the subwoofer gives a state that can be waited for. It also settles the two
    // centre switches before it: had they added code 6, the room could not end as 4, 5.
    pill(2)->set_value(false);
    EXPECT_TRUE(wait_until([&] { return shown(page) == QList<int>{4, 5}; }));
    // The replot has to respect the switches. Drawing all measured speakers again would bring the
    // subwoofer back.
    result.replot();
    EXPECT_EQ(shown(page), (QList<int>{4, 5}));
}

TEST_F(SpeakerEnablesTest, MissingEntriesFailTheBinder) {
    // A measured speaker whose combination has no enable.
    enables[profile].erase(subs);
    // The subwoofer's curve is still in the document, so its combination is looked up and not
    // found.
    EXPECT_THROW(bind_speaker_enables(args, nullptr, document, enables), std::out_of_range);
    // Here the profile's whole entry is missing, one level above the case before.
    enables.clear();
    EXPECT_THROW(bind_speaker_enables(args, nullptr, document, enables), std::out_of_range);
}

} // namespace
} // namespace zov3_qml_cpp
