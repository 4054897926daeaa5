// The work as the user saw it before a kill or a signal, read from the step's controls, against
// the file the next start offers, read here: neither side comes from the program's own copy of the
// document. And the rest before an end, so that the auto-save has written what the user saw.

#include "app/tests/walk/walk_seen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// The auto-save's delay and the margin the checks give it (walk_persist.cpp): a rest before an end
// that has not come to rest within twice that ends anyway.
constexpr auto rest_bound = 2 * (2s + 10s);

// The label of the reference level's slider, and of a speaker's distance.
const QString reference_label = QStringLiteral("Level");
const QString distance_label = QStringLiteral("Distance");

// The map of the file's form, a list of {"key", "value"}, as a map by key.
std::map<QString, QJsonValue> entries(const QJsonValue& list) {
    std::map<QString, QJsonValue> by_key;
    for (const QJsonValue& entry : list.toArray())
        by_key[entry.toObject().value(QStringLiteral("key")).toString()] =
            entry.toObject().value(QStringLiteral("value"));
    return by_key;
}

// The entry of `by_key` one of `names` names, or undefined.
QJsonValue named(const std::map<QString, QJsonValue>& by_key, const QStringList& names) {
    for (const QString& name : names)
        if (const auto found = by_key.find(name); found != by_key.end())
            return found->second;
    return QJsonValue::Undefined;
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

// A subwoofer group's sliders by their labels, and their keys in the group's entry.
const std::map<QString, QString> subwoofer_slider_keys{
    {QStringLiteral("High-Pass Frequency (Hz)"), QStringLiteral("high_pass_freq")},
    {QStringLiteral("Minimum Correction\nFrequency (Hz)"), QStringLiteral("min_eq_freq")},
};

// The rows of a speaker group's card that show its entry's values as texts.
const QString speaker_crossover =
    QStringLiteral("Subwoofer Crossover Frequency\n(or Low-Frequency Extension)");
const QString subwoofer_crossover = QStringLiteral("High-Frequency Extension");
const QString speaker_slope = QStringLiteral("Crossover Slope");
const QString subwoofer_slope = QStringLiteral("High-Pass Slope");
const QString low_pass_q = QStringLiteral("Low-Pass Q Factor");

// A speaker group's entry in a profile's target customization: the card's title names it.
struct group_entry {
    QJsonObject info;
    bool subwoofer = false;
    bool found = false;
};

group_entry group_of(const QJsonObject& part, const QStringList& card) {
    for (const bool subwoofer : {false, true}) {
        const QJsonValue info =
            named(entries(part.value(subwoofer ? QStringLiteral("subwoofer_combination_infos")
                                               : QStringLiteral("speaker_combination_infos"))),
                  card);
        if (info.isObject())
            return {info.toObject(), subwoofer, true};
    }
    return {};
}

// The value the file gives the slider labelled `label` of a profile's part for the step (its levels,
// its target customization); undefined where the file has none, null for a slider the check leaves
// alone.
QJsonValue value_for(const QString& step, const QJsonObject& part, const shown_slider& slider) {
    if (step == QLatin1String("Targets")) {
        for (const QString& text : slider.label)
            if (const auto key = room_curve_keys.find(text); key != room_curve_keys.end())
                return part.value(QStringLiteral("room_curve")).toObject().value(key->second);
        if (slider.card.isEmpty())
            return QJsonValue::Null;
        for (const QString& text : slider.label)
            if (const auto key = subwoofer_slider_keys.find(text); key != subwoofer_slider_keys.end()) {
                const group_entry group = group_of(part, slider.card);
                if (!group.found)
                    return QJsonValue::Undefined;
                return group.subwoofer ? group.info.value(key->second) : QJsonValue(QJsonValue::Null);
            }
        return QJsonValue::Null; // a speaker group's slider of a list (its highest correction frequency)
    }
    if (slider.label.contains(reference_label))
        return part.value(QStringLiteral("reference_level")).toObject().value(QStringLiteral("db_offset"));
    const QJsonValue speaker = named(entries(part.value(QStringLiteral("speaker_level"))), slider.label);
    return speaker.isObject() ? speaker.toObject().value(QStringLiteral("db_offset")) : speaker;
}

// A slope as its drop-down shows it: "Small", "Flat", "1st"…; -1 for another text.
int slope_ordinal(const QStringList& text, bool subwoofer) {
    static const QRegularExpression nth(QStringLiteral("^(\\d+)(st|nd|rd|th)$"));
    for (const QString& t : text) {
        if (t == QLatin1String("Small") && !subwoofer)
            return 0;
        if (t == QLatin1String("Flat"))
            return subwoofer ? 0 : 1;
        if (const QRegularExpressionMatch m = nth.match(t); m.hasMatch())
            return m.captured(1).toInt() + (subwoofer ? 0 : 1);
    }
    return -1;
}

// A number as a row shows it, with either decimal separator; NaN for another text.
double shown_number(const QStringList& text, const QString& unit = {}) {
    for (QString t : text) {
        if (!unit.isEmpty()) {
            if (!t.endsWith(unit))
                continue;
            t.chop(unit.size());
        }
        bool ok = false;
        const double value = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok)
            return value;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// What a speaker group's row shows against the group's entry: empty when the same.
QString group_text_differs(const shown_text& row, const group_entry& group) {
    const QString name = row.card.value(0);
    const auto says = [&](const QString& what, const QVariant& held) {
        return QStringLiteral("%1's %2 shown as %3, %4 in the file")
            .arg(name, what, row.text.value(0), held.toString());
    };
    const QJsonObject& info = group.info;
    if (row.label.contains(group.subwoofer ? subwoofer_crossover : speaker_crossover)) {
        const double shown = shown_number(row.text, QStringLiteral(" Hz"));
        const double fx = info.value(QStringLiteral("fx")).toDouble(-1);
        return std::isnan(shown) || shown == fx ? QString() : says(QStringLiteral("crossover"), fx);
    }
    if (row.label.contains(group.subwoofer ? subwoofer_slope : speaker_slope)) {
        const int shown = slope_ordinal(row.text, group.subwoofer);
        const int order = info.value(QStringLiteral("high_pass_order_ordinal")).toInt(-1);
        return shown < 0 || shown == order ? QString() : says(QStringLiteral("slope"), order);
    }
    if (!group.subwoofer && row.label.contains(low_pass_q)) {
        const double q = info.value(QStringLiteral("low_pass_q")).toDouble(-1);
        // The list shows its one value past 30 as "Flat", the others to a hundredth.
        if (row.text.contains(QStringLiteral("Flat")))
            return q > 30 ? QString() : says(QStringLiteral("Q"), q);
        const double shown = shown_number(row.text);
        return std::isnan(shown) || std::abs(std::round(q * 100) / 100 - shown) < 0.005
                   ? QString()
                   : says(QStringLiteral("Q"), q);
    }
    return {};
}

// A distance as Levels shows it ("3.05 m", "10' 4\""): in centimetres or inches, and which.
struct shown_distance {
    QStringList speaker; // the card's title, as the English texts it may be
    double amount = 0;
    bool metric = true;
};

std::optional<shown_distance> read_distance(const QStringList& text) {
    static const QRegularExpression metres(QStringLiteral("^(-?)(\\d+)[.,](\\d\\d) m$"));
    static const QRegularExpression feet(QStringLiteral("^(-?)(\\d+)' (\\d+)\"$"));
    for (const QString& t : text) {
        for (const bool metric : {true, false}) {
            const QRegularExpressionMatch m = (metric ? metres : feet).match(t);
            if (!m.hasMatch())
                continue;
            const double amount = m.captured(2).toDouble() * (metric ? 100 : 12) + m.captured(3).toDouble();
            return shown_distance{{}, m.captured(1).isEmpty() ? amount : -amount, metric};
        }
    }
    return std::nullopt;
}

// The distances shown against the delays measured for the speakers: each is the sound's travel in
// the delay (34.3 cm or 13.5 in a millisecond) from one reference, rounded to its unit's step (5 cm,
// 2 in), so that two speakers lie that far apart within a step. A distance at the end of its unit's
// range may have been cut there, and is left alone.
QStringList distances_differ(const std::vector<shown_text>& texts, const QJsonObject& document,
                             const QString& profile) {
    std::vector<shown_distance> shown;
    QStringList differ;
    for (const shown_text& row : texts) {
        if (!row.label.contains(distance_label) || row.text.value(0).isEmpty())
            continue;
        std::optional<shown_distance> distance = read_distance(row.text);
        if (!distance) {
            differ.push_back(QStringLiteral("%1's distance %2 does not read as one")
                                 .arg(row.card.value(0), row.text.value(0)));
            continue;
        }
        distance->speaker = row.card;
        shown.push_back(*distance);
    }
    if (shown.empty())
        return differ;
    const QJsonValue source = entries(document.value(QStringLiteral("speaker_mapping"))
                                          .toObject()
                                          .value(QStringLiteral("source_measurements")))[profile];
    const std::map<QString, QJsonValue> delays = entries(entries(
        document.value(QStringLiteral("delays_ms")))[source.isString() ? source.toString() : profile]);
    const shown_distance* reference = nullptr;
    double reference_delay = 0;
    for (const shown_distance& distance : shown) {
        const QStringList& names = distance.speaker;
        const QJsonValue delay = named(delays, names);
        if (!delay.isDouble()) {
            differ.push_back(QStringLiteral("%1's distance shown, no delay measured for it in the file")
                                 .arg(names.value(0)));
            continue;
        }
        if (distance.metric != shown.front().metric) {
            differ.push_back(QStringLiteral("%1's distance shown in another unit").arg(names.value(0)));
            continue;
        }
        const double per_ms = distance.metric ? 34.3 : 13.5;
        const double step = distance.metric ? 5 : 2;
        const double end = distance.metric ? 900 : 354;
        if (distance.amount >= end)
            continue;
        if (!reference) {
            reference = &distance;
            reference_delay = delay.toDouble();
            continue;
        }
        const double apart = distance.amount - reference->amount;
        const double travelled = (delay.toDouble() - reference_delay) * per_ms;
        if (std::abs(apart - travelled) > step + 1e-6)
            differ.push_back(
                QStringLiteral("%1 shown %2 %3 from %4, its delay in the file puts it %5 from it")
                    .arg(names.value(0))
                    .arg(apart)
                    .arg(distance.metric ? QStringLiteral("cm") : QStringLiteral("in"),
                         reference->speaker.value(0))
                    .arg(travelled));
    }
    return differ;
}

// How the work shown differs from one profile of the document.
QStringList profile_differs(const shown_work& shown, const QString& profile, const QJsonObject& part,
                            const QJsonObject& document) {
    QStringList differ;
    for (const shown_slider& slider : shown.sliders) {
        const QJsonValue value = value_for(shown.step, part, slider);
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
    if (shown.step == QLatin1String("Levels"))
        return differ + distances_differ(shown.texts, document, profile);
    for (const shown_text& row : shown.texts) {
        if (row.card.isEmpty() || row.text.value(0).isEmpty())
            continue;
        const group_entry group = group_of(part, row.card);
        if (!group.found) {
            const QStringList rows{speaker_crossover, subwoofer_crossover, speaker_slope, subwoofer_slope,
                                   low_pass_q};
            if (std::any_of(rows.begin(), rows.end(),
                            [&](const QString& r) { return row.label.contains(r); }))
                differ.push_back(QStringLiteral("no speaker group %1").arg(row.card.value(0)));
            continue;
        }
        if (const QString d = group_text_differs(row, group); !d.isEmpty())
            differ.push_back(d);
    }
    return differ;
}

// The profiles the header's shown profile may be: those whose key or whose given name it shows.
// With no profile shown, the header lists one only: the file's one, where it has one.
QStringList profiles_shown(const shown_work& shown, const std::map<QString, QJsonValue>& profiles,
                           const QJsonObject& document) {
    QStringList chosen;
    if (!shown.profile.isEmpty()) {
        const std::map<QString, QJsonValue> names = entries(document.value(QStringLiteral("speaker_mapping"))
                                                                .toObject()
                                                                .value(QStringLiteral("profile_names")));
        for (const auto& [key, part] : profiles) {
            const auto name = names.find(key);
            if (shown.profile.contains(key) ||
                (name != names.end() && shown.profile.contains(name->second.toString())))
                chosen.push_back(key);
        }
        return chosen;
    }
    const std::map<QString, QJsonValue> progress =
        entries(document.value(QStringLiteral("profile_progress")));
    if (progress.size() == 1 && profiles.count(progress.begin()->first))
        return {progress.begin()->first};
    for (const auto& [key, part] : profiles)
        chosen.push_back(key);
    return chosen;
}

} // namespace

QString work_differs(const shown_work& shown, const QJsonObject& document) {
    const bool targets = shown.step == QLatin1String("Targets");
    const std::map<QString, QJsonValue> profiles = entries(
        document.value(targets ? QStringLiteral("target_customizations_map") : QStringLiteral("levels")));
    if (profiles.empty())
        return QStringLiteral("it holds no %1")
            .arg(targets ? QStringLiteral("targets") : QStringLiteral("levels"));
    const QStringList chosen = profiles_shown(shown, profiles, document);
    if (chosen.isEmpty())
        return QStringLiteral("the profile it showed, %1, is none of the file's").arg(shown.profile.value(0));
    QStringList closest;
    QString closest_profile;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const QString& profile : chosen) {
        const QStringList differ = profile_differs(shown, profile, profiles.at(profile).toObject(), document);
        if (differ.isEmpty())
            return {};
        if (std::size_t(differ.size()) < fewest) {
            fewest = std::size_t(differ.size());
            closest = differ;
            closest_profile = profile;
        }
    }
    if (chosen.size() == 1)
        return QStringLiteral("its profile %1 holds otherwise: %2")
            .arg(closest_profile, closest.join(QStringLiteral(", ")));
    return QStringLiteral("no profile holds what was shown; closest %1: %2")
        .arg(closest_profile, closest.join(QStringLiteral(", ")));
}

struct walker::sight_state {
    // What the step showed just before an end whose work is compared.
    struct seen_work {
        QString how;
        shown_work work;
    };
    std::optional<seen_work> before_end;
    // An end held back until the step rests past the auto-save.
    QJsonArray planned;
    int planned_in_start = 0;
    QElapsedTimer resting;
    // The session's close: its signal once no step is busy, the start after it, done.
    enum class closing { walking, ending, checking, done };
    closing close = closing::walking;
    bool nothing_kept = false; // at the last look while ending
    QElapsedTimer closing_since;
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
    sight_state::seen_work seen{how, {step, {}, {}, {}}};
    // The texts as shown, each read back as every English text it may be.
    const auto english = [&](const QString& text) {
        QStringList all = language_.sources(text);
        if (const QString read = language_.english(text); !all.contains(read))
            all.push_back(read);
        return all;
    };
    const QJsonObject listed = request({{QStringLiteral("op"), QStringLiteral("controls")}});
    if (!listed.value(QStringLiteral("ok")).toBool())
        return;
    const snapshot shown = parse_snapshot(listed);
    for (const control_ref& c : shown.controls) {
        if (c.window != main_window || c.covered)
            continue;
        const auto read = [&](const QString& property) {
            return request({{QStringLiteral("op"), QStringLiteral("property")},
                            {QStringLiteral("window"), c.window},
                            {QStringLiteral("name"), c.name},
                            {QStringLiteral("index"), c.index},
                            {QStringLiteral("property"), property}})
                .value(QStringLiteral("value"));
        };
        // The header's pill filled for the profile shown.
        if (c.name.startsWith(QLatin1String("headerProfiles_"))) {
            if (read(QStringLiteral("checked")).toBool())
                seen.work.profile = english(c.text);
            continue;
        }
        const bool slider = c.name == QLatin1String("track");
        if (!slider && c.name != QLatin1String("dropDown") && c.name != QLatin1String("valueField"))
            continue;
        // The card a row lies on: the title its row holds as its `context`, a few items up (the
        // control's labels repeat from card to card).
        QStringList card;
        QString up = QStringLiteral("parent");
        for (int depth = 1; depth <= 4 && card.isEmpty(); ++depth, up += QStringLiteral(".parent")) {
            const QJsonValue title = read(up + QStringLiteral(".context"));
            if (title.isString() && !title.toString().isEmpty())
                card = language_.sources(title.toString());
        }
        if (!slider) {
            seen.work.texts.push_back({language_.sources(c.label), english(c.text), card});
            continue;
        }
        const QJsonValue value = read(QStringLiteral("value"));
        const QJsonValue from = read(QStringLiteral("from"));
        const QJsonValue to = read(QStringLiteral("to"));
        if (!value.isDouble() || !from.isDouble() || !to.isDouble())
            return; // gone meanwhile: nothing is held against the file
        seen.work.sliders.push_back(
            {language_.sources(c.label), value.toDouble(), from.toDouble(), to.toDouble(), card});
    }
    if (!seen.work.sliders.empty())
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
    const QString differ = document.isObject() ? work_differs(seen.work, document.object())
                                               : QStringLiteral("it does not read as a document");
    const QString& step = seen.work.step;
    ++result_.coverage
          .actions[QStringLiteral("%1 shown before %2 compared with its file").arg(step, seen.how)];
    // What the comparison could tell apart: the profile shown, the texts on the cards.
    if (!seen.work.profile.isEmpty())
        ++result_.coverage
              .actions[QStringLiteral("%1 compared with the profile its header showed").arg(step)];
    if (std::any_of(seen.work.texts.begin(), seen.work.texts.end(),
                    [](const shown_text& t) { return !t.card.isEmpty() && !t.text.value(0).isEmpty(); }))
        ++result_.coverage.actions[QStringLiteral("%1 texts on its cards compared").arg(step)];
    if (!differ.isEmpty())
        finding(QStringLiteral("after %1 the work the next start offers (%2) does not hold what its %3 step "
                               "showed before it: %4")
                    .arg(seen.how, path, step, differ));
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
            // At rest as the walk sees it, and as the step says (a step may work on with nothing
            // turning in sight).
            const QJsonObject shown = request({{QStringLiteral("op"), QStringLiteral("document")}});
            const bool rested =
                !busy_ && !shown.value(QStringLiteral("busy")).toBool() && rested_past_auto_save(shown);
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
    // Most ends on a wizard's step that holds work wait until the step has rested past the
    // auto-save's delay, as a user who stops for a while does: one chosen at rest, and one chosen
    // while the step works (a user ends a session once the work is done). Not the ends of an export
    // or an upload while it runs, which are the moments their checks are after.
    const window_state* main = s.window(main_window);
    const bool moment = s.export_running() || (view_name(s.main_view()) == QLatin1String("Upload") && busy_);
    if (!main || moment || workflow_of(s.main_view()) != wizard_workflow || !chance(0.8))
        return chosen;
    const bool resting = !busy_ && s.prompt.isEmpty() && !s.file_dialog();
    if (!resting && !busy_)
        return chosen; // a question or a file dialog open: the end answers it as it stands
    const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("document")}});
    if (!reply.value(QStringLiteral("ok")).toBool() || !reply.value(QStringLiteral("work_open")).toBool() ||
        !reply.value(QStringLiteral("due")).toBool())
        return chosen;
    if (!resting || reply.value(QStringLiteral("busy")).toBool())
        ++result_.coverage.actions[QStringLiteral("end chosen while the step worked, held")];
    v.planned = chosen;
    v.planned_in_start = result_.restarts;
    v.resting.start();
    return {QStringLiteral("wait"), 1000};
}

