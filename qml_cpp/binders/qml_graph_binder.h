#pragma once
// The shared builder of the settings graphs: the debounced handlers that
// recompute and replot one speaker combination's measured, bass-managed and
// target curves whenever a target setting changes, the curve viewer's
// profile and speaker selectors, the zoom menu of every settings graph and
// the display texts of the selectable values.
//
// Built on the GUI thread for the length of one binder call; what it makes
// is owned by the results. The replot runs on the worker pool and never waits
// for the GUI thread: the settings it reads are copied on the GUI thread when
// a change is announced.

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "calculations/calculator_base_args.h"
#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "calculations/model_parameters.h"
#include "calculations/speaker_mapping.h"
#include "core/curve.h"
#include "core/dictionary.h"
#include "core/distance_units.h"
#include "core/freq_t.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "device/profile/upload_inputs.h"
#include "qml_cpp/binders/binding_storage.h"
#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/controls/qmenu_item.h"
#include "qml_cpp/data/qt_vector.h"

namespace zov {
class measurement_context;
}

namespace zov3_qml_cpp {

// What the curve viewer's selectors show and change.
struct curve_viewer_settings {
    const zov::speaker_profile* selected_profile = nullptr;
    const zov::speaker* selected_speaker = nullptr;
    std::vector<const zov::speaker_profile*> profiles;
    std::vector<const zov::speaker*> speakers;
};

// Drawing jobs that a settings page's replot runs in order.
using callback_list = std::shared_ptr<std::vector<std::function<void()>>>;
callback_list make_callback_list();

// Equal after conversion to double (for whole numbers: exactly equal).
bool almost_equal(unsigned a, unsigned b);

// A menu item whose `action` runs on the GUI thread when it is invoked.
std::unique_ptr<qmenu_item> make_menu_item(QObject* parent, QString text, std::function<void()> action);

// Appends "Reset graph zoom", "Zoom in graph" and "Zoom out graph" to a
// settings graph's menu.
void add_graph_zoom_menu(QObject* parent, qt_vector<qmenu_item>& menu, qgraph* graph);

// The replot of one combination. Call value_changed on the GUI thread after
// every change that must redraw the graph: it copies the settings and asks
// for a run; runs are coalesced, at most one at a time.
class replot_handler {
public:
    virtual ~replot_handler() = default;
    virtual void value_changed() = 0;
    // Completion of the latest run (a failure is stored there, nothing is shown).
    virtual std::shared_future<void> last_run() const = 0;
    virtual int pending() const = 0;
};

class qml_graph_binder {
public:
    qml_graph_binder(const zov::calculations::calculator_base_args& args,
                     const std::shared_ptr<qgraph>& graph, QObject* parent);

    // `use_curve_names` false: the plots are numbered ("Measurement 1",
    // "Bass Managed Measurement 1", ..., "Target"); true: the bass-managed
    // curves and the target under their own names. `before`, when given,
    // runs on the pool at the start of every run. The measurements, the
    // combination and the levels stay unchanged while the handler lives;
    // `customization` is read on the GUI thread only.
    std::shared_ptr<replot_handler>
    make_speaker_changed_handler(const zov::dictionary<const zov::speaker*, zov::CCurve>& measurements,
                                 const zov::speaker_combination* combination, const zov::levels_t& levels,
                                 zov::customization_info& customization, bool use_curve_names,
                                 std::function<void()>* before);
    std::shared_ptr<replot_handler>
    make_subwoofer_changed_handler(const zov::dictionary<const zov::speaker*, zov::CCurve>& measurements,
                                   const zov::speaker_combination* combination, const zov::levels_t& levels,
                                   zov::customization_info& customization, bool use_curve_names,
                                   std::function<void()>* before);

    // The curve viewer's drop-downs, "Profile" (named from `names`) and "Speaker";
    // `settings` and `names` outlive the controls.
    storage_and_control<mapping_storage<const zov::speaker_profile*>, QPIStringListSelector>
    bind_profile_selector(curve_viewer_settings& settings, const zov::profile_names_t& names);
    storage_and_control<mapping_storage<const zov::speaker*>, QPIStringListSelector>
    bind_speaker_selector(curve_viewer_settings& settings);

    // The setting factories. Each builds one control bound two-way to the
    // setting; the control holds its storage. Values are first brought onto
    // the offered choices where the setting demands it.

