// The roads: each plays its way to a place a user goes for.

#include <algorithm>

#include <QFileInfo>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// The simulated devices by the names discovery gives their rows: a road picks a receiver, and the
// phase adjustment needs the processor, which adjusts a subwoofer's phase.
const char* const road_devices[] = {"Demo_VLTjc, Corvith VLT jc", "Demo_HUXpb, Corvith HUX pb"};
// Every second upload road goes to one of these, so that what they keep of an upload is judged too.
const char* const small_devices[] = {"Demo, Corvith QLN Integrated Amplifier", "Demo, Veltrane WV SUB10",
                                     "Demo, Dalvren DV SUB10S", "Demo, Dalvren DV SUB12"};

// The steps the customizing road visits, in the order the header lists them after the measurements.
const QStringList customization_views{QStringLiteral("SpeakerProfile"), QStringLiteral("SpeakerEnables"),
                                      QStringLiteral("Levels"), QStringLiteral("Targets")};

} // namespace

std::optional<QJsonArray> walker::choose_subwoofers(const snapshot& s) {
    const QString wanted = road_.two_subwoofers ? QStringLiteral("Two") : QStringLiteral("One");
    // The page lists each speaker profile's subwoofers, the first profile's first: it is measured.
    const auto first = std::find_if(s.controls.begin(), s.controls.end(), [](const control_ref& c) {
        return c.window == main_window && !c.covered && c.name == QLatin1String("dropDown") &&
               c.label == QLatin1String("Subwoofers");
    });
    const control_ref* subwoofers = first == s.controls.end() ? nullptr : &*first;
    if (!subwoofers || subwoofers->text == wanted)
        return std::nullopt;
    // Its list open: the entry is a control named by its text, as shown.
    for (const control_ref& c : s.controls)
        if (c.window == main_window && !c.covered && language_.english_exact(c.name) == wanted &&
            c.type.contains(QLatin1String("Delegate")))
            return QJsonArray{QStringLiteral("click"), c.window, c.name, c.index};
    return QJsonArray{QStringLiteral("click"), subwoofers->window, subwoofers->name, subwoofers->index};
}

void walker::follow_road(const snapshot& s) {
    if (road_.goal.isEmpty())
        return;
    const QString view = s.main_view();
    const QString name = view_name(view);
    const QString& goal = road_.goal;
    if (workflow_of(view) == wizard_workflow)
        road_.visited.insert(name);
    if (goal == QLatin1String("review") && name == QLatin1String("Review"))
        road_.done = true;
    // Played until the trials have begun to change the device: how the adjustment ends is the walk's.
    if (goal == QLatin1String("phase") && name == QLatin1String("PhaseAdjust") && phase_trials_begun())
        road_.done = true;
    if (goal == QLatin1String("customize") && road_.visited.contains(QStringLiteral("MeasurementReview")) &&
        std::all_of(customization_views.begin(), customization_views.end(),
                    [&](const QString& step) { return road_.visited.contains(step); }))
        road_.done = true;
    if (goal == QLatin1String("upload") &&
        (s.prompt == upload_done_title || s.prompt.startsWith(QLatin1String("Upload F"))))
        road_.done = true;
    if (goal == QLatin1String("curve viewer") && road_.viewer_rounds > 0 &&
        !s.popup_open(QStringLiteral("curveViewerWindow")))
        road_.done = true;
    if (goal == QLatin1String("save as") && road_.saved)
        road_.done = true;
    if (goal == QLatin1String("reopen")) {
        if (road_.saved && workflow_of(view) == launch_workflow)
            road_.home = true;
        if (road_.reopening && workflow_of(view) == wizard_workflow && name != QLatin1String("OpenFile"))
            road_.done = true;
    }
    if (road_.done) {
        ++result_.coverage.actions[QStringLiteral("road to %1 played to its end").arg(goal)];
        road_ = {};
    }
}

