#pragma once
// The wizard's summary step: the measurement, target and correction curves
// of every speaker of the current profile, the curve viewer, the PDF report
// and, where the device and the configuration allow it, the automatic phase
// adjustment; Continue leads to the upload. The first visit in a run offers
// the upload at once.
//
// GUI thread only; the PDF export runs on its own thread with its own copy
// of the document.

#include <functional>
#include <memory>

#include <QAbstractListModel>

#include "calculations/persisted_file.h"
#include "device/connection/connection_holder.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/data/qsettings_graph.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

class qwindow_curve_viewer;
class qwindow_export_pdf;

// What the screen uses of the back end besides the screen framework; kept
// alive by the back end longer than the screen.
struct review_links {
    std::function<zov::persisted_file&()> document;
    // The current device connection.
    const std::shared_ptr<zov::connection_holder>* connection = nullptr;
    qwindow_curve_viewer* curve_viewer = nullptr;
    qwindow_export_pdf* export_pdf = nullptr;
    // True in the wizard mode of the application, false in professional mode.
    std::function<bool()> wizard_mode;
};

class qreview_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qgraph_legend* legend READ legend CONSTANT)
    Q_PROPERTY(QAbstractListModel* settings READ settings NOTIFY settings_changed)
    Q_PROPERTY(zov3_qml_cpp::qbutton* curve_viewer_button READ curve_viewer_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* export_to_pdf_button READ export_to_pdf_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* phase_adjust_button READ phase_adjust_button CONSTANT)

public:
    qreview_screen(back_end_base& owner, review_links links);
    ~qreview_screen() override;

    qgraph_legend* legend() { return &legend_; }
    QAbstractListModel* settings() const { return settings_.get(); }
    qbutton* curve_viewer_button() { return &curve_viewer_button_; }
    qbutton* export_to_pdf_button() { return &export_to_pdf_button_; }
    qbutton* phase_adjust_button() { return &phase_adjust_button_; }

    void show_help() override;

signals:
    void settings_changed();

protected:
    void on_ready() override;
    void do_work() override;
    bool cancel_work() override;
    // Its own cancel road moves on by itself.
    bool work_running() const override { return true; }
    void clean_up() override;

private:
    // Whether the device offers the adjustment and some enabled speaker group is a subwoofer.
    bool phase_adjust_offered(const zov::persisted_file& document) const;
    void on_page_valid(bool valid);
    void prompt_for_upload();
    void show_curve_viewer();
    void export_to_pdf();
    void phase_adjust();

    review_links links_;
    qgraph_legend legend_{this};
    std::unique_ptr<qt_vector<QSettingsGraph>> settings_;
    std::shared_ptr<void> keep_alive_;
    std::function<void()> replot_;
    int valid_count_ = 0;
    qbutton curve_viewer_button_{this, tr("Curve Viewer")};
    qbutton export_to_pdf_button_{this, tr("Create a PDF of ZOV results")};
    qbutton phase_adjust_button_{this, tr("Automatic Phase Adjust")};
    bool upload_offered_ = false;
};

} // namespace zov3_qml_cpp
