// The choice of the next action: a road's step now and then, else a wander among what the program
// offers.

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// The keys a user presses: the menus' shortcuts and the keyboard's everyday keys.
const char* const keys[] = {"Ctrl+S", "Ctrl+W", "Ctrl+F4",      "Alt+Left",  "F1",    "Escape", "Tab",
                            "Return", "Ctrl+O", "Ctrl+Shift+S", "Shift+Tab", "Space", "Up",     "Down",
                            "Left",   "Right",  "F10",          "Alt+F",     "Ctrl+,"};

// What a user types into a field.
const char* const texts[] = {
    "Z1VOL?;",     "",
    "a",           "Living room",
    "-12.5",       "0",
    "99999999999", "Ünïcødé 日本語",
    "%s%n{}",      "../../x",
    "<b>bold</b>", "a very long name that goes on and on and on and on and on and on and on"};

// Parts of the names of the controls that lead on: the walk favours them so that it gets somewhere.
const char* const forward_marks[] = {"continue", "start",       "Primary",  "select",   "device_",
                                     "recent_",  "next",        "Review",   "upload",   "remeasure",
                                     "Close",    "curveViewer", "exportTo", "exportPdf"};

// The simulated devices as discovery names their rows (a row's objectName tells only its place,
// which changes from run to run).
const char* const demo_devices[] = {"Demo_VLTjc, Corvith VLT jc",  "Demo_HUXpb, Corvith HUX pb",
                                    "Demo_NANO, Corvith VLT NANO", "Demo, Corvith QLN Integrated Amplifier",
                                    "Demo, Veltrane WV SUB10",     "Demo, Dalvren DV SUB10S",
                                    "Demo, Dalvren DV SUB12"};

// The roads, each to a place a user goes for: the walk plays one now and then. Customizing (every
// customization step in turn, through the header) is Professional Mode's; handing over, a second
// copy's file opened by the running program.
const QStringList all_roads{QStringLiteral("review"),
                            QStringLiteral("upload"),
                            QStringLiteral("export"),
                            QStringLiteral("curve viewer"),
                            QStringLiteral("save as"),
                            QStringLiteral("reopen"),
                            QStringLiteral("phase"),
                            QStringLiteral("customize"),
                            QStringLiteral("hand over"),
                            QStringLiteral("edit then signal"),
                            QStringLiteral("edit then kill"),
                            QStringLiteral("preferences then signal"),
                            QStringLiteral("upload then home"),
                            QStringLiteral("edit then held signal")};

} // namespace

QJsonArray walker::choose(const snapshot& s) {
    if (std::optional<QJsonArray> waiting = wait_for_handed(s))
        return *waiting;
    // The recovered work a check follows is taken when offered.
    if (std::optional<QJsonArray> taken = persist_step(s))
        return *taken;
    // A start that holds a write of the settings folder: towards that write, then its end; and a
    // Quit's question about a write that hangs, answered.
    if (std::optional<QJsonArray> answer = hung_write_answer(s))
        return *answer;
    if (std::optional<QJsonArray> held = held_end_step(s))
        return *held;
    // A road now and then, and the roads asked for first.
    if (road_.goal.isEmpty() && alive()) {
        if (roads_played_ < options_.roads.size())
            road_.goal = options_.roads.at(roads_played_);
        else if (chance(0.01))
            road_.goal = all_roads.at(below(int(all_roads.size())));
        if ((road_.goal == QLatin1String("customize") || road_.goal.startsWith(QLatin1String("edit "))) &&
            !professional_ && roads_played_ >= options_.roads.size())
            road_.goal.clear(); // the wizard's header has no customization steps
        if (!road_.goal.isEmpty()) {
            ++roads_played_;
            ++result_.coverage.actions[QStringLiteral("road to %1 begun").arg(road_.goal)];
            if (road_.goal == QLatin1String("phase") && chance(0.3)) {
                road_.two_subwoofers = true;
                ++result_.coverage.actions[QStringLiteral("phase road with two subwoofers")];
            }
            // Half the exports and uploads are ended while they run: a signal mostly, which must put
            // the device back, else a kill, the window's close button or the menu's Quit.
            if ((road_.goal == QLatin1String("export") || road_.goal == QLatin1String("upload")) &&
                chance(0.5)) {
                const int how = below(10);
                road_.interruption =
                    how < 5   ? QJsonArray{QStringLiteral("term")}
                    : how < 7 ? QJsonArray{QStringLiteral("kill")}
                    : how < 9 ? QJsonArray{QStringLiteral("close"), main_window}
                              : QJsonArray{QStringLiteral("menu"), QStringLiteral("ZOV"), zov_quit};
            }
        }
    }
    if (!road_.goal.isEmpty() && ++road_.actions > 400)
        road_ = {}; // lost: wandering again
    // The road's own end of its export or upload, while it runs.
    const bool uploading = view_name(s.main_view()) == QLatin1String("Upload") && busy_;
    if (!road_.interruption.isEmpty() && ((road_.goal == QLatin1String("export") && s.export_running()) ||
                                          (road_.goal == QLatin1String("upload") && uploading))) {
        const QJsonArray interruption = road_.interruption;
        road_ = {};
        return interruption;
    }
    // On a road the walk still wanders now and then, and seizes what the checks are after.
    if (!road_.goal.isEmpty() && (options_.roads_only || chance(0.9))) {
        const bool moment = s.export_running() ||
                            (view_name(s.main_view()) == QLatin1String("Upload") && busy_) ||
                            (view_name(s.main_view()) == QLatin1String("Calculate") && busy_ && !menu_tried_);
        if (!moment || chance(0.5)) {
            if (std::optional<QJsonArray> step = hand_over_step(s))
                return *step;
            if (std::optional<QJsonArray> step = road_step(s))
                return *step;
        }
    }
    if (options_.roads_only)
        return {QStringLiteral("wait"), 500};
    return wander(s);
}

