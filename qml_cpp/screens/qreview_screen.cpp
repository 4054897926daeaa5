/*
 * Binds the open document to page models and then offers the upload. on_ready builds the pages and
 * stores the binder's replot callback, which on_page_valid runs once as many graphs are valid as
 * there are pages. Continue and the prompt's Upload Now take the same road: do_work reports its
 * end at once, so the base class shows the step as completed. clean_up takes down what on_ready
 * built, and the next visit binds again; upload_offered_ is left set, so the prompt does not come
 * back.
 */
#include "qml_cpp/screens/qreview_screen.h"

#include <utility>

#include <QPointer>

#include "core/named_logger.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/binders/review_binder.h"
#include "qml_cpp/windows/qwindow_curve_viewer.h"
#include "qml_cpp/windows/qwindow_export_pdf.h"

ZOV_DEFINE_LOGGER(qreview_screen_log, "qreview_screen");

namespace zov3_qml_cpp {

qreview_screen::qreview_screen(back_end_base& owner, review_links links)
    : qsub_screen(owner, RUN_ZOV_STATE::REVIEW, RUN_ZOV_STATE::TARGETS, RUN_ZOV_STATE::UPLOAD,
                  sub_screen_options{0, 0, 0}),
      links_(std::move(links)) {
    connect(&curve_viewer_button_, &qaction::invoked, this, &qreview_screen::show_curve_viewer);
    connect(&export_to_pdf_button_, &qaction::invoked, this, &qreview_screen::export_to_pdf);
    connect(&phase_adjust_button_, &qaction::invoked, this, &qreview_screen::phase_adjust);
}

qreview_screen::~qreview_screen() {
    // The pages go before the legend and the buttons they may refer to.
    replot_ = nullptr;
    // Members are destroyed in reverse order of declaration, which would release keep_alive_
    // before settings_. The explicit resets turn that round, so the pages go while the objects the
    // binder keeps for them still exist.
    settings_.reset();
    keep_alive_.reset();
}

void qreview_screen::show_help() {
    owner().prompt().show_ok(tr("Review Help"),
                             tr("Review displays the ZOV correction before you upload it to your device."),
                             [] {});
}

// The document and the device are tested first, then the profiles in profile_progress are
// searched. One enabled subwoofer combination in any of them is enough.
bool qreview_screen::phase_adjust_offered(const zov::persisted_file& document) const {
    if (!document.settings || !document.settings->has_phase_filter)
        return false;
    // Only a device profile that can run the adjustment offers it.
    const zov::connection_holder* holder = links_.connection ? links_.connection->get() : nullptr;
    // The holder is null without a connection, and its profile can be null too, so both are tested
    // before the phase manager is asked for.
    if (!holder || !holder->profile || !holder->profile->get_auto_phase_manager())
        return false;
    for (const auto& [profile, stage] : document.profile_progress) {
        // A profile without a selection has no subwoofer to adjust.
        const zov::combination_enables_t* enables = document.speaker_mapping.spkr_enables.try_get(profile);
        if (!enables)
            continue;
        for (const auto& [combination, enabled] : *enables)
            if (enabled && combination->is_sub())
                return true;
    }
    return false;
}

void qreview_screen::on_ready() {
    // Counts start afresh with each binding and must be zero before the new pages are connected
    // below.
    valid_count_ = 0;
    continue_button()->set_text(tr("Upload to Your Device"));
    zov::persisted_file& document = links_.document();
    zov::calculations::calculator_base_args args{&owner().pool(), &qreview_screen_log, document.settings,
                                                 document.measurement_metadata.measurement_context.get()};
    const bool offered = phase_adjust_offered(document);
    phase_adjust_button_.set_enabled(offered);
    phase_adjust_button_.set_visible(offered);

    graph_settings_bind_result result = bind_review(args, this, document, legend_);
    keep_alive_ = std::move(result.keep_alive);
    // Plain pointers are noted now because replace_items takes the owning list away, and the pages
    // are still needed for the connections.
    std::vector<QSettingsGraph*> pages;
    for (const auto& page : result.settings)
        pages.push_back(page.get());
    auto model = std::make_unique<qt_vector<QSettingsGraph>>(nullptr);
    model->replace_items(std::move(result.settings));
    std::swap(settings_, model);
    replot_ = std::move(result.replot);
    // Connected after replot_ is stored and before settings_changed, so a graph that turns valid
    // in answer to that signal is counted and finds the callback.
    for (QSettingsGraph* page : pages)
        connect(page->graph(), &qgraph::valid_changed, this, &qreview_screen::on_page_valid);
    emit settings_changed();
    // After the swap this holds the previous model. It is destroyed only now, when
    // settings_changed has already let its readers move to the new one.
    model.reset();
    prompt_for_upload();
}

// Keeps the number of valid graphs. With three pages the third valid signal brings the count to 3
// and starts the replot; a page that later turns invalid and valid again takes it from 3 to 2 and
// back, but replot_ is empty by then.
void qreview_screen::on_page_valid(bool valid) {
    if (!valid) {
        --valid_count_;
        return;
    }
    ++valid_count_;
    if (replot_ && settings_ && valid_count_ == settings_->rowCount()) {
        // Taken out and cleared before the call, so validity signals raised by the replot itself
        // cannot start it a second time.
        auto replot = std::move(replot_);
        replot_ = nullptr;
        replot();
    }
}

// There is no work to wait for: the change to working is still in progress when this reports the
// end, so the step reaches completed within the same call.
void qreview_screen::do_work() {
    on_work_finished();
}

bool qreview_screen::cancel_work() {
    return true;
}

void qreview_screen::clean_up() {
    // The windows opened from this step end with it.
    if (links_.curve_viewer)
        links_.curve_viewer->hide();
    if (links_.export_pdf)
        links_.export_pdf->close();
    // Dropped first, so a validity signal raised while the pages go cannot start a replot.
    replot_ = nullptr;
    legend_.removeAll();
    // settings_ is null when the signal goes out, so readers let go of the model before it is
    // destroyed. What the binder kept alive goes last.
    auto model = std::move(settings_);
    emit settings_changed();
    model.reset();
    keep_alive_.reset();
}

void qreview_screen::prompt_for_upload() {
    if (upload_offered_)
        return;
    upload_offered_ = true;
    // Continue's own path runs once the prompt has closed.
    const auto upload = [this] {
        owner().gui().post([button = QPointer<qbutton>(continue_button())] {
            if (button)
                button->invoke_action();
        });
    };
    // Without a wizard_mode function the wizard's prompt is used.
    const bool wizard = links_.wizard_mode ? links_.wizard_mode() : true;
    if (wizard) {
        // Escape answers as Review, whose handler does nothing, so dismissing the prompt never
        // uploads. Review is the second button here and the third in the prompt below, and the
        // escape option has to follow it.
        owner().prompt().show(
            tr("Upload Available"),
            tr("ZOV Solvane is ready to upload corrections to your device. Select 'Upload Now' to proceed "
               "with the upload. Select 'Review' to use curve viewer and PDF exporting features."),
            tr("Upload Now"), tr("Review"), QString(), upload, [] {}, {},
            {.escape = prompt_button::secondary, .deliberate = true});
        return;
    }
    owner().prompt().show(
        tr("Upload Available"),
        tr("ZOV Solvane is ready to upload corrections to your device. Select 'Upload Now' to proceed with "
           "the upload. Select 'Adjust Settings' to edit your configuration before uploading. Select "
           "'Review' to use curve viewer and PDF exporting features."),
        tr("Upload Now"), tr("Adjust Settings"), tr("Review"), upload,
        [this] { owner().set_current_run_zov_state(RUN_ZOV_STATE::SPEAKER_PROFILES, nullptr); }, [] {},
        {.escape = prompt_button::tertiary, .deliberate = true});
}

void qreview_screen::show_curve_viewer() {
    if (links_.curve_viewer)
        links_.curve_viewer->show_curves(links_.document(), owner().pool());
}

void qreview_screen::export_to_pdf() {
    if (!links_.export_pdf)
        return;
    // Each press sets a new job, even with the window already open; only the showing is skipped
    // then.
    links_.export_pdf->set_job(std::make_unique<ExportToPDFThread>(links_.document(), &owner().pool()));
    if (!links_.export_pdf->shown())
        links_.export_pdf->set_shown(true);
}

void qreview_screen::phase_adjust() {
    owner().set_current_run_zov_state(RUN_ZOV_STATE::PHASE_ADJUST, links_.document().current_profile);
}

} // namespace zov3_qml_cpp
