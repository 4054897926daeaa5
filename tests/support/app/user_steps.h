#pragma once
// Steps the tools' and the wizard's runs share: past the release notes to the
// launch page, a control's text awaited, a device chosen and connected to
// whatever the connecting step asks on the way; the device server.

#include <chrono>
#include <functional>
#include <optional>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "tests/support/app/program_driver.h"

namespace zov3_app::user_steps {

using zov::testing::program_driver;
using zov::testing::program_options;
using namespace std::chrono_literals;

inline bool shown(program_driver& program, const QString& name) {
    return program.find(name).value(QStringLiteral("found")).toBool();
}

inline bool shown_enabled(program_driver& program, const QString& name) {
    const QJsonObject reply = program.find(name);
    return reply.value(QStringLiteral("found")).toBool() && reply.value(QStringLiteral("enabled")).toBool();
}

inline QString text_of(program_driver& program, const QString& name) {
    return program.find(name).value(QStringLiteral("text")).toString();
}

// Waits until the control's text holds `part`; a failure names what it held.
inline bool wait_text(program_driver& program, const QString& name, const QString& part,
                      std::chrono::milliseconds limit = 60s) {
    QElapsedTimer timer;
    timer.start();
    QString last;
    while (timer.elapsed() < limit.count()) {
        last = text_of(program, name);
        if (last.contains(part))
            return true;
        QThread::msleep(50);
    }
    program.screenshot(name + QStringLiteral("_text_failed"));
    ADD_FAILURE() << name.toStdString() << " shows \"" << last.toStdString() << "\", not \""
                  << part.toStdString() << "\"";
    return false;
}

// Waits until one of `targets` shows, clicking on the way any of `on_the_way`
// that offers itself (a connecting step's Continue); the one shown, or empty after `limit`.
inline QString advance_to_any(program_driver& program, const QStringList& targets,
                              const QStringList& on_the_way = {}, std::chrono::milliseconds limit = 90s) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < limit.count()) {
        for (const QString& target : targets)
            if (shown(program, target))
                return target;
        for (const QString& name : on_the_way)
            if (shown_enabled(program, name))
                program.click(name, 1s);
        QThread::msleep(50);
    }
    program.screenshot(targets.join(QLatin1Char('_')) + QStringLiteral("_failed"));
    ADD_FAILURE() << "never reached " << targets.join(QStringLiteral(" or ")).toStdString() << "\n"
                  << program.log().toStdString();
    return {};
}

inline bool advance_to(program_driver& program, const QString& target, const QStringList& on_the_way = {},
                       std::chrono::milliseconds limit = 90s) {
    return !advance_to_any(program, {target}, on_the_way, limit).isEmpty();
}

