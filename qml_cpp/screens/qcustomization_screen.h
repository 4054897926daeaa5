#pragma once
// The common ground of the steps that edit a working copy of part of the
// open document (configuration, speaker profiles, speaker selection, levels,
// targets): a binder turns the copy into settings pages, the graphs are drawn
// once every page reports valid, and the copy is applied to the document on
// the worker pool when the user continues, or first when the user leaves the
// step another way after changing it.
//
// GUI thread only. The pool never touches the open document: a job works on
// a copy of it with copies of the working copies, and the result replaces the
// document on the GUI thread. While a job runs the screen is busy, which the
// views show by disabling the pages. A job that fails leaves the document as
// it was and the step paused with a prompt; Continue tries again.

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractListModel>

#include "calculations/persisted_file.h"
#include "core/named_logger.h"
#include "qml_cpp/data/qsettings_graph.h"
#include "qml_cpp/data/qsettings_room_3d.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

class qcustomization_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* settings READ settings NOTIFY settings_changed)

public:
    // The back end's open document, read and replaced on the GUI thread.
    using document_access = std::function<zov::persisted_file&()>;

    ~qcustomization_screen() override;

    QAbstractListModel* settings() const { return settings_.get(); }

    // Declines when nothing is left to apply; otherwise applies first and
    // runs `proceed` once the document holds the change.
    bool intercept_leave(std::function<void()> proceed) override;
    // The working copies applied on the pool to a copy of the document; the
    // pages stay bound to the open document, which stays as it is.
    bool shown_document(shown_document_handler shown) override;

    // Follows every step's apply: `follow` runs on the pool right after a step's changes are
    // applied to a document, with the step (its RUN_ZOV_STATE) and that document, for tests that
    // watch what an apply gives; none by default.
    using apply_follower = std::function<void(int step, zov::persisted_file& document)>;
    static void follow_applies_with(apply_follower follow);

signals:
    void settings_changed();

protected:
    qcustomization_screen(back_end_base& owner, RUN_ZOV_STATE state, document_access document,
                          zov::named_logger& logger);

    // How far the current profile's results must have come before the pages
    // are bound; none by default.
    virtual std::optional<zov::profile_stage> stage_needed() const;
    // Takes the working copies from `document` and binds them, ending with adopt_pages.
    // `args` stays in place while the pages exist.
    virtual void bind(const zov::persisted_file& document, zov::calculations::calculator_base_args& args) = 0;
    // The working copies equal what `document` holds.
    virtual bool unchanged(const zov::persisted_file& document) const = 0;
    // The apply, made on the GUI thread with copies of the working copies,
    // run on the pool on a copy of the document.
    using apply_step = std::function<void(zov::persisted_file& document,
                                          const zov::calculations::calculator_base_args& args)>;
    virtual apply_step make_apply() const = 0;
    // Releases what the screen's own pages used, after the pages are gone.
    virtual void release();

    // Hands the binder's pages to the view and counts their valid signals.
    template <class Page, class Result> void adopt_pages(Result result);

    void on_ready() override;
    void do_work() override;
    void clean_up() override;

    zov::named_logger& logger() const { return logger_; }

private:
    void prepare();
    void bind_now();
    void watch(QSettingsGraph* page);
    void watch(qsettings_room_3d* page);
    void on_page_valid(bool valid);
    void draw_once_all_valid();
    void on_applied(zov::persisted_file& result, const std::optional<QString>& failure);
    // The step's apply, followed by the follower set when it is made.
    apply_step applying() const;
    zov::calculations::calculator_base_args args_of(const zov::persisted_file& document) const;

    document_access document_;
    int step_; // its RUN_ZOV_STATE
    zov::named_logger& logger_;
    // The binders keep a reference to it; refreshed whenever the document is replaced.
    zov::calculations::calculator_base_args args_;
    std::unique_ptr<QAbstractListModel> settings_;
    std::function<void()> replot_;
    std::shared_ptr<void> keep_alive_;
    std::function<void()> deferred_;
    int valid_count_ = 0;
    bool applied_ = false;
    bool bound_ = false;
    // Counts the visits' ends, so a turn queued in a visit, or a change run
    // from it, sees whether the user has left the step since.
    unsigned visit_ = 0;
};

template <class Page, class Result> void qcustomization_screen::adopt_pages(Result result) {
    auto model = std::make_unique<qt_vector<Page>>(nullptr);
    std::vector<Page*> pages;
    for (const auto& page : result.settings)
        pages.push_back(page.get());
    model->replace_items(std::move(result.settings));
    settings_ = std::move(model);
    keep_alive_ = std::move(result.keep_alive);
    replot_ = std::move(result.replot);
    for (Page* page : pages)
        watch(page);
    bound_ = true;
    emit settings_changed();
}

} // namespace zov3_qml_cpp
