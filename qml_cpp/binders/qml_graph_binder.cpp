/*
 * Supplies graph pages with redraw handlers, a zoom menu and the drop-downs of the curve viewer. A
 * value change takes a snapshot of the settings on the calling thread and gives it to a debounce
 * handler. The handler's job then computes the bass managed curves and one target on the pool,
 * from measurements it holds by pointer, and posts the plots together. Speakers and subwoofers
 * share this path as templates over the settings type, which selects both the map to read and the
 * calculation to run.
 */
#include "qml_cpp/binders/qml_graph_binder.h"

#include <stdexcept>
#include <type_traits>

#include <QCoreApplication>

#include "calculations/make_targets.h"
#include "calculations/speaker_curve_stages.h"
#include "core/debounce_handler.h"
#include "core/value_bindings.h"
#include "qml_cpp/binders/qhelpers.h"

namespace zov3_qml_cpp {

using zov::CCurve;
using zov::speaker;
namespace calc = zov::calculations;

// The list is shared, so a replot closure that captured it early also runs the jobs appended
// later.
callback_list make_callback_list() {
    return std::make_shared<std::vector<std::function<void()>>>();
}

// Different unsigned values are at least 1 apart, so this amounts to equality: 7 and 7 differ by 0
// and give true, 7 and 8 differ by 1 and give false. Converting first keeps the subtraction from
// wrapping around when b is larger.
bool almost_equal(unsigned a, unsigned b) {
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) < 2.220446049250313e-14;
}

std::unique_ptr<qmenu_item> make_menu_item(QObject* parent, QString text, std::function<void()> action) {
    auto item = std::make_unique<qmenu_item>(parent, std::move(text));
    // The item is both sender and context, so the connection ends with it. The direct connection
    // runs the action in the thread that emits the signal.
    QObject::connect(item.get(), &qaction::invoked, item.get(), std::move(action), Qt::DirectConnection);
    return item;
}

void add_graph_zoom_menu(QObject* parent, qt_vector<qmenu_item>& menu, qgraph* graph) {
    // The actions keep `graph` as a plain pointer, so it must live as long as the menu items can
    // be invoked.
    const std::pair<const char*, std::function<void()>> items[] = {
        {QT_TRANSLATE_NOOP("AdjustTargetsTr", "Reset graph zoom"),
         [graph] {
             // A reset is skipped until the graph has been set up.
             if (graph->is_set_up())
                 graph->reset_graph();
         }},
        {QT_TRANSLATE_NOOP("AdjustTargetsTr", "Zoom in graph"), [graph] { graph->zoom_in(); }},
        {QT_TRANSLATE_NOOP("AdjustTargetsTr", "Zoom out graph"), [graph] { graph->zoom_out(); }},
    };
    // QT_TRANSLATE_NOOP only marks the texts for extraction; the lookup happens here, in the
    // language in force when the menu is built.
    for (const auto& [text, action] : items)
        menu.append(make_menu_item(parent, QCoreApplication::translate("AdjustTargetsTr", text), action));
}

