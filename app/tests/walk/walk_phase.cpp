// The phases the simulated processors keep after a phase adjustment ends, however it ended
// (completed, cancelled, left, quit, ended by a signal): each subwoofer channel holds a phase a
// document gave it or the one it held before, never a trial phase left behind.

#include <algorithm>
#include <cmath>
#include <set>

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// A subwoofer's phase as the simulated processor keeps it: "__BMSP<profile><channel>1" its degrees
// up to half a turn and "__BMSP<profile><channel>2" the polarity, which adds the other half; in
// hundredths of a degree.
using phases = std::map<QString, int>; // by channel ("BMSP11")

int hundredths(double degrees) {
    return int(std::lround(std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0) * 100.0));
}

QString degrees(int phase) {
    return QString::number(phase / 100.0);
}

struct device_phases {
    phases held;
    qint64 written = 0; // ms since the epoch
};

// The phases each simulated device's state file under `folder` keeps, by the device's name.
std::map<QString, device_phases> kept_phases(const QString& folder) {
    std::map<QString, device_phases> devices;
    QDirIterator files(folder, {QStringLiteral("*_demo.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
        device_phases found;
        for (int profile = 1; profile <= 4; ++profile)
            // The subwoofer channels: the others' crossovers are sent under the same mnemonics with
            // values the simulated device may take for a phase.
            for (int channel = 1; channel <= 4; ++channel) {
                const QString key = QStringLiteral("BMSP%1%2").arg(profile).arg(channel);
                const QJsonValue phase = state.value(QStringLiteral("__") + key + QLatin1Char('1'));
                if (!phase.isString())
                    continue;
                bool number = false;
                const double value = phase.toString().toDouble(&number);
                if (!number)
                    continue;
                const bool inverted = state.value(QStringLiteral("__") + key + QLatin1Char('2')).toString() ==
                                      QLatin1String("1");
                found.held[key] = hundredths(value + (inverted ? 180.0 : 0.0));
            }
        if (found.held.empty())
            continue;
        found.written = QFileInfo(file).lastModified().toMSecsSinceEpoch();
        const QString name = state.value(QStringLiteral("__friendly_name")).toString();
        devices[name.isEmpty() ? QFileInfo(file).baseName() : name] = std::move(found);
    }
    return devices;
}

// Every phase the document's phase filters hold ({"freq", "phase"} records at any depth).
void collect_phases(const QJsonValue& value, std::set<int>& into) {
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collect_phases(item, into);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.contains(QStringLiteral("freq")) && object.value(QStringLiteral("phase")).isDouble())
            into.insert(hundredths(object.value(QStringLiteral("phase")).toDouble()));
        for (const QJsonValue& item : object)
            collect_phases(item, into);
    }
}

} // namespace

struct walker::phase_state {
    // Every phase a document the walk saw held for a subwoofer: a completed adjustment or an
    // upload may have given it to a device.
    std::set<int> documents;
    // What each device held before, by device and channel: what its state file kept at each end.
    std::map<QString, std::map<QString, std::set<int>>> before;
    bool on_step = false; // the last look showed the phase adjustment
    qint64 last_look = 0; // when it was taken, ms since the epoch
    // An adjustment ended in this run of the program, and when: the devices saved after it are
    // compared at the program's end.
    qint64 ended = 0;
    bool uploading = false; // the last look showed the upload
};

walker::phase_state& walker::phase() {
    if (!phase_)
        phase_ = std::make_shared<phase_state>();
    return *phase_;
}

void walker::note_document_phases() {
    const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("document")}});
    if (!reply.value(QStringLiteral("ok")).toBool() || !reply.value(QStringLiteral("work_open")).toBool())
        return;
    const QJsonObject document =
        QJsonDocument::fromJson(reply.value(QStringLiteral("text")).toString().toUtf8()).object();
    collect_phases(document.value(QStringLiteral("phase_filters")), phase().documents);
}

void walker::follow_phase(const snapshot& s) {
    phase_state& p = phase();
    const QString view = s.main_view();
    if (view.isEmpty())
        return;
    p.last_look = QDateTime::currentMSecsSinceEpoch();
    const bool on_step = view_name(view) == QLatin1String("PhaseAdjust");
    // The document's phases as the adjustment begins, once it rests (chosen, when it completed) and
    // as it ends.
    if (on_step != p.on_step || (on_step && !busy_)) {
        note_document_phases();
        if (!on_step)
            p.ended = p.last_look;
    }
    p.on_step = on_step;
    // An upload, completed or not, gives the device the phases of the document uploaded.
    const bool uploading = view_name(view) == QLatin1String("Upload");
    if (uploading && !p.uploading)
        note_document_phases();
    p.uploading = uploading;
}

void walker::phase_after_end(const QString& how) {
    phase_state& p = phase();
    const QString data = home_.filePath(QStringLiteral("data"));
    // Ended on the step, the adjustment ended with the program, after the last look.
    if (p.on_step)
        p.ended = p.last_look;
    p.on_step = false;
    p.uploading = false;
    std::map<QString, device_phases> kept = kept_phases(data);
    // A killed program's devices keep only what they saved before: nothing of this run to compare.
    if (p.ended != 0 && how != QLatin1String("killed")) {
        // A device's state is saved as the program lets it go: waited for a while.
        const auto unsaved = [&] {
            return std::any_of(kept.begin(), kept.end(),
                               [&](const auto& device) { return device.second.written < p.ended; });
        };
        QElapsedTimer waited;
        waited.start();
        while (unsaved() && waited.elapsed() < 10000) {
            pause(200ms);
            kept = kept_phases(data);
        }
        for (const auto& [device, state] : kept) {
            if (state.written < p.ended)
                continue; // not saved since: this run gave it nothing the walk can read
            ++result_.coverage.actions[QStringLiteral("device's phases compared after a phase adjustment")];
            for (const auto& [channel, held] : state.held) {
                // Never given a phase before: the device's starting phase, 0.
                std::set<int>& before = p.before[device][channel];
                if (before.empty())
                    before.insert(0);
                if (p.documents.count(held) || before.count(held))
                    continue;
                QStringList earlier;
                for (int phase : before)
                    earlier << degrees(phase);
                QStringList given;
                for (int phase : p.documents)
                    given << degrees(phase);
                finding(
                    QStringLiteral("after the program %1 following a phase adjustment, %2 holds the phase "
                                   "%3° on %4: neither one a document gave (%5) nor one it held before (%6)")
                        .arg(how, device, degrees(held), channel,
                             given.isEmpty() ? QStringLiteral("none") : given.join(QStringLiteral(", ")),
                             earlier.isEmpty() ? QStringLiteral("none")
                                               : earlier.join(QStringLiteral(", "))));
            }
        }
    }
    p.ended = 0;
    // What the devices keep now is what they hold as the next start finds them.
    for (const auto& [device, state] : kept)
        for (const auto& [channel, held] : state.held)
            p.before[device][channel].insert(held);
}

} // namespace zov3_app::walk
