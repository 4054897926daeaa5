// The pairing pages over unit records made here: titles and controls per
// record, the room views following the records' speakers and names, and
// handlers and jobs that outlive their page or record doing nothing.

#include "qml_cpp/binders/pairing_room_binder.h"

#include <memory>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zov3_qml_cpp {
namespace {

// Names and flags the records' settings are bound to, kept apart from the records.
struct unit_state {
    std::string name;
    bool paired = false;
};

zov::te_speaker_room make_room(unit_state& state, std::vector<zov::Speaker_ID> speakers) {
    zov::te_speaker_room room;
    auto name = std::make_unique<zov::basic_text_type_erased_binding>("Name", &state.name, true, 14);
    room.title = std::make_unique<zov::prefixed_property_string_clone>(name->value, "<NOTR>");
    room.bindings.push_back(std::move(name));
    room.bindings.push_back(
        std::make_unique<zov::basic_bool_type_erased_binding>("Paired", &state.paired, false));
    room.speakers =
        std::make_unique<zov::stored_basic_property<std::vector<zov::Speaker_ID>>>(std::move(speakers));
    return room;
}

QVariantList codes(std::initializer_list<int> list) {
    QVariantList out;
    for (int code : list)
        out.append(code);
    return out;
}

struct PairingRoomBinder : ::testing::Test {
    unit_state kitchen{"Kitchen"}, den{"Den", true};
    QObject parent;

    room_settings_bind_result bind() {
        te_speaker_rooms rooms;
        rooms.push_back(make_room(kitchen, {static_cast<zov::Speaker_ID>(4)}));
        rooms.push_back(make_room(den, {static_cast<zov::Speaker_ID>(5), static_cast<zov::Speaker_ID>(6)}));
        return bind_te_speaker_room(&parent, std::move(rooms));
    }
    static te_speaker_rooms& rooms_of(const room_settings_bind_result& r) {
        return *static_cast<te_speaker_rooms*>(r.keep_alive.get());
    }
};

TEST_F(PairingRoomBinder, OnePagePerRecordWithItsTitleControlsAndSpeakersAfterTheReplot) {
    auto result = bind();
    ASSERT_EQ(result.settings.size(), 2u);
    EXPECT_EQ(result.settings[0]->title(), QStringLiteral("Kitchen"));
    EXPECT_EQ(result.settings[1]->title(), QStringLiteral("Den"));
    for (const auto& page : result.settings) {
        EXPECT_EQ(page->settings_list().count(), 2);
        EXPECT_TRUE(page->room()->speakers().isEmpty()); // until the replot
    }
    EXPECT_EQ(result.settings[1]->settings_list().items()[0]->label(), QStringLiteral("Name"));
    ASSERT_EQ(rooms_of(result).size(), 2u);

    result.replot();
    EXPECT_EQ(result.settings[0]->room()->speakers(), codes({4}));
    EXPECT_EQ(result.settings[1]->room()->speakers(), codes({5, 6}));

    // The records lead: a new speaker list and a new name show at once.
    QSignalSpy retitled(result.settings[0].get(), &qsettings_room_3d::title_changed);
    rooms_of(result)[0].speakers->assign({static_cast<zov::Speaker_ID>(7)});
    EXPECT_EQ(result.settings[0]->room()->speakers(), codes({7}));
    dynamic_cast<zov::basic_text_type_erased_binding&>(*rooms_of(result)[0].bindings[0]).value.set("Study");
    EXPECT_EQ(retitled.count(), 1);
    EXPECT_EQ(result.settings[0]->title(), QStringLiteral("Study"));
    EXPECT_EQ(kitchen.name, "Study");

    // The replot restores every room view from the records' current speakers.
    result.settings[1]->room()->set_speakers({});
    result.replot();
    EXPECT_EQ(result.settings[1]->room()->speakers(), codes({5, 6}));
}

TEST_F(PairingRoomBinder, APageOrRecordThatIsGoneIsSkipped) {
    auto result = bind();
    result.settings[0].reset();
    rooms_of(result)[0].speakers->assign({static_cast<zov::Speaker_ID>(9)});
    dynamic_cast<zov::basic_text_type_erased_binding&>(*rooms_of(result)[0].bindings[0]).value.set("Hall");
    result.replot();
    EXPECT_EQ(result.settings[1]->room()->speakers(), codes({5, 6}));

    result.keep_alive.reset();
    result.settings[1]->room()->set_speakers({});
    result.replot();
    EXPECT_TRUE(result.settings[1]->room()->speakers().isEmpty());
}

TEST_F(PairingRoomBinder, NoRecordsGiveNoPages) {
    auto result = bind_te_speaker_room(&parent, {});
    EXPECT_TRUE(result.settings.empty());
    result.replot();
    EXPECT_TRUE(rooms_of(result).empty());
}

} // namespace
} // namespace zov3_qml_cpp
