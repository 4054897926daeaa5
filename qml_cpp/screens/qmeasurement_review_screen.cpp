/*
 * Shows the measured curves of the current profile as graph pages and drops the ticked ones on
 * request. The work runs in two passes, told apart by the bound flag: the first builds the pages
 * and stops for the user once the graphs are valid, the second removes what was ticked, if that
 * was asked for, and finishes the step. Clean up clears the flag, so the next visit binds again.
 */
#include "qml_cpp/screens/qmeasurement_review_screen.h"

#include <utility>

#include "qml_cpp/binders/remeasure_binder.h"

namespace zov3_qml_cpp {

namespace {
constexpr qsub_screen::sub_screen_options options{0, 0, 0};
}

qmeasurement_review_screen::qmeasurement_review_screen(back_end_base& owner, measurement_review_links links)
    : qsub_screen(owner, RUN_ZOV_STATE::MEASUREMENT_REVIEW, options), links_(std::move(links)) {}

qmeasurement_review_screen::~qmeasurement_review_screen() = default;

void qmeasurement_review_screen::show_help() {
    owner().prompt().show_ok(
        tr("Measurement Review Help"),
        tr("Review Measurement allows you to view the original (unaltered) measurements of "
           "each speaker. Here you can also choose to remeasure a specific speaker."),
        [] {});
}

void qmeasurement_review_screen::on_ready() {
    valid_graphs_ = 0;
    on_pause_resume();
}

void qmeasurement_review_screen::do_work() {
    zov::persisted_file& document = links_.document();
    const zov::speaker_profile* profile = document.current_profile;
    if (!profile || !document.measurements.contains(profile)) {
        on_work_failed();
        return;
    }
    if (bound_) {
        // The job works on a copy of the document and of the flags (the check boxes stay bound to
        // ours); the copy replaces the document on the GUI thread, so a save meanwhile reads a whole one.
        std::shared_ptr<zov::persisted_file> copy;
        // Without a request the copy stays null: the job does nothing, the document is left as it
        // is and the step just finishes.
        if (remeasure_requested_)
            copy = std::make_shared<zov::persisted_file>(document);
        run_job_then(
            [copy, profile, flags = remeasure_] {
                if (copy)
                    copy->remove_measurements(profile, flags);
            },
            [this, copy](const std::optional<QString>& failure) {
                // A failure leaves the document, the request and the bound flag untouched, so
                // another pass tries the removal again.
                if (failure) {
                    report_work_error(*failure);
                    return;
                }
                if (copy)
                    links_.document() = std::move(*copy);
                on_work_finished();
            });
        return;
    }
    bound_ = true;
    auto model = std::make_unique<qt_vector<QSettingsGraph>>(nullptr);
    remeasure_button_.reset();
    settings_ = std::move(model);
    const zov::calculations::calculator_base_args args{
        &owner().pool(), links_.logger, document.settings,
        document.measurement_metadata.measurement_context.get()};
    auto result = bind_remeasurements(args, this, document, profile, legend_);
    remeasure_ = std::move(result.remeasure);
    remeasure_button_ = std::move(result.remeasure_button);
    std::vector<QSettingsGraph*> pages;
    for (const auto& page : result.settings)
        pages.push_back(page.get());
    settings_->replace_items(std::move(result.settings));
    replot_ = std::move(result.replot);
    // Connected after the rows and replot_ are in place, because the handler compares its count
    // with the number of rows.
    for (QSettingsGraph* page : pages)
        connect(page->graph(), &qgraph::valid_changed, this, &qmeasurement_review_screen::on_page_valid);
    connect(remeasure_button_.get(), &qaction::invoked, this, &qmeasurement_review_screen::on_remeasure);
    emit settings_changed();
}

void qmeasurement_review_screen::on_page_valid(bool valid) {
    if (!valid) {
        --valid_graphs_;
        return;
    }
    ++valid_graphs_;
    // With three pages the third valid graph brings the count to 3 and triggers the replot.
    // Dropping replot_ afterwards keeps a page that turns invalid and valid again (3, 2, 3) from
    // stopping the work a second time.
    if (bound_ && replot_ && settings_ && valid_graphs_ == settings_->rowCount()) {
        replot_();
        on_work_failed();
        replot_ = nullptr;
    }
}

void qmeasurement_review_screen::on_remeasure() {
    remeasure_requested_ = true;
    on_pause_resume();
}

void qmeasurement_review_screen::clean_up() {
    replot_ = nullptr;
    bound_ = false;
    remeasure_requested_ = false;
    legend_.removeAll();
    // Both are moved out first, so the getters already return null when the signal is emitted and
    // the objects die only after that.
    auto button = std::move(remeasure_button_);
    auto model = std::move(settings_);
    emit settings_changed();
    button.reset();
    model.reset();
    remeasure_ = {};
}

} // namespace zov3_qml_cpp
