#pragma once
// The quick measurement tool: the device sweeps one speaker again and again,
// each response is drawn as it arrives, and the user pins curves as
// snapshots to compare them with later ones. Leaving the step stops the run
// and lets the device out of its measuring state before the workflow moves.
//
// GUI thread only: the procedure's callbacks come here; each curve is handed
// over while the procedure's thread waits, so at most one is in flight.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "audio/microphone_handle.h"
#include "core/basic_property.h"
#include "device/connection/connection_holder.h"
#include "procs/quick_measurement_proc_impl.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace zov3_qml_cpp {

using quick_measurement_factory = std::function<std::shared_ptr<zov::quick_measurement_proc>(
    std::shared_ptr<zov::connection_holder>, std::shared_ptr<zov::microphone_handle>,
    std::function<void(zov::quick_measurement_proc::err_t)> on_error, std::function<void()> on_finished,
    zov::quick_measurement_proc_impl::curve_callback on_curve)>;

// The real procedure over a connection and a microphone.
std::shared_ptr<zov::quick_measurement_proc> make_quick_measurement_proc(
    std::shared_ptr<zov::connection_holder> holder, std::shared_ptr<zov::microphone_handle> microphone,
    std::function<void(zov::quick_measurement_proc::err_t)> on_error, std::function<void()> on_finished,
    zov::quick_measurement_proc_impl::curve_callback on_curve);

// What the screen uses of the back end besides the screen framework. The
// back end keeps all of it alive longer than the screen.
struct quick_measure_links {
    // The current device connection and microphone, read on each activation.
    const std::shared_ptr<zov::connection_holder>* connection = nullptr;
    const std::shared_ptr<zov::microphone_handle>* microphone = nullptr;
    quick_measurement_factory make_measurement = make_quick_measurement_proc;
};

class curve_gate;

class qquick_measure_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qgraph* graph READ graph CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::QPIStringListSelector* profile READ profile CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::QPIStringListSelector* speaker READ speaker CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::QPIBoolType* apply_processing READ apply_processing CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* pin_button READ pin_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* clear_snapshot_button READ clear_snapshot_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* start_button READ start_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* stop_button READ stop_button CONSTANT)
    Q_PROPERTY(bool interaction_enabled READ interaction_enabled NOTIFY interaction_enabled_changed)
    Q_PROPERTY(double sensitivity READ sensitivity NOTIFY sensitivity_changed)
    Q_PROPERTY(zov3_qml_cpp::qgraph_legend* legend READ legend CONSTANT)

public:
    qquick_measure_screen(back_end_base& owner, quick_measure_links links);
    ~qquick_measure_screen() override;

    qgraph* graph() const { return graph_.get(); }
    QPIStringListSelector* profile() { return &profile_; }
    QPIStringListSelector* speaker() { return &speaker_; }
    QPIBoolType* apply_processing() { return &apply_processing_; }
    qbutton* pin_button() { return &pin_button_; }
    qbutton* clear_snapshot_button() { return &clear_snapshot_button_; }
    qbutton* start_button() { return &start_button_; }
    qbutton* stop_button() { return &stop_button_; }
    bool interaction_enabled() const { return interaction_enabled_; }
    double sensitivity() const { return sensitivity_; }
    qgraph_legend* legend() { return &legend_; }
    // The numbers of the pinned curves, oldest first.
    const std::deque<int>& snapshots() const { return snapshots_; }

    void activate() override;
    void deactivate() override;
    bool intercept_leave(std::function<void()> proceed) override;
    void show_help() override;

    // The graph's top for a curve at `level` dB SPL.
    static double graph_maximum(double level);

signals:
    void settings_changed();
    void interaction_enabled_changed();
    void sensitivity_changed();

private:
    void on_prepared();
    void on_profile_changed(int index);
    void on_start();
    void on_curve(const zov::CCurve& curve, double level);
    void on_pin();
    void on_clear_snapshot();
    void on_stop();
    void on_finished();
    void on_error(zov::quick_measurement_proc::err_t error);
    // The procedure's task ended on an unexpected failure.
    void on_failed();
    // The run is over: the choices and Start are offered again.
    void offer_start();
    void on_cleaned_up();
    void cleanup_then_leave();
    void set_selectors_enabled(bool enabled);
    void set_interaction_enabled(bool enabled);
    void set_sensitivity(double level);
    // Lets the procedure go; a curve it is handing over is dropped.
    void release_procedure();
    static QString curve_name(int number);
    // The legend's key of the live curve, whatever its number.
    static QString live_key();

    quick_measure_links links_;
    std::shared_ptr<zov::quick_measurement_proc> proc_;
    std::shared_ptr<curve_gate> gate_;
    std::shared_ptr<qgraph> graph_;
    qgraph_legend legend_;
    zov::stored_basic_property<bool> apply_processing_value_{false};
    zov::stored_basic_property<QString> apply_processing_label_;
    zov::stored_basic_property<int> speaker_index_{0};
    zov::stored_basic_property<std::vector<QString>> speaker_choices_;
    zov::stored_basic_property<QString> speaker_label_;
    zov::stored_basic_property<int> profile_index_{0};
    zov::stored_basic_property<std::vector<QString>> profile_choices_;
    zov::stored_basic_property<QString> profile_label_;
    QPIBoolType apply_processing_;
    QPIStringListSelector speaker_;
    QPIStringListSelector profile_;
    std::vector<const zov::speaker*> speakers_;
    std::vector<const zov::speaker_profile*> profiles_;
    std::deque<int> snapshots_;
    int pinned_count_ = 0;
    // The curve drawn live, until it is pinned.
    std::optional<zov::CCurve> live_curve_;
    qbutton pin_button_{this, tr("Pin")};
    qbutton clear_snapshot_button_{this, tr("Clear Snapshot")};
    qbutton start_button_{this, tr("Start")};
    qbutton stop_button_{this, tr("Stop")};
    bool interaction_enabled_ = false;
    double sensitivity_ = 0;
    std::function<void()> deferred_change_;
    bool stopped_ = false;
};

} // namespace zov3_qml_cpp