std::optional<QJsonArray> walker::road_step(const snapshot& s) {
    const QString& goal = road_.goal;
    const auto click = [](const control_ref& c) {
        return QJsonArray{QStringLiteral("click"), c.window, c.name, c.index};
    };
    const auto wait = [](int ms) { return QJsonArray{QStringLiteral("wait"), ms}; };
    const auto menu = [](const char* title, int entry) {
        return QJsonArray{QStringLiteral("menu"), QLatin1String(title), entry};
    };
    if (std::optional<QJsonArray> own = persist_road_step(s))
        return own;
    // A file dialog: the road's own is answered, any other dismissed.
    if (const window_state* dialog = s.file_dialog()) {
        const bool question = std::none_of(s.controls.begin(), s.controls.end(), [&](const control_ref& c) {
            return c.window == dialog->key && c.name == QLatin1String("fileNameEdit");
        });
        if (question)
            return QJsonArray{QStringLiteral("key"), QStringLiteral("Return")};
        if (dialog->title == export_title && goal == QLatin1String("export"))
            return QJsonArray{QStringLiteral("dialog"), dialog->key,
                              in_folder(QStringLiteral("report-%1.pdf").arg(++names_))};
        if (dialog->title == save_title)
            return QJsonArray{QStringLiteral("dialog"), dialog->key, in_folder(save_name())};
        if (dialog->title == open_title && goal == QLatin1String("reopen") && !work_saved_.isEmpty())
            return QJsonArray{QStringLiteral("dialog"), dialog->key,
                              in_folder(QFileInfo(work_saved_).fileName())};
        return QJsonArray{QStringLiteral("key"), QStringLiteral("Escape")};
    }
    // Another window in front: the release notes, a first start's questions.
    for (const window_state& w : s.windows)
        if (!w.dialog && w.key != main_window) {
            if (w.key == QLatin1String("releaseNotes"))
                return QJsonArray{QStringLiteral("close"), w.key};
            return std::nullopt;
        }
    const window_state* main = s.window(main_window);
    if (!main)
        return wait(500);
    // The prompt.
    if (!s.prompt.isEmpty()) {
        if (s.prompt == upload_offer_title) {
            if (goal == QLatin1String("upload"))
                if (const control_ref* now = s.control(QStringLiteral("promptPrimary")))
                    return click(*now);
            for (const control_ref& c : s.controls)
                if (c.window == main_window && c.name.startsWith(QLatin1String("prompt")) &&
                    c.text == QLatin1String("Review"))
                    return click(c);
        }
        if (s.prompt == offer_title)
            if (const control_ref* discard = s.control(QStringLiteral("promptSecondary")))
                if (chance(0.5))
                    return click(*discard);
        if (const control_ref* primary = s.control(QStringLiteral("promptPrimary")))
            return click(*primary);
        return wait(500);
    }
    // The review's windows.
    if (s.popup_open(QStringLiteral("exportPdfWindow"))) {
        if (s.export_running())
            return wait(1000);
        if (goal == QLatin1String("export"))
            if (const control_ref* go = s.control(QStringLiteral("exportPdf")))
                return click(*go);
        if (const control_ref* cancel = s.control(QStringLiteral("exportCancel")))
            return click(*cancel);
        return QJsonArray{QStringLiteral("key"), QStringLiteral("Escape")};
    }
    if (s.popup_open(QStringLiteral("curveViewerWindow"))) {
        // Looked at a while: it draws every curve by then.
        if (++road_.viewer_rounds < 4)
            return wait(1000);
        if (const control_ref* done = s.control(QStringLiteral("curveViewerDone")))
            return click(*done);
        return QJsonArray{QStringLiteral("key"), QStringLiteral("Escape")};
    }
    for (const QString& popup : main->popups)
        if (!popup.isEmpty())
            return QJsonArray{QStringLiteral("key"), QStringLiteral("Escape")};
    // The step.
    const QString view = s.main_view();
    const QString name = view_name(view);
    const int workflow = workflow_of(view);
    if (view.isEmpty())
        return wait(500);
    if (workflow != launch_workflow && workflow != wizard_workflow)
        return menu("ZOV", zov_home);
    if (workflow == launch_workflow) {
        if (goal == QLatin1String("reopen") && road_.home)
            if (const control_ref* recent = s.control(QStringLiteral("recent_0"))) {
                road_.reopening = true;
                return click(*recent);
            }
        if (const control_ref* start = s.control(QStringLiteral("startButton")))
            return click(*start);
        return wait(500);
    }
    const auto forward = [&](const char* control) -> QJsonArray {
        if (const control_ref* c = s.control(QLatin1String(control)))
            return click(*c);
        return wait(1000);
    };
    const bool saving_road = goal == QLatin1String("save as") || goal == QLatin1String("reopen");
    if (saving_road && !road_.saved && saving_step(s) && !busy_ &&
        (name == QLatin1String("Review") || chance(0.3)))
        return menu("File", file_save_as);
    if (goal == QLatin1String("reopen") && road_.saved && !road_.home)
        return menu("File", file_close);
    // The phase adjustment needs its device: other work is closed first.
    static const QStringList before_connecting{QStringLiteral("Discovery"), QStringLiteral("Connecting"),
                                               QStringLiteral("OpenFile"), QStringLiteral("ReconnectingTo")};
    if (goal == QLatin1String("phase") && road_.device.isEmpty() && !before_connecting.contains(name) &&
        !busy_)
        return menu("File", file_close);
    if (name == QLatin1String("Discovery") || name == QLatin1String("ReconnectingTo")) {
        if (road_.device.isEmpty()) {
            const bool small = goal.startsWith(QLatin1String("upload")) && ++upload_roads_ % 2 == 0;
            road_.device =
                goal == QLatin1String("phase") ? QLatin1String(served_phase_device)
                : small ? QLatin1String(small_devices[(upload_roads_ / 2 - 1) % std::size(small_devices)])
                        : QLatin1String(road_devices[below(int(std::size(road_devices)))]);
        }
        const QJsonObject found =
            request({{QStringLiteral("op"), QStringLiteral("find")}, {QStringLiteral("name"), road_.device}});
        if (found.value(QStringLiteral("found")).toBool() && found.value(QStringLiteral("enabled")).toBool())
            return QJsonArray{QStringLiteral("click"), main_window, road_.device, -1};
        return wait(1000);
    }
    if (name == QLatin1String("Connecting") || name == QLatin1String("OpenFile"))
        return forward("continueButton");
    // The phase adjustment is offered with a subwoofer: the configuration's drop-down of subwoofers is
    // opened and one or two chosen.
    if (goal == QLatin1String("phase") && name == QLatin1String("Configuration"))
        if (std::optional<QJsonArray> choice = choose_subwoofers(s))
            return choice;
    // Customizing: the measurements' review, then each customization step, through the header.
    static const QStringList measured{QStringLiteral("MeasurementReview"), QStringLiteral("SpeakerProfile"),
                                      QStringLiteral("SpeakerEnables"),    QStringLiteral("Levels"),
                                      QStringLiteral("Targets"),           QStringLiteral("Review"),
                                      QStringLiteral("PhaseAdjust")};
    if (goal == QLatin1String("customize") && measured.contains(name) && !busy_) {
        if (!road_.visited.contains(QStringLiteral("MeasurementReview")))
            if (const control_ref* header = s.control(QStringLiteral("headerMain_1")))
                return click(*header);
        for (int i = 0; i < customization_views.size(); ++i) {
            if (road_.visited.contains(customization_views[i]))
                continue;
            if (const control_ref* step = s.control(QStringLiteral("headerCustomization_%1").arg(i)))
                return click(*step);
            // The header offers only the steps the work has reached: on a customization step the next
            // one opens with Continue (the header's main entry would keep the walk where it is).
            if (customization_views.contains(name))
                if (const control_ref* next = s.control(QStringLiteral("continue")))
                    return click(*next);
            if (const control_ref* header = s.control(QStringLiteral("headerMain_2")))
                return click(*header);
            break;
        }
    }
    if (name == QLatin1String("MicrophoneSelection"))
        return forward("selectMicrophone_0");
    if (name == QLatin1String("Measure")) {
        const control_ref* next = s.control(QStringLiteral("continue"));
        if (next && next->text != QLatin1String("Pause"))
            return click(*next);
        return wait(2000);
    }
    if (name == QLatin1String("Upload"))
        return wait(2000);
    // A calculation runs while its spinner turns; a cancelled one waits for Cancel to leave.
    if (name == QLatin1String("Calculate")) {
        if (busy_)
            return wait(2000);
        if (const control_ref* next = s.control(QStringLiteral("continue")))
            return click(*next);
        return forward("cancel");
    }
    if (name == QLatin1String("Review")) {
        const char* control = "continue"; // the upload
        if (goal == QLatin1String("export"))
            control = "exportToPdf";
        else if (goal == QLatin1String("curve viewer"))
            control = "curveViewer";
        else if (goal == QLatin1String("phase"))
            control = "phaseAdjust";
        // Offered only where a subwoofer was measured with a device that adjusts phase. A wander
        // past the Configuration page's choice of one leaves it unoffered: the road begins again,
        // closing this work first, within its bound of actions.
        if (goal == QLatin1String("phase") && !s.control(QStringLiteral("phaseAdjust")) && !busy_) {
            ++result_.coverage.actions[QStringLiteral("road to phase: not offered, begun again")];
            road_state again;
            again.goal = road_.goal;
            again.actions = road_.actions;
            road_ = std::move(again);
            return wait(500);
        }
        return forward(control);
    }
    // Continue starts the adjustment once; then the same button pauses it.
    if (goal == QLatin1String("phase") && name == QLatin1String("PhaseAdjust")) {
        if (road_.adjusting)
            return wait(1000);
        if (const control_ref* start = s.control(QStringLiteral("continue"))) {
            road_.adjusting = true;
            return click(*start);
        }
        return wait(1000);
    }
    return forward("continue");
}

} // namespace zov3_app::walk
