// What the served processor holds after a phase adjustment ends, however it ended (completed,
// cancelled, left, quit, ended by a signal): every bass-management key of every subwoofer channel
// holds what it held just before the adjustment began; where it completed, what its last commands
// set; where the program named a speaker as not restored, exactly what it said that speaker holds.
// Nothing else passes. The phase road adjusts a processor zov-demo-server serves, whose state the
// walk reads, written at the walk's asking, as each adjustment begins and once it has ended.

#include <algorithm>
#include <map>

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include "app/tests/walk/walker.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app::walk {

namespace {

// Every bass-management key a phase adjustment may change, by its state key, with its value: the
// profile's number of subwoofers "SSSP<profile>1", each subwoofer channel's crossover, phase and
// polarity "__BMSP<profile><channel><0, 1 or 2>". The command that sets a key is its state key less
// "__", followed by the value.
using held_keys = std::map<QString, QString>;

bool bass_management_key(const QString& key) {
    static const QRegularExpression pattern(QStringLiteral("^(SSSP[1-4]1|__BMSP[1-4][1-4][0-2])$"));
    return pattern.match(key).hasMatch();
}

QString command_of(const QString& key) {
    return key.startsWith(QLatin1String("__")) ? key.mid(2) : key;
}

held_keys bass_management(const QJsonObject& state) {
    held_keys held;
    for (auto it = state.begin(); it != state.end(); ++it)
        if (bass_management_key(it.key()))
            held[it.key()] = it.value().toString();
    return held;
}

// What "Phase Not Restored" (in English) says each speaker may hold, by state key; a value it calls
// unknown is left out. The speakers are the first profile's subwoofers.
held_keys named_by_notice(const QString& notice) {
    held_keys named;
    static const QRegularExpression line(
        QStringLiteral("^Subwoofer ?([1-4]?) may hold (.*); before the adjustment it held .*\\.$"),
        QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(notice); match.hasNext();) {
        const auto m = match.next();
        const QString channel = m.captured(1).isEmpty() ? QStringLiteral("1") : m.captured(1);
        const QString bmsp = QStringLiteral("__BMSP1") + channel;
        for (const QString& part : m.captured(2).split(QStringLiteral(", "))) {
            const QString value = part.section(QLatin1Char(' '), -1);
            if (part.endsWith(QLatin1String("unknown")))
                continue;
            if (part.startsWith(QLatin1String("number of subwoofers ")))
                named[QStringLiteral("SSSP11")] = value;
            else if (part.startsWith(QLatin1String("crossover ")))
                named[bmsp + QLatin1Char('0')] = part.section(QLatin1Char(' '), 1, 1);
            else if (part.startsWith(QLatin1String("phase ")))
                named[bmsp + QLatin1Char('1')] = value.chopped(1); // less its "°"
            else if (part.startsWith(QLatin1String("polarity ")))
                named[bmsp + QLatin1Char('2')] =
                    value == QLatin1String("inverted") ? QStringLiteral("1") : QStringLiteral("0");
        }
    }
    return named;
}

} // namespace

const char* const served_phase_device = "Served_HUXpb, Corvith HUX pb";

struct walker::phase_state {
    std::unique_ptr<user_steps::device_server> served;
    QString commands_file;
    bool on_step = false; // the last look showed the phase adjustment
    // As the adjustment shown began: what the device held, how much of its command record it had.
    held_keys before;
    qint64 commands_before = 0;
    // The program offers the demonstration microphone with the served processor too, as a
    // plugged-in one would be; asked once its back end is up.
    bool microphone_offered = false;
    bool completed = false; // "Phase adjust complete" was shown
    QString notice;         // what "Phase Not Restored" said, in English
};

walker::phase_state& walker::phase() {
    if (!phase_)
        phase_ = std::make_shared<phase_state>();
    return *phase_;
}

void walker::serve_phase_device(program_options& options) {
    phase_state& p = phase();
    if (!p.served) {
        p.served = std::make_unique<user_steps::device_server>();
        p.commands_file = p.served->data.filePath(QStringLiteral("commands.txt"));
        QFile state(p.served->data.filePath(QStringLiteral("VLT_kc_demo.json")));
        const QJsonObject planted{{QStringLiteral("__friendly_name"), QStringLiteral("Served_HUXpb")},
                                  {QStringLiteral("IDF"), QStringLiteral("Served_HUXpb")},
                                  {QStringLiteral("__serial_number"), QStringLiteral("SERVED01")},
                                  {QStringLiteral("IDN"), QStringLiteral("SERVED01")}};
        if (!state.open(QIODevice::WriteOnly) || state.write(QJsonDocument(planted).toJson()) <= 0 ||
            (state.close(), p.served->start(QStringLiteral("processor"),
                                            {QStringLiteral("--commands"), p.commands_file})) == 0) {
            fail(QStringLiteral("the served processor did not start"));
            return;
        }
    }
    options.environment.insert(QStringLiteral("ZOV_DISCOVERY_PORT"),
                               QString::number(p.served->discovery_port));
    p.microphone_offered = false;
}

