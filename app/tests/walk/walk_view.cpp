/*
 * Turns a JSON reply about the application's windows into a snapshot, and derives from it what can
 * be compared or named. The parser flattens the controls of the windows into one list, tied to
 * their window by its key, and the digest then reduces windows, controls and prompt to a short
 * string. The remaining helpers work on text alone: a view such as "loader_3/Measure" is split at
 * its first slash into a workflow number and a step name, which the label and the saving-step test
 * build on.
 */
#include "app/tests/walk/walk_view.h"

#include <map>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonValue>

namespace zov3_app::walk {

// Missing or wrongly typed fields do not fail: Qt's JSON conversions give empty strings, empty
// arrays, zero or false. The prompt is not set here, so a digest that should reflect it needs it
// filled in first.
snapshot parse_snapshot(const QJsonObject& reply) {
    snapshot s;
    for (const QJsonValue& value : reply.value(QStringLiteral("windows")).toArray()) {
        const QJsonObject w = value.toObject();
        window_state state;
        state.key = w.value(QStringLiteral("key")).toString();
        state.title = w.value(QStringLiteral("title")).toString();
        state.dialog = w.value(QStringLiteral("kind")).toString() == QLatin1String("dialog");
        state.blocked = w.value(QStringLiteral("blocked")).toBool();
        state.active = w.value(QStringLiteral("active")).toBool();
        for (const QJsonValue& popup : w.value(QStringLiteral("popups")).toArray()) {
            state.popups.push_back(popup.toObject().value(QStringLiteral("name")).toString());
            // Accumulates over the popups, so one modal popup is enough to mark the window.
            state.modal_popup = state.modal_popup || popup.toObject().value(QStringLiteral("modal")).toBool();
        }
        for (const QJsonValue& busy : w.value(QStringLiteral("busy")).toArray())
            state.busy.push_back(busy.toString());
        state.turning = w.value(QStringLiteral("turning")).toInt();
        state.frames = w.value(QStringLiteral("frames")).toInt();
        for (const QJsonValue& view : w.value(QStringLiteral("views")).toArray())
            state.views.push_back(view.toString());
        state.digest = w.value(QStringLiteral("digest")).toString();
        for (const QJsonValue& c : w.value(QStringLiteral("controls")).toArray()) {
            const QJsonObject control = c.toObject();
            // A control in a blocked window counts as covered whatever its own flag says, so the
            // window's blocked state has to be read before this loop. The text goes through
            // QVariant because a number or boolean would come out empty from a plain toString.
            s.controls.push_back({state.key, control.value(QStringLiteral("name")).toString(),
                                  control.value(QStringLiteral("index")).toInt(),
                                  control.value(QStringLiteral("type")).toString(),
                                  control.value(QStringLiteral("text")).toVariant().toString(),
                                  control.value(QStringLiteral("covered")).toBool() || state.blocked,
                                  control.value(QStringLiteral("label")).toString()});
        }
        s.windows.push_back(state);
    }
    s.recovering = reply.value(QStringLiteral("recovering")).toBool();
    return s;
}

// Titles, control texts, labels and busy entries stay out of the hash, so a change in those alone
// leaves the digest the same. Order matters: the same windows listed differently give another
// digest.
QString digest_of(const snapshot& s, bool with_controls) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const window_state& w : s.windows)
        hash.addData(QStringLiteral("%1|%2|%3|%4|%5\n")
                         .arg(w.key, w.dialog ? QStringLiteral("dialog") : QString(),
                              w.blocked ? QStringLiteral("blocked") : QString(),
                              w.popups.join(QLatin1Char(',')), w.views.join(QLatin1Char(',')))
                         .toUtf8());
    for (const control_ref& c : with_controls ? s.controls : std::vector<control_ref>())
        hash.addData(QStringLiteral("%1|%2|%3|%4\n")
                         .arg(c.window, c.name)
                         .arg(c.index)
                         .arg(c.covered ? QStringLiteral("covered") : QString())
                         .toUtf8());
    hash.addData(s.prompt.toUtf8());
    // Twelve hex digits keep 48 bits of the SHA-1.
    return QString::fromLatin1(hash.result().toHex().left(12));
}

int workflow_of(const QString& view) {
    if (!view.startsWith(QLatin1String("loader_")))
        return -1;
    // The prefix is 7 characters long: in "loader_3/Measure" the slash is at 8, so one character
    // is taken and the result is 3. Text that is not a number gives 0, not -1.
    return view.mid(7, view.indexOf(QLatin1Char('/')) - 7).toInt();
}

QString view_name(const QString& view) {
    // Without a slash indexOf gives -1, so the cut starts at 0 and the whole string is returned.
    return view.mid(view.indexOf(QLatin1Char('/')) + 1);
}

QString view_label(const QString& view) {
    static const std::map<int, QString> workflows{
        {1, QStringLiteral("launch")},          {2, QStringLiteral("quick measure")},
        {3, QStringLiteral("wizard")},          {4, QStringLiteral("reset equalization")},
        {6, QStringLiteral("firmware update")}, {7, QStringLiteral("pairing tool")},
        {8, QStringLiteral("data terminal")}};
    const auto found = workflows.find(workflow_of(view));
    // A workflow not in the table keeps its raw prefix: "loader_5/Start" stays as it is, while
    // "loader_3/Measure" becomes "wizard/Measure".
    return (found != workflows.end() ? found->second : view.section(QLatin1Char('/'), 0, 0)) +
           QLatin1Char('/') + view_name(view);
}

bool saving_step(const snapshot& s) {
    static const QStringList steps{QStringLiteral("Configuration"),  QStringLiteral("MicrophoneSelection"),
                                   QStringLiteral("Measure"),        QStringLiteral("MeasurementReview"),
                                   QStringLiteral("SpeakerProfile"), QStringLiteral("SpeakerEnables"),
                                   QStringLiteral("Levels"),         QStringLiteral("Targets"),
                                   QStringLiteral("Review"),         QStringLiteral("PhaseAdjust")};
    const QString view = s.main_view();
    // Step names count only within the wizard, since another workflow may use the same name.
    return workflow_of(view) == wizard_workflow && steps.contains(view_name(view));
}

QString titled_file(const QString& title) {
    const int open = title.indexOf(QLatin1String(" ("));
    if (open < 0 || !title.endsWith(QLatin1Char(')')))
        return {};
    // For "Work (a.zov)" the opening is at 4 and the size is 12, so 5 characters from 6 give
    // "a.zov"; the 3 subtracted covers the space and both parentheses.
    return title.mid(open + 2, title.size() - open - 3);
}

} // namespace zov3_app::walk
