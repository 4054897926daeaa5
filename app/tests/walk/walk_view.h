#pragma once
// What one look at the running program gives the walk: its windows, with their views, pop-ups,
// prompt and controls, and what the walk reads from them.

#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace zov3_app::walk {

inline const QString main_window = QStringLiteral("mainWindow");

// The titles of the file dialogs the program shows (English, the walk's language).
inline const QString open_title = QStringLiteral("Please choose a file to open");
inline const QString save_title = QStringLiteral("Please choose a directory to save to");
inline const QString export_title = QStringLiteral("Please choose an export location");
inline const QString calibration_title = QStringLiteral("Please choose a calibration file to open");
inline const QString update_title_start = QStringLiteral("Select the update file");

// The prompts the checks read.
inline const QString offer_title = QStringLiteral("Autosave exists");
inline const QString unable_title = QStringLiteral("Unable to save");
inline const QString export_failed_title = QStringLiteral("Create a PDF of ZOV Results");
inline const QString refused_title = QStringLiteral("Step in progress");
inline const QString upload_offer_title = QStringLiteral("Upload Available");
inline const QString upload_done_title = QStringLiteral("Upload Completed");

struct control_ref {
    QString window;
    QString name;
    int index = 0;
    QString type;
    QString text;
    bool covered = false;
    QString label; // the accessible name of a control named by its objectName
};

struct window_state {
    QString key;
    QString title;
    bool dialog = false;
    bool blocked = false;
    bool active = false;
    QStringList popups;
    bool modal_popup = false;
    QStringList busy;
    int turning = 0; // busy indicators whose animation runs
    int frames = 0;  // frames drawn so far
    QStringList views;
    QString digest;
};

struct snapshot {
    std::vector<window_state> windows;
    std::vector<control_ref> controls;
    QString prompt;          // the title of the prompt the main window shows, or empty
    bool recovering = false; // recovered work is still being set aside or read; its offer is owed

    const window_state* window(const QString& key) const {
        for (const window_state& w : windows)
            if (w.key == key && !w.dialog)
                return &w;
        return nullptr;
    }
    // The view the main window shows, "loader_<workflow>/<view>", or empty.
    QString main_view() const {
        const window_state* main = window(main_window);
        return main && !main->views.isEmpty() ? main->views.front() : QString();
    }
    const window_state* file_dialog() const {
        for (const window_state& w : windows)
            if (w.dialog && !w.title.isEmpty())
                return &w;
        return nullptr;
    }
    bool popup_open(const QString& name) const {
        const window_state* main = window(main_window);
        return main && main->popups.contains(name);
    }
    // The first control of the main window named `name` that a click reaches.
    const control_ref* control(const QString& name) const {
        for (const control_ref& c : controls)
            if (c.window == main_window && c.name == name && !c.covered)
                return &c;
        return nullptr;
    }
    // A pop-up's own controls are those it lists; while the PDF export runs it has none enabled.
    bool export_running() const {
        return popup_open(QStringLiteral("exportPdfWindow")) && !control(QStringLiteral("exportPdf")) &&
               !control(QStringLiteral("exportCancel"));
    }
};

snapshot parse_snapshot(const QJsonObject& reply);
// What a user's choice depends on, without what changes as time passes (texts, progress, the
// busy indicators): the windows, their views and pop-ups and the prompt's title (the frame), and
// with them the controls they list.
QString digest_of(const snapshot& s, bool with_controls);

// The workflow a view belongs to, by its loader: "loader_3/Review" is the wizard's (3).
int workflow_of(const QString& view);
constexpr int launch_workflow = 1;
constexpr int wizard_workflow = 3;
QString view_name(const QString& view);
// A view as the coverage names it: "wizard/Review".
QString view_label(const QString& view);
// The steps of the wizard on which the open document can be saved.
bool saving_step(const snapshot& s);
// The file the main window's title names: "ZOV Solvane (name)".
QString titled_file(const QString& title);

} // namespace zov3_app::walk
