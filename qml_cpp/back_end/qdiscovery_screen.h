#pragma once
// The first step of every workflow: while shown, the shared discovery
// procedure searches for devices and the screen lists each one that suits
// the workflow (demonstration devices on top). Picking one records it as the
// back end's selected device and connects; Back leaves the workflow. The
// reconnecting variant lists only devices of the open document's brand and
// model. The procedure reports from its own thread; the list changes only on
// the GUI thread, and the reporting thread waits until it has.

#include <functional>
#include <memory>
#include <mutex>

#include <QString>
#include <QUrl>

#include "procs/discovery_and_query_proc.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/data/device_picture.h"
#include "qml_cpp/data/qt_device_handle.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace zov3_qml_cpp {

class back_end_core;

// Which devices a workflow lists.
struct discovery_filter {
    bool require_firmware_update = false;
    bool require_pairing = false;
    bool require_measurement = false;

    bool accepts(const zov::dev_info_t& device) const;
};

class qdiscovery_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* devices READ devices CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* back_button READ back_button CONSTANT)
    Q_PROPERTY(QString demo_notice READ demo_notice CONSTANT)

public:
    template <workflow_state S>
    qdiscovery_screen(back_end_core& owner, S state, qt_device_information& device, qprompt& prompt,
                      QString message, discovery_filter filter, std::function<void()> connect_action)
        : qscreen_base(owner_base(owner), state), core_(owner), device_(device), prompt_(prompt),
          message_(std::move(message)), filter_(filter), connect_action_(std::move(connect_action)) {
        init();
    }
    ~qdiscovery_screen() override;

    QAbstractListModel* devices() { return &devices_; }
    const qt_vector<qt_device_handle>& device_list() const { return devices_; }
    QString message() const { return message_; }
    qbutton* back_button() { return &back_button_; }
    // What the search says in demonstration mode when the workflow needs a real device (no simulated
    // one offers a firmware update or pairing); empty otherwise.
    QString demo_notice() const;

    void activate() override;
    void deactivate() override;

    // The discovery callbacks; any thread but the GUI thread (they wait for it).
    void item_found(std::shared_ptr<const zov::dev_info_t> device);
    void item_updated(std::shared_ptr<const zov::dev_info_t> device);
    void item_lost(std::shared_ptr<const zov::dev_info_t> device);
    // Posts the error prompt; returns at once.
    void error(zov::discovery_and_query_proc::err_t err);

    // The picture of a model's device, for the views.
    Q_INVOKABLE QUrl device_picture(const QString& model_name) const {
        return device_picture_url(model_name);
    }

public slots:
    void back_button_clicked();
    // The user picked the row holding `device`.
    void connect_to(zov3_qml_cpp::qt_device_handle* device);

protected:
    // Whether the found device is listed; GUI thread.
    virtual bool accepts(const zov::dev_info_t& device) const { return filter_.accepts(device); }
    qt_device_information& device_information() const { return device_; }

private:
    using change = void (qdiscovery_screen::*)(const std::shared_ptr<const zov::dev_info_t>&);
    struct link;

    static back_end_base& owner_base(back_end_core& owner);
    void init();
    // A discovery callback that runs `member` on the GUI thread and waits, while the screen searches.
    static zov::discovery_and_query_proc::device_callback reporter(context* gui, std::shared_ptr<link> link,
                                                                   change member);
    // GUI thread: filter and insert, refresh, remove.
    void add(const std::shared_ptr<const zov::dev_info_t>& device);
    void refresh(const std::shared_ptr<const zov::dev_info_t>& device);
    void remove(const std::shared_ptr<const zov::dev_info_t>& device);
    // Rows that would read the same (name, brand and model) say what tells them apart; the others
    // say nothing.
    void mark_same_names();
    // The row of any snapshot of `device`; -1 if none.
    int row_of(const zov::dev_info_t& device) const;
    zov::discovery_and_query_proc* procedure() const;

    back_end_core& core_;
    qt_device_information& device_;
    qprompt& prompt_;
    QString message_;
    discovery_filter filter_;
    std::function<void()> connect_action_;
    qt_vector<qt_device_handle> devices_;
    qbutton back_button_{this, tr("Back")};
    // Shared with the procedure's callbacks: whether the screen still takes reports.
    struct link {
        std::mutex mutex;
        qdiscovery_screen* screen = nullptr;
        bool searching = false;
    };
    std::shared_ptr<link> link_ = std::make_shared<link>();
};

class qreconnecting_to_screen : public qdiscovery_screen {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qt_device_information* device READ device CONSTANT)

public:
    using qdiscovery_screen::qdiscovery_screen;
    qt_device_information* device() const { return &device_information(); }

protected:
    // Only the open document's brand and model, compared exactly.
    bool accepts(const zov::dev_info_t& device) const override;
};

} // namespace zov3_qml_cpp