// The text `pdftotext` finds in a PDF file, or empty.
inline QString pdf_text(const QString& file) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!tool.waitForFinished(60000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Presses the prompt's button named `button`; the prompt closes or asks the next question.
inline ::testing::AssertionResult answer_prompt(program_driver& program,
                                                const QString& button = QStringLiteral("promptPrimary")) {
    const QString title = program.property(QStringLiteral("promptTitle"), QStringLiteral("text")).toString();
    if (!program.click(button))
        return ::testing::AssertionFailure() << "no prompt button " << button.toStdString();
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (program.property(QStringLiteral("promptTitle"), QStringLiteral("text")).toString() == title &&
           std::chrono::steady_clock::now() < until)
        QThread::msleep(100);
    if (program.property(QStringLiteral("promptTitle"), QStringLiteral("text")).toString() == title)
        return ::testing::AssertionFailure()
               << "the prompt \"" << title.toStdString() << "\" stays; " << button.toStdString() << ": "
               << QJsonDocument(program.find(button)).toJson().toStdString();
    return ::testing::AssertionSuccess();
}

// Answers every question the program shows until it ends or `limit` passes, each with the button
// `button` names for its title (an objectName or an accessible name), and adds "title: message" to
// `asked` for each; `each` runs at every look, asked or not.
inline void answer_by_title(program_driver& program, const std::function<QString(const QString&)>& button,
                            std::chrono::milliseconds limit, QStringList& asked,
                            const std::function<void()>& each = {}) {
    QElapsedTimer waited;
    waited.start();
    while (program.running() && waited.elapsed() < limit.count()) {
        if (each)
            each();
        const QString title = text_of(program, QStringLiteral("promptTitle"));
        if (title.isEmpty()) {
            program.wait_for_end(200ms);
            continue;
        }
        const QString message = text_of(program, QStringLiteral("promptMessage"));
        asked << title + QStringLiteral(": ") + message.left(300);
        program.screenshot(QStringLiteral("asked"));
        ASSERT_TRUE(program.click(button(title)));
        program.wait_until(
            "the question answered",
            [&] {
                return text_of(program, QStringLiteral("promptTitle")) != title ||
                       text_of(program, QStringLiteral("promptMessage")) != message;
            },
            30s);
    }
}

// Opens the menu `menu` of the menu bar and picks its entry number `entry` (from 1) with the arrow keys.
inline ::testing::AssertionResult choose_from_menu(program_driver& program, const QString& menu, int entry) {
    if (!program.click(menu))
        return ::testing::AssertionFailure() << "no menu " << menu.toStdString();
    // Keys go to the menu once it is open and has the keyboard: a window not yet active again after a
    // dialog closed shows the menu open but passes no key to it.
    if (!program.wait_property(menu, QStringLiteral("menu.opened"), true) ||
        !program.wait_property(menu, QStringLiteral("menu.activeFocus"), true))
        return ::testing::AssertionFailure() << "the menu " << menu.toStdString() << " does not open";
    for (int i = 0; i < entry; ++i)
        if (!program.key(Qt::Key_Down))
            return ::testing::AssertionFailure() << "no key press in " << menu.toStdString();
    if (!program.key(Qt::Key_Return))
        return ::testing::AssertionFailure() << "no key press in " << menu.toStdString();
    return ::testing::AssertionSuccess();
}

// The settings folder of a program started with `home` as its home, made before it starts.
inline QString made_settings_folder(const QString& home) {
    const QString folder = QDir(home).filePath(QStringLiteral("config/ZOV Solvane"));
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
}

// The main window's title.
inline QString title_of(program_driver& program) {
    return program.find(QStringLiteral("mainWindow")).value(QStringLiteral("window")).toString();
}

// A JSON file's object; empty when it cannot be read (yet).
inline QJsonObject read_json(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Types `path` into the open file dialog and accepts it.
inline bool save_in_dialog(program_driver& program, const QString& path) {
    return program.wait_for(QStringLiteral("fileNameEdit")) &&
           program.type_over(QStringLiteral("fileNameEdit"), path) && program.key(Qt::Key_Return) &&
           program.wait_gone(QStringLiteral("fileNameEdit"));
}

// The offer of recovered work answered with Save, the work saved under `path` in the file dialog.
inline bool save_the_offered_work(program_driver& program, const QString& path) {
    if (!wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")))
        return false;
    program.screenshot(QStringLiteral("offer"));
    return program.click(QStringLiteral("promptPrimary")) && save_in_dialog(program, path);
}

// Waits until the measurement asks for position `index` to be measured.
inline bool wait_position(program_driver& program, int index) {
    return wait_text(program, QStringLiteral("measureStatus"),
                     QStringLiteral("Measuring from position %1").arg(index), 180s);
}

// From the release notes to the launch page.
inline bool to_launch(program_driver& program) {
    if (!program.wait_for(QStringLiteral("releaseNotes"), 60s))
        return false;
    program.screenshot(QStringLiteral("release_notes"));
    return program.click(QStringLiteral("releaseNotesClose")) &&
           program.wait_for(QStringLiteral("startButton"), 60s);
}

// In a tool's or the wizard's discovery: the device listed under `device`
// (its name) is chosen, then the connecting step is passed until `next` shows.
inline bool connect_to(program_driver& program, const QString& device, const QString& next) {
    if (!program.wait_for(device, 60s))
        return false;
    program.screenshot(QStringLiteral("discovery"));
    if (!program.click(device))
        return false;
    return advance_to(program, next, {QStringLiteral("continueButton")});
}

// The simulated processor as discovery lists it: friendly name, brand and model.
inline const QString demo_processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");

// The positions a saved document holds curves for, over every profile and speaker; empty when
// the file cannot be read (yet).
inline QSet<QString> measured_positions(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> positions;
    const QJsonArray profiles =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("measurements")).toArray();
    for (const QJsonValue& profile : profiles)
        for (const QJsonValue& speaker : profile.toObject().value(QStringLiteral("value")).toArray())
            for (const QJsonValue& position : speaker.toObject().value(QStringLiteral("value")).toArray())
                positions.insert(position.toObject().value(QStringLiteral("key")).toString());
    return positions;
}

// A file's content as a digest; empty when there is no file.
inline QByteArray digest(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// From the launch page, new work with the simulated processor measured at `positions`
// positions, until the measurement asks for the next; saved at its configuration under
// `save_as` first, when given.
inline void measure_new_work(program_driver& program, int positions, const QString& save_as = {}) {
    ASSERT_TRUE(program.click(QStringLiteral("startButton")));
    ASSERT_TRUE(connect_to(program, demo_processor, QStringLiteral("pages")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));
    if (!save_as.isEmpty()) {
        ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
        ASSERT_TRUE(program.type_over(QStringLiteral("fileNameEdit"), save_as));
        ASSERT_TRUE(program.key(Qt::Key_Return));
        ASSERT_TRUE(program.wait_until(
            "the saved file", [&] { return QFile::exists(save_as); }, 30s));
    }
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("selectMicrophone_0"), 60s));
    ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("measureStatus"), 60s));
    for (int position = 1; position <= positions; ++position) {
        ASSERT_TRUE(wait_position(program, position));
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
    }
    ASSERT_TRUE(wait_position(program, positions + 1));
}

