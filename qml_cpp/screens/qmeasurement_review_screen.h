#pragma once
// The step in which the user reviews the unaltered measured curves of the
// current speaker profile, one graph page per microphone position, and may
// tick speakers to measure again: Remeasure drops the ticked measurements
// from the document and moves the workflow on, so that the measuring step
// takes them again.
//
// GUI thread only. The removal runs on the worker pool on a copy of the
// document and of the flags, which replaces the document on the GUI thread;
// while it runs the screen is busy and its pages are disabled.

#include <functional>
#include <future>
#include <memory>

#include <QAbstractListModel>

#include "calculations/persisted_file.h"
#include "core/named_logger.h"
#include "qml_cpp/binders/bind_results.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/data/qsettings_graph.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

// What the screen uses of the back end besides the screen framework; kept
// alive by the back end longer than the screen.
struct measurement_review_links {
    // The open document (the back end replaces it on a reset); its current profile is the one reviewed.
    std::function<zov::persisted_file&()> document;
    zov::named_logger* logger = nullptr;
};

class qmeasurement_review_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qbutton* remeasure_button READ remeasure_button NOTIFY settings_changed)
    Q_PROPERTY(zov3_qml_cpp::qgraph_legend* legend READ legend CONSTANT)
    Q_PROPERTY(QAbstractListModel* settings READ settings NOTIFY settings_changed)

public:
    qmeasurement_review_screen(back_end_base& owner, measurement_review_links links);
    ~qmeasurement_review_screen() override;

    qbutton* remeasure_button() const { return remeasure_button_.get(); }
    qgraph_legend* legend() { return &legend_; }
    QAbstractListModel* settings() const { return settings_.get(); }

    void show_help() override;

signals:
    void settings_changed();

protected:
    void on_ready() override;
    void do_work() override;
    void clean_up() override;

private:
    void on_page_valid(bool valid);
    void on_remeasure();

    measurement_review_links links_;
    bool bound_ = false;
    bool remeasure_requested_ = false;
    std::shared_ptr<qbutton> remeasure_button_;
    qgraph_legend legend_{this};
    std::unique_ptr<qt_vector<QSettingsGraph>> settings_;
    std::function<void()> replot_;
    int valid_graphs_ = 0;
    remeasure_flags remeasure_;
};

} // namespace zov3_qml_cpp