// What the served processor holds now, and how much of its command record it has written.
static bool read_served(walker::phase_state& p, held_keys& held, qint64* commands) {
    if (!p.served || !p.served->save_state())
        return false;
    held =
        bass_management(user_steps::read_json(p.served->data.filePath(QStringLiteral("VLT_kc_demo.json"))));
    if (commands)
        *commands = QFile(p.commands_file).size();
    return true;
}

void walker::follow_phase(const snapshot& s) {
    phase_state& p = phase();
    const QString view = s.main_view();
    if (view.isEmpty())
        return;
    if (!p.microphone_offered)
        p.microphone_offered =
            request({{QStringLiteral("op"), QStringLiteral("offer_demonstration_microphone")}})
                .value(QStringLiteral("ok"))
                .toBool();
    const bool on_step = view_name(view) == QLatin1String("PhaseAdjust");
    if (on_step && !p.on_step) {
        p.completed = false;
        p.notice.clear();
        if (!read_served(p, p.before, &p.commands_before))
            finding(
                QStringLiteral("the served processor's state could not be read as a phase adjustment began"));
    }
    // Told as the step is left, the notice shows over the view it leaves for.
    if ((on_step || p.on_step) && !s.prompt.isEmpty()) {
        const QString title = language_.english_exact(s.prompt);
        if (title == QLatin1String("Phase adjust complete"))
            p.completed = true;
        if (title == QLatin1String("Phase Not Restored"))
            p.notice = language_.english(text_of(QStringLiteral("promptMessage")));
    }
    if (!on_step && p.on_step)
        phase_ended(QStringLiteral("left the phase adjustment"));
    p.on_step = on_step;
}

bool walker::phase_trials_begun() {
    phase_state& p = phase();
    QFile record(p.commands_file);
    if (!p.on_step || !record.open(QIODevice::ReadOnly) || !record.seek(p.commands_before))
        return false;
    const QStringList commands = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
    return std::any_of(commands.begin(), commands.end(), [](const QString& command) {
        return command.startsWith(QLatin1String("BMSP")) && !command.endsWith(QLatin1Char('?'));
    });
}

void walker::phase_ended(const QString& how) {
    phase_state& p = phase();
    held_keys after;
    if (!read_served(p, after, nullptr)) {
        finding(QStringLiteral("the served processor's state could not be read after a phase adjustment"));
        return;
    }
    // Its commands since the adjustment began: each key's last value set.
    held_keys last_set;
    QFile record(p.commands_file);
    if (record.open(QIODevice::ReadOnly) && record.seek(p.commands_before))
        for (const QString& command : QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'))) {
            if (command.endsWith(QLatin1Char('?')))
                continue;
            for (const auto& [key, value] : after)
                if (command.startsWith(command_of(key)))
                    last_set[key] = command.mid(command_of(key).size());
        }
    const held_keys named = named_by_notice(p.notice);
    ++result_.coverage.actions[QStringLiteral("served processor's bass management compared after a phase "
                                              "adjustment %1")
                                   .arg(last_set.empty() ? QStringLiteral("that set nothing")
                                        : p.completed    ? QStringLiteral("that completed")
                                                         : QStringLiteral("left after its trials"))];
    QStringList wrong;
    for (const auto& [key, value] : after) {
        // A key never set holds the device's starting value, 0.
        QString expected = p.before.count(key) ? p.before.at(key) : QStringLiteral("0");
        QString why = QStringLiteral("held before");
        if (p.completed && last_set.count(key)) {
            expected = last_set.at(key);
            why = QStringLiteral("set last by the completed adjustment");
        }
        if (named.count(key)) {
            expected = named.at(key);
            why = QStringLiteral("named by Phase Not Restored");
        }
        if (value != expected)
            wrong << QStringLiteral("%1 holds \"%2\", not \"%3\" (%4)")
                         .arg(command_of(key), value, expected, why);
    }
    if (!wrong.isEmpty())
        finding(QStringLiteral("after the program %1, the served processor's bass management is not what it "
                               "held, what the adjustment completed with or what the program said:\n%2%3")
                    .arg(how, wrong.join(QLatin1Char('\n')),
                         p.notice.isEmpty() ? QString() : QStringLiteral("\nthe notice said: ") + p.notice));
    p.on_step = false;
}

void walker::phase_after_end(const QString& how) {
    phase_state& p = phase();
    // Ended on the step, the adjustment ended with the program; a killed program gave nothing back.
    if (p.on_step && how != QLatin1String("killed"))
        phase_ended(how + QStringLiteral(" during a phase adjustment"));
    p.on_step = false;
}

} // namespace zov3_app::walk
