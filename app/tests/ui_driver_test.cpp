// The test hook's list of what a user can work, over the real main window: the
// launch page's controls, then the About window above them, whose modality
// covers them; a listed control clicked by its window and place.

// Before Qt, whose "slots" keyword these headers use as a name.
#include "app/tests/main_window_fixture.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPushButton>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/test_hooks/ui_driver.h"

namespace zov3_app {
namespace {

// The driver's reply to a request, as its client gets it: once what the request waits for arrived.
QJsonObject handled(ui_driver& driver, const QJsonObject& request) {
    const auto reply = std::make_shared<std::optional<QJsonObject>>();
    driver.handle(request, [reply](const QJsonObject& answer) { *reply = answer; });
    if (!QTest::qWaitFor([&] { return reply->has_value(); }, busy_machine_ms))
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no reply")}};
    return **reply;
}

class ui_driver_controls : public main_window_fixture {
protected:
    QJsonObject main_window_entry() {
        const QJsonObject reply = handled(driver, {{QStringLiteral("op"), QStringLiteral("controls")}});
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
    const QJsonObject clicked = handled(driver, {{QStringLiteral("op"), QStringLiteral("click")},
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
        EXPECT_FALSE(handled(driver, request).value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(back_end->current_state(), zov3_qml_cpp::APP_STATE::LAUNCH);
}

// A drop-down below the fold of a page that clips what it scrolls: listed with its label and shown entry,
// scrolled into sight by a click, which opens its list; an entry clicked by its text is chosen.
TEST(ui_driver_hook, scrolls_a_drop_down_into_sight_and_chooses_an_entry_by_its_text) {
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick 2.15
        import QtQuick.Controls 2.15
        ApplicationWindow {
            objectName: "page"; width: 400; height: 300; visible: true
            Flickable {
                anchors.fill: parent
                clip: true
                contentHeight: 2000
                ComboBox {
                    objectName: "dropDown"
                    Accessible.name: "Subwoofers"
                    y: 1500
                    model: ["None", "One", "Two"]
                    delegate: ItemDelegate {
                        Accessible.name: modelData
                        text: modelData
                        width: parent ? parent.width : 0
                    }
                }
            }
        })");
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().front());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTemporaryDir socket_folder;
    ui_driver driver(socket_folder.filePath(QStringLiteral("hook")));

    const auto listed = [&](const QString& name) {
        const QJsonObject reply = handled(driver, {{QStringLiteral("op"), QStringLiteral("controls")}});
        for (const QJsonValue& w : reply.value(QStringLiteral("windows")).toArray())
            for (const QJsonValue& c : w.toObject().value(QStringLiteral("controls")).toArray())
                if (c.toObject().value(QStringLiteral("name")).toString() == name)
                    return c.toObject();
        return QJsonObject();
    };
    const auto click = [&](const QString& name) {
        const QJsonObject reply = handled(driver, {{QStringLiteral("op"), QStringLiteral("click")},
                                                   {QStringLiteral("window"), QStringLiteral("page")},
                                                   {QStringLiteral("name"), name},
                                                   {QStringLiteral("index"), 0}});
        EXPECT_TRUE(reply.value(QStringLiteral("ok")).toBool()) << name.toStdString();
    };
    const QJsonObject drop_down = listed(QStringLiteral("dropDown"));
    EXPECT_EQ(drop_down.value(QStringLiteral("label")).toString(), QStringLiteral("Subwoofers"));
    EXPECT_EQ(drop_down.value(QStringLiteral("text")).toString(), QStringLiteral("None"));

    click(QStringLiteral("dropDown"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listed(QStringLiteral("One")).isEmpty(); }, busy_machine_ms))
        << "the click did not reach the drop-down below the fold";
    click(QStringLiteral("One"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return listed(QStringLiteral("dropDown")).value(QStringLiteral("text")) == QLatin1String("One");
        },
        busy_machine_ms));
}

// A click that asks a question with an event loop of its own (as a file dialog asks before it
// replaces a file) is answered at once, and the client works the question from inside that loop.
TEST(ui_driver_hook, serves_its_client_while_a_click_waits_for_a_modal_question) {
    QTemporaryDir socket_folder;
    const QString path = socket_folder.filePath(QStringLiteral("hook"));
    ui_driver driver(path);
    ASSERT_TRUE(driver.listening());

    QWidget window;
    window.setObjectName(QStringLiteral("asker"));
    auto* ask = new QPushButton(QStringLiteral("Ask"), &window);
    ask->setObjectName(QStringLiteral("ask"));
    int answer = -1;
    QObject::connect(ask, &QPushButton::clicked, &window, [&] {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Replace?"), QStringLiteral("Replace it?"),
                             QMessageBox::Yes | QMessageBox::No, &window);
        question.setObjectName(QStringLiteral("question"));
        answer = question.exec();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The client is a process of its own in real use: here a thread, so that this one runs the
    // program's loops.
    std::vector<QJsonObject> replies;
    std::atomic<bool> done{false};
    std::thread client_thread([&] {
        QLocalSocket client;
        client.connectToServer(path);
        if (client.waitForConnected(5000))
            for (const QJsonObject& message :
                 {QJsonObject{{QStringLiteral("op"), QStringLiteral("click")},
                              {QStringLiteral("name"), QStringLiteral("ask")}},
                  QJsonObject{{QStringLiteral("op"), QStringLiteral("find")},
                              {QStringLiteral("name"), QStringLiteral("question")}},
                  QJsonObject{{QStringLiteral("op"), QStringLiteral("key")},
                              {QStringLiteral("key"), int(Qt::Key_Escape)}},
                  QJsonObject{{QStringLiteral("op"), QStringLiteral("find")},
                              {QStringLiteral("name"), QStringLiteral("ask")}}}) {
                client.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
                client.flush();
                while (!client.canReadLine() && client.waitForReadyRead(busy_machine_ms)) {
                }
                if (!client.canReadLine())
                    break;
                replies.push_back(QJsonDocument::fromJson(client.readLine()).object());
            }
        done = true;
    });
    // A hook that stops answering leaves the question open: closed once the client gives up.
    QTimer rescue;
    QObject::connect(&rescue, &QTimer::timeout, &window, [&] {
        if (done && QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    rescue.start(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 4 * busy_machine_ms));
    client_thread.join();

    ASSERT_EQ(replies.size(), 4u) << "the hook stopped answering";
    EXPECT_TRUE(replies[0].value(QStringLiteral("ok")).toBool());
    // Asked from inside the question's loop: it is shown, and Escape answers it.
    EXPECT_TRUE(replies[1].value(QStringLiteral("found")).toBool());
    EXPECT_TRUE(replies[2].value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(answer, int(QMessageBox::No));
    // And the hook goes on as before.
    EXPECT_TRUE(replies[3].value(QStringLiteral("found")).toBool());
}

} // namespace
} // namespace zov3_app