// The value stored for the first profile under `key` of the saved document.
inline QJsonObject first_profile(const QString& path, const char* key) {
    return read_json(path)
        .value(QLatin1String(key))
        .toArray()
        .first()
        .toObject()
        .value(QStringLiteral("value"))
        .toObject();
}

inline double saved_level_offset(const QString& path) {
    return first_profile(path, "levels")
        .value(QStringLiteral("reference_level"))
        .toObject()
        .value(QStringLiteral("db_offset"))
        .toDouble(-1000.0);
}

// Raises the slider named `name` by `steps` steps with its plus button ("Increase <name>").
inline double nudge_slider(program_driver& program, const QString& name, int steps) {
    for (int i = 0; i < steps; ++i)
        EXPECT_TRUE(program.click(QStringLiteral("Increase ") + name));
    return program.property(name, QStringLiteral("value")).toDouble();
}

// Goes to a customization step through the header; the step shown is left once it is drawn (a
// step busy drawing its pages is not left).
inline bool header_to(program_driver& program, const QString& header, const QString& title) {
    return program.wait_property(QStringLiteral("continue"), QStringLiteral("enabled"), true, 90s) &&
           program.click(header, 60s) && wait_text(program, QStringLiteral("title"), title, 90s) &&
           program.wait_for(QStringLiteral("graphCard"), 90s) &&
           program.wait_property(QStringLiteral("continue"), QStringLiteral("enabled"), true, 90s);
}

// Waits until the auto-save holds `positions` measured positions.
inline void wait_auto_saved(program_driver& program, const QString& auto_save, int positions) {
    program.wait_until(
        "the auto-save", [&] { return measured_positions(auto_save).size() == positions; }, 30s);
    ASSERT_EQ(measured_positions(auto_save).size(), positions) << auto_save.toStdString();
}

// zov-demo-server serving `device` (a process of its own, its state file in
// `data`) with its ports chosen by the system the first time, and the same ports
// when it is served again (a device that restarts), and `arguments` besides; the
// discovery port it reports, 0 when it reports none within a minute.
struct device_server {
    QTemporaryDir data;
    QProcess process;
    uint16_t discovery_port = 0;
    uint16_t control_port = 0;

    uint16_t start(const QString& device, const QStringList& arguments = {}) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(ZOV_DEMO_SERVER),
                      QStringList{QStringLiteral("--discovery-port"), QString::number(discovery_port),
                                  QStringLiteral("--control-port"), QString::number(control_port),
                                  QStringLiteral("--data-dir"), data.path()} +
                          arguments + QStringList{device});
        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        const QRegularExpression reported(QStringLiteral("^control port (\\d+)\ndiscovery port (\\d+)$"),
                                          QRegularExpression::MultilineOption);
        while (timer.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(200);
            output += process.readAll();
            const auto match = reported.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                control_port = uint16_t(match.captured(1).toUInt());
                discovery_port = uint16_t(match.captured(2).toUInt());
                return discovery_port;
            }
        }
        ADD_FAILURE() << "the device server reported no discovery port: " << output.toStdString();
        return 0;
    }
    // Gone, its state saved, as a device switched off.
    void stop() {
        process.terminate();
        if (!process.waitForFinished(30000))
            process.kill();
    }
    // From now on the device keeps the connection but neither reads nor answers.
    void stall() { control("stall\n"); }
    // It reads and answers again.
    void answer() { control("answer\n"); }
    // It closes the current connection and takes the next one; false when it had none to close.
    bool close_connection() { return told("close\n", "connection closed\n", "no connection to close\n"); }
    // It writes its state file now, while served; false when it did not.
    bool save_state() { return told("save\n", "state saved\n", "state not saved\n"); }
    // Sends the control `line`, then reads until the server prints `yes` (true) or `no` (false);
    // false after a minute.
    bool told(const char* line, const char* yes, const char* no) {
        control(line);
        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(200);
            output += process.readAll();
            if (output.contains(no))
                return false;
            if (output.contains(yes))
                return true;
        }
        return false;
    }
    void control(const char* line) {
        process.write(line);
        process.waitForBytesWritten(5000);
    }
    ~device_server() { stop(); }
};

} // namespace zov3_app::user_steps
