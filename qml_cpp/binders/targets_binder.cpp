/*
 * Builds the target pages: a profile-wide page with the room curve controls and the curves of the
 * combinations taking part, then a page per speaker combination and one per subwoofer combination.
 * The controls work on the caller's customization; a change asks a debounced handler for a redraw,
 * and a redraw on a combination's own page also asks for one on the profile-wide graph. The
 * detections in the menus compute on the pool from copies and a shared state, then write their
 * result back on the GUI thread.
 */
#include "qml_cpp/binders/targets_binder.h"

#include <memory>
#include <type_traits>

#include <QCoreApplication>
#include <QPointer>

#include "calculations/auto_detect.h"
#include "calculations/pi_binder.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/binder_texts.h"
#include "qml_cpp/binders/levels_binder.h"
#include "qml_cpp/binders/pool_then_gui.h"
#include "qml_cpp/binders/qhelpers.h"
#include "qml_cpp/binders/qml_graph_binder.h"

namespace zov3_qml_cpp {
namespace {

using namespace binder_texts;

using zov::speaker_combination;
using zov::speaker_info_t;
using zov::subwoofer_info_t;
namespace calc = zov::calculations;

// Asks one combination's debounced replot for a run; GUI thread only, since
// it copies the working customization.
using trigger = std::function<void()>;

// The trigger owns a share of the handler, so the handler lives as long as a property, job or
// callback still holds a copy of the trigger.
trigger trigger_of(std::shared_ptr<replot_handler> handler) {
    return [handler = std::move(handler)] { handler->value_changed(); };
}

// What the detections read on the pool: fixed once the binder returns.
struct targets_state {
    const zov::speaker_profile* profile = nullptr;
    zov::speaker_curves curves;
    zov::levels_t levels;
    // Weak, since the state is held by menu actions and handlers that would otherwise keep the
    // graphs of closed pages alive.
    std::vector<std::weak_ptr<qgraph>> graphs;
};

// A bound property reached through the control that holds its storage, so
// it is used only while that control exists. GUI thread only.
template <class T> struct control_property {
    QPointer<QPropertyInterfaceBase> control;
    // Points into the storage that the control holds, so it may dangle once the control is gone;
    // set and notify test control first for that reason.
    zov::basic_property<T>* property = nullptr;

    // Writes and announces only a different value.
    void set(T v) const {
        if (control)
            property->set(std::move(v));
    }
    void notify() const {
        if (control)
            property->notify();
    }
    // Copies the whole struct instead of capturing this: the notifier sits in a list that outlives
    // the local objects made by reach.
    std::function<void()> notifier() const {
        return [self = *this] { self.notify(); };
    }
    // There is no test of control here, so call it while building, when the control surely exists.
    // The new value is dropped because the trigger makes the handler read the customization
    // afresh.
    void redraws(const trigger& t) const {
        property->add_handler([t](T) { t(); });
    }
};

// Notifiers of the properties, in order, join `list`.
template <class... T>
void add_notifiers(std::vector<std::function<void()>>& list, const control_property<T>&... p) {
    (list.push_back(p.notifier()), ...);
}

// Call this before the control is moved into a page's rows: afterwards made.control no longer
// gives the pointer that the QPointer has to watch.
template <class S, class C> auto reach(const storage_and_control<S, C>& made) {
    using T = typename std::remove_reference_t<decltype(made.storage->binding.value)>::value_type;
    return control_property<T>{made.control.get(), &made.storage->binding.value};
}

// The six room-curve controls of the profile-wide page.
struct room_controls {
    control_property<double> gain;
    control_property<unsigned> gain_frequency;
    control_property<double> boost;
    control_property<unsigned> boost_frequency;
    control_property<double> tilt;
    control_property<unsigned> tilt_frequency;

