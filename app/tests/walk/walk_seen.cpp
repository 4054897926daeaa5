// The work as the user saw it before a kill or a signal, read from the step's controls, against
// the file the next start offers, read here: neither side comes from the program's own copy of the
// document. And the rest before an end, so that the auto-save has written what the user saw.

#include "app/tests/walk/walk_seen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// The auto-save's delay and the margin the checks give it (walk_persist.cpp): a rest before an end
// that has not come to rest within twice that ends anyway.
constexpr auto rest_bound = 2 * (2s + 10s);

// The label of the reference level's slider.
const QString reference_label = QStringLiteral("Level");

// The map of the file's form, a list of {"key", "value"}, as a map by key.
std::map<QString, QJsonValue> entries(const QJsonValue& list) {
    std::map<QString, QJsonValue> by_key;
    for (const QJsonValue& entry : list.toArray())
        by_key[entry.toObject().value(QStringLiteral("key")).toString()] =
            entry.toObject().value(QStringLiteral("value"));
    return by_key;
}

// Where a slider of this range stands for a value: at its end past its range.
double position(double value, double from, double to) {
    return std::clamp(value, std::min(from, to), std::max(from, to));
}

// The Targets step's profile-wide sliders by their labels, and the room curve's keys in the file.
const std::map<QString, QString> room_curve_keys{
    {QStringLiteral("Room Gain (dB)"), QStringLiteral("room_gain_level")},
    {QStringLiteral("Room Gain Center Frequency (Hz)"), QStringLiteral("room_gain_f_mid")},
    {QStringLiteral("Bass Boost (dB)"), QStringLiteral("deep_bass_boost_level")},
    {QStringLiteral("Bass Boost Center Frequency (Hz)"), QStringLiteral("deep_bass_boost_fmid")},
    {QStringLiteral("Tilt Level (dB)"), QStringLiteral("high_freq_tilt_level")},
    {QStringLiteral("Tilt Start Frequency (Hz)"), QStringLiteral("high_freq_tilt_freq")},
};

// The value the file gives the slider labelled `label` of a profile's part for the step (its levels,
// its target customization); undefined where the file has none, null for a slider the check leaves
// alone.
QJsonValue value_for(const QString& step, const QJsonObject& part, const QStringList& label) {
    if (step == QLatin1String("Targets")) {
        for (const QString& text : label)
            if (const auto key = room_curve_keys.find(text); key != room_curve_keys.end())
                return part.value(QStringLiteral("room_curve")).toObject().value(key->second);
        return QJsonValue::Null; // a speaker group's: its card is not told apart here
    }
    if (label.contains(reference_label))
        return part.value(QStringLiteral("reference_level")).toObject().value(QStringLiteral("db_offset"));
    const std::map<QString, QJsonValue> speakers = entries(part.value(QStringLiteral("speaker_level")));
    for (const QString& text : label)
        if (const auto found = speakers.find(text); found != speakers.end())
            return found->second.toObject().value(QStringLiteral("db_offset"));
    return QJsonValue::Undefined;
}

} // namespace

QString sliders_differ(const QString& step, const std::vector<shown_slider>& shown,
                       const QJsonObject& document) {
    const bool targets = step == QLatin1String("Targets");
    const std::map<QString, QJsonValue> profiles = entries(
        document.value(targets ? QStringLiteral("target_customizations_map") : QStringLiteral("levels")));
    if (profiles.empty())
        return QStringLiteral("it holds no %1")
            .arg(targets ? QStringLiteral("targets") : QStringLiteral("levels"));
    QStringList closest;
    QString closest_profile;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const auto& [profile, part] : profiles) {
        QStringList differ;
        for (const shown_slider& slider : shown) {
            const QJsonValue value = value_for(step, part.toObject(), slider.label);
            if (value.isNull())
                continue;
            if (!value.isDouble()) {
                differ.push_back(QStringLiteral("no value for %1").arg(slider.label.value(0)));
                continue;
            }
            const double stands = position(value.toDouble(), slider.from, slider.to);
            // The row shows the value to a hundredth at most.
            if (std::abs(stands - slider.value) > 0.005)
                differ.push_back(QStringLiteral("%1 shown at %2, %3 in the file")
                                     .arg(slider.label.value(0))
                                     .arg(slider.value)
                                     .arg(value.toDouble()));
        }
        if (differ.isEmpty())
            return {};
        if (std::size_t(differ.size()) < fewest) {
            fewest = std::size_t(differ.size());
            closest = differ;
            closest_profile = profile;
        }
    }
    return QStringLiteral("no profile holds what was shown; closest %1: %2")
        .arg(closest_profile, closest.join(QStringLiteral(", ")));
}