    // "Enable": always on and disabled for the device's first profile.
    std::unique_ptr<QPIBoolType> qml_bind_profile_enable(zov::speaker_mapping& mapping,
                                                         const zov::speaker_profile* profile) const;
    // "Measurements": the profiles that have measurements; the profile's
    // source_measurements entry must exist.
    static storage_and_control<mapping_storage<const zov::speaker_profile*>, QPIStringListSelector>
    qml_bind_measurement_selector(
        const zov::measurement_context& context, zov::speaker_mapping& mapping,
        const zov::dictionary<const zov::speaker_profile*, zov::dictionary<const zov::speaker*, zov::CCurve>>&
            measurements,
        const zov::speaker_profile* profile);
    static storage_and_control<mapping_storage<zov::freq_t>, QPIStringListSelector>
    qml_bind_crossover(const zov::measurement_context& context, const zov::speaker_profile* profile,
                       const zov::speaker_combination* combination, zov::speaker_info_t& info);
    static storage_and_control<mapping_storage<zov::freq_t>, QPIStringListSelector>
    qml_bind_crossover(const zov::measurement_context& context, const zov::speaker_profile* profile,
                       const zov::speaker_combination* combination, zov::subwoofer_info_t& info);
    // "Small" is offered only with a subwoofer or when the device allows it.
    static storage_and_control<mapping_storage<zov::speaker_info_t::order_t>, QPIStringListSelector>
    qml_bind_slope(const zov::measurement_context& context, const zov::speaker_profile* profile,
                   const zov::speaker_combination* combination, zov::speaker_info_t& info,
                   bool has_subwoofer);
    static storage_and_control<mapping_storage<zov::subwoofer_info_t::order_t>, QPIStringListSelector>
    qml_bind_slope(const zov::measurement_context& context, const zov::speaker_profile* profile,
                   const zov::speaker_combination* combination, zov::subwoofer_info_t& info);
    static storage_and_control<mapping_storage<double>, QPIStringListSelector>
    qml_bind_qs(const zov::measurement_context& context, const zov::speaker_profile* profile,
                const zov::speaker_combination* combination, zov::speaker_info_t& info);
    // std::out_of_range when the combination has no entry.
    static storage_and_control<mapping_storage<zov::freq_t>, QPIStringListSlider>
    qml_bind_max_eq_fs(zov::customization_info& customization, const zov::speaker_combination* combination);
    static storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
    qml_bind_sub_hpf(const zov::measurement_context& context, const zov::speaker_profile* profile,
                     const zov::speaker_combination* combination, zov::subwoofer_info_t& info);
    static storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
    qml_bind_sub_min_eq_fs(const zov::measurement_context& context, const zov::speaker_profile* profile,
                           const zov::speaker_combination* combination, zov::subwoofer_info_t& info);
    // The room curve.
    static storage_and_control<basic_storage<zov::range_binding<double>>, QPISlider>
    qml_bind_room_gain(zov::room_curve_t& room);
    static storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
    qml_bind_room_gain_frequency(zov::room_curve_t& room);
    static storage_and_control<basic_storage<zov::range_binding<double>>, QPISlider>
    qml_bind_bass_boost(zov::room_curve_t& room);
    static storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
    qml_bind_bass_boost_frequency(zov::room_curve_t& room);
    static storage_and_control<basic_storage<zov::range_binding<double>>, QPISlider>
    qml_bind_tilt_level(zov::room_curve_t& room);
    static storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
    qml_bind_tilt_frequency(zov::room_curve_t& room);

    // A level slider (a speaker's trim, or the profile-wide offset) whose
    // `handler` runs debounced on the pool after the value moves, skipped
    // once `owner` is gone. The storage is shared with the slider.
    using level_storage = basic_storage<zov::range_binding<double>>;
    std::pair<std::shared_ptr<level_storage>, std::unique_ptr<QPISlider>>
    bind_level_new(QString label, zov::range_binding<double> binding,
                   std::function<std::string(double)> formatter, std::function<void(double)> handler,
                   std::weak_ptr<const void> owner) const;
    std::pair<std::shared_ptr<level_storage>, std::unique_ptr<QPISlider>>
    bind_ref_level_new(QString label, zov::range_binding<double> binding,
                       std::function<std::string(double)> formatter, std::function<void(double)> handler,
                       std::weak_ptr<const void> owner) const;

    // "Rename: " and the like: a text field over `name` of at most
    // `max_length` characters; `handler` runs debounced on the pool after
    // the name changes, skipped once `owner` is gone. The field shows the
    // name as `display` writes it; the name stays as it is until edited.
    std::unique_ptr<QPITextbox> qml_bind_profile_rename(QString label, std::string& name, unsigned max_length,
                                                        std::function<void(const std::string&)> handler,
                                                        QPITextbox::display_type display,
                                                        std::weak_ptr<const void> owner) const;

    // The choices of the maximum correction frequency (Hz).
    static const std::vector<zov::freq_t>& max_eq_frequency_choices();

    // The display texts of selectable values, one per value in order.
    static std::vector<QString> unit_labels(const std::vector<zov::distance_units>& units);
    static std::vector<QString> measurement_labels(const zov::measurement_context& context,
                                                   const std::vector<const zov::speaker_profile*>& profiles);
    static std::vector<QString> crossover_labels(const std::vector<zov::freq_t>& frequencies);
    static std::vector<QString> slope_labels(const std::vector<zov::speaker_info_t::order_t>& orders);
    static std::vector<QString> slope_labels(const std::vector<zov::subwoofer_info_t::order_t>& orders);
    static std::vector<QString> q_labels(const std::vector<double>& qs);
    static std::vector<QString> max_eq_frequency_labels(const std::vector<zov::freq_t>& frequencies);
    // std::out_of_range for a profile without a name.
    static std::vector<QString> profile_labels(const zov::profile_names_t& names,
                                               const std::vector<const zov::speaker_profile*>& profiles);
    static std::vector<QString> speaker_labels(const std::vector<const zov::speaker*>& speakers);

private:
    template <class Info>
    std::shared_ptr<replot_handler>
    make_changed_handler(const zov::dictionary<const zov::speaker*, zov::CCurve>& measurements,
                         const zov::speaker_combination* combination, const zov::levels_t& levels,
                         zov::customization_info& customization, bool use_curve_names,
                         std::function<void()>* before);

    zov::calculations::calculator_base_args args_;
    QObject* parent_;
    std::weak_ptr<qgraph> graph_;
};

} // namespace zov3_qml_cpp
