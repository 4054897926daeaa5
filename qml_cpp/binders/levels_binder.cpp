/*
 * Builds the level pages: a profile-wide page for the reference level, then one page with a trim
 * for each speaker that has an enabled curve. The sliders are bound by address to the caller's
 * levels, and their reactions redraw the graphs from levels_state and copied curves. Automatic
 * detection and a change of units compute on the worker pool and post their results to the GUI
 * thread. There they are written only if the pages or the trim's storage still exist, and then
 * announced so that sliders, curves and texts follow.
 */
#include "qml_cpp/binders/levels_binder.h"

#include <atomic>
#include <cmath>
#include <stdexcept>

#include <QCoreApplication>

#include <fmt/format.h>

#include "calculations/level_conversions.h"
#include "calculations/make_distances.h"
#include "calculations/make_levels.h"
#include "calculations/pi_binder.h"
#include "calculations/speaker_curve_stages.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/binder_texts.h"
#include "qml_cpp/binders/qhelpers.h"
#include "qml_cpp/binders/qml_graph_binder.h"

namespace zov3_qml_cpp {
namespace {

using namespace binder_texts;

// A level as its slider shows it: the number in its shortest form, and the unit.
std::string in_db(double value) {
    return fmt::format("{} dB", value);
}

using level_storage = qml_graph_binder::level_storage;
using text_storage = basic_storage<zov::readonly_binding<std::string>>;

// What the pool-side redraws read: fixed once the binder returns, apart from
// the reference level, which the GUI thread publishes before announcing it.
struct levels_state {
    std::vector<std::weak_ptr<qgraph>> graphs;
    std::atomic<double> reference_spl{0.0};
    zov::speaker_curves curves; // the copy the automatic detection measures
};

// Announces the value without changing it, so that whatever listens to it draws again. Does
// nothing once the slider's storage is gone.
void notify_level(const std::weak_ptr<level_storage>& weak) {
    if (auto s = weak.lock())
        s->binding.value.notify();
}

} // namespace

// The top of a graph: for levels from 0 up, a multiple of ten that lies more than 10 and at most
// 20 dB above `db`. For example, 75 gives 7.5 + 1.5 = 9 and so 90, while 80 gives 9.5, which
// lround takes away from zero to 10, and so 100.
double graph_ceiling(double db) {
    return 10.0 * static_cast<double>(std::lround(db * 0.1 + 1.5));
}

// `units`, `distances` and `levels` are kept by reference or by the address of their entries, so
// they must outlive the pages and their entries must not move. Each speaker with an enabled curve
// needs an entry in levels.speaker_level and, unless `distances` is empty, one there too.
// args.context may be null; the settings and the pool may not.
graph_settings_bind_result bind_levels(const zov::calculations::calculator_base_args& args, QObject* parent,
                                       const zov::persisted_file& document, zov::distance_units& units,
                                       zov::speaker_distances_t& distances, zov::levels_t& levels,
                                       qgraph_legend& legend) {
    const zov::speaker_profile* profile = document.current_profile;
    auto state = std::make_shared<levels_state>();
    // The speakers the profile uses, from the measurements it works from.
    zov::calculations::select_enabled_curves(state->curves, document.combined_curves_of(profile),
                                             document.speaker_mapping.spkr_enables.at(profile));
    const zov::speaker_curves& curves = state->curves;
    const zov::measurement_settings& settings = *args.settings;
    const qml_graph_binder binder(args, nullptr, parent);
    const zov::pi_binder distance_binder(0.0, 0.0, 1.0, settings.distance_units);
    // The slider step in dB: 2 steps per dB give 0.5. A count of zero or less falls back to whole
    // decibels, which also avoids the division by zero.
    const double step = settings.level_steps_per_db > 0.0 ? 1.0 / settings.level_steps_per_db : 1.0;

    graph_settings_bind_result result;
    auto jobs = make_callback_list();
    result.replot = [jobs] {
        for (const auto& job : *jobs)
            job();
    };
    auto notify_list = make_callback_list();
    // Shared and filled later: the units handler below captures the list before the speaker pages
    // add their distance texts to it.
    auto texts = std::make_shared<std::vector<std::weak_ptr<text_storage>>>();
    // The pool jobs' own context: the document's may be replaced while one runs.
    std::shared_ptr<zov::measurement_context> context =
        args.context ? std::shared_ptr<zov::measurement_context>(args.context->clone()) : nullptr;
    zov::calculations::calculator_base_args pool_args = args;
    // This pointer does not own the clone. Each closure that takes pool_args therefore captures
    // `context` too, although its body never names it; without that capture the clone could be
    // destroyed before a job uses it.
    pool_args.context = context.get();
    state->reference_spl = levels.reference_level.db_spl;
    legend.add(QString::fromLatin1(curve_name::target), legend_tr(curve_name::target));

    // The profile-wide page.
    auto wide = std::make_unique<QSettingsGraph>(
        parent, levels_tr(QT_TRANSLATE_NOOP("LevelsTr", "Profile Wide Settings")));
    state->graphs.push_back(wide->weak_graph());
    // The pages' life: results that arrive once the pages are gone write nothing (the working
    // copies they were computed for belong to a visit that has ended).
    const std::weak_ptr<const void> pages_alive = wide->life();
    // The whole width of the slider, centred on zero: a span of 20 allows offsets from -10 to 10
    // dB.
    const double offset_span = settings.offset_span_db;
    auto [reference, level_slider] = binder.bind_ref_level_new(
        levels_tr(QT_TRANSLATE_NOOP("LevelsTr", "Level")),
        zov::range_binding<double>(&levels.reference_level.db_offset,
                                   zov::value_descriptor_t<double>{-offset_span / 2, offset_span / 2, step}),
        &in_db,
        [state](double offset) {
            // The target line lies at reference plus offset: 75 dB and an offset of 5 give a line
            // at 80 and a graph top of 100. The loop reaches the speaker pages too, as their
            // graphs join the shared state further down.
            const double level = state->reference_spl.load() + offset;
            zov::CCurve line = zov::CCurve::MakeFlat(10, level, 20000.0);
            line.m_Text = "Target";
            for (const auto& graph : state->graphs) {
                qhelpers::set_max(graph, graph_ceiling(level));
                qhelpers::add_plot(graph, QStringLiteral("Target"), line);
            }
        },
        wide->weak_graph());
    wide->settings_list().append(std::move(level_slider));

    if (!distances.empty()) {
        auto units_selector = make_mapped_selector(
            zov::bind_helper::bind_selector(&units,
                                            {zov::distance_units::imperial, zov::distance_units::metric}),
            [](zov::distance_units u) { return qml_graph_binder::unit_labels({u}).front(); },
            levels_tr(QT_TRANSLATE_NOOP("LevelsTr", "Units")), QString());
        std::shared_ptr<const zov::speaker_delays> delays;
        // Copied, so that the pool job reads its own delays and not the document's.
        if (const zov::speaker_delays* stored = document.enabled_delays.try_get(profile))
            delays = std::make_shared<const zov::speaker_delays>(*stored);
        const zov::speaker_profile* source = nullptr;
        if (auto* s = document.speaker_mapping.source_measurements.try_get(profile))
            source = *s;
        // Computed on the pool; the working distances and the texts are written on the GUI thread.
        units_selector.storage->binding.set_changed_handler(
            *args.pool, wide->weak_graph(),
            [pool_args, context, delays, source, &distances, texts, pages_alive](zov::distance_units chosen) {
                if (!delays || !source)
                    return;
                zov::speaker_distances_t fresh;
                try {
                    fresh = zov::calculations::make_distances(pool_args)(*delays, chosen, source);
                } catch (const std::exception&) {
                    return;
                }
                qhelpers::post([fresh = std::move(fresh), &distances, texts, pages_alive] {
                    if (pages_alive.expired())
                        return;
                    // Only entries that already exist are overwritten. Nothing is inserted,
                    // because the distance texts hold pointers to these values.
                    for (const auto& [who, value] : fresh) {
                        if (double* d = distances.try_get(who))
                            *d = value;
                    }
                    // After the distances, since update() formats the text again from the values
                    // just written.
                    for (const auto& weak : *texts) {
                        if (auto text = weak.lock())
                            text->binding.value.assign(text->binding.update());
                    }
                });
            });
        wide->settings_list().append(std::move(units_selector.control));
    }

    // Weak, so that the menu entries and redraw jobs do not keep the slider's storage alive after
    // its page.
    std::weak_ptr<level_storage> weak_reference = reference;
    auto& wide_menu = wide->menu_list();
    wide_menu.append(make_menu_item(
        wide.get(), levels_tr(QT_TRANSLATE_NOOP("LevelsTr", "Auto-detect (system wide level)")),
        [weak_reference] {
            // An offset of zero puts the target line back on the reference level; nothing is
            // computed here.
            auto s = weak_reference.lock();
            if (s && s->binding.value.get() != 0.0)
                s->binding.value.assign(0.0);
        }));
    wide_menu.append(make_menu_item(
        wide.get(),
        levels_tr(QT_TRANSLATE_NOOP("LevelsTr", "Auto-detect (system wide level and all channels)")),
        [pool_args, context, profile, state, &levels, notify_list, pages_alive] {
            pool_args.pool->emplace([pool_args, context, profile, state, &levels, notify_list, pages_alive] {
                zov::levels_t computed;
                try {
                    computed = zov::calculations::make_levels(pool_args)(state->curves, profile);
                } catch (const std::exception&) {
                    // A failed computation leaves the levels as they were.
                    return;
                }
                qhelpers::post([computed = std::move(computed), state, &levels, notify_list, pages_alive] {
                    if (pages_alive.expired())
                        return;
                    // This replaces the offset behind the level slider without going through its
                    // binding, so nothing is announced yet. The jobs in notify_list do that at the
                    // end, once all values are in place.
                    levels.reference_level = computed.reference_level;
                    // Published before the jobs run, because the target line's reaction reads it
                    // from the pool.
                    state->reference_spl = computed.reference_level.db_spl;
                    // Entries are overwritten in place, as each trim slider is bound to the
                    // address of its entry's offset. Speakers the computation did not return keep
                    // their levels.
                    for (auto& [who, entry] : levels.speaker_level.items) {
                        if (const zov::level_entry* fresh = computed.speaker_level.try_get(who))
                            entry = *fresh;
                    }
                    for (const auto& job : *notify_list)
                        job();
                });
            });
        }));
    add_graph_zoom_menu(wide.get(), wide_menu, wide->graph());
    // The same announcement goes into two lists: notify_list runs after the automatic detection,
    // `jobs` on every replot.
    notify_list->push_back([weak_reference] { notify_level(weak_reference); });
    jobs->push_back([weak_reference] { notify_level(weak_reference); });
    result.settings.push_back(std::move(wide));

    // The speaker pages: every other speaker first, then the subwoofers.
    std::vector<const zov::speaker*> order;
    // Two passes keep the order of the settings within each group: left, subwoofer, right becomes
    // left, right, subwoofer. Speakers without an enabled curve get no page.
    for (bool subs : {false, true}) {
        for (const zov::speaker* s : settings.speakers) {
            if (s->is_sub() == subs && curves.contains(s))
                order.push_back(s);
        }
    }
    const double trim_span = settings.level_span_db;
    for (const zov::speaker* who : order) {
        const zov::CCurve& curve = curves.at(who);
        const QString name = string_helper::speaker_text(*who);
        auto page = std::make_unique<QSettingsGraph>(parent, name);
        // The speaker's own name is the key and the translated one is what the legend shows.
        legend.add(QString::fromLatin1(who->name().data(), static_cast<int>(who->name().size())), name);
        state->graphs.push_back(page->weak_graph());
        auto [trim, slider] = binder.bind_level_new(
            name,
            zov::range_binding<double>(&levels.speaker_level.at(who).db_offset,
                                       zov::value_descriptor_t<double>{-trim_span / 2, trim_span / 2, step}),
            &in_db,
            [graph = page->weak_graph(), curve](double offset) {
                // Starts from the captured, unshifted curve each time, so offsets do not add up
                // from one move to the next. The scaling comes before the conversion because
                // from_db() yields a factor for linear values, not for decibels.
                zov::CCurve shifted = curve;
                shifted.Scale(zov::calculations::from_db(offset));
                shifted.m_cvData.ToDecibels();
                qhelpers::add_curve_plot(graph, shifted);
            },
            page->weak_graph());
        page->settings_list().append(std::move(slider));
        if (!distances.empty()) {
            // The text reads the distance and the unit through these references whenever it is
            // updated, so it sees what the units selector has changed.
            const double* distance = &distances.at(who);
            auto text = std::make_shared<text_storage>(
                zov::readonly_binding<std::string>([distance_binder, distance, &units] {
                    // "3.00 m" as the other pages and the report write it: "3,00 m" in German.
                    return string_helper::with_decimal_separator(
                               QString::fromStdString(
                                   distance_binder.format_bound_distance(*distance, units)))
                        .toStdString();
                }),
                levels_tr(QT_TRANSLATE_NOOP("LevelsTr", "Distance")));
            auto control = std::make_unique<QPIStaticTextWithValue>(text->label, text->binding.value);
            // The control was built on references to the label and value in `text`, so it must own
            // the storage. The list below gets only a weak pointer.
            control->hold(text);
            texts->push_back(text);
            page->settings_list().append(std::move(control));
        }
        std::weak_ptr<level_storage> weak_trim = trim;
        notify_list->push_back([weak_trim] { notify_level(weak_trim); });
        page->menu_list().append(make_menu_item(
            page.get(), levels_tr(QT_TRANSLATE_NOOP("LevelsTr", "Autodetect")),
            [pool_args, context, who, weak_trim, &levels] {
                // The levels are copied here, on the GUI thread, so the job works on a fixed state
                // while the sliders go on changing the originals.
                pool_args.pool->emplace([pool_args, context, who, weak_trim, snapshot = levels] {
                    double computed = 0.0;
                    try {
                        computed = zov::calculations::level_trim(pool_args)(snapshot, who);
                    } catch (const std::exception&) {
                        return;
                    }
                    // The result goes through the binding, which moves the slider and redraws the
                    // curve. An unchanged trim is not assigned again.
                    qhelpers::post([weak_trim, computed] {
                        auto s = weak_trim.lock();
                        if (s && s->binding.value.get() != computed)
                            s->binding.value.assign(computed);
                    });
                });
            }));
        add_graph_zoom_menu(page.get(), page->menu_list(), page->graph());
        jobs->push_back([weak_trim] { notify_level(weak_trim); });
        result.settings.push_back(std::move(page));
    }
    // keep_alive stays empty: the shared state and the lists are owned by the closures that
    // captured them.
    return result;
}

} // namespace zov3_qml_cpp
