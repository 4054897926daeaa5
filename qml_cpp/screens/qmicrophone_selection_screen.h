#pragma once
// The step in which the user tells the system which measurement microphone
// is connected: the attached microphones are listed, one is picked, and a
// microphone that needs a calibration file of its own gets one by serial
// number (downloaded when it is not on the computer yet) or from a file the
// user browses for. The configured microphone becomes the back end's current
// microphone and the workflow moves on by itself.
//
// GUI thread only. Listing and configuring run on the worker pool with what
// they need copied on the GUI thread; their ends are posted back. The
// calibration folder is read and its files removed off the GUI thread too
// (file_controller), and the view says meanwhile that they are.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "audio/microphone_handle.h"
#include "audio/microphone_info.h"
#include "device/connection/connection_holder.h"
#include "procs/microphone_enumerator.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/data/list_items.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/screens/qsub_screen.h"
#include "qml_cpp/shell/download_controller.h"
#include "qml_cpp/shell/file_controller.h"

namespace zov3_qml_cpp {

// What the screen uses of the back end besides the screen framework. The
// back end keeps all of it alive longer than the screen.
struct microphone_selection_links {
    // The current device connection; read when a visit lists the microphones.
    const std::shared_ptr<zov::connection_holder>* connection = nullptr;
    // The current measurement microphone, replaced when one has been configured.
    std::shared_ptr<zov::microphone_handle>* microphone = nullptr;
    file_controller* calibration_files = nullptr;
    download_controller* downloads = nullptr;
    // Makes the capture enumerator of a visit; empty: the one `current_capture_enumerators` gives
    // when the visit starts (the back end's, which a test may replace while the program runs), else
    // the platform's.
    zov::microphone_enumerator_proc_impl::enumerator_factory capture_enumerators;
    std::function<zov::microphone_enumerator_proc_impl::enumerator_factory()> current_capture_enumerators;
};

class qmicrophone_selection_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* microphones READ microphones NOTIFY microphones_changed)
    Q_PROPERTY(QAbstractListModel* serial_numbers READ serial_numbers NOTIFY serial_numbers_changed)
    // The calibration folder is being read: the serial numbers shown may not be all, or none yet.
    Q_PROPERTY(bool serial_numbers_reading READ serial_numbers_reading NOTIFY serial_numbers_changed)
    // The last read of the calibration folder failed: the serial numbers on the computer are not known.
    Q_PROPERTY(bool serial_numbers_unread READ serial_numbers_unread NOTIFY serial_numbers_changed)
    // The serial numbers whose calibration files are being removed.
    Q_PROPERTY(QStringList removing_serials READ removing_serials NOTIFY serial_numbers_changed)
    Q_PROPERTY(zov3_qml_cpp::qbutton* submit_button READ submit_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* submit_file_button READ submit_file_button CONSTANT)
    Q_PROPERTY(bool needs_calibration_file READ needs_calibration_file NOTIFY needs_calibration_file_changed)
    Q_PROPERTY(int selected_index READ selected_index NOTIFY needs_calibration_file_changed)
    // The maker's page for downloading calibration files by hand; empty when no host is configured.
    Q_PROPERTY(QString web_download_url READ web_download_url CONSTANT)

public:
    // The main workflow's step: Continue goes to the next step, Cancel back.
    qmicrophone_selection_screen(back_end_base& owner, microphone_selection_links links);
    // The quick measurement's step: Continue measures, Cancel returns to discovery.
    struct quick_measurement_t {};
    qmicrophone_selection_screen(back_end_base& owner, microphone_selection_links links, quick_measurement_t);
    ~qmicrophone_selection_screen() override;

    QAbstractListModel* microphones() { return &microphones_; }
    QAbstractListModel* serial_numbers() { return &serial_numbers_; }
    qbutton* submit_button() { return &submit_button_; }
    qbutton* submit_file_button() { return &submit_file_button_; }
    bool serial_numbers_reading() const { return serial_numbers_reading_; }
    bool serial_numbers_unread() const { return serial_numbers_unread_; }
    QStringList removing_serials() const { return removing_serials_; }
    bool needs_calibration_file() const { return needs_calibration_file_; }
    int selected_index() const { return selected_index_; }
    QString web_download_url() const;

    void show_help() override;

public slots:
    void on_refresh_microphone_list();
    void on_microphone_selected(int index);
    void on_serial_number_selected(QString serial_number);
    void on_submit_serial_number(QString serial_number);
    void on_delete_serial_number(QString serial_number);
    void go_to_open_calibration_file(QUrl file_path);

signals:
    void serial_numbers_changed();
    void microphones_changed();
    void needs_calibration_file_changed();

protected:
    void do_work() override;
    bool cancel_work() override { return true; }
    // Its own jobs answer every cancel: their ends complete it.
    bool work_running() const override { return true; }
    void pause_work() override {}
    void clean_up() override;

private:
    // What a list job found; posted back to the GUI thread.
    struct listing {
        std::shared_ptr<zov::microphone_enumerator> enumerator;
        std::vector<zov::mini_pals::acap::microphone_info> microphones;
        bool failed = false;
    };

    void start_list_job();
    void start_configure_job();
    void on_listed(listing result);
    void on_configured(std::shared_ptr<zov::microphone_handle> handle);
    void show_configure_error();
    void show_list_error();
    void list_microphones();
    // Reads the calibration folder anew, off this thread; the newest read is shown once it ends.
    void refresh_serial_numbers();
    void on_serial_numbers_read(file_controller::listing names);
    void on_calibration_file_removed(const QString& serial, bool removed);
    // A serial number currently listed from the calibration folder.
    bool is_listed_serial(const QString& serial) const;
    // Chooses the calibration file and starts configuring.
    void use_calibration_file(const QString& path, const QString& name);

    microphone_selection_links links_;
    qbutton submit_button_{this, tr("Download")};
    qbutton submit_file_button_{this, tr("Browse for a calibration file")};
    qt_vector<qt_serial_number> serial_numbers_{this};
    qt_vector<qt_microphone_handle> microphones_{this};
    std::vector<zov::mini_pals::acap::microphone_info> microphone_list_;
    std::shared_ptr<zov::microphone_enumerator> enumerator_;
    bool microphones_listed_ = false;
    bool needs_calibration_file_ = false;
    std::string calibration_path_;
    std::string calibration_file_name_;
    int selected_index_ = -1;
    std::uint64_t serial_listing_ = 0; // the number of the newest read of the folder
    bool serial_numbers_reading_ = false;
    bool serial_numbers_unread_ = false;
    QStringList removing_serials_;
};

} // namespace zov3_qml_cpp
