// The automatic phase adjustment of a document the wizard made (it holds no phase filter), over a
// device served by zov-demo-server on 127.0.0.1 (the generation-3 processor, and the stereo
// amplifier), measured with the demonstration microphone offered as a plugged-in one would be. The
// device's two subwoofers hold phases no trial tries, the first one with its polarity inverted; once
// the second one's trials have begun the adjustment is left before it completes, each way a user or
// the system leaves it (Home and Quit, with either answer to the question that follows, and a save
// dialog dismissed), with the device's reads or put-back commands swallowed or cut on the way. The device's
// own state then holds, for every bass-management key a trial changes, what it held as the adjustment began;
// where the device cannot take that, the program says so, naming what each subwoofer holds, and where it
// offers the upload to put that right, the upload gives the device what the document holds.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// One bass-management key of a subwoofer that a trial changes: how the notice names it, its entry in
// the device's state and the command that sets it, less its value.
enum class key_kind { count, crossover, phase, polarity };
struct device_key {
    key_kind kind;
    QString state;
    QString command;
};

struct subwoofer {
    const char* name;
    // In the order the notice names them.
    std::vector<device_key> keys;
    bool has(key_kind kind) const {
        return std::any_of(keys.begin(), keys.end(), [&](const device_key& k) { return k.kind == kind; });
    }
    // One it has.
    const device_key& key(key_kind kind) const {
        return *std::find_if(keys.begin(), keys.end(), [&](const device_key& k) { return k.kind == kind; });
    }
    QString phase_command() const { return key(key_kind::phase).command; }
};

// A device zov-demo-server serves, with two subwoofers in its first profile and what it holds before
// the adjustment: crossovers and phases no trial tries (the trials are multiples of 5 degrees at the
// document's crossover), the first subwoofer with its polarity inverted.
struct served_kind {
    QString device;     // zov-demo-server's name for it
    QString state_name; // its state file
    QString row;        // as discovery lists it
    std::vector<subwoofer> subwoofers;
    QJsonObject planted;
    // The configuration shows two subwoofers as the device reported them; else they are chosen.
    bool reports_two_subwoofers;
};

// The processor's subwoofer channel `channel` of the first profile: "BMSP1<channel><0, 1 or 2><value>"
// sets its crossover, phase and polarity, kept under "__BMSP1<channel><0, 1 or 2>"; "SSSP11<value>"
// the profile's number of subwoofers, which a trial of the first one changes for the moment.
subwoofer processor_subwoofer(const char* name, int channel) {
    const auto bmsp = [&](key_kind kind, int key) {
        const QString command = QStringLiteral("BMSP1%1%2").arg(channel).arg(key);
        return device_key{kind, QStringLiteral("__") + command, command};
    };
    return {name,
            {{key_kind::count, QStringLiteral("SSSP11"), QStringLiteral("SSSP11")},
             bmsp(key_kind::crossover, 0),
             bmsp(key_kind::phase, 1),
             bmsp(key_kind::polarity, 2)}};
}

// The amplifier's subwoofer `index` of the first profile: "ZOVSPH0<index><value>" its phase and
// "ZOVSPO0<index><value>" its polarity, kept under the same names; a trial changes nothing else.
subwoofer amplifier_subwoofer(const char* name, int index) {
    const QString phase = QStringLiteral("ZOVSPH0%1").arg(index);
    const QString polarity = QStringLiteral("ZOVSPO0%1").arg(index);
    return {name, {{key_kind::phase, phase, phase}, {key_kind::polarity, polarity, polarity}}};
}

const served_kind processor{QStringLiteral("processor"),
                            QStringLiteral("VLT_kc_demo.json"),
                            demo_processor,
                            {processor_subwoofer("Subwoofer 1", 1), processor_subwoofer("Subwoofer 2", 2)},
                            {{QStringLiteral("__BMSP110"), QStringLiteral("95")},
                             {QStringLiteral("__BMSP120"), QStringLiteral("90")},
                             {QStringLiteral("__BMSP111"), QStringLiteral("37")},
                             {QStringLiteral("__BMSP112"), QStringLiteral("1")},
                             {QStringLiteral("__BMSP121"), QStringLiteral("58")},
                             {QStringLiteral("__BMSP122"), QStringLiteral("0")}},
                            false};

// Two mono subwoofers ("ZOVSM0" 2), as the amplifier reports them.
const served_kind amplifier{QStringLiteral("amplifier"),
                            QStringLiteral("QLN_ia_demo.json"),
                            QStringLiteral("Demo, Corvith QLN Integrated Amplifier"),
                            {amplifier_subwoofer("Subwoofer 1", 0), amplifier_subwoofer("Subwoofer 2", 1)},
                            {{QStringLiteral("ZOVSM0"), QStringLiteral("2")},
                             {QStringLiteral("ZOVSPH00"), QStringLiteral("37")},
                             {QStringLiteral("ZOVSPO00"), QStringLiteral("1")},
                             {QStringLiteral("ZOVSPH01"), QStringLiteral("58")},
                             {QStringLiteral("ZOVSPO01"), QStringLiteral("0")}},
                            true};

// The served device with its state file and its record of the commands it received; it can be
// stopped and served again on the same ports, as a device that restarts.
struct served_device : device_server {
    const served_kind& kind;
    explicit served_device(const served_kind& k) : kind(k) {}

    QString state_file() const { return data.filePath(kind.state_name); }
    QString commands_file() const { return data.filePath(QStringLiteral("commands.txt")); }