QJsonArray walker::wander(const snapshot& s) {
    // A file dialog over everything is answered first, mostly.
    const window_state* dialog = s.file_dialog();
    if (dialog && chance(0.85))
        return choose_for_dialog(s, *dialog);

    std::vector<const control_ref*> reachable;
    std::vector<const control_ref*> covered;
    std::vector<const control_ref*> fields;
    for (const control_ref& c : s.controls) {
        if (s.window(c.window) == nullptr) // a dialog's own controls: answered above
            continue;
        (c.covered ? covered : reachable).push_back(&c);
        if (!c.covered &&
            (c.type.contains(QLatin1String("TextInput")) || c.type.contains(QLatin1String("TextField"))))
            fields.push_back(&c);
    }
    const QString view = s.main_view();
    const window_state* main = s.window(main_window);
    // A step that waits for the user, with nothing asked or open over it: the program writes nothing.
    static const QStringList steady{QStringLiteral("Configuration"),  QStringLiteral("MeasurementReview"),
                                    QStringLiteral("SpeakerProfile"), QStringLiteral("SpeakerEnables"),
                                    QStringLiteral("Levels"),         QStringLiteral("Targets"),
                                    QStringLiteral("Review"),         QStringLiteral("PhaseAdjust")};
    const bool resting = main && !busy_ && main->popups.isEmpty() && !dialog && s.prompt.isEmpty() &&
                         (workflow_of(view) == launch_workflow ||
                          (workflow_of(view) == wizard_workflow && steady.contains(view_name(view))));

    // The moments the checks are after: a quit, a signal or a kill during an export or an upload.
    const bool uploading = view_name(view) == QLatin1String("Upload") && busy_;
    if ((s.export_running() && chance(0.15)) || (uploading && chance(0.03))) {
        switch (below(4)) {
        case 0:
            return {QStringLiteral("kill")};
        case 1:
            return {QStringLiteral("term")};
        case 2:
            return {QStringLiteral("close"), main_window};
        default:
            return {QStringLiteral("menu"), QStringLiteral("ZOV"), zov_quit};
        }
    }
    // A menu opened while the calculation runs, and keys pressed for it once a question arrives.
    if (view_name(view) == QLatin1String("Calculate") && busy_ && main && !main->modal_popup &&
        s.prompt.isEmpty() && !menu_tried_ && chance(0.3)) {
        menu_tried_ = true;
        // It waits for the question two minutes at most, and not past the walk's end.
        const qint64 left = std::chrono::milliseconds(options_.duration).count() - clock_.elapsed();
        return {QStringLiteral("menu then prompt"), QLatin1String(menus[below(int(std::size(menus)))].first),
                int(std::clamp<qint64>(left, 5000, 120000))};
    }
    // A prompt's Cancel, and a second Cancel at once.
    if (!s.prompt.isEmpty() && chance(0.25))
        for (const control_ref& c : s.controls)
            if (c.window == main_window && !c.covered && c.name.startsWith(QLatin1String("prompt")) &&
                c.text == QLatin1String("Cancel"))
                return {QStringLiteral("cancel twice"), c.name, c.index};
    // A second copy of the program on the same folders, while the first one rests.
    if (QJsonArray second = second_copy(s, resting); !second.isEmpty())
        return second;

    const bool slow = busy_ || view.endsWith(QLatin1String("/Measure")) ||
                      view.endsWith(QLatin1String("/Calculate")) || view.endsWith(QLatin1String("/Upload")) ||
                      view.endsWith(QLatin1String("/Connecting")) ||
                      view.endsWith(QLatin1String("/OpenFile"));

    // Saved a moment ago, with the step shown and nothing asked: saved again at once, it must be the same.
    // Only while the title names that file: a save that answered "Closing File" or "Opening a new
    // file" saved the work that then went, and what is open now is other work. Only waits since the
    // save was asked for: a click or a key may have changed the work on purpose, also one taken while
    // the save was running, which the first file may or may not hold.
    const auto only_waits_since = [&](qsizetype from) {
        for (qsizetype i = from; i < result_.actions.size(); ++i) {
            const std::optional<QJsonArray> done = parse_action(result_.actions.at(i));
            if (!done || done->at(0).toString() != QLatin1String("wait"))
                return false;
        }
        return true;
    };
    if (!last_saved_.isEmpty() && (result_.actions.size() - last_saved_at_ > 3 || view != last_saved_view_ ||
                                   !main || titled_file(main->title) != QFileInfo(last_saved_).fileName() ||
                                   !only_waits_since(last_saved_asked_at_)))
        last_saved_.clear(); // no longer at once, or no longer the work as saved
    if (!last_saved_.isEmpty() && resting && workflow_of(view) == wizard_workflow && chance(0.5)) {
        const QString first = std::exchange(last_saved_, QString());
        return {QStringLiteral("save again"), in_folder(QFileInfo(first).fileName()),
                in_folder(QStringLiteral("again-%1.zov3").arg(++names_))};
    }

    const double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    double at = 0;
    const auto band = [&](double width) { return roll < (at += width); };
    if (band(slow ? 0.35 : 0.06))
        return {QStringLiteral("wait"), slow ? 1000 + below(9000) : 200 + below(1800)};
    if (band(0.006))
        return {QStringLiteral("kill")};
    if (band(0.003))
        return {QStringLiteral("term")};
    // Now and then a disk stops answering, a write of the settings folder or a save hangs, as the
    // program is ended.
    if (band(0.002))
        if (std::optional<QJsonArray> held = held_end_choice(s))
            return *held;
    if (band(0.004))
        return {QStringLiteral("key"), QLatin1String(quit_key)};
    if (band(0.01) && !s.windows.empty())
        return {QStringLiteral("close"), s.windows[std::size_t(below(int(s.windows.size())))].key};
    if (band(0.12))
        return {QStringLiteral("key"), QLatin1String(keys[below(int(std::size(keys)))])};
    if (band(0.06)) {
        const auto& [title, entries] = menus[below(int(std::size(menus)))];
        return {QStringLiteral("menu"), QLatin1String(title), below(entries)};
    }
    if (band(0.05) && !fields.empty()) {
        const control_ref& field = *fields[std::size_t(below(int(fields.size())))];
        return {QStringLiteral("type"), field.window, field.name, field.index,
                QString::fromUtf8(texts[below(int(std::size(texts)))])};
    }
    // A click outside a pop-up window, or on a window behind a modal one.
    if (band(0.03) && !covered.empty())
        return click_one(s, covered);
    if (!reachable.empty())
        return click_one(s, reachable);
    return {QStringLiteral("wait"), 500};
}

