/*
 * Builds one page per speaker profile, each with a drawing job that the enable switch, the
 * measurement selector and the shared replot all run. A drawing has three steps: the GUI thread
 * clears the graph and takes the selected curves, the pool computes the levels and converts the
 * curves to plot tasks, and the GUI thread sets the ceiling and runs those tasks. A counter per
 * page ties the last step to the run that began it, so an overtaken result is dropped.
 */
#include "qml_cpp/binders/profile_mappings_binder.h"

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QPointer>

#include "calculations/make_levels.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/binder_texts.h"
#include "qml_cpp/binders/levels_binder.h"
#include "qml_cpp/binders/pool_then_gui.h"
#include "qml_cpp/binders/qhelpers.h"
#include "qml_cpp/binders/qml_graph_binder.h"

namespace zov3_qml_cpp {
namespace {

// The length is passed along, so the name needs no terminating zero. Legend entry and plot both
// use this text as their key and therefore have to get it from here.
QString own_name(const zov::speaker* who) {
    return QString::fromLatin1(who->name().data(), static_cast<int>(who->name().size()));
}

// What a page's drawing computed on the pool.
struct profile_drawing {
    double top = 0.0;
    // Each task already holds its converted points, so little is left for the GUI thread when it
    // runs them.
    std::vector<std::function<void()>> plots;
};

// The page drawing: clears the graph, and while the profile is enabled
// draws the curves of its measurement set at the ceiling of their levels.
// Runs on the GUI thread; the levels are computed on the pool, and a drawing
// started later wins over one still computing.
std::function<void()> drawing_job(const zov::calculations::calculator_base_args& args, QSettingsGraph* page,
                                  const zov::speaker_profile* profile, const zov::speaker_mapping& mapping,
                                  const zov::curves_per_profile& combined, qgraph_legend& legend) {
    // Shared by all copies of the job and by the results under way. It is read and written on the
    // GUI thread only, so a plain int is enough.
    auto generation = std::make_shared<int>(0);
    return [args, page = QPointer<QSettingsGraph>(page), profile, &mapping, &combined, &legend, generation] {
        if (!page)
            return;
        // Counted before the early returns, so switching the profile off also voids a drawing
        // still computing. Example: run 1 is on the pool, the switch goes off and run 2 raises the
        // counter to 2; the result of run 1 then finds 2 != 1 and the graph stays empty.
        const int mine = ++*generation;
        page->graph()->remove_all();
        // This lookup is outside the try below. It finds its entry because the pages are made from
        // the keys of this same map, so none may be removed while they exist.
        if (!mapping.profile_enables.at(profile))
            return;
        zov::speaker_curves curves;
        try {
            // Taken into a local on the GUI thread, because the mapping may change while the pool
            // computes.
            curves = zov::source_entry(combined, mapping, profile);
        } catch (const std::out_of_range& missing) {
            // The graph is already cleared here, so a selection without curves leaves it empty,
            // with a log entry.
            log_pool_failure(args.logger, "profile drawing", missing);
            return;
        }
        for (const auto& [who, curve] : curves)
            legend.add(own_name(who), string_helper::speaker_text(*who));
        compute_then_apply(
            *args.pool, page, args.logger, "profile drawing",
            [args, profile, curves = std::move(curves), graph = page->weak_graph()] {
                const zov::levels_t levels = zov::calculations::make_levels(args)(curves, profile);
                profile_drawing drawing;
                // Level and offset are added before rounding: 78 with an offset of 2 gives 80, and
                // 10 * round(9.5) makes the top 100.
                drawing.top = graph_ceiling(levels.reference_level.db_spl + levels.reference_level.db_offset);
                for (const auto& [who, curve] : curves) {
                    // The levels above are made from the curves as they came; only this copy for
                    // the plot is turned into decibels.
                    zov::CCurve in_db = curve;
                    in_db.m_cvData.ToDecibels();
                    drawing.plots.push_back(qhelpers::add_plot_fn(graph, own_name(who), in_db));
                }
                return drawing;
            },
            [page, generation, mine](const profile_drawing& drawing) {
                // Pool runs may finish in another order than they began, so an older one has to
                // stop here before it touches the graph.
                if (*generation != mine || !page)
                    return;
                page->graph()->set_max(drawing.top);
                for (const auto& plot : drawing.plots)
                    plot();
            });
    };
}

} // namespace

// The binding gets the address of `name`, so the string must stay where it is while the text box
// is in use.
std::unique_ptr<QPITextbox> qml_graph_binder::qml_bind_profile_rename(
    QString label, std::string& name, unsigned max_length, std::function<void(const std::string&)> handler,
    QPITextbox::display_type display, std::weak_ptr<const void> owner) const {
    return make_name_editor(zov::binding<std::string>(&name), std::move(label), max_length, *args_.pool,
                            std::move(owner), std::move(handler), std::move(display))
        .control;
}

graph_settings_bind_result bind_profile_mappings(zov::calculations::calculator_base_args& args,
                                                 QObject* parent, const zov::persisted_file& document,
                                                 const zov::curves_per_profile& combined,
                                                 zov::speaker_mapping& mapping, qgraph_legend& legend) {
    graph_settings_bind_result result;
    auto jobs = make_callback_list();
    result.replot = [jobs] {
        for (const auto& job : *jobs)
            job();
    };
    // A negative setting becomes 0 before the cast, which would otherwise turn it into a huge
    // limit. The display function below takes 0 as no limit.
    const auto max_length = static_cast<unsigned>(std::max(0, args.settings->max_profile_name_length));
    for (const auto& [profile, enabled] : mapping.profile_enables) {
        auto page = std::make_unique<QSettingsGraph>(
            parent,
            string_helper::profile_name_text(*profile, document.speaker_mapping.profile_names.at(profile)));
        const qml_graph_binder binder(args, page->weak_graph().lock(), parent);
        // Shared so that a replot from another thread copies no QPointer.
        auto draw = std::make_shared<const std::function<void()>>(
            drawing_job(args, page.get(), profile, mapping, combined, legend));
        auto run_draw = [draw] { (*draw)(); };

        auto enable = binder.qml_bind_profile_enable(mapping, profile);
        enable->monitor(run_draw);
        auto measurements =
            qml_graph_binder::qml_bind_measurement_selector(*args.context, mapping, combined, profile);
        measurements.control->monitor(run_draw);
        auto rename = binder.qml_bind_profile_rename(
            binder_texts::in_context("zov3_qml_cpp::SpeakerProfilesTr",
                                     QT_TRANSLATE_NOOP("zov3_qml_cpp::SpeakerProfilesTr", "Rename: ")),
            mapping.profile_names[profile], max_length,
            [graph = page->weak_graph(), p = profile](const std::string& name) {
                qhelpers::set_title(graph, string_helper::profile_name_text(*p, name));
            },
            // The name the program made, in the user's language where it fits the field.
            [p = profile, max_length](const std::string& name) {
                // With a limit of 10, a text of 12 characters gives way to the stored name; with a
                // limit of 0 the text is shown at any length.
                QString shown = string_helper::profile_name_text(*p, name);
                return max_length == 0 || shown.size() <= static_cast<int>(max_length)
                           ? shown
                           : QString::fromStdString(name);
            },
            page->weak_graph());

        // The set and the name are chosen only for an enabled profile.
        const auto follow_flag = [flag = enable.get(),
                                  selector = QPointer<QPropertyInterfaceBase>(measurements.control.get()),
                                  field = QPointer<QPropertyInterfaceBase>(rename.get())] {
            if (selector)
                selector->set_enabled(flag->value());
            if (field)
                field->set_enabled(flag->value());
        };
        // Sets the state the page starts with; the monitor added next keeps it in step with the
        // switch.
        follow_flag();
        enable->monitor(follow_flag);

        // Moving a unique_ptr hands over ownership and leaves the control at its address, so the
        // pointers held by the handlers above stay valid.
        page->settings_list().append(std::move(enable));
        page->settings_list().append(std::move(measurements.control));
        page->settings_list().append(std::move(rename));
        add_graph_zoom_menu(page.get(), page->menu_list(), page->graph());
        // Replot may be called from another thread, so the job only posts, and the drawing starts
        // on the GUI thread.
        jobs->push_back([run_draw] { qhelpers::post(run_draw); });
        result.settings.push_back(std::move(page));
    }
    return result;
}

} // namespace zov3_qml_cpp