struct walker::sight_state {
    // What the step showed just before an end whose work is compared.
    struct seen_work {
        QString how;
        QString step;
        std::vector<shown_slider> sliders;
    };
    std::optional<seen_work> before_end;
    // An end held back until the step rests past the auto-save.
    QJsonArray planned;
    int planned_in_start = 0;
    QElapsedTimer resting;
};

walker::sight_state& walker::sight() {
    if (!sight_)
        sight_ = std::make_shared<sight_state>();
    return *sight_;
}

void walker::note_seen_work(const QString& how) {
    sight_state& v = sight();
    v.before_end.reset();
    const QString step = seen_ ? view_name(seen_->main_view()) : QString();
    if (step != QLatin1String("Levels") && step != QLatin1String("Targets"))
        return;
    sight_state::seen_work seen{how, step, {}};
    // The labels as shown, each read back as every English text it may be.
    const QJsonObject listed = request({{QStringLiteral("op"), QStringLiteral("controls")}});
    if (!listed.value(QStringLiteral("ok")).toBool())
        return;
    const snapshot shown = parse_snapshot(listed);
    for (const control_ref& c : shown.controls) {
        if (c.window != main_window || c.name != QLatin1String("track") || c.covered)
            continue;
        const auto read = [&](const char* property) {
            return request({{QStringLiteral("op"), QStringLiteral("property")},
                            {QStringLiteral("window"), c.window},
                            {QStringLiteral("name"), c.name},
                            {QStringLiteral("index"), c.index},
                            {QStringLiteral("property"), QLatin1String(property)}})
                .value(QStringLiteral("value"));
        };
        const QJsonValue value = read("value");
        const QJsonValue from = read("from");
        const QJsonValue to = read("to");
        if (!value.isDouble() || !from.isDouble() || !to.isDouble())
            return; // gone meanwhile: nothing is held against the file
        seen.sliders.push_back(
            {language_.sources(c.label), value.toDouble(), from.toDouble(), to.toDouble()});
    }
    if (!seen.sliders.empty())
        v.before_end = std::move(seen);
}

void walker::check_seen_work(const QString& path) {
    sight_state& v = sight();
    if (!v.before_end)
        return;
    const sight_state::seen_work seen = *std::exchange(v.before_end, std::nullopt);
    QFile file(path);
    QJsonParseError error{};
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    const QString differ = document.isObject() ? sliders_differ(seen.step, seen.sliders, document.object())
                                               : QStringLiteral("it does not read as a document");
    ++result_.coverage
          .actions[QStringLiteral("%1 shown before %2 compared with its file").arg(seen.step, seen.how)];
    if (!differ.isEmpty())
        finding(QStringLiteral("after %1 the work the next start offers (%2) does not hold what its %3 step "
                               "showed before it: %4")
                    .arg(seen.how, path, seen.step, differ));
}

void walker::drop_seen_work() {
    sight().before_end.reset();
}

bool walker::end_held() {
    return !sight().planned.isEmpty();
}

QJsonArray walker::choose_resting(const snapshot& s) {
    sight_state& v = sight();
    if (!v.planned.isEmpty()) {
        if (v.planned_in_start != result_.restarts || !alive()) {
            v.planned = {};
        } else {
            const bool rested = rested_past_auto_save() && !busy_;
            if (rested || v.resting.elapsed() > std::chrono::milliseconds(rest_bound).count()) {
                ++result_.coverage.actions[rested ? QStringLiteral("end held until rested past the auto-save")
                                                  : QStringLiteral("end held, not at rest within its bound")];
                return std::exchange(v.planned, {});
            }
            return {QStringLiteral("wait"), 1000};
        }
    }
    QJsonArray chosen = choose(s);
    const QString kind = chosen.isEmpty() ? QString() : chosen.at(0).toString();
    if (kind != QLatin1String("kill") && kind != QLatin1String("term"))
        return chosen;
    // Half the ends on a step at rest that holds work wait until the auto-save has written it, as a
    // user who stops for a while does.
    const window_state* main = s.window(main_window);
    const bool resting = main && !busy_ && s.prompt.isEmpty() && !s.file_dialog() && !s.export_running() &&
                         workflow_of(s.main_view()) == wizard_workflow;
    if (!resting || !chance(0.5))
        return chosen;
    const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("document")}});
    if (!reply.value(QStringLiteral("ok")).toBool() || !reply.value(QStringLiteral("work_open")).toBool() ||
        !reply.value(QStringLiteral("due")).toBool() || reply.value(QStringLiteral("busy")).toBool())
        return chosen;
    v.planned = chosen;
    v.planned_in_start = result_.restarts;
    v.resting.start();
    return {QStringLiteral("wait"), 1000};
}

} // namespace zov3_app::walk
