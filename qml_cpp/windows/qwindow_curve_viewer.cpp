/*
 * Plots a document's curves on one graph and keeps the legend in step with the user's choices.
 * show_curves copies the document, fills settings_ from the copy and has bind_curve_viewer build
 * the controls and a replot function over those same settings. A control writes its field and then
 * runs replot, which reads the fields afresh and posts plot changes to the graph's event queue. If
 * the graph is not valid yet, the first replot is held until it reports that it is. hide undoes
 * all this and releases the copy.
 */
#include "qml_cpp/windows/qwindow_curve_viewer.h"

#include <cmath>
#include <utility>

#include <QCoreApplication>
#include <QDebug>
#include <QSet>

#include "core/value_bindings.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/binder_texts.h"
#include "qml_cpp/binders/binding_storage.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/data/plot_colors.h"
#include "qml_cpp/windows/curve_points.h"

namespace zov3_qml_cpp {

namespace {

namespace curve_name = binder_texts::curve_name;

QString viewer_tr(const char* text) {
    return QCoreApplication::translate("zov3_qml_cpp::CurveViewerTr", text);
}

// Graph changes are applied after the redraw returns, in posting order, while the graph lives.
void post_to_graph(const std::weak_ptr<qgraph>& weak, std::function<void(qgraph&)> change) {
    // Held for the length of this call, so the receiver handed to invokeMethod is alive.
    const auto graph = weak.lock();
    if (!graph)
        return;
    // The queued change carries only the weak pointer, so a waiting change does not prolong the
    // graph's life.
    QMetaObject::invokeMethod(
        graph.get(),
        [weak, change = std::move(change)] {
            if (const auto g = weak.lock())
                change(*g);
        },
        Qt::QueuedConnection);
}

} // namespace

bind_curve_viewer_results bind_curve_viewer(zov::calculations::calculator_base_args&, QObject* parent,
                                            std::weak_ptr<qgraph> graph, curve_viewer_settings& settings,
                                            qgraph_legend& legend) {
    bind_curve_viewer_results results;
    results.model = std::make_unique<qt_vector<QPropertyInterfaceBase>>();

    // Position plots drawn for an earlier choice that the current one lacks are removed too.
    auto drawn_positions = std::make_shared<QSet<QString>>();
    // Settings and legend are captured by reference and must outlive each copy of this function.
    // The set of drawn names is shared because every control gets its own copy of replot, and all
    // copies must agree on what the last redraw left on the graph.
    results.replot = [graph, &settings, &legend, drawn_positions] {
        const zov::persisted_file* document = settings.document;
        const zov::speaker_profile* profile = settings.selected_profile;
        const zov::speaker* speaker = settings.selected_speaker;
        if (!document)
            return;
        if (const zov::levels_t* levels = document->levels.try_get(profile)) {
            // Rounds to a multiple of ten that leaves some 10 to 20 dB above the reference. A
            // level of 75 with no offset gives 7.5 + 1.5 = 9, so the top is 90; 82 gives 9.7,
            // rounded to 10, so the top is 100. Without levels for the profile the axis keeps its
            // present maximum.
            const double n =
                std::round((levels->reference_level.db_spl + levels->reference_level.db_offset) * 0.1 + 1.5);
            post_to_graph(graph, [top = 10.0 * n](qgraph& g) { g.set_max(top); });
        }
        QSet<QString> positions;
        // A profile that takes another's measurements shows that profile's curves.
        const zov::speaker_mapping& mapping = document->speaker_mapping;
        if (const zov::speaker_measurements* measured =
                zov::find_source_entry(document->measurements, mapping, profile))
            if (const zov::position_curves* curves = measured->try_get(speaker))
                for (const auto& [position, curve] : *curves) {
                    const QString name =
                        QString::fromUtf8(position->name().data(), int(position->name().size()));
                    // Recorded even when positions are hidden, since the else branch below already
                    // removes this plot and the stale pass can then skip it.
                    positions.insert(name);
                    if (settings.show_all_positions) {
                        // The points are computed now and owned by the queued change, which
                        // therefore never reads the document when it runs later.
                        post_to_graph(graph, [name, points = chart_points(curve)](qgraph& g) {
                            g.add_or_replace_plot(name, points, plot_color_for_name(name));
                        });
                        legend.add(name, string_helper::position_text(*position));
                    } else {
                        post_to_graph(graph, [name](qgraph& g) { g.remove_plot(name); });
                        legend.remove(name);
                    }
                }
        // If the last redraw drew positions A, B and C and the current choice has only A and B, C
        // is removed here. With no measurements at all the set of positions is empty, so every
        // plot drawn before goes.
        for (const QString& stale : *drawn_positions)
            if (!positions.contains(stale)) {
                post_to_graph(graph, [stale](qgraph& g) { g.remove_plot(stale); });
                legend.remove(stale);
            }
        *drawn_positions = settings.show_all_positions ? positions : QSet<QString>{};

        struct row {
            bool shown;
            const zov::speaker_curves* curves;
            const char* name;
            bool secondary;
        };
        // Only the combined curves follow the mapping to a source profile, as the positions do;
        // the other five are looked up under the selected profile itself.
        const row rows[] = {
            {settings.show_combined, zov::find_source_entry(document->combined_curves, mapping, profile),
             curve_name::combined, false},
            {settings.show_balanced, document->balanced_curves.try_get(profile), curve_name::measurement,
             false},
            {settings.show_bass_managed, document->bass_managed_curves.try_get(profile),
             curve_name::bass_managed, false},
            {settings.show_target, document->target_curves.try_get(profile), curve_name::target, false},
            {settings.show_result, document->corrected_curves.try_get(profile), curve_name::result, false},
            {settings.show_eq, document->filter_curves.try_get(profile), curve_name::eq_curve, true},
        };
        for (const row& r : rows) {
            const QString name = QString::fromLatin1(r.name);
            // Null when the profile has no entry or the speaker has no curve in it; both cases are
            // then treated like an unticked box.
            const zov::CCurve* curve = r.curves ? r.curves->try_get(speaker) : nullptr;
            if (r.shown && curve) {
                post_to_graph(graph,
                              [name, secondary = r.secondary, points = chart_points(*curve)](qgraph& g) {
                                  if (secondary)
                                      g.replace_plot_secondary(name, points, plot_color_for_name(name));
                                  else
                                      g.add_or_replace_plot(name, points, plot_color_for_name(name));
                              });
                legend.add(name, binder_texts::legend_tr(r.name));
            } else {
                // Removal has to name the same axis the plot was put on, hence the secondary flag
                // here too.
                post_to_graph(graph, [name, secondary = r.secondary](qgraph& g) {
                    if (secondary)
                        g.remove_plot_secondary(name);
                    else
                        g.remove_plot(name);
                });
                legend.remove(name);
            }
        }
    };

    // Read once at binding and kept by the naming function, whereas replot looks at
    // settings.document each time. show_curves builds a new model for each document, so the two
    // agree.
    const zov::persisted_file* document = settings.document;
    auto profile_selector = make_mapped_selector(
        zov::bind_helper::bind_selector(&settings.selected_profile, settings.profiles),
        [document](const zov::speaker_profile* p) {
            // A name stored in the document's mapping wins; without one the profile's own name is
            // shown.
            if (document)
                if (const std::string* name = document->speaker_mapping.profile_names.try_get(p))
                    return string_helper::profile_name_text(*p, *name);
            return QString::fromUtf8(p->name().data(), int(p->name().size()));
        },
        viewer_tr(QT_TRANSLATE_NOOP("zov3_qml_cpp::CurveViewerTr", "Profile")), {});
    auto speaker_selector =
        make_mapped_selector(zov::bind_helper::bind_selector(&settings.selected_speaker, settings.speakers),
                             [](const zov::speaker* s) { return string_helper::speaker_text(*s); },
                             viewer_tr(QT_TRANSLATE_NOOP("zov3_qml_cpp::CurveViewerTr", "Speaker")), {});
    // Monitors are attached before the controls move into the list, because the moves leave these
    // pointers null.
    profile_selector.control->monitor(results.replot);
    speaker_selector.control->monitor(results.replot);
    results.model->append(std::move(profile_selector.control));
    results.model->append(std::move(speaker_selector.control));

    append_check_boxes(
        *results.model, "zov3_qml_cpp::CurveViewerTr",
        {{QT_TRANSLATE_NOOP("zov3_qml_cpp::CurveViewerTr", "Show All Positions (unaltered)"),
          &settings.show_all_positions},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::CurveViewerTr", "Show Combined (unaltered)"),
          &settings.show_combined},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::CurveViewerTr", "Show Combined (with level adjustment)"),
          &settings.show_balanced},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::CurveViewerTr",
                            "Show Combined (with bass management & level adjustment)"),
          &settings.show_bass_managed},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::CurveViewerTr", "Show Target Curve"), &settings.show_target},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::CurveViewerTr", "Show Corrected Curve"), &settings.show_result},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::CurveViewerTr", "Show ZOV Adjustment"), &settings.show_eq}},
        results.replot);
    // The parent serves only to pick the thread and does not become the owner; the model stays
    // with the unique_ptr in the results.
    if (parent)
        results.model->moveToThread(parent->thread());
    return results;
}