// Among the controls: a step's forward control, and those pressed least, first.
QJsonArray walker::click_one(const snapshot& s, const std::vector<const control_ref*>& candidates) {
    const QString view = view_label(s.main_view());
    std::vector<double> weights;
    for (const control_ref* c : candidates) {
        double weight = 1;
        for (const char* mark : forward_marks)
            if (c->name.contains(QLatin1String(mark), Qt::CaseInsensitive))
                weight = 6;
        const auto pressed = pressed_.find(view + QLatin1Char('/') + c->name);
        weights.push_back(weight / (1 + (pressed == pressed_.end() ? 0 : pressed->second)));
    }
    const control_ref& c =
        *candidates[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng_)];
    ++pressed_[view + QLatin1Char('/') + c.name];
    // A device's row by the device's name, where the walk knows it: the same device in a replay.
    static const QRegularExpression device_row(QStringLiteral("^device_\\d+$"));
    if (device_row.match(c.name).hasMatch()) {
        const QJsonObject row =
            request({{QStringLiteral("op"), QStringLiteral("find")}, {QStringLiteral("name"), c.name}});
        for (const char* device : demo_devices) {
            const QJsonObject named = request({{QStringLiteral("op"), QStringLiteral("find")},
                                               {QStringLiteral("name"), QLatin1String(device)}});
            if (named.value(QStringLiteral("found")).toBool() &&
                named.value(QStringLiteral("x")) == row.value(QStringLiteral("x")) &&
                named.value(QStringLiteral("y")) == row.value(QStringLiteral("y")))
                return {QStringLiteral("click"), c.window, QLatin1String(device), -1};
        }
    }
    // A prompt's Yes to a question that saves first: the file dialog it may open is then dismissed.
    if (c.name == QLatin1String("promptPrimary") && save_questions.contains(s.prompt))
        dismiss_next_save_ = chance(0.6);
    return {QStringLiteral("click"), c.window, c.name, c.index};
}

