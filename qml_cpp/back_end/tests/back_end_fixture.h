#pragma once
// The real back end's state part over a temporary configuration folder, with
// probe screens that log their activation, can be made busy, and can take a
// change over once. GUI thread only.

#include <memory>

#include <QStringList>
#include <QTemporaryDir>

#include "audio/microphone_handle.h"
#include "audio/microphone_info.h"
#include "device/connection/connection_holder.h"
#include "procs/discovery_and_query_proc.h"
#include "qml_cpp/back_end/back_end_core.h"
#include "tests/support/device/scripted_connection.h"

namespace zov3_qml_cpp::testing {

class probe : public qscreen_base {
public:
    // One probe class serves every workflow enum. The log is kept by reference and must outlive
    // the probe.
    template <workflow_state State>
    probe(back_end_base& owner, State state, QString name, QStringList& log)
        : qscreen_base(owner, state), name_(std::move(name)), log_(log) {}

    void activate() override { log_ << "+" + name_; }
    void deactivate() override { log_ << "-" + name_; }
    // Takes the next change over and keeps it in `held`.
    bool intercept_leave(std::function<void()> proceed) override {
        // Logged even when the change is let through, so a test sees that the screen was asked.
        log_ << "?" + name_;
        if (!hold_next)
            return false;
        // Holds one change only: with hold_next set, the first call returns true and the next
        // returns false.
        hold_next = false;
        held = std::move(proceed);
        return true;
    }
    using qscreen_base::set_busy;
    using qscreen_base::set_stopping;

    bool hold_next = false;
    std::function<void()> held;

private:
    QString name_;
    QStringList& log_;
};

class fake_device final : public zov::dev_info_t {
public:
    std::string_view friendly_name() const override { return "Den"; }
    std::string_view model_name() const override { return "Model"; }
    std::string_view brand_name() const override { return "Brand"; }
    std::string_view serial_number() const override { return "1"; }
    std::string_view path() const override { return "scripted"; }
    bool is_state_3() const override { return false; }
    bool has_firmware_manager() const override { return false; }
    bool has_secondary_manager() const override { return false; }
    bool profile_flag() const override { return true; }
};

inline std::shared_ptr<zov::connection_holder> open_connection() {
    return zov::make_connection_holder(
        zov::connection_helper(std::make_shared<zov::testing::scripted_connection>()));
}

inline std::shared_ptr<zov::microphone_handle> demo_microphone() {
    return std::make_shared<zov::microphone_handle>(nullptr, zov::mini_pals::acap::microphone_info{}, "", "");
}

// QTemporaryDir deletes its directory when destroyed, so the folder must outlive a back end built
// from these options.
inline back_end_core::options options_in(const QTemporaryDir& folder) {
    back_end_core::options options;
    options.configuration_folder = folder.path().toStdString();
    return options;
}

} // namespace zov3_qml_cpp::testing