namespace {

// Empty when the combination has no settings entry; the job turns that into an exception.
template <class Info> using settings_snapshot = std::optional<calc::model_parameters<Info>>;

// The job a replot runs on the pool with the settings copied at the latest change.
template <class Info> struct replot_job {
    // True names the plots after the curves' own m_Text and leaves out the raw measurements; false
    // numbers the plots from 1.
    bool use_curve_names;
    calc::calculator_base_args args;
    std::weak_ptr<qgraph> graph;
    // Points into the caller's measurements, which must neither move nor go away while a run can
    // still happen.
    std::vector<std::pair<const speaker*, const CCurve*>> measured;
    // Read during a run and not part of the snapshot, so the levels have to stay in place as long
    // as the measurements.
    const zov::levels_t* levels;
    // Optional. Called on the pool at the start of a run, even one that then fails for lack of
    // settings.
    std::function<void()> before;

    void operator()(const settings_snapshot<Info>& settings) const {
        if (before)
            before();
        // Thrown in the run and not while the snapshot is taken, so a missing entry does not make
        // value_changed throw in its caller.
        if (!settings)
            throw std::out_of_range("container does not have an element with the specified key");
        std::vector<std::function<void()>> plots;
        int k = 1;
        for (const auto& [who, curve] : measured) {
            // With two measurements and this flag false, the run makes five plots: a raw and a
            // bass managed one for each measurement, and the target. With the flag true it makes
            // three.
            if (!use_curve_names) {
                CCurve copy = *curve;
                copy.m_cvData.ToDecibels();
                plots.push_back(qhelpers::add_plot_fn(graph, QStringLiteral("Measurement %1").arg(k), copy));
            }
            // Declared before `manage`, so it outlives the object that writes to it, also when an
            // exception leaves the block.
            CCurve managed;
            calc::make_bass_managed manage(args);
            if constexpr (std::is_same_v<Info, zov::speaker_info_t>)
                manage.speaker_curve(managed, *curve, *settings);
            else
                manage.subwoofer_curve(managed, *curve, *settings);
            // Has to come before `managed` is converted and read, since the result counts as
            // complete only after the join.
            manage.join();
            managed.m_cvData.ToDecibels();
            plots.push_back(qhelpers::add_plot_fn(graph,
                                                  use_curve_names
                                                      ? QString::fromStdString(managed.m_Text)
                                                      : QStringLiteral("Bass Managed Measurement %1").arg(k),
                                                  managed));
            ++k;
        }
        // The measurements share one combination and one target, which is made with the first of
        // them as its input curve. Without measurements there is no target either.
        if (!measured.empty()) {
            CCurve target;
            calc::make_targets make(args);
            if constexpr (std::is_same_v<Info, zov::speaker_info_t>)
                make.speaker_target(target, *measured.front().second, levels->reference_level, *settings);
            else
                make.subwoofer_target(target, *measured.front().second, levels->reference_level, *settings);
            make.join();
            target.m_cvData.ToDecibels();
            plots.push_back(qhelpers::add_plot_fn(
                graph, use_curve_names ? QString::fromStdString(target.m_Text) : QStringLiteral("Target"),
                target));
        }
        // Reached with no plots only when the combination has no measurements; nothing is posted
        // then.
        if (plots.empty())
            return;
        // One task per run: the plots of a run appear together.
        qhelpers::post([plots = std::move(plots)] {
            for (const auto& plot : plots)
                plot();
        });
    }
};

template <class Info> class replot_handler_impl final : public replot_handler {
public:
    using handler_t = zov::debounce_handler<settings_snapshot<Info>, replot_job<Info>>;

    replot_handler_impl(zov::worker_threadpool& pool, std::weak_ptr<const void> owner, replot_job<Info> job,
                        zov::customization_info& customization, const zov::speaker_combination* combination)
        : handler_(std::make_shared<handler_t>(pool, std::move(owner), std::move(job))),
          customization_(customization), combination_(combination) {}

    // The snapshot is taken now, on the calling thread, so a run never reads the customization
    // while it is being edited. The handler also gets the shared pointer to itself, with which it
    // can outlast this object.
    void value_changed() override { handler_->value_changed(handler_, snapshot()); }
    std::shared_future<void> last_run() const override { return handler_->last_run(); }
    int pending() const override { return handler_->pending(); }

private:
    settings_snapshot<Info> snapshot() const {
        const Info* info = nullptr;
        if constexpr (std::is_same_v<Info, zov::speaker_info_t>)
            info = customization_.speaker_combination_infos.try_get(combination_);
        else
            info = customization_.subwoofer_combination_infos.try_get(combination_);
        // try_get reports a missing entry as null, which is passed on as an empty snapshot.
        if (!info)
            return std::nullopt;
        return calc::model_parameters<Info>{customization_.room_curve, *info, combination_};
    }

    std::shared_ptr<handler_t> handler_;
    zov::customization_info& customization_;
    const zov::speaker_combination* combination_;
};

} // namespace

qml_graph_binder::qml_graph_binder(const calc::calculator_base_args& args,
                                   const std::shared_ptr<qgraph>& graph, QObject* parent)
    : args_(args), parent_(parent), graph_(graph) {}