// A name to save under: mostly new, some without the extension, some already there, in a folder
// that is missing, read-only or full, or as long as a name may be.
QString walker::save_name() {
    const int pick = below(14);
    if (pick < 6)
        return QStringLiteral("walk-%1.zov3").arg(++names_);
    if (pick < 8)
        return QStringLiteral("walk-%1").arg(++names_);
    if (pick < 9 && !files_.empty()) {
        const QString chosen =
            QDir(folder_).relativeFilePath(std::next(files_.begin(), below(int(files_.size())))->first);
        const QString linked = linked_document();
        return linked.isEmpty() ? chosen : linked;
    }
    if (pick < 10)
        return QStringLiteral("missing/walk-%1.zov3").arg(++names_);
    if (pick < 11)
        return QStringLiteral("locked/walk-%1.zov3").arg(++names_);
    if (pick < 12 && !full_.isEmpty())
        return QStringLiteral("full/walk-%1.zov3").arg(++names_);
    if (pick < 13) {
        // 250 to 255 bytes with the extension: a legal name.
        const QString stem = QStringLiteral("walk-%1-").arg(++names_);
        return stem + QString(245 + below(6) - stem.size(), QLatin1Char('n')) + QStringLiteral(".zov3");
    }
    return QStringLiteral("walk-%1.zov3").arg(++names_);
}

QJsonArray walker::choose_for_dialog(const snapshot& s, const window_state& dialog) {
    const double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    // A question a file dialog asks (replace the file? no such file): answered by the keyboard.
    const bool question = std::none_of(s.controls.begin(), s.controls.end(), [&](const control_ref& c) {
        return c.window == dialog.key && c.name == QLatin1String("fileNameEdit");
    });
    if (question)
        return roll < 0.9 ? QJsonArray{QStringLiteral("key"),
                                       roll < 0.5 ? QStringLiteral("Return") : QStringLiteral("Escape")}
                          : QJsonArray{QStringLiteral("close"), dialog.key};
    // The file dialog a prompt's Yes opened, dismissed as planned.
    if (dialog.title == save_title && std::exchange(dismiss_next_save_, false))
        return {QStringLiteral("key"), QStringLiteral("Escape")};
    if (roll < 0.15)
        return {QStringLiteral("key"), QStringLiteral("Escape")};
    if (roll < 0.2)
        return {QStringLiteral("close"), dialog.key};
    QString name;
    if (dialog.title == save_title) {
        name = save_name();
    } else if (dialog.title == export_title) {
        const auto reports = listing({folder_}, QStringLiteral("pdf"));
        const int pick = below(10);
        if (pick < 2 && !reports.empty())
            name = QFileInfo(std::next(reports.begin(), below(int(reports.size())))->first).fileName();
        else if (pick < 3)
            name = QStringLiteral("locked/report-%1.pdf").arg(++names_);
        else if (pick < 4 && !full_.isEmpty())
            name = QStringLiteral("full/report-%1.pdf").arg(++names_);
        else
            name = QStringLiteral("report-%1.pdf").arg(++names_);
    } else if (below(8) == 0 || files_.empty()) {
        name = QStringLiteral("not-there.zov3");
    } else {
        // Whatever lies in the folders: the corpus, its links and what the program saved.
        name = QDir(folder_).relativeFilePath(std::next(files_.begin(), below(int(files_.size())))->first);
    }
    return {QStringLiteral("dialog"), dialog.key, in_folder(name)};
}

} // namespace zov3_app::walk