    // The device starts holding `state` (its state file's entries over the defaults).
    bool plant(const QJsonObject& state) {
        QFile file(state_file());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(QJsonDocument(state).toJson()) > 0;
    }
    // Serves the device, on the ports it had when it was served before; `arguments` besides.
    bool start(const QStringList& arguments = {}) {
        return device_server::start(kind.device, QStringList{QStringLiteral("--commands"), commands_file()} +
                                                     arguments) != 0;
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

// The phases given to a subwoofer among `commands`, queries left out.
QStringList phases_given(const QStringList& commands, const subwoofer& who) {
    QStringList given;
    for (const QString& command : commands)
        if (command.startsWith(who.phase_command()) && !command.endsWith(QLatin1Char('?')))
            given << command;
    return given;
}

// Every key a trial changes, by its state key, with what the device held once `commands` were taken:
// the last value the device was sent for it among them, else what it was planted with.
std::map<QString, QString> held_after(const served_kind& kind, const QStringList& commands) {
    std::map<QString, QString> held;
    for (const subwoofer& who : kind.subwoofers)
        for (const device_key& key : who.keys)
            held[key.state] = kind.planted.value(key.state).toString();
    for (const QString& command : commands) {
        if (command.endsWith(QLatin1Char('?')))
            continue;
        for (const subwoofer& who : kind.subwoofers)
            for (const device_key& key : who.keys)
                if (command.startsWith(key.command))
                    held[key.state] = command.mid(key.command.size());
    }
    return held;
}

// How the notice writes a subwoofer's keys, each value taken from `value(state key)`.
template <class F> QString keys_text(const subwoofer& who, F&& value) {
    QStringList parts;
    for (const device_key& key : who.keys) {
        const QString v = value(key.state);
        switch (key.kind) {
        case key_kind::count:
            parts << QStringLiteral("number of subwoofers %1").arg(v);
            break;
        case key_kind::crossover:
            parts << QStringLiteral("crossover %1 Hz").arg(v);
            break;
        case key_kind::phase:
            parts << QStringLiteral("phase %1°").arg(v);
            break;
        case key_kind::polarity:
            parts << QStringLiteral("polarity %1")
                         .arg(v == QLatin1String("1") ? QStringLiteral("inverted")
                                                      : QStringLiteral("normal"));
            break;
        }
    }
    return parts.join(QStringLiteral(", "));
}

// What the notice says a subwoofer may hold, from the device's state.
QString held_text(const QJsonObject& state, const subwoofer& who) {
    return keys_text(who, [&](const QString& key) { return state.value(key).toString(); });
}

// The document's phase filter of a subwoofer of the first profile, as {crossover, phase}; empty when
// it holds none.
std::optional<std::pair<double, double>> document_filter(const QJsonObject& document, const subwoofer& who) {
    const QJsonArray profiles = document.value(QStringLiteral("phase_filters")).toArray();
    if (profiles.isEmpty())
        return std::nullopt;
    for (const QJsonValue& entry : profiles.first().toObject().value(QStringLiteral("value")).toArray()) {
        const QJsonObject filter = entry.toObject();
        if (filter.value(QStringLiteral("key")).toString() != QLatin1String(who.name))
            continue;
        const QJsonObject value = filter.value(QStringLiteral("value")).toObject();
        return std::pair{value.value(QStringLiteral("freq")).toDouble(),
                         value.value(QStringLiteral("phase")).toDouble()};
    }
    return std::nullopt;
}

QJsonObject shown_document(program_driver& program) {
    const QJsonObject shown = program.request({{QStringLiteral("op"), QStringLiteral("document")}});
    return QJsonDocument::fromJson(shown.value(QStringLiteral("text")).toString().toUtf8()).object();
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

enum class way {
    cancel,
    home,
    quit,
    quit_saved,      // Quit answered Yes: the work saved under a new name, then the program ends
    quit_dismissed,  // Quit answered Yes, the save dialog dismissed: the program stays on the review
    quit_cancelled,  // Quit answered Cancel: the program stays on the review
    pause_then_quit, // paused during the trials, then Quit: the step is left as the program ends
    // Quit while a save hangs: the device is given back beside the save; the question about the save
    // that does not end is answered Wait (the save then let go) or Quit Without Saving.
    quit_during_save_wait,
    quit_during_save_without_saving,
    // Paused during the trials, then Quit answered Yes: the save of the document's own file hangs, and
    // the device is given back beside it; the question about the save is answered Quit Without Saving.
    paused_quit_yes_save_held,
    // Paused, then Quit answered Yes, the document's folder having become a file: the save fails and
    // the program stays open, the adjustment left and the device given back.
    paused_quit_yes_save_fails,
    // Paused, then Quit answered Yes for work never saved: Save As asks where, and a name is chosen
    // (the program then ends) or the dialog dismissed (it stays open on the step).
    paused_quit_yes_save_as_chosen,
    paused_quit_yes_save_as_dismissed,
    // Quit while the device stops answering in the put-back: given up at the end's write bound.
    quit_device_stalls,
    // Quit while a save hangs, the device not answering the put-back begun beside it either: both are
    // given up at the end's write bound once the user chooses to quit without the save.
    quit_during_save_device_stalls,
    // Quit while a save hangs: the device is given back beside it; the document's folder then becomes
    // a file and the disk answers, so the save fails and the program stays open on the review.
    quit_during_save_fails,
    // The window's close button while the program asks whether to read the device's settings
    // again: the Quit waits for that question; answered Adjust Anyway, the adjustment is left
    // before any trial and the Quit asks about the work. Nothing was changed on the device.
    quit_while_settings_not_read,
    // The same, the Quit then turned back with Cancel: the program goes on with the device.
    quit_device_stalls_then_cancelled,
    // The notice shown on the way out of a Quit, then the system's request to end before it is read.
    notice_then_signal,
    signal,
    lost_device,
    device_gone,
    put_back_refused,
    upload_now
};

// What goes wrong on the device's side besides the way out.
enum class fault {
    none,
    read_swallowed,    // the read of the first crossover is never answered, until the user reads again
    read_not_a_number, // the first subwoofer's phase is answered with no number
    put_back_cut,      // the connection is cut once the device took the first put-back command
    // the connection is cut once the device took the second subwoofer's put-back of its phase
    second_put_back_cut,
    put_back_held,        // the device does not answer the first put-back command until the user is told
    put_back_refused,     // the device does not answer the second subwoofer's put-back until it is named
    read_adjusted_anyway, // the first read is never answered; the user adjusts anyway, then it answers
    // The document's save is held, as on a disk that stopped answering, while the device does not
    // answer the first put-back command.
    save_and_put_back_held,
    // The device does not answer the first put-back command, nor anything after it, until the user
    // has read the notice.
    put_back_stalled,
};

struct phase_case {
    const char* name;
    way how;
    // The subwoofers the program must name as not restored; the others must hold their phase again.
    QStringList not_restored;
    fault what = fault::none;
    const served_kind* served = &processor;
};

// The first subwoofer's phase as the device held it before: the put-back's first command that no
// earlier command matches (the subwoofer count and the crossover before it are also the upload's).
QString first_phase_put_back(const served_kind& kind) {
    const subwoofer& who = kind.subwoofers[0];
    return who.phase_command() + kind.planted.value(who.key(key_kind::phase).state).toString();
}

// The second subwoofer's phase as the device held it before, as the put-back sends it.
QString second_phase_put_back(const served_kind& kind) {
    const subwoofer& who = kind.subwoofers[1];
    return who.phase_command() + kind.planted.value(who.key(key_kind::phase).state).toString();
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
    // what it may hold, its phase never guessed for; its polarity, read on its own, is put back.
    {"phase_read_not_a_number", way::cancel, {QStringLiteral("Subwoofer 1")}, fault::read_not_a_number},
    // The connection is cut during the put-back and the device is reachable again at once.
    {"put_back_cut_once", way::cancel, {}, fault::put_back_cut},
    // The system's request to end waits for the put-back, the window saying the device is written to.
    {"end_waits_for_the_put_back", way::signal, {}, fault::put_back_held},
    // The system's request to end while a save is held gives the device back beside the save, both
    // within the one bound.
    {"end_puts_back_beside_a_held_save", way::signal, {}, fault::save_and_put_back_held},
    // At the system's request nobody reads the notice: the log names what was not put back.
    {"signal_logs_what_was_not_put_back",
     way::signal,
     {QStringLiteral("Subwoofer 2")},
     fault::put_back_refused},
    // Paused, the device then gone: the notice stays until it is read, past the end's bounds.
    {"paused_then_quit_names_what_was_not_put_back",
     way::pause_then_quit,
     {QStringLiteral("Subwoofer 1"), QStringLiteral("Subwoofer 2")}},
    // A completed adjustment gave the document its phase filters; a second one is left while the
    // device is gone, and once it is back the notice's Upload Now gives it what the document holds.
    {"upload_now_on_the_notice",
     way::upload_now,
     {QStringLiteral("Subwoofer 1"), QStringLiteral("Subwoofer 2")}},
    // The stereo amplifier: phase and polarity only.
    {"amplifier_cancel", way::cancel, {}, fault::none, &amplifier},
    {"amplifier_first_read_swallowed_then_read_again", way::cancel, {}, fault::read_swallowed, &amplifier},
    {"amplifier_phase_read_not_a_number",
     way::cancel,
     {QStringLiteral("Subwoofer 1")},
     fault::read_not_a_number,
     &amplifier},
    // Every key not read is named with what the device holds; every key read is put back.
    {"first_read_swallowed_then_adjusted_anyway", way::cancel, {}, fault::read_adjusted_anyway},
    {"amplifier_first_read_swallowed_then_adjusted_anyway",
     way::cancel,
     {},
     fault::read_adjusted_anyway,
     &amplifier},
    // Home and Quit stop the adjustment, which puts the device back, before they ask about the work.
    {"home_with_the_put_back_cut_once", way::home, {}, fault::put_back_cut},
    {"home_with_the_put_back_held", way::home, {}, fault::put_back_held},
    {"home_with_the_second_put_back_unanswered",
     way::home,
     {QStringLiteral("Subwoofer 2")},
     fault::put_back_refused},
    {"quit_with_the_put_back_held", way::quit, {}, fault::put_back_held},
    {"quit_with_the_second_put_back_unanswered",
     way::quit,
     {QStringLiteral("Subwoofer 2")},
     fault::put_back_refused},
    {"quit_saved_with_the_put_back_cut_once", way::quit_saved, {}, fault::put_back_cut},
    {"quit_with_the_save_dialog_dismissed", way::quit_dismissed, {}},
    {"quit_cancelled", way::quit_cancelled, {}},
    {"quit_cancelled_with_the_put_back_cut_once", way::quit_cancelled, {}, fault::put_back_cut},
    // The user's Quit while a save hangs gives the device back beside the save, whichever way the
    // question about the save is answered.
    {"quit_during_a_held_save_puts_back_beside_it_then_waits",
     way::quit_during_save_wait,
     {},
     fault::save_and_put_back_held},
    {"quit_during_a_held_save_puts_back_beside_it_then_quits_without_saving",
     way::quit_during_save_without_saving,
     {},
     fault::save_and_put_back_held},
    {"paused_then_quit_yes_puts_back_beside_the_held_save",
     way::paused_quit_yes_save_held,
     {},
     fault::save_and_put_back_held},
    {"paused_then_quit_yes_with_a_failed_save_stays_open_with_the_device_put_back",
     way::paused_quit_yes_save_fails,
     {}},
    // Paused, Quit, Yes, and Save As asks: the device is given back once a name is chosen, and not while
    // the dialog asks nor once it is dismissed, the step then still paused.
    {"paused_then_quit_yes_puts_back_once_save_as_has_a_name", way::paused_quit_yes_save_as_chosen, {}},
    {"paused_then_quit_yes_with_save_as_dismissed_stays_paused", way::paused_quit_yes_save_as_dismissed, {}},
    // The device stops answering in the put-back the user's Quit began: given up at the write bound,
    // both subwoofers named with what the device acknowledged.
    {"quit_with_the_device_stalled_in_the_put_back",
     way::quit_device_stalls,
     {QStringLiteral("Subwoofer 1"), QStringLiteral("Subwoofer 2")},
     fault::put_back_stalled},
    {"quit_during_a_held_save_with_the_device_stalled_in_the_put_back",
     way::quit_during_save_device_stalls,
     {QStringLiteral("Subwoofer 1"), QStringLiteral("Subwoofer 2")},
     fault::put_back_stalled},
    // The connection is cut after the device took the second subwoofer's phase back, and is
    // reachable again at once: every key is sent again as need be, whichever way out.
    {"quit_with_the_second_put_back_cut", way::quit, {}, fault::second_put_back_cut},
    {"cancel_with_the_second_put_back_cut", way::cancel, {}, fault::second_put_back_cut},
    {"amplifier_quit_with_the_second_put_back_cut", way::quit, {}, fault::second_put_back_cut, &amplifier},
    {"quit_during_a_held_save_that_then_fails_stays_open_with_the_device_put_back",
     way::quit_during_save_fails,
     {},
     fault::save_and_put_back_held},
    // The window's close button while the device's settings are not read: the Quit goes on once the
    // question is answered.
    {"quit_while_the_settings_are_not_read", way::quit_while_settings_not_read, {}, fault::read_swallowed},
    {"amplifier_quit_while_the_settings_are_not_read",
     way::quit_while_settings_not_read,
     {},
     fault::read_swallowed,
     &amplifier},
    // The stereo amplifier on the Quit's roads: beside a held save, and stalled in the put-back.
    {"amplifier_quit_during_a_held_save_puts_back_beside_it_then_quits_without_saving",
     way::quit_during_save_without_saving,
     {},
     fault::save_and_put_back_held,
     &amplifier},
    {"amplifier_quit_with_the_device_stalled_in_the_put_back",
     way::quit_device_stalls,
     {QStringLiteral("Subwoofer 1"), QStringLiteral("Subwoofer 2")},
     fault::put_back_stalled,
     &amplifier},
    // Given up so, the Quit then cancelled: the device answers the next step again, and still holds
    // what the notice named.
    {"quit_cancelled_after_the_device_stalled_in_the_put_back",
     way::quit_device_stalls_then_cancelled,
     {QStringLiteral("Subwoofer 1"), QStringLiteral("Subwoofer 2")},
     fault::put_back_stalled},
    // The notice shown, then the system ends the program before anyone read it: the log names it.
    {"notice_then_signal_logs_what_it_names",
     way::notice_then_signal,
     {QStringLiteral("Subwoofer 2")},
     fault::put_back_refused},
};

// The notice `told` names each subwoofer with what the device acknowledged: every command before
// the first put-back command, which it did not answer.
void expect_named_as_acknowledged(served_device& device, const QString& told) {
    const QStringList received = device.received();
    const std::map<QString, QString> acknowledged =
        held_after(device.kind, received.mid(0, received.indexOf(first_phase_put_back(device.kind))));
    for (const subwoofer& who : device.kind.subwoofers)
        EXPECT_TRUE(told.contains(QLatin1String(who.name) + QStringLiteral(" may hold ") +
                                  keys_text(who, [&](const QString& key) { return acknowledged.at(key); })))
            << who.name << "\n"
            << told.toStdString();
}

class phase_driver : public ::testing::TestWithParam<phase_case> {};

// From the review, the adjustment until the second subwoofer's trials have begun; the commands the
// device had received before the user's Continue.
void adjust_until_the_second_is_tried(program_driver& program, served_device& device, const phase_case& c,
                                      qsizetype& before_adjusting) {
    const served_kind& kind = device.kind;
    const qsizetype before_entering = device.received().size();
    ASSERT_TRUE(program.click(QStringLiteral("phaseAdjust"), 60s));
    if (c.what == fault::read_swallowed || c.what == fault::read_not_a_number ||
        c.what == fault::read_adjusted_anyway) {
        ASSERT_TRUE(
            wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Settings Not Read"), 180s));
        const QString asked = text_of(program, QStringLiteral("promptMessage"));
        program.screenshot(QStringLiteral("settings_not_read"));
        EXPECT_TRUE(asked.contains(QStringLiteral("Subwoofer 1"))) << asked.toStdString();
        // Nothing is sent to the device before what it holds is known or the user goes on.
        for (const QString& command : device.received().mid(before_entering))
            for (const subwoofer& who : kind.subwoofers)
                for (const device_key& key : who.keys)
                    EXPECT_FALSE(!command.endsWith(QLatin1Char('?')) && command.startsWith(key.command))
                        << command.toStdString();
        if (c.what == fault::read_swallowed) {
            // Read again while the device is still silent: asked again.
            ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Read Again
            ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
            ASSERT_TRUE(
                wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Settings Not Read"), 180s));
            device.answer();
            ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Read Again
        } else if (c.what == fault::read_adjusted_anyway) {
            ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Adjust Anyway
            device.answer();
        } else {
            EXPECT_FALSE(asked.contains(QStringLiteral("Subwoofer 2"))) << asked.toStdString();
            ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Adjust Anyway
        }
    }
    ASSERT_TRUE(wait_text(program, QStringLiteral("phaseStatus"),
                          QStringLiteral("From the primary listening"), 120s));
    before_adjusting = device.received().size();
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
    ASSERT_TRUE(program.wait_until(
        "the second subwoofer's trials",
        [&] { return !phases_given(device.received().mid(before_adjusting), kind.subwoofers[1]).isEmpty(); },
        300s));
    program.screenshot(QStringLiteral("second_subwoofer_tried"));
}

TEST_P(phase_driver, every_subwoofer_tried_holds_its_earlier_phase_again_or_is_named) {
    const phase_case& c = GetParam();
    const served_kind& kind = *c.served;
    served_device device(kind);
    QJsonObject planted = kind.planted;
    if (c.what == fault::read_not_a_number)
        planted.insert(kind.subwoofers[0].key(key_kind::phase).state, QStringLiteral("x"));
    ASSERT_TRUE(device.plant(planted));
    QStringList arguments;
    if (c.how == way::put_back_refused || c.what == fault::put_back_refused) {
        const subwoofer& second = kind.subwoofers[1];
        arguments << QStringLiteral("--stall-at")
                  << second.phase_command() +
                         kind.planted.value(second.key(key_kind::phase).state).toString();
    }
    if (c.what == fault::read_swallowed || c.what == fault::read_adjusted_anyway) {
        // The first key read: the amplifier has no crossover.
        const subwoofer& first = kind.subwoofers[0];
        arguments
            << QStringLiteral("--stall-at")
            << first.key(first.has(key_kind::crossover) ? key_kind::crossover : key_kind::phase).command +
                   QLatin1Char('?');
    }
    if (c.what == fault::put_back_cut || c.what == fault::put_back_held ||
        c.what == fault::save_and_put_back_held || c.what == fault::put_back_stalled)
        arguments << QStringLiteral("--stall-at") << first_phase_put_back(kind);
    if (c.what == fault::second_put_back_cut)
        arguments << QStringLiteral("--stall-at") << second_phase_put_back(kind);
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
    ASSERT_TRUE(connect_to(program, kind.row, QStringLiteral("pages")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));
    if (kind.reports_two_subwoofers)
        EXPECT_EQ(first_subwoofers(program).second.toStdString(), "Two Mono");
    else
        ASSERT_TRUE(choose_two_subwoofers(program));
    program.screenshot(QStringLiteral("two_subwoofers"));
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
    ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0"), 60s));
    ASSERT_TRUE(program.wait_for(QStringLiteral("measureStatus"), 60s));
    // Continue at each position until the device's own number of positions is measured.
    for (int position = 1;; ++position) {
        ASSERT_LE(position, 8) << "the measurements did not complete";
        ASSERT_TRUE(wait_position(program, position));
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
        QString status;
        ASSERT_TRUE(program.wait_until(
            "the position measured",
            [&] {
                status = text_of(program, QStringLiteral("measureStatus"));
                return status.startsWith(QStringLiteral("Measurements Complete")) ||
                       status.startsWith(QStringLiteral("Measuring from position %1").arg(position + 1)) ||
                       program.find(QStringLiteral("summaryHeading")).value(QStringLiteral("found")).toBool();
            },
            240s));
        if (!status.startsWith(QStringLiteral("Measuring from position")))
            break;
    }
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 240s));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Available"), 120s));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Upload Now
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Completed"), 180s));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    // As the wizard made it, the document holds no phase filter.
    {
        const QJsonObject document = shown_document(program);
        ASSERT_TRUE(document.contains(QStringLiteral("phase_filters")));
        EXPECT_TRUE(document.value(QStringLiteral("phase_filters")).toArray().isEmpty());
    }

    // Saved once, so that a later save writes the file without asking where; in a folder of its own
    // where the save is to fail.
    const QString room_folder =
        c.how == way::paused_quit_yes_save_fails || c.how == way::quit_during_save_fails
            ? QDir(program.home()).filePath(QStringLiteral("rooms"))
            : program.home();
    const QString room = QDir(room_folder).filePath(QStringLiteral("room.zov3"));
    if (c.what == fault::save_and_put_back_held || c.how == way::paused_quit_yes_save_fails ||
        c.how == way::quit_during_save_device_stalls) {
        ASSERT_TRUE(QDir().mkpath(room_folder));
        ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
        ASSERT_TRUE(save_in_dialog(program, room));
        ASSERT_TRUE(program.wait_until(
            "the save", [&] { return QFile::exists(room); }, 60s));
    }

    if (c.how == way::upload_now) {
        // A first adjustment, completed: the document and the device hold the chosen phases.
        ASSERT_TRUE(program.click(QStringLiteral("phaseAdjust"), 60s));
        ASSERT_TRUE(wait_text(program, QStringLiteral("phaseStatus"),
                              QStringLiteral("From the primary listening"), 120s));
        ASSERT_TRUE(program.click(QStringLiteral("continue")));
        ASSERT_TRUE(
            wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Phase adjust complete"), 600s));
        program.screenshot(QStringLiteral("first_adjustment_complete"));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 120s));
        for (const subwoofer& who : kind.subwoofers)
            ASSERT_TRUE(document_filter(shown_document(program), who).has_value()) << who.name;
    }

    if (c.how == way::quit_while_settings_not_read) {
        const qsizetype before_entering = device.received().size();
        ASSERT_TRUE(program.click(QStringLiteral("phaseAdjust"), 60s));
        ASSERT_TRUE(
            wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Settings Not Read"), 180s));
        ASSERT_TRUE(program.close_window(QStringLiteral("mainWindow")));
        program.screenshot(QStringLiteral("close_pressed"));
        // The step's question is answered first.
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Adjust Anyway
        QStringList asked;
        QElapsedTimer answered; // from the user's No
        QElapsedTimer quitting;
        quitting.start();
        while (program.running() && quitting.elapsed() < 120000) {
            const QString title = text_of(program, QStringLiteral("promptTitle"));
            const QString message = text_of(program, QStringLiteral("promptMessage"));
            if (title == QStringLiteral("Closing Application") &&
                message.contains(QStringLiteral("Would you like to save your changes?"))) {
                asked << title;
                program.screenshot(QStringLiteral("asked"));
                ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
                answered.start();
                program.wait_until(
                    "the question answered",
                    [&] { return text_of(program, QStringLiteral("promptMessage")) != message; }, 30s);
            }
            program.wait_for_end(200ms);
        }
        if (program.running())
            program.screenshot(QStringLiteral("still_running"));
        EXPECT_EQ(program.wait_for_end(60s), 0)
            << text_of(program, QStringLiteral("promptTitle")).toStdString() << "\n"
            << program.log().toStdString();
        // Confirmed, the end comes within the write bound and the clean-up bound, with a margin for a
        // loaded machine, whatever the silent device still owes.
        ASSERT_TRUE(answered.isValid()) << "never asked about the work";
        EXPECT_LT(answered.elapsed(), 33000 + 15000) << program.log().toStdString();
        device.answer();
        device.stop();
        // Nothing the trials change was sent to the device, which holds what it was planted with.
        for (const QString& command : device.received().mid(before_entering))
            for (const subwoofer& who : kind.subwoofers)
                for (const device_key& key : who.keys)
                    EXPECT_FALSE(!command.endsWith(QLatin1Char('?')) && command.startsWith(key.command))
                        << command.toStdString();
        const std::map<QString, QString> began = held_after(kind, device.received().mid(0, before_entering));
        const QJsonObject state = device.saved_state();
        for (const auto& [key, held] : began)
            EXPECT_EQ(state.value(key).toString(), held) << key.toStdString();
        return;
    }

    qsizetype before_adjusting = 0;
    ASSERT_NO_FATAL_FAILURE(adjust_until_the_second_is_tried(program, device, c, before_adjusting));

    QString told; // what "Phase Not Restored" said
    const auto read_what_is_told = [&] {
        EXPECT_TRUE(
            wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Phase Not Restored"), 180s));
        told = text_of(program, QStringLiteral("promptMessage"));
        program.screenshot(QStringLiteral("phase_not_restored"));
    };
    // The device as the notice was read, for a device that was gone then.
    QJsonObject state_at_notice;
    // The device holds again every key it held as the adjustment began, while the program runs.
    const auto expect_put_back_now = [&] {
        ASSERT_TRUE(device.save_state());
        const QJsonObject now = device.saved_state();
        for (const auto& [key, held] : held_after(kind, device.received().mid(0, before_adjusting)))
            EXPECT_EQ(now.value(key).toString(), held) << key.toStdString();
    };
    // Paused during the trials, then Quit, answered Yes.
    const auto pause_then_quit_yes = [&] {
        ASSERT_TRUE(program.click(QStringLiteral("continue"))); // Pause
        ASSERT_TRUE(wait_text(program, QStringLiteral("continue"), QStringLiteral("Resume"), 120s));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application")));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Yes
    };
    switch (c.how) {
    case way::cancel:
    case way::put_back_refused:
        ASSERT_TRUE(program.click(QStringLiteral("cancel")));
        break;
    case way::home:
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 4)); // Home
        break;
    case way::quit:
    case way::quit_saved:
    case way::quit_dismissed:
    case way::quit_cancelled:
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        break;
    case way::pause_then_quit:
        // The end lets the step go within its clean-up bound (three seconds) once the write bound
        // is this short.
        ASSERT_TRUE(driver_steps::shorten_write_bound(program));
        ASSERT_TRUE(program.click(QStringLiteral("continue"))); // Pause
        ASSERT_TRUE(wait_text(program, QStringLiteral("continue"), QStringLiteral("Resume"), 120s));
        device.stop();
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application")));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        read_what_is_told();
        // Past the clean-up bound, by the program's own clock, the window still shows it and the
        // program still answers: the end waits for the user to read it.
        ASSERT_TRUE(program.wait_until(
            "the end held past its bound",
            [&] {
                return program.log().contains(
                    QStringLiteral("The end waits past its bound for the user to read what the step tells"));
            },
            60s))
            << program.log().toStdString();
        ASSERT_TRUE(program.running());
        EXPECT_EQ(text_of(program, QStringLiteral("promptTitle")).toStdString(), "Phase Not Restored");
        EXPECT_TRUE(shown(program, QStringLiteral("promptPrimary")));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
        EXPECT_EQ(program.wait_for_end(120s), 0);
        break;
    case way::paused_quit_yes_save_fails: {
        ASSERT_TRUE(QDir(room_folder).removeRecursively());
        QFile in_its_place(room_folder);
        ASSERT_TRUE(in_its_place.open(QIODevice::WriteOnly));
        in_its_place.close();
        ASSERT_NO_FATAL_FAILURE(pause_then_quit_yes());
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Unable to save"), 60s));
        program.screenshot(QStringLiteral("save_failed"));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
        // The program stays open on the review, the work in the document and the device given back.
        ASSERT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 60s));
        EXPECT_TRUE(program.running());
        ASSERT_NO_FATAL_FAILURE(expect_put_back_now());
        EXPECT_TRUE(program.request({{QStringLiteral("op"), QStringLiteral("document")}})
                        .value(QStringLiteral("work_open"))
                        .toBool());
        break;
    }
    case way::paused_quit_yes_save_as_chosen:
    case way::paused_quit_yes_save_as_dismissed: {
        ASSERT_NO_FATAL_FAILURE(pause_then_quit_yes());
        ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
        program.screenshot(QStringLiteral("save_as_asks"));
        // Nothing is put back while the dialog asks: the user may still dismiss it.
        EXPECT_FALSE(device.received().contains(first_phase_put_back(kind)));
        if (c.how == way::paused_quit_yes_save_as_chosen) {
            const qsizetype named_at = device.received().size();
            const QString chosen = program.home() + QStringLiteral("/named.zov3");
            ASSERT_TRUE(save_in_dialog(program, chosen));
            EXPECT_EQ(program.wait_for_end(120s), 0) << program.log().toStdString();
            EXPECT_FALSE(measured_positions(chosen).isEmpty());
            // Given back once the name was chosen.
            EXPECT_TRUE(device.received().mid(named_at).contains(first_phase_put_back(kind)));
            break;
        }
        ASSERT_TRUE(program.key(Qt::Key_Escape));
        ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
        // The program stays open on the step as it was: paused, the device still holding its trial.
        ASSERT_TRUE(wait_text(program, QStringLiteral("continue"), QStringLiteral("Resume"), 60s));
        EXPECT_TRUE(program.running());
        EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")));
        program.screenshot(QStringLiteral("save_as_dismissed"));
        EXPECT_FALSE(device.received().contains(first_phase_put_back(kind)));
        // Its Cancel then gives the device back.
        ASSERT_TRUE(program.click(QStringLiteral("cancel")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 180s));
        ASSERT_NO_FATAL_FAILURE(expect_put_back_now());
        break;
    }
    case way::quit_during_save_wait:
    case way::quit_during_save_without_saving:
    case way::paused_quit_yes_save_held: {
        if (c.how == way::paused_quit_yes_save_held) {
            // Yes saves the document's own file, with no dialog.
            ASSERT_TRUE(driver_steps::hold_saves(program, true));
            ASSERT_NO_FATAL_FAILURE(pause_then_quit_yes());
            ASSERT_TRUE(program.wait_for(QStringLiteral("savingIndicator")));
        } else {
            ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
            ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        }
        // The put-back begins while the save is still held, not once the save has ended.
        ASSERT_TRUE(program.wait_until(
            "the first put-back command",
            [&] { return device.received().contains(first_phase_put_back(kind)); }, 60s));
        EXPECT_TRUE(shown(program, QStringLiteral("savingIndicator")));
        EXPECT_TRUE(text_of(program, QStringLiteral("phaseStatus"))
                        .startsWith(QStringLiteral("The device is being given back the settings it held")));
        program.screenshot(QStringLiteral("put_back_beside_the_save"));
        device.answer();
        // The step is left, and the device holds every key again, while the save still hangs.
        ASSERT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 60s));
        EXPECT_TRUE(shown(program, QStringLiteral("savingIndicator")));
        ASSERT_NO_FATAL_FAILURE(expect_put_back_now());
        // The save that does not end is still asked about.
        ASSERT_TRUE(program.wait_until(
            "the question about the save",
            [&] {
                return text_of(program, QStringLiteral("promptMessage"))
                    .contains(QStringLiteral("still being saved in the folder ") + program.home());
            },
            60s));
        program.screenshot(QStringLiteral("save_asked_about"));
        if (c.how != way::quit_during_save_wait) {
            ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
            EXPECT_EQ(program.wait_for_end(120s), 0) << program.log().toStdString();
            break;
        }
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        ASSERT_TRUE(driver_steps::hold_saves(program, false));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptMessage"),
                              QStringLiteral("Would you like to save your changes?"), 60s));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        EXPECT_EQ(program.wait_for_end(120s), 0) << program.log().toStdString();
        break;
    }
    case way::quit_device_stalls:
    case way::quit_device_stalls_then_cancelled: {
        ASSERT_TRUE(driver_steps::shorten_write_bound(program, 1s));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        read_what_is_told();
        // Given up at the write bound from the Quit, while the put-back still waited for the device,
        // and named only then: not after the device's own time-outs, which the program would not
        // have cut short.
        {
            const QString log = program.log();
            const qsizetype given_up = log.indexOf(QStringLiteral(
                "The device did not take back what it held within 1000 ms of the Quit; it is given up"));
            EXPECT_GE(given_up, 0) << log.toStdString();
            EXPECT_LT(given_up, log.indexOf(QStringLiteral("Phase Not Restored: "))) << log.toStdString();
        }
        expect_named_as_acknowledged(device, told);
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
        device.answer();
        ASSERT_TRUE(
            wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application"), 120s));
        if (c.how == way::quit_device_stalls) {
            ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
            EXPECT_EQ(program.wait_for_end(120s), 0) << program.log().toStdString();
            break;
        }
        ASSERT_TRUE(program.click(QStringLiteral("promptTertiary"))); // Cancel
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        // The review, the program running with nothing more to tell.
        ASSERT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 60s));
        EXPECT_TRUE(program.running());
        program.screenshot(QStringLiteral("quit_cancelled_after_the_device_was_given_up"));
        // The device given up at the bound answers the next step on a new connection: the adjustment
        // reads what it holds and is ready to begin.
        const qsizetype before_again = device.received().size();
        ASSERT_TRUE(program.click(QStringLiteral("phaseAdjust"), 60s));
        ASSERT_TRUE(wait_text(program, QStringLiteral("phaseStatus"),
                              QStringLiteral("From the primary listening"), 120s));
        const QStringList asked_again = device.received().mid(before_again);
        EXPECT_TRUE(std::any_of(asked_again.begin(), asked_again.end(), [&](const QString& command) {
            return command.startsWith(kind.subwoofers[0].phase_command()) &&
                   command.endsWith(QLatin1Char('?'));
        })) << asked_again.join(u' ').toStdString();
        program.screenshot(QStringLiteral("read_again_after_the_quit_was_cancelled"));
        // Nothing was sent to the device between the Quit's end and this read: it holds what the
        // notice named, the command it had not answered taken once it answered again.
        ASSERT_TRUE(device.save_state());
        const QJsonObject now = device.saved_state();
        const QStringList received = device.received();
        const qsizetype stalled = received.indexOf(first_phase_put_back(kind));
        const std::map<QString, QString> taken = held_after(kind, received.mid(0, stalled + 1));
        for (const auto& [key, held] : taken)
            EXPECT_EQ(now.value(key).toString(), held) << key.toStdString();
        ASSERT_TRUE(program.click(QStringLiteral("cancel")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 180s));
        break;
    }
    case way::quit_while_settings_not_read:
        break;
    case way::quit_during_save_fails: {
        ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        ASSERT_TRUE(program.wait_until(
            "the first put-back command",
            [&] { return device.received().contains(first_phase_put_back(kind)); }, 60s));
        device.answer();
        ASSERT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 60s));
        ASSERT_NO_FATAL_FAILURE(expect_put_back_now());
        // The folder becomes a file, then the disk answers again: the save fails.
        ASSERT_TRUE(QDir(room_folder).removeRecursively());
        {
            QFile in_its_place(room_folder);
            ASSERT_TRUE(in_its_place.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(driver_steps::hold_saves(program, false));
        // The question about the save that did not end may have come meanwhile: Wait.
        ASSERT_TRUE(program.wait_until(
            "the save's failure",
            [&] {
                if (text_of(program, QStringLiteral("promptMessage"))
                        .contains(QStringLiteral("still being saved")))
                    program.click(QStringLiteral("promptPrimary")); // Wait
                return text_of(program, QStringLiteral("promptTitle")) == QStringLiteral("Unable to save");
            },
            60s))
            << text_of(program, QStringLiteral("promptTitle")).toStdString() << "\n"
            << program.log().toStdString();
        program.screenshot(QStringLiteral("save_failed"));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
        // The program stays open on the review, the work in the document and the device given back.
        ASSERT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 60s));
        EXPECT_TRUE(program.running());
        EXPECT_FALSE(shown(program, QStringLiteral("savingIndicator")));
        ASSERT_NO_FATAL_FAILURE(expect_put_back_now());
        EXPECT_TRUE(program.request({{QStringLiteral("op"), QStringLiteral("document")}})
                        .value(QStringLiteral("work_open"))
                        .toBool());
        break;
    }
    case way::quit_during_save_device_stalls: {
        ASSERT_TRUE(driver_steps::shorten_write_bound(program, 1s));
        ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
        QElapsedTimer quitting;
        quitting.start();
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        ASSERT_TRUE(program.wait_until(
            "the first put-back command",
            [&] { return device.received().contains(first_phase_put_back(kind)); }, 60s));
        // Whatever comes first, the notice is read (OK) and the save is given up (Quit Without
        // Saving); the program then ends, asked nothing else, within the end's bounds.
        QStringList asked;
        while (program.running() && quitting.elapsed() < 120000) {
            const QString title = text_of(program, QStringLiteral("promptTitle"));
            const QString message = text_of(program, QStringLiteral("promptMessage"));
            if (title == QStringLiteral("Phase Not Restored")) {
                told = message;
                program.screenshot(QStringLiteral("phase_not_restored"));
                asked << title;
                ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
                program.wait_until(
                    "the notice read",
                    [&] { return text_of(program, QStringLiteral("promptMessage")) != message; }, 30s);
            } else if (message.contains(QStringLiteral("still being saved"))) {
                program.screenshot(QStringLiteral("save_asked_about"));
                asked << message;
                ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
                program.wait_until(
                    "the question answered",
                    [&] { return text_of(program, QStringLiteral("promptMessage")) != message; }, 30s);
            } else if (!title.isEmpty()) {
                ADD_FAILURE() << "asked " << title.toStdString() << ": " << message.toStdString();
                asked << title;
                break;
            }
            program.wait_for_end(200ms);
        }
        EXPECT_EQ(program.wait_for_end(60s), 0) << asked.join(u'|').toStdString() << "\n"
                                                << program.log().toStdString();
        // Within the write bound and the clean-up bound of the Quit, past the user's own answers.
        EXPECT_LT(quitting.elapsed(), 60000) << asked.join(u'|').toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("Phase Not Restored"))) << asked.join(u'|').toStdString();
        expect_named_as_acknowledged(device, told);
        device.answer();
        // The next start on the same folders runs, offering the work the Quit did not save.
        program_options again = options;
        again.home = program.home();
        again.write_settings = false;
        program_driver next(QStringLiteral("phase_") + QLatin1String(c.name) + QStringLiteral("_next"),
                            again);
        EXPECT_TRUE(to_launch(next)) << next.log().toStdString();
        EXPECT_EQ(next.quit(), 0);
        break;
    }
    case way::notice_then_signal: {
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        read_what_is_told();
        const QString shown_text = told;
        ASSERT_FALSE(shown_text.isEmpty());
        program.request_end();
        EXPECT_EQ(program.wait_for_end(120s), 0) << program.log().toStdString();
        // The log holds exactly what the notice named, which nobody read.
        EXPECT_TRUE(program.log().contains(QStringLiteral("Phase Not Restored: ") + shown_text))
            << program.log().toStdString();
        break;
    }
    case way::signal:
        if (c.what == fault::save_and_put_back_held) {
            ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
            QElapsedTimer ending;
            ending.start();
            program.request_end();
            // The put-back begins while the save is still held, not once the save's bound is over.
            ASSERT_TRUE(program.wait_until(
                "the first put-back command",
                [&] { return device.received().contains(first_phase_put_back(kind)); }, 20s));
            EXPECT_TRUE(shown(program, QStringLiteral("savingIndicator")));
            EXPECT_TRUE(text_of(program, QStringLiteral("promptMessage"))
                            .startsWith(QStringLiteral("The device is being written to")))
                << text_of(program, QStringLiteral("promptMessage")).toStdString();
            program.screenshot(QStringLiteral("put_back_beside_the_save"));
            device.answer();
            // The save stays held: the end gives up on it at its bound.
            EXPECT_EQ(program.wait_for_end(33s + 15s), 0) << program.log().toStdString();
            EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(33s + 15s).count());
            break;
        }
        if (c.what == fault::put_back_held) {
            program.request_end();
            ASSERT_TRUE(wait_text(program, QStringLiteral("promptMessage"),
                                  QStringLiteral("The device is being written to: it is given back the "
                                                 "settings it held before this step."),
                                  60s));
            ASSERT_TRUE(program.wait_until(
                "the first put-back command",
                [&] { return device.received().contains(first_phase_put_back(kind)); }, 60s));
            program.screenshot(QStringLiteral("end_waits_for_the_device"));
            device.answer();
            EXPECT_EQ(program.wait_for_end(120s), 0);
            break;
        }
        EXPECT_EQ(program.quit(), 0);
        if (!c.not_restored.isEmpty()) {
            const QString log = program.log();
            const qsizetype at = log.indexOf(QStringLiteral("Phase Not Restored: "));
            ASSERT_GE(at, 0) << log.toStdString();
            told = log.mid(at, log.indexOf(QStringLiteral("gives the device"), at) - at);
        }
        break;
    case way::lost_device:
    case way::device_gone:
    case way::upload_now:
        device.stop();
        ASSERT_TRUE(wait_text(program, QStringLiteral("phaseStatus"),
                              QStringLiteral("Unable to discover audio devices"), 180s));
        program.screenshot(QStringLiteral("device_lost"));
        if (c.how == way::lost_device)
            ASSERT_TRUE(device.start());
        ASSERT_TRUE(program.click(QStringLiteral("cancel")));
        break;
    }
    if (c.what == fault::put_back_cut || c.what == fault::second_put_back_cut) {
        // Cut once the device took the put-back command the fault names.
        const QString cut_after =
            c.what == fault::put_back_cut ? first_phase_put_back(kind) : second_phase_put_back(kind);
        ASSERT_TRUE(program.wait_until(
            "the put-back command before the cut", [&] { return device.received().contains(cut_after); },
            180s));
        ASSERT_TRUE(device.close_connection());
        device.answer();
    }
    if (c.what == fault::put_back_held && c.how != way::signal) {
        ASSERT_TRUE(program.wait_until(
            "the first put-back command",
            [&] { return device.received().contains(first_phase_put_back(kind)); }, 180s));
        EXPECT_TRUE(text_of(program, QStringLiteral("phaseStatus"))
                        .startsWith(QStringLiteral("The device is being given back the settings it held")));
        program.screenshot(QStringLiteral("put_back_waits_for_the_device"));
        device.answer();
    }
    const bool asked = c.how == way::home || c.how == way::quit || c.how == way::quit_saved ||
                       c.how == way::quit_dismissed || c.how == way::quit_cancelled;
    // The ways that end the program read the notice on their way.
    const bool ended_on_its_way =
        c.how == way::signal || c.how == way::pause_then_quit || c.how == way::quit_device_stalls ||
        c.how == way::quit_device_stalls_then_cancelled || c.how == way::notice_then_signal ||
        c.how == way::quit_during_save_device_stalls;
    if (!c.not_restored.isEmpty() && !ended_on_its_way) {
        read_what_is_told();
        // What follows the way out comes once the notice is read.
        if (asked)
            ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    }
    if (c.what == fault::put_back_refused)
        device.answer();
    if (asked) {
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"),
                              c.how == way::home ? QStringLiteral("Closing File")
                                                 : QStringLiteral("Closing Application"),
                              120s));
        program.screenshot(QStringLiteral("asked"));
    }
    const QString saved = program.home() + QStringLiteral("/saved.zov3");
    switch (c.how) {
    case way::home:
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        ASSERT_TRUE(program.wait_for(QStringLiteral("startButton"), 120s));
        break;
    case way::quit:
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        EXPECT_EQ(program.wait_for_end(120s), 0);
        break;
    case way::quit_saved:
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Yes
        ASSERT_TRUE(save_in_dialog(program, saved));
        EXPECT_EQ(program.wait_for_end(120s), 0);
        EXPECT_FALSE(measured_positions(saved).isEmpty());
        break;
    case way::quit_dismissed:
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Yes
        ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
        ASSERT_TRUE(program.key(Qt::Key_Escape));
        ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
        // The adjustment was left as the Quit began: the review, the program running.
        EXPECT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 60s));
        program.screenshot(QStringLiteral("dialog_dismissed"));
        break;
    case way::quit_cancelled:
        ASSERT_TRUE(program.click(QStringLiteral("promptTertiary"))); // Cancel
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        // The adjustment was left as the Quit began: the review, the program running.
        EXPECT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 60s));
        EXPECT_TRUE(program.running());
        program.screenshot(QStringLiteral("quit_cancelled"));
        break;
    default:
        break;
    }
    if (c.what == fault::read_adjusted_anyway) {
        // The notice, or the review with nothing to tell.
        ASSERT_TRUE(program.wait_until(
            "the notice or the review",
            [&] {
                return text_of(program, QStringLiteral("promptTitle")) ==
                           QStringLiteral("Phase Not Restored") ||
                       (shown(program, QStringLiteral("phaseAdjust")) &&
                        !shown(program, QStringLiteral("promptTitle")));
            },
            180s));
        if (text_of(program, QStringLiteral("promptTitle")) == QStringLiteral("Phase Not Restored"))
            read_what_is_told();
    } else if (c.not_restored.isEmpty() && (c.how == way::cancel || c.how == way::lost_device))
        // Back on the review, with nothing to tell.
        EXPECT_TRUE(program.wait_for(QStringLiteral("phaseAdjust"), 180s));
    if (c.how == way::put_back_refused)
        device.answer();
    if (c.how == way::upload_now) {
        state_at_notice = device.saved_state();
        // Offered only where the upload puts the device right: it is back, and the user takes it.
        EXPECT_EQ(text_of(program, QStringLiteral("promptPrimary")).toStdString(), "Upload Now");
        ASSERT_TRUE(device.start());
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
        ASSERT_TRUE(
            wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Completed"), 180s));
        program.screenshot(QStringLiteral("uploaded_again"));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    }
    const QJsonObject document = program.running() ? shown_document(program) : QJsonObject();
    if (program.running()) {
        EXPECT_FALSE(text_of(program, QStringLiteral("promptTitle")) ==
                         QStringLiteral("Phase Not Restored") &&
                     c.not_restored.isEmpty() && c.what != fault::read_adjusted_anyway)
            << text_of(program, QStringLiteral("promptMessage")).toStdString();
        EXPECT_EQ(program.quit(), 0);
    }
    device.stop();

    const QStringList received = device.received();
    const QStringList adjusting = received.mid(before_adjusting);
    const std::map<QString, QString> began = held_after(kind, received.mid(0, before_adjusting));
    const QJsonObject state = device.saved_state();
    const QJsonObject& named_from = c.how == way::upload_now ? state_at_notice : state;
    if (c.what == fault::read_adjusted_anyway) {
        // Whatever the reads got: every key the notice names for a subwoofer is named with what the
        // device holds, and every key it does not name holds what it held before.
        for (const subwoofer& who : kind.subwoofers) {
            SCOPED_TRACE(who.name);
            const QString prefix = QLatin1String(who.name) + QStringLiteral(" may hold ");
            const qsizetype at = told.indexOf(prefix);
            const QStringList named =
                at < 0 ? QStringList()
                       : told.mid(at + prefix.size()).section(u';', 0, 0).split(QStringLiteral(", "));
            for (const device_key& key : who.keys) {
                const subwoofer alone{who.name, {key}};
                const QString held = held_text(state, alone);
                // What the notice says before the value: "phase ", "crossover ", "polarity ".
                const QString label = key.kind == key_kind::polarity ? QStringLiteral("polarity ")
                                                                     : keys_text(alone, [](const QString&) {
                                                                           return QStringLiteral("\x01");
                                                                       }).section(QChar(1), 0, 0);
                const bool is_named = std::any_of(
                    named.begin(), named.end(), [&](const QString& part) { return part.startsWith(label); });
                if (is_named)
                    EXPECT_TRUE(named.contains(held)) << held.toStdString() << "\n" << told.toStdString();
                else
                    EXPECT_EQ(state.value(key.state).toString(), began.at(key.state))
                        << key.state.toStdString() << "\n"
                        << told.toStdString();
            }
        }
        return;
    }
    for (const subwoofer& who : kind.subwoofers) {
        SCOPED_TRACE(who.name);
        const QStringList given = phases_given(adjusting, who);
        ASSERT_FALSE(given.isEmpty()) << "it was not tried";
        EXPECT_NE(given.front(), who.phase_command() + began.at(who.key(key_kind::phase).state))
            << "its first trial was the phase it held";
        if (c.not_restored.contains(QLatin1String(who.name))) {
            EXPECT_TRUE(told.contains(QLatin1String(who.name) + QStringLiteral(" may hold ")))
                << told.toStdString();
            // Gone for good, or holding a phase that was never read, the device keeps what it took
            // last: the notice names exactly that.
            if (c.how == way::device_gone || c.how == way::pause_then_quit || c.how == way::upload_now ||
                c.what == fault::read_not_a_number)
                EXPECT_TRUE(told.contains(QLatin1String(who.name) + QStringLiteral(" may hold ") +
                                          held_text(named_from, who)))
                    << told.toStdString() << "\n"
                    << held_text(named_from, who).toStdString();
            continue;
        }
        EXPECT_FALSE(told.contains(QLatin1String(who.name))) << told.toStdString();
    }
    if (c.what == fault::put_back_cut) {
        // What the device had not acknowledged when the connection was cut is sent again.
        const QStringList after_cut = adjusting.mid(adjusting.indexOf(first_phase_put_back(kind)) + 1);
        EXPECT_TRUE(after_cut.contains(first_phase_put_back(kind))) << after_cut.join(u' ').toStdString();
    }
    if (c.how == way::upload_now) {
        // Every sentence of the notice is true of the device: something differs from what it held
        // as the adjustment began, which each subwoofer's sentence tells, ...
        EXPECT_TRUE(told.startsWith(
            QStringLiteral("Not everything the device held before the adjustment was put back.")));
        EXPECT_TRUE(std::any_of(began.begin(), began.end(), [&](const auto& key) {
            return state_at_notice.value(key.first).toString() != key.second;
        }));
        for (const subwoofer& who : kind.subwoofers)
            EXPECT_TRUE(
                told.contains(QStringLiteral("before the adjustment it held %1.")
                                  .arg(keys_text(who, [&](const QString& key) { return began.at(key); }))))
                << who.name << "\n"
                << told.toStdString();
        // ... and the upload gives the device the document's phase and polarity, key by key.
        EXPECT_TRUE(told.contains(QStringLiteral(
            "Uploading the correction again gives the device the document's phase and polarity.")))
            << told.toStdString();
        for (const subwoofer& who : kind.subwoofers) {
            SCOPED_TRACE(who.name);
            const auto filter = document_filter(document, who);
            ASSERT_TRUE(filter.has_value());
            // Past half a turn, the device keeps the rest with its polarity inverted.
            const bool inverted = filter->second > 180.0;
            const double phase = inverted ? filter->second - 180.0 : filter->second;
            EXPECT_EQ(state.value(who.key(key_kind::phase).state).toString().toDouble(), phase);
            EXPECT_EQ(state.value(who.key(key_kind::polarity).state).toString(),
                      inverted ? QStringLiteral("1") : QStringLiteral("0"));
            if (who.has(key_kind::crossover))
                EXPECT_EQ(state.value(who.key(key_kind::crossover).state).toString().toDouble(),
                          filter->first);
        }
        return;
    }
    // Every key read is put back. The first subwoofer's phase that was not read is named as the
    // device holds it; its polarity, read on its own, is put back with the other keys.
    const QString unread = kind.subwoofers[0].key(key_kind::phase).state;
    if (!c.not_restored.isEmpty() && c.what != fault::read_not_a_number)
        return;
    for (const auto& [key, held] : began)
        if (c.what != fault::read_not_a_number || key != unread)
            EXPECT_EQ(state.value(key).toString(), held) << key.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ways_out, phase_driver, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<phase_case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zov3_app
