/*
 * Builds a graph page for each speaker that has a correction and collects the drawing work in a
 * shared job list, which the result's replot runs in order. The first job sets the upper limit of
 * all graphs, and one further job per page adds that page's curves. The curves are converted to
 * decibels while the pages are built, so a redraw shows them as they were then, whereas the levels
 * are read afresh each time.
 */
#include "qml_cpp/binders/review_binder.h"

#include <cmath>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/binder_texts.h"
#include "qml_cpp/binders/qhelpers.h"
#include "qml_cpp/binders/qml_graph_binder.h"

namespace zov3_qml_cpp {
namespace {

// The order matters: the page job pairs these names by index with the curves, and the legend uses
// the same names as keys.
const char* const curve_names[] = {binder_texts::curve_name::measurement, binder_texts::curve_name::target,
                                   binder_texts::curve_name::eq_curve};

// The curve as the graphs draw it: in decibels.
std::shared_ptr<const zov::CCurve> in_decibels(const zov::CCurve& curve) {
    auto copy = std::make_shared<zov::CCurve>(curve);
    copy->m_cvData.ToDecibels();
    return copy;
}

} // namespace

graph_settings_bind_result bind_review(zov::calculations::calculator_base_args& args, QObject* parent,
                                       const zov::persisted_file& document, qgraph_legend& legend) {
    const zov::speaker_profile* profile = document.current_profile;
    // Called just for its exception: a profile without levels is rejected before any page is
    // built.
    static_cast<void>(document.levels.at(profile));
    const zov::speaker_curves& measured = document.balanced_curves.at(profile);
    const zov::speaker_curves& targets = document.target_curves.at(profile);
    // Static, so the reference below can bind to it. A profile without corrections then yields the
    // legend but no pages.
    static const zov::speaker_curves no_corrections;
    const zov::speaker_curves* found = document.filter_curves.try_get(profile);
    const zov::speaker_curves& corrections = found ? *found : no_corrections;

    graph_settings_bind_result result;
    auto jobs = make_callback_list();
    result.replot = [jobs] {
        for (const auto& job : *jobs)
            job();
    };
    auto graphs = std::make_shared<std::vector<std::weak_ptr<qgraph>>>();
    // The ceiling follows the levels as they are when the redraw runs.
    jobs->push_back([graphs, &document, profile] {
        // If the levels are gone by the time of a redraw, the graphs keep their range.
        const zov::levels_t* levels = document.levels.try_get(profile);
        if (!levels)
            return;
        const double reference = levels->reference_level.db_spl + levels->reference_level.db_offset;
        // Gives a multiple of ten that lies more than 10 and at most 20 dB above a positive
        // reference: 74 gives lround(8.9) = 9 and so 90, while 80 gives lround(9.5) = 10 and so
        // 100.
        const double ceiling = 10.0 * static_cast<double>(std::lround(reference * 0.1 + 1.5));
        for (const auto& graph : *graphs)
            qhelpers::set_max(graph, ceiling);
    });

    for (const char* name : curve_names)
        legend.add(QString::fromLatin1(name), binder_texts::legend_tr(name));

    if (!args.settings)
        return result;
    for (const zov::speaker* speaker : args.settings->speakers) {
        // Tested before the lookups below, so a speaker without a correction needs no measurement
        // or target curve either.
        const zov::CCurve* correction = corrections.try_get(speaker);
        if (!correction)
            continue;
        auto page = std::make_unique<QSettingsGraph>(parent, string_helper::speaker_text(*speaker));
        graphs->push_back(page->weak_graph());
        const std::shared_ptr<const zov::CCurve> drawn[] = {
            in_decibels(measured.at(speaker)), in_decibels(targets.at(speaker)), in_decibels(*correction)};
        jobs->push_back([graph = page->weak_graph(), m = drawn[0], t = drawn[1], e = drawn[2]] {
            qhelpers::add_plot(graph, QString::fromLatin1(curve_names[0]), *m);
            qhelpers::add_plot(graph, QString::fromLatin1(curve_names[1]), *t);
            // The correction lies around 0 dB: on the level axis it would fall below the chart.
            qhelpers::add_plot_secondary(graph, QString::fromLatin1(curve_names[2]), *e);
        });
        add_graph_zoom_menu(page.get(), page->menu_list(), page->graph());
        result.settings.push_back(std::move(page));
    }
    return result;
}

} // namespace zov3_qml_cpp