template <class Info>
std::shared_ptr<replot_handler>
qml_graph_binder::make_changed_handler(const zov::dictionary<const speaker*, CCurve>& measurements,
                                       const zov::speaker_combination* combination,
                                       const zov::levels_t& levels, zov::customization_info& customization,
                                       bool use_curve_names, std::function<void()>* before) {
    // A null `before` becomes an empty function, which the job skips. A given one is copied, so
    // the caller's function object need not stay.
    replot_job<Info> job{use_curve_names, args_, graph_, {}, &levels, before ? *before : nullptr};
    for (const auto& [who, curve] : measurements) {
        // Combinations are compared by address, so the caller must pass the very object the
        // speakers refer to, not an equal copy.
        if (who->combination() != combination)
            continue;
        // A speaker met again replaces its curve and keeps its place, so the plot numbers follow
        // the order of first appearance. The init capture is there because C++17 lambdas cannot
        // capture a structured binding by name.
        auto same = std::find_if(job.measured.begin(), job.measured.end(),
                                 [who = who](const auto& entry) { return entry.first == who; });
        if (same != job.measured.end())
            same->second = &curve;
        else
            job.measured.emplace_back(who, &curve);
    }
    // The runs are skipped once the graph they draw on is gone.
    return std::make_shared<replot_handler_impl<Info>>(*args_.pool, graph_, std::move(job), customization,
                                                       combination);
}

std::shared_ptr<replot_handler> qml_graph_binder::make_speaker_changed_handler(
    const zov::dictionary<const speaker*, CCurve>& measurements, const zov::speaker_combination* combination,
    const zov::levels_t& levels, zov::customization_info& customization, bool use_curve_names,
    std::function<void()>* before) {
    return make_changed_handler<zov::speaker_info_t>(measurements, combination, levels, customization,
                                                     use_curve_names, before);
}

std::shared_ptr<replot_handler> qml_graph_binder::make_subwoofer_changed_handler(
    const zov::dictionary<const speaker*, CCurve>& measurements, const zov::speaker_combination* combination,
    const zov::levels_t& levels, zov::customization_info& customization, bool use_curve_names,
    std::function<void()>* before) {
    return make_changed_handler<zov::subwoofer_info_t>(measurements, combination, levels, customization,
                                                       use_curve_names, before);
}

namespace {

// A drop-down over one of the viewer's choices, named one value at a time.
template <class T, class Labels>
storage_and_control<mapping_storage<T>, QPIStringListSelector>
viewer_selector(T* selected, const std::vector<T>* offered, Labels labels, const char* label) {
    // Reads the list through its pointer at each call, so values offered later are seen too; the
    // list must outlive the selector.
    std::function<std::vector<T>()> provider = [offered] { return *offered; };
    zov::selector_binding<T> binding(selected, provider(), provider);
    // The label functions take whole lists, so each value goes in as a list of one. They must
    // return at least one text for it, because front() needs an element.
    return make_mapped_selector(
        std::move(binding), [labels](const T& value) { return labels({value}).front(); },
        QCoreApplication::translate("CurveViewerTr", label), QString());
}

} // namespace

storage_and_control<mapping_storage<const zov::speaker_profile*>, QPIStringListSelector>
qml_graph_binder::bind_profile_selector(curve_viewer_settings& settings, const zov::profile_names_t& names) {
    // The names are captured by reference and the settings passed by address, so both must outlive
    // the selector.
    return viewer_selector(
        &settings.selected_profile, &settings.profiles,
        [&names](const std::vector<const zov::speaker_profile*>& p) { return profile_labels(names, p); },
        QT_TRANSLATE_NOOP("CurveViewerTr", "Profile"));
}

storage_and_control<mapping_storage<const zov::speaker*>, QPIStringListSelector>
qml_graph_binder::bind_speaker_selector(curve_viewer_settings& settings) {
    return viewer_selector(&settings.selected_speaker, &settings.speakers, &qml_graph_binder::speaker_labels,
                           QT_TRANSLATE_NOOP("CurveViewerTr", "Speaker"));
}

} // namespace zov3_qml_cpp
