#pragma once
// The wizard step that opens a ZOV file (the back end's opening path): the document is read and its
// calculation results rebuilt on the worker pool, while the page shows for at
// least 2 s; the recent list and the shown device change on the GUI thread
// once the file was read. A file that cannot be read or rebuilt is reported
// ("File Corrupted") and the launch page opens; a file with unfinished
// measurements opens after a notice. The document reaches the back end only
// when the step completes. Leaving the step (Cancel, a quit) drops the job's
// result, so the step is left at once and the job stops at its next check.
// GUI thread only.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculations/persisted_file.h"
#include "qml_cpp/data/device_picture.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

class back_end_core;

class qopen_file_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qt_device_information* device READ device CONSTANT)
    Q_PROPERTY(QString error_message READ error_message NOTIFY error_message_changed)

public:
    // The shortest time the page shows.
    static constexpr auto minimum_display = std::chrono::seconds(2);

    qopen_file_screen(back_end_core& owner, qt_device_information& device);

    qt_device_information* device() const { return &device_; }
    QString error_message() const { return {}; }
    Q_INVOKABLE QUrl device_picture(const QString& model_name) const {
        return device_picture_url(model_name);
    }

    void show_help() override;

signals:
    void error_message_changed();

protected:
    void do_work() override;
    // Nothing of the job is kept once the step is left: a cancel leaves at once.
    bool work_running() const override { return false; }
    // Tells the visit's job to stop.
    void clean_up() override;

private:
    // Paths as the file system names them (bytes, which need not be text).
    void on_read(const std::string& path, const zov::device_description& info);
    void on_job_end(const std::string& path, const std::shared_ptr<zov::persisted_file>& opened,
                    std::optional<QString> failure);
    void show_corrupted(const std::string& path);
    // Names the copies earlier saves left beside a file that opened whole, and removes them when asked.
    void show_left_copies(std::vector<std::string> copies, std::function<void()> then);
    // The opened document, its measurements checked, taken as the work.
    void on_opened(const std::string& path, const std::shared_ptr<zov::persisted_file>& opened);
    void finish(const std::string& path, const std::shared_ptr<zov::persisted_file>& opened);

    back_end_core& core_;
    qt_device_information& device_;
    // The opened document as a file holds it, for the auto-save to compare against.
    std::shared_ptr<const std::string> saved_text_;
    // The copies of its old content that a save which never ended kept beside a file that did not open.
    std::vector<std::string> kept_copies_;
    // Beside a file that opened: copies of what it held before saves that did not end, not named yet.
    std::vector<std::string> left_copies_;
    // The read was refused: another program kept writing the file.
    bool in_use_ = false;
    // Set once the visit whose job reads the file is over; shared with that job.
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace zov3_qml_cpp