    // Runs for a combination's trigger on the profile-wide page and again for the one on its own
    // page, so one moved slider asks for redraws on both graphs.
    void redraw_on_change(const trigger& t) const {
        gain.redraws(t);
        gain_frequency.redraws(t);
        boost.redraws(t);
        boost_frequency.redraws(t);
        tilt.redraws(t);
        tilt_frequency.redraws(t);
    }
    // Goes through set, so an unchanged value causes no redraw. Several changed values ask the
    // same triggers several times in a row, which the handlers' debounce absorbs.
    void write(const zov::room_curve_t& room) const {
        gain.set(room.room_gain_level);
        gain_frequency.set(room.room_gain_f_mid.hz);
        boost.set(room.deep_bass_boost_level);
        boost_frequency.set(room.deep_bass_boost_fmid.hz);
        tilt.set(room.high_freq_tilt_level);
        tilt_frequency.set(room.high_freq_tilt_freq.hz);
    }
    void add_notifiers_to(std::vector<std::function<void()>>& list) const {
        add_notifiers(list, gain, gain_frequency, boost, boost_frequency, tilt, tilt_frequency);
    }
};

// The maximum correction frequency as its slider offers it: the first
// choice not below it, the last when all are below.
zov::freq_t onto_max_eq_choices(zov::freq_t value) {
    // Relies on a non-empty list in rising order. With choices 200, 500 and 1000, for example, 300
    // gives 500, 500 stays 500, and 4000 passes the loop and gives 1000.
    const auto& choices = qml_graph_binder::max_eq_frequency_choices();
    for (zov::freq_t c : choices) {
        if (!(c.hz < value.hz))
            return c;
    }
    return choices.back();
}

// Good for one build, which moves result_ out at the end. No callback captures this; they hold
// copies of the shared pointers, so none of them needs the builder once it is destroyed.
class targets_builder {
public:
    targets_builder(calc::calculator_base_args& args, QObject* parent, const zov::persisted_file& document,
                    zov::customization_info& customization, phase_filters_t& phase_filters)
        : args_(args), parent_(parent), customization_(customization), phase_filters_(phase_filters) {
        // The detections run on the pool with a context of their own: the document's may be replaced
        // meanwhile.
        if (args_.context)
            pool_context_ = args_.context->clone();
        // A copy of the arguments with just the context exchanged. pool_args_.context is a plain
        // pointer to the clone, which is why each detection captures pool_context_ beside the
        // arguments, though its body never names it: the capture keeps the clone alive.
        pool_args_ = args_;
        pool_args_.context = pool_context_.get();
        state_->profile = document.current_profile;
        state_->curves = document.balanced_curves.at(state_->profile);
        state_->levels = document.levels.at(state_->profile);
        // Shares the list itself, still empty at this point, so the jobs that build adds later are
        // run too, in the order they were added.
        result_.replot = [jobs = jobs_] {
            for (const auto& job : *jobs)
                job();
        };
    }

    graph_settings_bind_result build(qgraph_legend& legend) {
        // Worked out once for all graphs from the sum of level and offset: 75 and -2, for example,
        // hand 73 to graph_ceiling.
        const double top =
            graph_ceiling(state_->levels.reference_level.db_spl + state_->levels.reference_level.db_offset);
        // First in the list, so the scale is handled before the redraw jobs get their turn. It
        // reads state->graphs when it runs and so reaches the pages that new_page adds later.
        jobs_->push_back([state = state_, top] {
            for (const auto& graph : state->graphs)
                qhelpers::set_max(graph, top);
        });
        for (const char* name : {curve_name::measurement, curve_name::bass_managed, curve_name::target})
            legend.add(QString::fromLatin1(name), legend_tr(name));

        // Has to precede the loops: it sets room_, which combination_trigger dereferences, and
        // fills wide_triggers_, which before_callback looks up while a combination's page is
        // built.
        build_profile_wide();
        for (const speaker_combination* c : args_.settings->speaker_combinations) {
            if (customization_.speaker_combination_infos.contains(c))
                build_speaker_page(c);
        }
        for (const speaker_combination* c : args_.settings->speaker_combinations) {
            if (customization_.subwoofer_combination_infos.contains(c))
                build_subwoofer_page(c);
        }
        return std::move(result_);
    }

private:
    // A page whose graph joins the rescale job.
    std::unique_ptr<QSettingsGraph> new_page(const QString& title) {
        auto page = std::make_unique<QSettingsGraph>(parent_, title);
        state_->graphs.push_back(page->weak_graph());
        return page;
    }

    // Redraws on every replot, posted so that replot may run on any thread.
    void replot_also(const trigger& t) {
        jobs_->push_back([t] { qhelpers::post(t); });
    }

