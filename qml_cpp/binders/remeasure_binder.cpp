/*
 * Builds one graph page per measurement position found in a profile's measurements, with a box for
 * each speaker measured there. Each box writes a flag in the result, and its handler updates a
 * tick counter shared by all pages, the shared button and the plots of its own page. The result's
 * replot runs a shared job list in order: the graphs' upper limit comes first, then one job per
 * page draws the title and curves. Handlers and jobs refer to graphs and button weakly, so they
 * keep no control alive.
 */
#include "qml_cpp/binders/remeasure_binder.h"

#include <atomic>
#include <stdexcept>

#include <QCoreApplication>

#include "calculations/make_levels.h"
#include "calculations/speaker_curve_stages.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/binding_storage.h"
#include "qml_cpp/binders/levels_binder.h"
#include "qml_cpp/binders/qhelpers.h"
#include "qml_cpp/binders/qml_graph_binder.h"

namespace zov3_qml_cpp {
namespace {

ZOV_DEFINE_LOGGER(remeasure_log, "bind_remeasurements");

// This untranslated name is the key of a curve: the legend entry, the plot and its later removal
// must all use the same text. The translated speaker text serves for display.
QString own_name(const zov::speaker* who) {
    return QString::fromLatin1(who->name().data(), static_cast<int>(who->name().size()));
}

// The curve as the graphs draw it: in decibels.
std::shared_ptr<const zov::CCurve> in_decibels(const zov::CCurve& curve) {
    // The document is const, so a copy is converted. Sharing it lets the box handler and the
    // page's drawing job use one converted curve.
    auto copy = std::make_shared<zov::CCurve>(curve);
    copy->m_cvData.ToDecibels();
    return copy;
}

// Shared by the handlers of all boxes on one page. The flag is true until the first box change
// there, which replaces the full set of curves with the ticked ones.
struct page_state {
    std::weak_ptr<qgraph> graph;
    std::atomic<bool> untouched{true};
};

} // namespace

remeasure_graph_settings_bind_result bind_remeasurements(const zov::calculations::calculator_base_args& args,
                                                         QObject* parent, const zov::file& document,
                                                         const zov::speaker_profile* profile,
                                                         qgraph_legend& legend) {
    // Throws before anything is built when the profile has no measurements. The stored levels are
    // optional and may be null.
    const zov::speaker_measurements& measured = document.measurements.at(profile);
    const zov::levels_t* stored_levels = document.levels.try_get(profile);

    remeasure_graph_settings_bind_result result;
    result.remeasure_button = std::make_shared<qbutton>(
        nullptr, QCoreApplication::translate("zov3_qml_cpp::RemeasureTr", "Remeasure"));
    // No box starts ticked, which matches the tick counter starting at zero.
    result.remeasure_button->set_enabled(false);

    // Keeps positions in the order they are first met, without duplicates: a speaker measured at
    // P1 and P2 followed by one at P2 and P3 gives pages P1, P2, P3.
    std::vector<const zov::measurement_position*> positions;
    for (const auto& [who, curves] : measured) {
        legend.add(own_name(who), string_helper::speaker_text(*who));
        for (const auto& [position, curve] : curves) {
            // All flags are created here, before the page loop takes the address of each one, so
            // no entry is inserted once boxes are bound.
            result.remeasure[who][position] = false;
            if (std::find(positions.begin(), positions.end(), position) == positions.end())
                positions.push_back(position);
        }
    }

    auto jobs = make_callback_list();
    // The list is captured by pointer, so jobs appended after this point still run.
    result.replot = [jobs] {
        for (const auto& job : *jobs)
            job();
    };
    // Still empty here; the page loop fills it. The ceiling job reads it through the shared
    // pointer when it runs and so reaches every page.
    auto graphs = std::make_shared<std::vector<std::weak_ptr<qgraph>>>();
    if (stored_levels) {
        const double ceiling =
            graph_ceiling(stored_levels->reference_level.db_offset + stored_levels->reference_level.db_spl);
        jobs->push_back([graphs, ceiling] {
            for (const auto& graph : *graphs)
                qhelpers::set_max(graph, ceiling);
        });
    } else {
        // Without stored levels the reference is measured on the pool, never on the GUI thread, from
        // copies: the document may be replaced (Remeasure, a reopened file) while the job runs.
        auto curves = std::make_shared<const zov::speaker_measurements>(measured);
        // The copied args would still point at the caller's context, so the job gets a clone of
        // its own; a null context stays null.
        std::shared_ptr<zov::measurement_context> context =
            args.context ? std::shared_ptr<zov::measurement_context>(args.context->clone()) : nullptr;
        jobs->push_back([graphs, args, profile, curves, context] {
            args.pool->emplace([graphs, args, profile, curves, context] {
                // Captures are const inside this lambda, so a local copy is needed to put the
                // cloned context in.
                zov::calculations::calculator_base_args own = args;
                own.context = context.get();
                try {
                    zov::speaker_curves combined;
                    // The curves of the single positions are combined first, because the levels
                    // are made from the combined set.
                    zov::calculations::combine_all{own}(combined, *curves, profile);
                    const zov::levels_t computed = zov::calculations::make_levels{own}(combined, profile);
                    const double ceiling =
                        graph_ceiling(computed.reference_level.db_offset + computed.reference_level.db_spl);
                    for (const auto& graph : *graphs)
                        qhelpers::set_max(graph, ceiling);
                } catch (const std::exception& e) {
                    // The graphs keep their default range.
                    ZOV_WARN(own.logger ? *own.logger : remeasure_log,
                             "the graphs' level range could not be measured: {}", e.what());
                }
            });
        });
    }

    // Counts the ticked boxes across all pages, since one button serves them all.
    auto ticks = std::make_shared<std::atomic<int>>(0);
    std::weak_ptr<qbutton> weak_button = result.remeasure_button;
    for (const zov::measurement_position* position : positions) {
        const QString title = string_helper::position_text(*position);
        auto page = std::make_unique<QSettingsGraph>(parent, title);
        auto state = std::make_shared<page_state>();
        state->graph = page->weak_graph();
        std::vector<std::unique_ptr<QPropertyInterfaceBase>> boxes;
        std::vector<std::pair<QString, std::shared_ptr<const zov::CCurve>>> drawn;
        for (const auto& [who, curves] : measured) {
            // A speaker not measured at this position gets neither a box nor a curve on the page.
            const zov::CCurve* measured_curve = curves.try_get(position);
            if (!measured_curve)
                continue;
            auto curve = in_decibels(*measured_curve);
            const QString name = own_name(who);
            auto box = make_switch<QPIBoolType>(zov::binding<bool>(&result.remeasure.at(who).at(position)),
                                                string_helper::speaker_text(*who), QString());
            box.storage->binding.value.add_handler([ticks, weak_button, state, name, curve](bool ticked) {
                // The atomic += yields the new count. With boxes ticked on two pages, clearing one
                // gives 1 and the button stays enabled; clearing the other gives 0 and disables
                // it.
                const int n = (*ticks += ticked ? 1 : -1);
                if (auto button = weak_button.lock())
                    button->set_enabled(n != 0);
                // Exchange returns the old value, so the clearing happens once per page. On a page
                // showing three curves, the first tick removes all three and then adds back the
                // ticked one.
                if (state->untouched.exchange(false))
                    qhelpers::remove_all_plots(state->graph);
                if (ticked)
                    qhelpers::add_plot(state->graph, name, *curve);
                else
                    qhelpers::remove_plot(state->graph, name.toStdString());
            });
            boxes.push_back(std::move(box.control));
            drawn.emplace_back(name, curve);
        }
        graphs->push_back(page->weak_graph());
        page->settings_list().replace_items(std::move(boxes));
        add_graph_zoom_menu(page.get(), page->menu_list(), page->graph());
        // Copying the list copies names and shared pointers, not curve data.
        jobs->push_back([graph = page->weak_graph(), title, drawn] {
            qhelpers::set_title(graph, title);
            for (const auto& [name, curve] : drawn)
                qhelpers::add_plot(graph, name, *curve);
        });
        result.settings.push_back(std::move(page));
    }
    return result;
}

} // namespace zov3_qml_cpp