qwindow_curve_viewer::qwindow_curve_viewer(qprompt* prompt)
    : graph_(qgraph::create(QString())), prompt_(prompt),
      done_button_(std::make_unique<qbutton>(nullptr, tr("Done"))) {
    // The direct connection runs the held replot inside the graph's signal. Later changes of
    // validity find nothing pending and do nothing.
    connect(
        graph_.get(), &qgraph::valid_changed, this,
        [this](bool valid) {
            if (valid && pending_replot_) {
                // Taken out and cleared before the call, so a signal raised during the replot
                // cannot start it again. The explicit null is needed because a moved-from
                // std::function may still hold a target.
                auto replot = std::move(pending_replot_);
                pending_replot_ = nullptr;
                replot();
            }
        },
        Qt::DirectConnection);
    connect(done_button_.get(), &qaction::invoked, this, &qwindow_curve_viewer::hide);
}

// Defined here because destroying done_button_ needs the full qbutton type, which the header only
// declares.
qwindow_curve_viewer::~qwindow_curve_viewer() = default;

// Before the first show and after hide there is no model; an empty list stands in, so a view never
// receives null.
qt_vector_base* qwindow_curve_viewer::curve_viewer_settings_model() {
    return model_ ? static_cast<qt_vector_base*>(model_.get()) : &placeholder_;
}