    // The before-callback of a page: keeps the detections' state alive for
    // the handler's runs and, from the pool, asks the GUI thread to redraw
    // the combination on the profile-wide graph too.
    std::function<void()> before_callback(const speaker_combination* c) const {
        // Null for a combination that the profile-wide graph left out; its callback then just
        // holds the state. Otherwise the trigger is copied, since the pointer leads into the
        // builder's own dictionary.
        const trigger* wide = wide_triggers_.try_get(c);
        return [state = state_, wide = wide ? *wide : trigger()] {
            if (wide)
                qhelpers::post(wide);
        };
    }

    void build_profile_wide() {
        auto page = new_page(targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Profile Wide Settings")));
        qml_graph_binder binder(args_, page->weak_graph().lock(), parent_);
        zov::room_curve_t& room = customization_.room_curve;
        auto gain = qml_graph_binder::qml_bind_room_gain(room);
        auto gain_frequency = qml_graph_binder::qml_bind_room_gain_frequency(room);
        auto boost = qml_graph_binder::qml_bind_bass_boost(room);
        auto boost_frequency = qml_graph_binder::qml_bind_bass_boost_frequency(room);
        auto tilt = qml_graph_binder::qml_bind_tilt_level(room);
        auto tilt_frequency = qml_graph_binder::qml_bind_tilt_frequency(room);
        room_ = std::make_shared<const room_controls>(room_controls{reach(gain), reach(gain_frequency),
                                                                    reach(boost), reach(boost_frequency),
                                                                    reach(tilt), reach(tilt_frequency)});
        // These notifiers serve the detection of all channels, which writes the customization
        // directly and announces afterwards.
        room_->add_notifiers_to(*notify_list_);
        auto& rows = page->settings_list();
        rows.append(std::move(gain.control));
        rows.append(std::move(gain_frequency.control));
        rows.append(std::move(boost.control));
        rows.append(std::move(boost_frequency.control));
        rows.append(std::move(tilt.control));
        rows.append(std::move(tilt_frequency.control));

        auto& menu = page->menu_list();
        menu.append(make_menu_item(
            page.get(), targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Auto-detect (system wide target)")),
            [this_page = page.get(), args = pool_args_, context = pool_context_, state = state_, room = room_,
             &customization = customization_] {
                // The infos are copied at the click, so the fit works on the speakers' values of
                // that moment while the user goes on editing.
                compute_then_apply(
                    *args.pool, this_page, args.logger, "system-wide target detection",
                    [args, context, state, infos = customization.speaker_combination_infos] {
                        zov::room_curve_t fitted;
                        calc::auto_detect detect(args);
                        detect.fit_room_gain(fitted, state->curves, state->levels.reference_level, infos);
                        return fitted;
                    },
                    [room](const zov::room_curve_t& fitted) { room->write(fitted); });
            }));
        menu.append(make_menu_item(
            page.get(),
            levels_tr(QT_TRANSLATE_NOOP("LevelsTr", "Auto-detect (system wide target and all channels)")),
            [this_page = page.get(), args = pool_args_, context = pool_context_, state = state_,
             notify_list = notify_list_, &customization = customization_] {
                compute_then_apply(
                    *args.pool, this_page, args.logger, "automatic detection",
                    [args, context, state] {
                        zov::customization_info detected;
                        calc::auto_detect detect(args);
                        detect(detected, state->curves, state->levels.reference_level, state->profile);
                        return detected;
                    },
                    [notify_list, &customization](const zov::customization_info& detected) {
                        // Written past the controls, and completely, before the first notifier
                        // runs: a handler that reads the customization then sees the whole result
                        // and not half of it. The notifiers announce their properties whether or
                        // not the value changed.
                        customization.room_curve = detected.room_curve;
                        // Only the combinations the detection has an entry for change.
                        for (auto& [c, info] : customization.speaker_combination_infos) {
                            if (const speaker_info_t* found = detected.speaker_combination_infos.try_get(c))
                                info = *found;
                        }
                        for (auto& [c, info] : customization.subwoofer_combination_infos) {
                            if (const subwoofer_info_t* found =
                                    detected.subwoofer_combination_infos.try_get(c))
                                info = *found;
                        }
                        for (const auto& notify : *notify_list)
                            notify();
                    });
            }));
        add_graph_zoom_menu(page.get(), menu, page->graph());

        // Every taking part combination's curves and target on this graph.
        const std::function<void()> keep_state = [state = state_] {};
        for (const speaker_combination* c : args_.settings->speaker_combinations) {
            // A combination the profile does not accept is left out unless it is a subwoofer;
            // subwoofers pass here and are decided by the customization entries alone.
            if (!args_.context->accepts_speaker(state_->profile, c) && !c->is_sub())
                continue;
            // A fresh copy for each handler, since the binder takes it by non-const pointer. It
            // does nothing when called; its capture keeps the state alive, and with it the curves
            // and levels handed over below.
            std::function<void()> before = keep_state;
            std::shared_ptr<replot_handler> handler;
            if (customization_.speaker_combination_infos.contains(c))
                handler = binder.make_speaker_changed_handler(state_->curves, c, state_->levels,
                                                              customization_, true, &before);
            else if (customization_.subwoofer_combination_infos.contains(c))
                handler = binder.make_subwoofer_changed_handler(state_->curves, c, state_->levels,
                                                                customization_, true, &before);
            else
                continue;
            const trigger t = trigger_of(std::move(handler));
            room_->redraw_on_change(t);
            wide_triggers_.insert_or_assign(c, t);
            replot_also(t);
        }
        result_.settings.push_back(std::move(page));
    }

    // The redraw of combination `c` on its own page, also after every
    // room-curve change and on every replot.
    template <class Info> trigger combination_trigger(QSettingsGraph& page, const speaker_combination* c) {
        qml_graph_binder binder(args_, page.weak_graph().lock(), parent_);
        // The chain for one changed control: t wakes this page's handler, its run calls before,
        // and before posts the profile-wide trigger to the GUI thread. The profile-wide handlers
        // carry keep_state instead, so the chain ends there.
        std::function<void()> before = before_callback(c);
        // Info settles which arm is taken, yet both arms are compiled for either type, so the two
        // binder calls have to return compatible handler types.
        const trigger t =
            trigger_of(std::is_same_v<Info, speaker_info_t>
                           ? binder.make_speaker_changed_handler(state_->curves, c, state_->levels,
                                                                 customization_, false, &before)
                           : binder.make_subwoofer_changed_handler(state_->curves, c, state_->levels,
                                                                   customization_, false, &before));
        room_->redraw_on_change(t);
        replot_also(t);
        return t;
    }

    // "Autodetect", then the zoom items.
    static void add_menu(QSettingsGraph& page, std::function<void()> autodetect) {
        page.menu_list().append(make_menu_item(
            &page, targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Autodetect")), std::move(autodetect)));
        add_graph_zoom_menu(&page, page.menu_list(), page.graph());
    }

    void build_speaker_page(const speaker_combination* c) {
        const zov::measurement_context& context = *args_.context;
        const zov::speaker_profile* profile = state_->profile;
        speaker_info_t& info = customization_.speaker_combination_infos.at(c);
        auto page = new_page(string_helper::speaker_combination_text(*c));
        const trigger t = combination_trigger<speaker_info_t>(*page, c);

        // The slope first: it may move "Small" away, which decides the crossover list.
        auto slope = qml_graph_binder::qml_bind_slope(context, profile, c, info,
                                                      !customization_.subwoofer_combination_infos.empty());
        auto crossover = qml_graph_binder::qml_bind_crossover(context, profile, c, info);
        auto q = qml_graph_binder::qml_bind_qs(context, profile, c, info);
        auto max_eq = qml_graph_binder::qml_bind_max_eq_fs(customization_, c);

        // The handler below runs on later changes, so the starting state is set by hand.
        crossover.control->set_enabled(info.high_pass_order_ordinal != speaker_info_t::flat);
        slope.storage->binding.value.add_handler(
            [control = QPointer<QPropertyInterfaceBase>(crossover.control.get()), storage = crossover.storage,
             remembered = info.high_pass_order_ordinal](speaker_info_t::order_t now) mutable {
                if (!control)
                    return;
                control->set_enabled(now != speaker_info_t::flat);
                // What counts about remembered is whether it is small. Starting from small, a
                // change to flat refreshes the crossover's choices and is remembered; a further
                // change to another order that isn't small returns here; going back to small
                // refreshes again. The early return may leave remembered out of date, which does
                // no harm, as neither the old nor the new order is small.
                if (remembered != speaker_info_t::small && now != speaker_info_t::small)
                    return;
                remembered = now;
                // An empty list keeps the choices and the value it has.
                if (storage->binding.choices_provider().empty())
                    return;
                storage->binding.refresh_choices();
            });
        // Three of the four controls ask for a redraw. The maximum correction frequency has no
        // monitor call, so moving it asks for none here.
        crossover.control->monitor(t);
        slope.control->monitor(t);
        q.control->monitor(t);

        const auto fx = reach(crossover);
        const auto order = reach(slope);
        const auto q_value = reach(q);
        const auto max_eq_value = reach(max_eq);
        add_notifiers(*notify_list_, fx, order, q_value, max_eq_value);

        add_menu(*page, [this_page = page.get(), args = pool_args_, context = pool_context_, state = state_,
                         c, fx, order, q_value, max_eq_value, &customization = customization_] {
            // The subwoofer entries and the room curve are copied here, on the GUI thread, because
            // the user may change them during the run.
            compute_then_apply(
                *args.pool, this_page, args.logger, "speaker detection",
                [args, context, state, c, subwoofers = customization.subwoofer_combination_infos,
                 room = customization.room_curve] {
                    speaker_info_t detected;
                    calc::auto_detect detect(args);
                    detect.detect_speaker(detected, state->curves, subwoofers, state->levels.reference_level,
                                          room, state->profile, c);
                    return detected;
                },
                [fx, order, q_value, max_eq_value](const speaker_info_t& detected) {
                    // Each set announces a value that differs, so a detected slope that enters or
                    // leaves small also has the crossover's choices refreshed, by then with the
                    // detected fx in place.
                    fx.set(detected.fx);
                    order.set(detected.high_pass_order_ordinal);
                    q_value.set(detected.low_pass_q);
                    // The detected frequency may lie between the slider's steps, so it is moved
                    // onto one of them first.
                    max_eq_value.set(onto_max_eq_choices(detected.max_eq_fs));
                });
        });

        auto& rows = page->settings_list();
        rows.append(std::move(crossover.control));
        rows.append(std::move(slope.control));
        rows.append(std::move(q.control));
        rows.append(std::move(max_eq.control));
        result_.settings.push_back(std::move(page));
    }

    void build_subwoofer_page(const speaker_combination* c) {
        const zov::measurement_context& context = *args_.context;
        const zov::speaker_profile* profile = state_->profile;
        subwoofer_info_t& info = customization_.subwoofer_combination_infos.at(c);
        auto page = new_page(string_helper::speaker_combination_text(*c));
        const trigger t = combination_trigger<subwoofer_info_t>(*page, c);

        auto upper = qml_graph_binder::qml_bind_crossover(context, profile, c, info);
        auto slope = qml_graph_binder::qml_bind_slope(context, profile, c, info);
        auto high_pass = qml_graph_binder::qml_bind_sub_hpf(context, profile, c, info);
        auto min_eq = qml_graph_binder::qml_bind_sub_min_eq_fs(context, profile, c, info);

        // Both frequencies stay at or below the upper frequency.
        upper.storage->binding.value.add_handler(
            [high_pass_control = QPointer<QPropertyInterfaceBase>(high_pass.control.get()),
             min_eq_control = QPointer<QPropertyInterfaceBase>(min_eq.control.get()),
             high_pass_storage = high_pass.storage, min_eq_storage = min_eq.storage](zov::freq_t) {
                if (high_pass_control)
                    high_pass_storage->binding.update_range();
                if (min_eq_control)
                    min_eq_storage->binding.update_range();
            });
        slope.storage->binding.value.add_handler(
            [control =
                 QPointer<QPropertyInterfaceBase>(high_pass.control.get())](subwoofer_info_t::order_t now) {
                if (control)
                    control->set_enabled(now != subwoofer_info_t::flat);
            });
        upper.control->monitor(t);
        slope.control->monitor(t);
        high_pass.control->monitor(t);

        const auto fx = reach(upper);
        const auto order = reach(slope);
        const auto high_pass_value = reach(high_pass);
        const auto min_eq_value = reach(min_eq);
        add_notifiers(*notify_list_, fx, order, high_pass_value, min_eq_value);

        // Null options leave the candidate list empty. The list is copied into the menu action, so
        // the detection needs no context for it.
        const zov::crossover_options* options = context.speaker_info(profile, c);
        add_menu(*page, [this_page = page.get(), args = pool_args_, context = pool_context_, state = state_,
                         c, fx, order, high_pass_value, min_eq_value,
                         candidates = options ? options->frequency_choices : std::vector<unsigned>()] {
            compute_then_apply(
                *args.pool, this_page, args.logger, "subwoofer roll-off detection",
                [args, context, state, c, candidates] {
                    // The conversion to decibels happens in place, so it is done on a dictionary
                    // of this run's own; the state's curves are shared with the other detections.
                    zov::speaker_curves in_db;
                    for (const auto& [who, curve] : state->curves) {
                        if (who->combination() == c)
                            in_db.insert_or_assign(who, curve).m_cvData.ToDecibels();
                    }
                    const zov::level_entry& reference = state->levels.reference_level;
                    subwoofer_info_t detected;
                    // The reference goes in as one number, db_spl plus db_offset, the same sum
                    // that sets the graphs' ceiling.
                    zov::AutoDetector(zov::highest_sampling_frequency(*args.settings)->value())
                        .OptSub(detected, candidates, calc::select_by_combination(in_db, c),
                                reference.db_spl + reference.db_offset);
                    if (args.logger)
                        zov::log_cust_info(*args.logger, state->profile, c, detected);
                    return detected;
                },
                [fx, order, high_pass_value, min_eq_value](const subwoofer_info_t& detected) {
                    // The upper frequency goes first: its handler updates the ranges of high_pass
                    // and min_eq, so both are written when their limits already follow the new
                    // value.
                    fx.set(detected.fx);
                    order.set(detected.high_pass_order_ordinal);
                    high_pass_value.set(detected.high_pass_freq.hz);
                    min_eq_value.set(detected.min_eq_freq.hz);
                });
        });

        auto& rows = page->settings_list();
        rows.append(std::move(upper.control));
        rows.append(std::move(high_pass.control));
        rows.append(std::move(slope.control));
        rows.append(std::move(min_eq.control));
        // Null for a combination without a phase filter. With a filter and has_phase_filter on,
        // the phase row is added in either case, the frequency row just when
        // phase_filter_has_frequency is on as well.
        zov::basic_phase_filter* filter = phase_filters_.try_get(c);
        if (args_.settings->has_phase_filter && filter) {
            if (args_.settings->phase_filter_has_frequency)
                rows.append(make_readonly_text(zov::pi_binder::bind_phase_freq(filter->freq),
                                               levels_tr(QT_TRANSLATE_NOOP("LevelsTr", "Phase Frequency")))
                                .control);
            rows.append(make_readonly_text(zov::pi_binder::bind_phase_value(filter->phase),
                                           levels_tr(QT_TRANSLATE_NOOP("LevelsTr", "Phase")))
                            .control);
        }
        result_.settings.push_back(std::move(page));
    }

    calc::calculator_base_args& args_;
    std::shared_ptr<zov::measurement_context> pool_context_;
    calc::calculator_base_args pool_args_;
    QObject* parent_;
    // Reached by reference from the controls and the menu actions, so the caller's object must
    // outlive the pages.
    zov::customization_info& customization_;
    phase_filters_t& phase_filters_;
    // Shared with the handlers, jobs and detections; the constructor and new_page fill it before
    // build returns.
    std::shared_ptr<targets_state> state_ = std::make_shared<targets_state>();
    callback_list jobs_ = make_callback_list();
    callback_list notify_list_ = make_callback_list();
    std::shared_ptr<const room_controls> room_;
    // Needed just during the build, as before_callback copies the trigger it finds.
    zov::dictionary<const speaker_combination*, trigger> wide_triggers_;
    graph_settings_bind_result result_;
};

} // namespace

// The builder is a temporary that dies when this returns. If balanced_curves or levels lacks the
// current profile, its constructor throws before a page is made or the legend is touched.
graph_settings_bind_result bind_targets(calc::calculator_base_args& args, QObject* parent,
                                        const zov::persisted_file& document,
                                        zov::customization_info& customization,
                                        phase_filters_t& phase_filters, qgraph_legend& legend) {
    return targets_builder(args, parent, document, customization, phase_filters).build(legend);
}

} // namespace zov3_qml_cpp
