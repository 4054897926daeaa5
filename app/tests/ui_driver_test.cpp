// The test hook's list of what a user can work, over the real main window: the
// launch page's controls, then the About window above them, whose modality
// covers them; a listed control clicked by its window and place.

// Before Qt, whose "slots" keyword these headers use as a name.
#include "app/tests/main_window_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui_driver.h"

namespace zov3_app {
namespace {

class ui_driver_controls : public main_window_fixture {
protected:
    QJsonObject main_window_entry() {
        const QJsonObject reply = driver.handle({{QStringLiteral("op"), QStringLiteral("controls")}});
        EXPECT_TRUE(reply.value(QStringLiteral("ok")).toBool());
        for (const QJsonValue& entry : reply.value(QStringLiteral("windows")).toArray())
            if (entry.toObject().value(QStringLiteral("key")).toString() == QLatin1String("mainWindow"))
                return entry.toObject();
        ADD_FAILURE() << "the main window is not listed";
        return {};
    }
    // The listed control of that name, or an empty object.
    static QJsonObject control(const QJsonObject& window, const QString& name) {
        for (const QJsonValue& entry : window.value(QStringLiteral("controls")).toArray())
            if (entry.toObject().value(QStringLiteral("name")).toString() == name)
                return entry.toObject();
        return {};
    }

    QTemporaryDir socket_folder;
    zov3_app::ui_driver driver{socket_folder.filePath(QStringLiteral("hook"))};
};

TEST_F(ui_driver_controls, lists_the_launch_page_then_covers_it_with_a_modal_window_until_that_closes) {
    QJsonObject main = main_window_entry();
    EXPECT_EQ(main.value(QStringLiteral("kind")).toString(), QStringLiteral("quick"));
    EXPECT_EQ(main.value(QStringLiteral("views")).toArray(), QJsonArray{QStringLiteral("loader_1/Launch")});
    EXPECT_TRUE(main.value(QStringLiteral("popups")).toArray().isEmpty());
    EXPECT_TRUE(main.value(QStringLiteral("busy")).toArray().isEmpty());
    const QJsonObject start = control(main, QStringLiteral("startButton"));
    ASSERT_FALSE(start.isEmpty());
    EXPECT_FALSE(start.value(QStringLiteral("covered")).toBool());
    EXPECT_EQ(start.value(QStringLiteral("index")).toInt(), 0);
    // Only what takes input is listed: no text, no picture.
    EXPECT_TRUE(control(main, QStringLiteral("background")).isEmpty());
    const QString digest = main.value(QStringLiteral("digest")).toString();
    EXPECT_FALSE(digest.isEmpty());

    back_end->windows()->set_show_about_window(true);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !control(main_window_entry(), QStringLiteral("aboutClose")).isEmpty(); },
                        busy_machine_ms));
    main = main_window_entry();
    EXPECT_EQ(main.value(QStringLiteral("popups")).toArray(),
              (QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("about")},
                                      {QStringLiteral("modal"), true}}}));
    EXPECT_TRUE(control(main, QStringLiteral("startButton")).value(QStringLiteral("covered")).toBool());
    EXPECT_FALSE(control(main, QStringLiteral("aboutClose")).value(QStringLiteral("covered")).toBool());
    EXPECT_NE(main.value(QStringLiteral("digest")).toString(), digest) << "the window's texts changed";

    // Clicked by its window and its place among the controls of its name.
    const QJsonObject clicked = driver.handle({{QStringLiteral("op"), QStringLiteral("click")},
                                               {QStringLiteral("window"), QStringLiteral("mainWindow")},
                                               {QStringLiteral("name"), QStringLiteral("aboutClose")},
                                               {QStringLiteral("index"), 0}});
    EXPECT_TRUE(clicked.value(QStringLiteral("ok")).toBool())
        << clicked.value(QStringLiteral("error")).toString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !back_end->windows()->show_about_window(); }, busy_machine_ms));
    EXPECT_FALSE(control(main_window_entry(), QStringLiteral("startButton"))
                     .value(QStringLiteral("covered"))
                     .toBool());

    // A place past the last, a window not shown: nothing is clicked or closed.
    for (const QJsonObject& request :
         {QJsonObject{{QStringLiteral("op"), QStringLiteral("click")},
                      {QStringLiteral("window"), QStringLiteral("mainWindow")},
                      {QStringLiteral("name"), QStringLiteral("startButton")},
                      {QStringLiteral("index"), 1}},
          QJsonObject{{QStringLiteral("op"), QStringLiteral("close")},
                      {QStringLiteral("window"), QStringLiteral("no such window")}}})
        EXPECT_FALSE(driver.handle(request).value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(back_end->current_state(), zov3_qml_cpp::APP_STATE::LAUNCH);
}

} // namespace
} // namespace zov3_app
