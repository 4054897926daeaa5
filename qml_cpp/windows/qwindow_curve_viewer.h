#pragma once
// The curve viewer window's model and its binder: a profile and a speaker
// chosen with two selectors, and seven kinds of curve of the open document
// toggled by check boxes on one graph (the correction on the secondary axis).
// The viewer works on its own copy of the document, taken when it opens and
// released when it hides, so no document that is closed or replaced is ever
// read through it; curves are converted as copies when plotted. GUI thread only.

#include <functional>
#include <memory>
#include <vector>

#include "calculations/calculator_base_args.h"
#include "calculations/persisted_file.h"
#include "qml_cpp/controls/property_interface_base.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/windows/qwindow_base.h"

namespace zov {
class worker_threadpool;
}

namespace zov3_qml_cpp {

class qbutton;
class qgraph;
class qprompt;

struct curve_viewer_settings {
    const zov::speaker_profile* selected_profile = nullptr;
    const zov::speaker* selected_speaker = nullptr;
    std::vector<const zov::speaker_profile*> profiles;
    std::vector<const zov::speaker*> speakers;
    bool show_all_positions = false;
    bool show_combined = false;
    bool show_balanced = true;
    bool show_bass_managed = true;
    bool show_target = true;
    bool show_result = true;
    bool show_eq = false;
    const zov::persisted_file* document = nullptr;
};

struct bind_curve_viewer_results {
    std::unique_ptr<qt_vector<QPropertyInterfaceBase>> model;
    std::function<void()> replot;
};

// The settings list (two selectors, seven check boxes) and the redraw, which
// keeps the graph weakly and refers to `settings` and `legend`.
bind_curve_viewer_results bind_curve_viewer(zov::calculations::calculator_base_args& args, QObject* parent,
                                            std::weak_ptr<qgraph> graph, curve_viewer_settings& settings,
                                            qgraph_legend& legend);

class qwindow_curve_viewer : public qwindow_base {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qt_vector_base* curve_viewer_settings READ curve_viewer_settings_model NOTIFY
                   curve_viewer_settings_changed)
    Q_PROPERTY(zov3_qml_cpp::qgraph* graph READ graph CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qgraph_legend* legend READ legend CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* done_button READ done_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qprompt* prompt READ prompt CONSTANT)

public:
    explicit qwindow_curve_viewer(qprompt* prompt);
    ~qwindow_curve_viewer() override;

    qt_vector_base* curve_viewer_settings_model();
    qgraph* graph() const { return graph_.get(); }
    qgraph_legend* legend() { return &legend_; }
    qbutton* done_button() const { return done_button_.get(); }
    qprompt* prompt() const { return prompt_; }
    const curve_viewer_settings& settings() const { return settings_; }

    // Binds the viewer to a copy of the open document and shows it. A document
    // whose device lists no profile or no speaker is logged and not shown.
    void show_curves(const zov::persisted_file& document, zov::worker_threadpool& pool);

public slots:
    void hide();
    void show_help();

signals:
    void curve_viewer_settings_changed();

private:
    curve_viewer_settings settings_;
    // What settings_.document points to while shown; outlives the model bound to it.
    std::shared_ptr<const zov::persisted_file> document_;
    std::unique_ptr<qt_vector<QPropertyInterfaceBase>> model_;
    qt_vector<QPropertyInterfaceBase> placeholder_;
    std::shared_ptr<qgraph> graph_;
    qgraph_legend legend_;
    qprompt* prompt_;
    std::function<void()> pending_replot_;
    std::unique_ptr<qbutton> done_button_;
};

} // namespace zov3_qml_cpp