QJsonArray walker::closing_action(const snapshot& s) {
    sight_state& v = sight();
    if (v.close == sight_state::closing::walking) {
        v.close = sight_state::closing::ending;
        v.closing_since.start();
        v.planned = {};
        road_ = {};
    }
    if (v.close == sight_state::closing::ending) {
        // The signal once the program works on nothing, within the bound of a rest.
        const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("document")}});
        const bool keeps = reply.value(QStringLiteral("ok")).toBool() &&
                           reply.value(QStringLiteral("work_open")).toBool() &&
                           reply.value(QStringLiteral("due")).toBool();
        // Nothing to keep: the walk goes on to its end, where the session ends as it stands.
        if (std::exchange(v.nothing_kept, !keeps) && keeps)
            v.closing_since.restart(); // work to keep again: its rest is bounded from now
        if (!keeps)
            return choose_resting(s);
        const bool working = busy_ || reply.value(QStringLiteral("busy")).toBool();
        if (working && v.closing_since.elapsed() < std::chrono::milliseconds(rest_bound).count())
            return {QStringLiteral("wait"), 1000};
        v.close = sight_state::closing::checking;
        v.closing_since.restart();
        ++result_.coverage.actions[QStringLiteral("session closed by a signal, then started once more")];
        return {QStringLiteral("term")};
    }
    // The start after it: the release notes closed, which the main window waits for, and the offer
    // taken as the checks follow it; nothing else.
    if (s.window(QStringLiteral("releaseNotes")))
        return {QStringLiteral("close"), QStringLiteral("releaseNotes")};
    if (std::optional<QJsonArray> taken = persist_step(s))
        return *taken;
    return {QStringLiteral("wait"), 500};
}

bool walker::closing_done(bool over) {
    sight_state& v = sight();
    if (v.close == sight_state::closing::ending && v.nothing_kept && over) {
        v.close = sight_state::closing::done;
        ++result_.coverage.actions[QStringLiteral("session closed with no work to keep")];
    }
    if (v.close == sight_state::closing::checking &&
        ((alive() && persist_settled()) ||
         v.closing_since.elapsed() > std::chrono::milliseconds(2 * rest_bound).count()))
        v.close = sight_state::closing::done;
    return v.close == sight_state::closing::done;
}

} // namespace zov3_app::walk
