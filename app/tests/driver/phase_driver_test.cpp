// The automatic phase adjustment of a document the wizard made (it holds no phase filter), over the
// generation-3 processor served by zov-demo-server on 127.0.0.1, measured with the demonstration
// microphone offered as a plugged-in one would be. The device's two subwoofers hold phases no trial
// tries, the first one with its polarity inverted; once the second one's trials have begun the
// adjustment is left before it completes, each way a user or the system leaves it. The device's own
// state then holds, for every bass-management key a trial changes, what it held as the adjustment
// began; where the device cannot take that, the program says so, naming what each subwoofer holds.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <utility>

#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// The served processor with its state file and its record of the commands it received; it can be
// stopped and served again on the same ports, as a device that restarts.
struct served_processor : device_server {
    QString state_file() const { return data.filePath(QStringLiteral("VLT_kc_demo.json")); }
    QString commands_file() const { return data.filePath(QStringLiteral("commands.txt")); }

    // The device starts holding `state` (its state file's entries over the defaults).
    bool plant(const QJsonObject& state) {
        QFile file(state_file());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(QJsonDocument(state).toJson()) > 0;
    }
    // Serves the device, on the ports it had when it was served before; `arguments` besides.
    bool start(const QStringList& arguments = {}) {
        return device_server::start(QStringLiteral("processor"),
                                    QStringList{QStringLiteral("--commands"), commands_file()} + arguments) !=
               0;
    }
    // The commands received so far, one a line, across every time it was served.
    QStringList received() const {
        QFile file(commands_file());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The state it saved when it was last stopped.
    QJsonObject saved_state() const { return read_json(state_file()); }
};

// A subwoofer channel of the first profile: its crossover, phase and polarity are set by
// "BMSP1<channel><0, 1 or 2><value>" and kept in the state under "__BMSP1<channel><0, 1 or 2>".
struct subwoofer {
    const char* name;
    QString phase_command; // the command less its value
    QString channel;       // "BMSP1<channel>"
};
const subwoofer subwoofers[] = {
    {"Subwoofer 1", QStringLiteral("BMSP111"), QStringLiteral("BMSP11")},
    {"Subwoofer 2", QStringLiteral("BMSP121"), QStringLiteral("BMSP12")},
};
// The profile's number of subwoofers, which a trial of the first one changes for the moment.
const QString subwoofer_count = QStringLiteral("SSSP11");
// What the device holds before the adjustment: crossovers and phases no trial tries (the trials
// are multiples of 5 degrees at the document's crossover), the first one with its polarity inverted.
const QJsonObject held_before{
    {QStringLiteral("__BMSP110"), QStringLiteral("95")}, {QStringLiteral("__BMSP120"), QStringLiteral("90")},
    {QStringLiteral("__BMSP111"), QStringLiteral("37")}, {QStringLiteral("__BMSP112"), QStringLiteral("1")},
    {QStringLiteral("__BMSP121"), QStringLiteral("58")}, {QStringLiteral("__BMSP122"), QStringLiteral("0")}};

// The phases given to a subwoofer among `commands`, queries left out.
QStringList phases_given(const QStringList& commands, const subwoofer& who) {
    QStringList given;
    for (const QString& command : commands)
        if (command.startsWith(who.phase_command) && !command.endsWith(QLatin1Char('?')))
            given << command;
    return given;
}

// Every key a trial changes, by its state key, with what the device held as the adjustment began:
// the last value the device was sent for it before then (the upload's), else what it was planted with.
std::map<QString, QString> held_as_adjusting_began(const QStringList& before_adjusting) {
    std::map<QString, QString> held;
    for (const subwoofer& who : subwoofers)
        for (const QChar key : {QLatin1Char('0'), QLatin1Char('1'), QLatin1Char('2')}) {
            const QString state_key = QStringLiteral("__") + who.channel + key;
            held[state_key] = held_before.value(state_key).toString();
        }
    held[subwoofer_count] = QString();
    for (const QString& command : before_adjusting) {
        if (command.endsWith(QLatin1Char('?')))
            continue;
        if (command.startsWith(subwoofer_count))
            held[subwoofer_count] = command.mid(subwoofer_count.size());
        for (const subwoofer& who : subwoofers)
            if (command.startsWith(who.channel) && command.size() > who.channel.size() + 1)
                held[QStringLiteral("__") + command.left(who.channel.size() + 1)] =
                    command.mid(who.channel.size() + 1);
    }
    return held;
}

// How the notice writes what a subwoofer holds, from the device's state keys.
QString held_text(const QJsonObject& state, const subwoofer& who) {
    const auto value = [&](char key) {
        return state.value(QStringLiteral("__") + who.channel + QLatin1Char(key)).toString();
    };
    return QStringLiteral("number of subwoofers %1, crossover %2 Hz, phase %3°, polarity %4")
        .arg(state.value(subwoofer_count).toString(), value('0'), value('1'),
             value('2') == QLatin1String("1") ? QStringLiteral("inverted") : QStringLiteral("normal"));
}

// The main window's first enabled drop-down of subwoofers, which is the first speaker profile's, as
// the hook lists it: its index among the controls of its name and the entry it shows; -1 when none.
std::pair<int, QString> first_subwoofers(program_driver& program) {
    const QJsonObject reply = program.request({{QStringLiteral("op"), QStringLiteral("controls")}});
    for (const QJsonValue& window : reply.value(QStringLiteral("windows")).toArray()) {
        if (window.toObject().value(QStringLiteral("key")).toString() != QLatin1String("mainWindow"))
            continue;
        for (const QJsonValue& value : window.toObject().value(QStringLiteral("controls")).toArray()) {
            const QJsonObject control = value.toObject();
            if (control.value(QStringLiteral("name")).toString() == QLatin1String("dropDown") &&
                control.value(QStringLiteral("label")).toString() == QLatin1String("Subwoofers"))
                return {control.value(QStringLiteral("index")).toInt(),
                        control.value(QStringLiteral("text")).toVariant().toString()};
        }
    }
    return {-1, {}};
}

bool choose_two_subwoofers(program_driver& program) {
    const int index = first_subwoofers(program).first;
    if (index < 0)
        return false;
    const QJsonObject opened = program.request({{QStringLiteral("op"), QStringLiteral("click")},
                                                {QStringLiteral("window"), QStringLiteral("mainWindow")},
                                                {QStringLiteral("name"), QStringLiteral("dropDown")},
                                                {QStringLiteral("index"), index}});
    return opened.value(QStringLiteral("ok")).toBool() && program.click(QStringLiteral("Two")) &&
           program.wait_until(
               "two subwoofers", [&] { return first_subwoofers(program).second == QLatin1String("Two"); },
               30s);
}

enum class way { cancel, home, quit, signal, lost_device, device_gone, put_back_refused };

// What goes wrong on the device's side besides the way out.
enum class fault {
    none,
    read_swallowed,    // the read of the first crossover is never answered, until the user reads again
    read_not_a_number, // the first subwoofer's phase is answered with no number
    put_back_cut,      // the connection is cut once the device took the first put-back command
    put_back_held,     // the device does not answer the first put-back command until the user is told
};

struct phase_case {
    const char* name;
    way how;
    // The subwoofers the program must name as not restored; the others must hold their phase again.
    QStringList not_restored;
    fault what = fault::none;
};

// The first subwoofer's phase as the device held it before: the put-back's first command that no
// earlier command matches (the subwoofer count and the crossover before it are also the upload's).
QString first_phase_put_back() {
    return subwoofers[0].phase_command + held_before.value(QStringLiteral("__BMSP111")).toString();
}

const phase_case cases[] = {
    {"cancel", way::cancel, {}},
    {"home", way::home, {}},
    {"quit", way::quit, {}},
    {"termination_signal", way::signal, {}},
    // The device goes away during the trials and is back before the user cancels.
    {"device_lost_then_back", way::lost_device, {}},
    // The device goes away for good: neither phase can be put back.
    {"device_gone", way::device_gone, {QStringLiteral("Subwoofer 1"), QStringLiteral("Subwoofer 2")}},
    // The device takes the first subwoofer's phase back and never answers the second's.
    {"second_put_back_unanswered", way::put_back_refused, {QStringLiteral("Subwoofer 2")}},
    // The device swallows the first read; the user reads again once it answers, then cancels.
    {"first_read_swallowed_then_read_again", way::cancel, {}, fault::read_swallowed},
    // The first subwoofer's phase cannot be read: the user is asked, goes on, and is told at the end
    // what it may hold, its phase never guessed for.
    {"phase_read_not_a_number", way::cancel, {QStringLiteral("Subwoofer 1")}, fault::read_not_a_number},
    // The connection is cut during the put-back and the device is reachable again at once.
    {"put_back_cut_once", way::cancel, {}, fault::put_back_cut},
    // The system's request to end waits for the put-back, the window saying the device is written to.
    {"end_waits_for_the_put_back", way::signal, {}, fault::put_back_held},
};

class phase_driver : public ::testing::TestWithParam<phase_case> {};

TEST_P(phase_driver, every_subwoofer_tried_holds_its_earlier_phase_again_or_is_named) {
    const phase_case& c = GetParam();
    served_processor device;
    QJsonObject planted = held_before;
    if (c.what == fault::read_not_a_number)
        planted.insert(QStringLiteral("__BMSP111"), QStringLiteral("x"));
    ASSERT_TRUE(device.plant(planted));
    QStringList arguments;
    if (c.how == way::put_back_refused)
        arguments << QStringLiteral("--stall-at")
                  << subwoofers[1].phase_command + held_before.value(QStringLiteral("__BMSP121")).toString();
    if (c.what == fault::read_swallowed)
        arguments << QStringLiteral("--stall-at") << subwoofers[0].channel + QStringLiteral("0?");
    if (c.what == fault::put_back_cut || c.what == fault::put_back_held)
        arguments << QStringLiteral("--stall-at") << first_phase_put_back();
    ASSERT_TRUE(device.start(arguments));

    program_options options;
    options.demo_mode = false;
    options.environment.insert(QStringLiteral("ZOV_DISCOVERY_PORT"), QString::number(device.discovery_port));
    program_driver program(QStringLiteral("phase_") + QLatin1String(c.name), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.request({{QStringLiteral("op"), QStringLiteral("offer_demonstration_microphone")}})
                    .value(QStringLiteral("ok"))
                    .toBool());

    // The wizard: two subwoofers in the first profile, measured, calculated and uploaded.
    ASSERT_TRUE(program.click(QStringLiteral("startButton")));
    ASSERT_TRUE(connect_to(program, demo_processor, QStringLiteral("pages")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));
    ASSERT_TRUE(choose_two_subwoofers(program));
    program.screenshot(QStringLiteral("two_subwoofers"));
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
    ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0"), 60s));
    ASSERT_TRUE(program.wait_for(QStringLiteral("measureStatus"), 60s));
    for (int position = 1; position <= 5; ++position) {
        ASSERT_TRUE(wait_position(program, position));
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
    }
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 240s));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Available"), 120s));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Upload Now
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Completed"), 180s));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    // As the wizard made it, the document holds no phase filter.
    const QJsonObject shown = program.request({{QStringLiteral("op"), QStringLiteral("document")}});
    const QJsonObject document =
        QJsonDocument::fromJson(shown.value(QStringLiteral("text")).toString().toUtf8()).object();
    ASSERT_TRUE(document.contains(QStringLiteral("phase_filters")));
    EXPECT_TRUE(document.value(QStringLiteral("phase_filters")).toArray().isEmpty());

    // The adjustment, until the second subwoofer's trials have begun.
    const qsizetype before_entering = device.received().size();
    ASSERT_TRUE(program.click(QStringLiteral("phaseAdjust"), 60s));
    if (c.what == fault::read_swallowed || c.what == fault::read_not_a_number) {
        ASSERT_TRUE(
            wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Settings Not Read"), 180s));
        const QString asked = text_of(program, QStringLiteral("promptMessage"));
        program.screenshot(QStringLiteral("settings_not_read"));
        EXPECT_TRUE(asked.contains(QStringLiteral("Subwoofer 1"))) << asked.toStdString();
        // Nothing is sent to the device before what it holds is known or the user goes on.
        for (const QString& command : device.received().mid(before_entering))
            EXPECT_FALSE(!command.endsWith(QLatin1Char('?')) &&
                         (command.startsWith(subwoofer_count) || command.startsWith(subwoofers[0].channel) ||
                          command.startsWith(subwoofers[1].channel)))
                << command.toStdString();
        if (c.what == fault::read_swallowed) {
            device.answer();
            ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Read Again
        } else {
            EXPECT_FALSE(asked.contains(QStringLiteral("Subwoofer 2"))) << asked.toStdString();
            ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Adjust Anyway
        }
    }
    ASSERT_TRUE(wait_text(program, QStringLiteral("phaseStatus"),
                          QStringLiteral("From the primary listening"), 120s));
    const qsizetype before_adjusting = device.received().size();
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
    ASSERT_TRUE(program.wait_until(
        "the second subwoofer's trials",
        [&] { return !phases_given(device.received().mid(before_adjusting), subwoofers[1]).isEmpty(); },
        300s));
    program.screenshot(QStringLiteral("second_subwoofer_tried"));

    QString told; // what "Phase Not Restored" said
    const auto read_what_is_told = [&] {
        EXPECT_TRUE(
            wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Phase Not Restored"), 180s));
        told = text_of(program, QStringLiteral("promptMessage"));
        program.screenshot(QStringLiteral("phase_not_restored"));
    };
    switch (c.how) {
    case way::cancel:
    case way::put_back_refused:
        ASSERT_TRUE(program.click(QStringLiteral("cancel")));
        break;
    case way::home:
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 4)); // Home
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        ASSERT_TRUE(program.wait_for(QStringLiteral("startButton"), 120s));
        break;
    case way::quit:
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application")));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        EXPECT_EQ(program.wait_for_end(120s), 0);
        break;
    case way::signal:
        if (c.what == fault::put_back_held) {
            program.request_end();
            ASSERT_TRUE(wait_text(program, QStringLiteral("promptMessage"),
                                  QStringLiteral("The device is being written to: it is given back the "
                                                 "settings it held before this step."),
                                  60s));
            ASSERT_TRUE(program.wait_until(
                "the first put-back command",
                [&] { return device.received().contains(first_phase_put_back()); }, 60s));
            program.screenshot(QStringLiteral("end_waits_for_the_device"));
            device.answer();
            EXPECT_EQ(program.wait_for_end(120s), 0);
            break;
        }
        EXPECT_EQ(program.quit(), 0);
        break;
    case way::lost_device:
    case way::device_gone:
        device.stop();
        ASSERT_TRUE(wait_text(program, QStringLiteral("phaseStatus"),
                              QStringLiteral("Unable to discover audio devices"), 180s));
        program.screenshot(QStringLiteral("device_lost"));
        if (c.how == way::lost_device)
            ASSERT_TRUE(device.start());
        ASSERT_TRUE(program.click(QStringLiteral("cancel")));
        break;
    }
    if (c.what == fault::put_back_cut) {
        ASSERT_TRUE(program.wait_until(
            "the first put-back command", [&] { return device.received().contains(first_phase_put_back()); },
            180s));
        ASSERT_TRUE(device.close_connection());
        device.answer();
    }
    if (!c.not_restored.isEmpty())
        read_what_is_told();
    else if (c.how == way::cancel || c.how == way::lost_device)
        // Back on the review, with nothing to tell.
        EXPECT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 180s));
    if (c.how == way::put_back_refused)
        device.answer();
    if (program.running()) {
        EXPECT_FALSE(text_of(program, QStringLiteral("promptTitle")) ==
                         QStringLiteral("Phase Not Restored") &&
                     c.not_restored.isEmpty())
            << text_of(program, QStringLiteral("promptMessage")).toStdString();
        EXPECT_EQ(program.quit(), 0);
    }
    device.stop();

    const QStringList received = device.received();
    const QStringList adjusting = received.mid(before_adjusting);
    const std::map<QString, QString> began = held_as_adjusting_began(received.mid(0, before_adjusting));
    const QJsonObject state = device.saved_state();
    for (const subwoofer& who : subwoofers) {
        SCOPED_TRACE(who.name);
        const QStringList given = phases_given(adjusting, who);
        ASSERT_FALSE(given.isEmpty()) << "it was not tried";
        EXPECT_NE(given.front(), who.phase_command + began.at(QStringLiteral("__") + who.phase_command))
            << "its first trial was the phase it held";
        if (c.not_restored.contains(QLatin1String(who.name))) {
            EXPECT_TRUE(told.contains(QLatin1String(who.name) + QStringLiteral(" may hold ")))
                << told.toStdString();
            // Gone for good, or holding a phase that was never read, the device keeps what it took
            // last: the notice names exactly that.
            if (c.how == way::device_gone || c.what == fault::read_not_a_number)
                EXPECT_TRUE(told.contains(QLatin1String(who.name) + QStringLiteral(" may hold ") +
                                          held_text(state, who)))
                    << told.toStdString() << "\n"
                    << held_text(state, who).toStdString();
            continue;
        }
        EXPECT_FALSE(told.contains(QLatin1String(who.name))) << told.toStdString();
    }
    if (c.what == fault::put_back_cut) {
        // What the device had not acknowledged when the connection was cut is sent again.
        const QStringList after_cut = adjusting.mid(adjusting.indexOf(first_phase_put_back()) + 1);
        EXPECT_TRUE(after_cut.contains(first_phase_put_back())) << after_cut.join(u' ').toStdString();
    }
    // Every key read is put back. The read of the first subwoofer stops at its phase, so its
    // polarity, asked after it, is not known either: the notice names both as the device holds them.
    const QStringList unread{QStringLiteral("__BMSP111"), QStringLiteral("__BMSP112")};
    if (!c.not_restored.isEmpty() && c.what != fault::read_not_a_number)
        return;
    for (const auto& [key, held] : began)
        if (c.what != fault::read_not_a_number || !unread.contains(key))
            EXPECT_EQ(state.value(key).toString(), held) << key.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ways_out, phase_driver, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<phase_case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zov3_app
