#pragma once
// The wizard step that computes the open document's correction: every
// speaker profile runs through the calculation stages it still lacks. The
// work runs on a copy of the document on the worker pool; the copy replaces
// the open document on the GUI thread when it is done, and the wizard moves
// on by itself. A calculation that fails leaves the document as it was and
// the step paused with a prompt; Continue tries again. Cancel goes back to the
// measurement review with the document at once: the calculation, which
// cannot be stopped part-way, ends unheard on its copy.
//
// GUI thread only; the job touches nothing but its copy.

#include <functional>
#include <memory>
#include <optional>

#include "calculations/persisted_file.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

class qcalculate_screen : public qsub_screen {
    Q_OBJECT

public:
    // The back end's open document, read at each start and replaced at each end.
    using document_access = std::function<zov::persisted_file&()>;

    qcalculate_screen(back_end_base& owner, document_access document);

    void show_help() override;

protected:
    void do_work() override;
    // Leaves the step once the press is over.
    bool cancel_work() override;
    void clean_up() override;
    void report_work_error(const QString& detail) override;

private:
    void on_job_end(const std::shared_ptr<zov::persisted_file>& copy, std::optional<QString> failure);

    document_access document_;
    // Shared with the job, which may outlive a visit.
    std::shared_ptr<zov::persisted_file> working_copy_;
    // Counts the visits' ends, so that a leave asked for in one acts on no other.
    unsigned visits_ended_ = 0;
};

} // namespace zov3_qml_cpp
