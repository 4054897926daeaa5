// The offer of the upload arrives while the user has something else open, in
// the running program (demonstration mode): the simulated receiver is measured
// to the last position, and the user opens the File menu, or Preferences,
// while the calculation runs. The offer closes the menu and shows its focus on
// its "Review", where keys typed for the menu land; over Preferences it takes
// the keyboard first and gives it back once answered. Whatever is pressed on the way, the receiver receives
// no upload unless the user asks for it deliberately: its state, which the
// simulated device keeps in a file, holds no upload's time or name.

#include <functional>

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// Measures the simulated receiver to the last position, opens what `open_over` opens while the
// status reads "Measurements Complete", and waits for the offer of the upload.
void offer_over(program_driver& program, const std::function<void()>& open_over) {
    ASSERT_TRUE(to_launch(program));
    ASSERT_NO_FATAL_FAILURE(driver_steps::measure_with_the_demo_receiver(program));
    ASSERT_NO_FATAL_FAILURE(open_over());
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Available"), 180s));
}

// Once the program has ended: the simulated receiver's state, as it saved it, or an empty object.
QJsonObject receiver_state(const program_driver& program) {
    QDirIterator found(program.home(), {QStringLiteral("VLT_jc_demo.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    if (!found.hasNext())
        return {};
    QFile file(found.next());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// An upload ends by setting the receiver's upload time and name; measuring leaves both as they were.
void expect_no_upload(const program_driver& program) {
    const QJsonObject state = receiver_state(program);
    ASSERT_TRUE(state.contains(QStringLiteral("ZOVUPL"))) << "no state of the simulated receiver";
    EXPECT_EQ(state.value(QStringLiteral("ZOVUPL")).toString().toStdString(), "");
    EXPECT_EQ(state.value(QStringLiteral("ZOVNAM")).toString().toStdString(), "");
}

TEST(question_driver, the_offer_over_an_open_menu_closes_it_and_takes_none_of_its_keys) {
    program_driver program(QStringLiteral("offer_over_menu"));
    ASSERT_NO_FATAL_FAILURE(offer_over(program, [&] {
        ASSERT_TRUE(program.click(QStringLiteral("menuFileTitle")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("actionOpenEntry")));
        program.screenshot(QStringLiteral("file_menu_open"));
    }));
    // The menu closed as the offer opened.
    ASSERT_TRUE(program.wait_gone(QStringLiteral("actionOpenEntry"), 5s));
    program.screenshot(QStringLiteral("offer_over_menu"));

    // Down and Return, meant for the menu: Down presses nothing, Return presses "Review", its no.
    ASSERT_TRUE(program.key(Qt::Key_Down));
    EXPECT_EQ(text_of(program, QStringLiteral("promptTitle")), QStringLiteral("Upload Available"));
    EXPECT_TRUE(program.property(QStringLiteral("promptSecondary"), QStringLiteral("visualFocus")).toBool());
    EXPECT_FALSE(program.property(QStringLiteral("promptPrimary"), QStringLiteral("activeFocus")).toBool());
    EXPECT_FALSE(shown(program, QStringLiteral("uploadHeading")));
    program.screenshot(QStringLiteral("offer_after_the_menus_keys"));

    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading")));
    EXPECT_FALSE(shown(program, QStringLiteral("uploadHeading")));
    EXPECT_EQ(program.quit(), 0);
    expect_no_upload(program);
}

TEST(question_driver, the_offer_over_preferences_takes_the_keyboard_first_and_gives_it_back) {
    program_driver program(QStringLiteral("offer_over_preferences"));
    ASSERT_NO_FATAL_FAILURE(offer_over(program, [&] {
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("menuZovTitle"), 2));
        ASSERT_TRUE(program.wait_for(QStringLiteral("preferencesTitle")));
    }));
    program.screenshot(QStringLiteral("offer_over_preferences"));
    ASSERT_TRUE(shown(program, QStringLiteral("preferencesTitle")));

    // Its focus shows on "Review": "Upload Now" is reached only by a move to it.
    EXPECT_TRUE(program.property(QStringLiteral("promptSecondary"), QStringLiteral("visualFocus")).toBool());
    EXPECT_FALSE(program.property(QStringLiteral("promptPrimary"), QStringLiteral("activeFocus")).toBool());
    EXPECT_FALSE(shown(program, QStringLiteral("uploadHeading")));

    // Escape answers it "Review", its no; Preferences, under it, stays open and has the keyboard back.
    ASSERT_TRUE(program.key(Qt::Key_Escape));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    EXPECT_TRUE(shown(program, QStringLiteral("preferencesTitle")));
    program.screenshot(QStringLiteral("preferences_after_the_offer"));
    ASSERT_TRUE(program.key(Qt::Key_Escape));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("preferencesTitle")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading")));
    EXPECT_FALSE(shown(program, QStringLiteral("uploadHeading")));
    EXPECT_EQ(program.quit(), 0);
    expect_no_upload(program);
}

} // namespace
} // namespace zov3_app