void qwindow_curve_viewer::show_curves(const zov::persisted_file& document, zov::worker_threadpool& pool) {
    // Checked before anything is changed, so a refused document leaves the viewer as it was. The
    // calls to front() below rely on both lists being non-empty.
    if (!document.settings || document.settings->speaker_profiles.empty() ||
        document.settings->speakers.empty()) {
        qDebug() << "show_curves: the device lists no speaker profile or no speaker";
        return;
    }
    // The previous copy goes after the previous model, which is bound to it.
    const auto old_document = std::exchange(document_, std::make_shared<const zov::persisted_file>(document));
    // The show_ flags are not touched, so a second document shown without hiding first keeps the
    // ticked boxes.
    settings_.profiles = document_->settings->speaker_profiles;
    settings_.speakers = document_->settings->speakers;
    settings_.selected_profile = settings_.profiles.front();
    settings_.selected_speaker = settings_.speakers.front();
    settings_.document = document_.get();
    zov::calculations::calculator_base_args args{&pool, nullptr, document_->settings,
                                                 document_->measurement_metadata.measurement_context.get()};
    bind_curve_viewer_results results = bind_curve_viewer(args, this, graph_, settings_, legend_);
    // The old model lives to the end of this function, past the signal that lets views switch to
    // the new one.
    const auto old = std::move(model_);
    model_ = std::move(results.model);
    // A later call made before the graph is valid replaces the pending replot, so only the newest
    // document gets plotted.
    if (graph_->valid())
        results.replot();
    else
        pending_replot_ = std::move(results.replot);
    emit curve_viewer_settings_changed();
    set_shown(true);
}

void qwindow_curve_viewer::hide() {
    set_shown(false);
    // Otherwise a graph that became valid after hiding would run a replot meant for the closed
    // viewer.
    pending_replot_ = nullptr;
    if (graph_->is_set_up()) {
        graph_->reset_graph();
        graph_->remove_all();
    }
    legend_.removeAll();
    // The model goes first, then the copy it was bound to.
    const auto old_document = std::move(document_);
    const auto old = std::move(model_);
    // Clears the pointers into the copy before it is released and returns the check boxes to their
    // defaults for the next show. With a null document, replot returns without plotting.
    settings_ = curve_viewer_settings{};
    emit curve_viewer_settings_changed();
}

// The prompt is borrowed from the constructor's caller and must be non-null and alive whenever
// help is requested.
void qwindow_curve_viewer::show_help() {
    prompt_->show_ok(
        tr("Curve Viewer Help"),
        tr("The Measurement and Correction Curve Viewer allows you to review the measurement curves, "
           "target curves, and ZOV correction curves for each speaker in your system. Here you can "
           "overlay all of these curves on one graph or view each individually to toggling curves on "
           "and off."));
}

} // namespace zov3_qml_cpp
