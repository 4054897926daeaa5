/*
 * Takes the picked device through connecting, an optional firmware update, a passcode request and,
 * in the wizard, a query for its measurement context. do_work starts the connection with callbacks
 * wrapped by posted, so the cb_ methods run on the GUI thread and share the members without a
 * lock. Two handles tell which stage can be cancelled: cancel_connection_ until cb_connected or
 * cb_error clears it, then context_query_. A run ends through on_work_finished or
 * on_work_cancelled, and clean_up drops what the stages left behind.
 */
#include "qml_cpp/back_end/qconnecting_screen.h"

#include <tuple>

#include <QtDebug>

#include "calculations/measurement_metadata.h"
#include "device/profile/target_profile_manager.h"
#include "qml_cpp/back_end/back_end_core.h"
#include "qml_cpp/back_end/qdiscovery_screen.h"

namespace zov3_qml_cpp {

// Both flags are on here: firmware offers are put to the user, and cb_connected goes on to
// query_context.
qconnecting_screen::qconnecting_screen(back_end_core& owner, qprompt& prompt)
    : qsub_screen(owner, RUN_ZOV_STATE::CONNECTING, sub_screen_options{0, 5, 0}), core_(owner),
      prompt_(prompt), prompt_for_firmware_(true), query_context_(true) {}

// A posted report locks its weak handle and then tests the pointer inside, so clearing the pointer
// turns a report away even while self_ itself still exists.
qconnecting_screen::~qconnecting_screen() {
    *self_ = nullptr;
}

// Wraps a member as a callback for the procedure's thread: it packs the arguments, queues the call
// for the GUI thread and returns. The GUI context is captured on its own, so the calling thread
// reads none of the screen's members.
template <class... Args> auto qconnecting_screen::posted(void (qconnecting_screen::*member)(Args...)) {
    // Arguments travel in a shared holder, so move-only ones can be handed on.
    return [gui = &core_.gui(), weak = std::weak_ptr<qconnecting_screen*>(self_), member](Args... args) {
        auto held = std::make_shared<std::tuple<std::decay_t<Args>...>>(std::move(args)...);
        gui->post([weak, member, held] {
            // Tested inside the queued call: a test made when the report arrived could pass and
            // the screen still be gone by the time the call runs.
            const auto self = weak.lock();
            if (self && *self)
                std::apply([&](auto&... a) { ((*self)->*member)(std::move(a)...); }, *held);
        });
    };
}

QUrl qconnecting_screen::device_picture() const {
    return device_picture_url(QString::fromStdString(core_.document().info.model_name));
}

// Callers mark `text` with QT_TR_NOOP and the translation is looked up here. One arg call fills in
// both names, so a brand that itself contains "%2" is not expanded again.
QString qconnecting_screen::device_text(const char* text) const {
    const auto& info = core_.document().info;
    return tr(text).arg(QString::fromStdString(info.brand_name), QString::fromStdString(info.friendly_name));
}

void qconnecting_screen::set_text(QString& member, const QString& value,
                                  void (qconnecting_screen::*signal)()) {
    if (member == value)
        return;
    member = value;
    emit(this->*signal)();
}

// The three values share one signal, so they are assigned together before it is emitted; a view
// never reads a new version beside an old one.
void qconnecting_screen::set_fw_state(bool active, const QString& current, const QString& offered) {
    if (fw_update_active_ == active && current_fw_version_ == current && new_fw_version_ == offered)
        return;
    fw_update_active_ = active;
    current_fw_version_ = current;
    new_fw_version_ = offered;
    emit fw_state_changed();
}

void qconnecting_screen::do_work() {
    set_text(title_, device_text(QT_TR_NOOP("Connecting to %1 %2")), &qconnecting_screen::title_changed);
    set_text(message_, tr("Please wait while connecting"), &qconnecting_screen::message_changed);
    // Texts and versions left by an earlier attempt are cleared before the new one can report.
    set_text(error_message_, {}, &qconnecting_screen::error_message_changed);
    set_fw_state(false, {}, {});
    const auto& get = core_.procedures().discovery;
    auto* proc = get ? get() : nullptr;
    // With no procedure or no picked device the attempt ends as a failed connection, through the
    // same prompt as a real failure. cb_error is called directly because this is already the GUI
    // thread.
    if (!proc || !core_.selected_device) {
        cb_error(zov::discovery_and_query_proc::connect_failed);
        return;
    }
    zov::discovery_and_query_proc::connect_callbacks callbacks;
    // Left empty when the tool does not put firmware offers to the user; the update callbacks
    // below are set either way.
    if (prompt_for_firmware_)
        callbacks.on_firmware_prompt = posted(&qconnecting_screen::cb_firmware_prompt);
    callbacks.on_update_check = posted(&qconnecting_screen::cb_checking_for_update);
    callbacks.on_update_versions = posted(&qconnecting_screen::cb_fw_update_started);
    callbacks.on_update_progress = posted(&qconnecting_screen::cb_fw_progress);
    callbacks.on_passcode_request = posted(&qconnecting_screen::cb_needs_passcode);
    callbacks.on_error = posted(&qconnecting_screen::cb_error);
    callbacks.on_canceled = posted(&qconnecting_screen::cb_cancelled);
    callbacks.on_connected = posted(&qconnecting_screen::cb_connected);
    // Reports from the procedure's thread wait their turn on the GUI thread, so this handle is
    // stored before cb_connected or cb_error clears it.
    cancel_connection_ = proc->connect(core_.selected_device, true, std::move(callbacks));
}

bool qconnecting_screen::cancel_work() {
    set_text(title_, device_text(QT_TR_NOOP("Disconnecting from %1 %2")), &qconnecting_screen::title_changed);
    set_text(message_, tr("Please wait while cancelling connection"), &qconnecting_screen::message_changed);
    // At most one stage is under way: cb_connected clears this handle before the query is made, so
    // a cancel during the query falls through to context_query_. The result is the stage's own
    // answer, and false when neither exists.
    if (cancel_connection_)
        return cancel_connection_();
    if (context_query_)
        return context_query_->cancel();
    return false;
}

// Ends both stages' handles and drops an unanswered passcode request. A prompt may still be open
// afterwards, which is why its Retry action tests context_query_ again.
void qconnecting_screen::clean_up() {
    context_query_.reset();
    cancel_connection_ = nullptr;
    passcode_reply_ = nullptr;
    set_fw_state(false, {}, {});
    if (needs_passcode_) {
        needs_passcode_ = false;
        emit needs_passcode_changed();
    }
}

void qconnecting_screen::try_passcode(QString passcode) {
    if (needs_passcode_) {
        needs_passcode_ = false;
        emit needs_passcode_changed();
    }
    // The reply leaves the member before it is called, so a second submission finds nothing to
    // call. A moved-from std::function has an unspecified value, hence the explicit reset.
    auto reply = std::move(passcode_reply_);
    passcode_reply_ = nullptr;
    if (reply)
        reply(passcode.toStdString());
}

void qconnecting_screen::cb_firmware_prompt(std::string current, std::string offered,
                                            zov::discovery_and_query_proc::firmware_reply reply) {
    // Converted once and captured by value, because the prompt's actions run long after the
    // arguments have gone.
    const QString from = QString::fromStdString(current);
    const QString to = QString::fromStdString(offered);
    prompt_.show(
        tr("New firmware available"),
        tr("Would you like to update from version %1 to version %2?").arg(from, to), tr("Yes"), tr("Cancel"),
        tr("Ignore"),
        [this, reply, from, to] {
            // The page switches to the update at once, without waiting for cb_fw_update_started;
            // if that follows with the same versions, the setters find nothing changed and emit
            // nothing.
            reply(zov::discovery_and_query_proc::update);
            begin_fw_update(from, to);
        },
        [this] { cancel_button()->invoke_action(); },
        [reply] { reply(zov::discovery_and_query_proc::ignore); },
        // "Yes" flashes the device.
        {.escape = prompt_button::secondary, .deliberate = true});
}

void qconnecting_screen::cb_checking_for_update() {
    set_text(title_, device_text(QT_TR_NOOP("%1 %2 is checking for an OTA firmware update")),
             &qconnecting_screen::title_changed);
}

void qconnecting_screen::cb_fw_update_started(std::string current, std::string offered) {
    begin_fw_update(QString::fromStdString(current), QString::fromStdString(offered));
}

// Has to come before the progress reports: cb_fw_progress names new_fw_version_ in its restart
// text, and that is set here.
void qconnecting_screen::begin_fw_update(const QString& current, const QString& offered) {
    set_fw_state(true, current, offered);
    set_text(fw_update_message_, tr("Updating firmware from %1 to %2...").arg(current, offered),
             &qconnecting_screen::fw_update_message_changed);
    set_text(title_, device_text(QT_TR_NOOP("Updating %1 %2")), &qconnecting_screen::title_changed);
    set_text(message_, tr("Please wait while updating"), &qconnecting_screen::message_changed);
}

// A report of 40 sets the bar to 40 and the message to "Updating device 40%". A report of 0 keeps
// "Please wait while updating", and 100 switches both texts to waiting for the restart.
void qconnecting_screen::cb_fw_progress(unsigned percent) {
    const uint limited = std::min(percent, 100u);
    if (fw_progress_ != limited) {
        fw_progress_ = limited;
        emit fw_progress_changed();
    }
    if (percent == 100) {
        set_text(fw_update_message_, tr("Waiting for version %1 to restart.").arg(new_fw_version_),
                 &qconnecting_screen::fw_update_message_changed);
        set_text(message_, tr("Please wait while restarting the device"),
                 &qconnecting_screen::message_changed);
    } else if (percent > 0) {
        set_text(message_, tr("Updating device %1%").arg(percent), &qconnecting_screen::message_changed);
    }
}

void qconnecting_screen::cb_needs_passcode(zov::discovery_and_query_proc::passcode_reply reply) {
    // Stored before the signals below, so a view that answers as soon as it hears of the request
    // already finds the reply.
    passcode_reply_ = std::move(reply);
    // The length is published before the request, so the entry field has its size when it appears.
    // A later request skips this step, the length being 4 already.
    if (passcode_length_ != 4) {
        passcode_length_ = 4;
        emit passcode_length_changed();
    }
    if (!needs_passcode_) {
        needs_passcode_ = true;
        emit needs_passcode_changed();
    }
}

void qconnecting_screen::cb_error(err_t err) {
    // The attempt is over, so a later cancel must not reach its handle.
    cancel_connection_ = nullptr;
    // Nothing is being connected any more: only the question is left.
    set_text(message_, {}, &qconnecting_screen::message_changed);
    QString message;
    switch (err) {
    case zov::discovery_and_query_proc::firmware_below_minimum:
        message = tr("%1 needs a firmware update to work with this version of ZOV Solvane")
                      .arg(QString::fromStdString(core_.document().info.friendly_name));
        break;
    case zov::discovery_and_query_proc::discovery_failed:
        message = tr("A network error has occurred");
        break;
    case zov::discovery_and_query_proc::connect_failed:
        message = tr("Unable to connect to the device");
        break;
    case zov::discovery_and_query_proc::device_query_failed:
        message = tr("An internal error has occurred");
        break;
    case zov::discovery_and_query_proc::firmware_update_failed:
        message = tr("Unable to update the device");
        break;
    // Other codes leave the message empty; the prompt still appears with its title, and its OK
    // still ends the step.
    default:
        break;
    }
    // The step ends only when the user presses OK, and then in the same way as a cancelled
    // connection.
    prompt_.show(tr("Connection Error"), message, tr("OK"), {}, {}, [this] { on_work_cancelled(); }, {}, {});
}

void qconnecting_screen::cb_cancelled() {
    on_work_cancelled();
}

void qconnecting_screen::cb_connected(std::shared_ptr<zov::connection_holder> holder) {
    qDebug() << "got a connection";
    set_text(title_, device_text(QT_TR_NOOP("Connected to device %1 %2")),
             &qconnecting_screen::title_changed);
    cancel_connection_ = nullptr;
    // Handed over before the query, which takes its connection from the back end.
    core_.set_connection(std::move(holder));
    if (query_context_)
        query_context();
    else
        connection_complete();
}

void qconnecting_screen::connection_complete() {
    set_text(message_, tr("Connection complete"), &qconnecting_screen::message_changed);
    on_work_finished();
}

void qconnecting_screen::query_context() {
    // A document that already has a context keeps it, and the device is not asked.
    if (core_.document().measurement_metadata.measurement_context) {
        connection_complete();
        return;
    }
    set_text(message_, tr("Querying configuration..."), &qconnecting_screen::message_changed);
    // The query reports its error with an argument that the page does not use, so a small adapter
    // drops it before posting.
    context_query_ = core_.procedures().context_query(
        core_.connection, [on_error = posted(&qconnecting_screen::cb_error_auto_meas)](auto) { on_error(); },
        posted(&qconnecting_screen::cb_cancelled), posted(&qconnecting_screen::cb_complete_auto_meas));
    // Started only once it is stored, so that cancel_work and Retry can find it.
    context_query_->start();
}

void qconnecting_screen::cb_error_auto_meas() {
    // The device is gone: the page no longer says it is connected and being queried.
    set_text(title_, device_text(QT_TR_NOOP("Connecting to %1 %2")), &qconnecting_screen::title_changed);
    set_text(message_, {}, &qconnecting_screen::message_changed);
    // The query is kept while the question is open: Retry resumes the same one, and Cancel takes
    // the screen's usual cancel path.
    prompt_.show(
        tr("Connection Error"),
        tr("A connection error has occured. Would you like to retry connecting to the device?"), tr("Retry"),
        tr("Cancel"), {},
        [this] {
            // clean_up may have dropped the query while the prompt was open.
            if (!context_query_)
                return;
            set_text(message_, tr("Querying configuration..."), &qconnecting_screen::message_changed);
            context_query_->resume();
        },
        [this] { cancel(); }, {}, {.escape = prompt_button::secondary});
}

void qconnecting_screen::cb_complete_auto_meas(std::unique_ptr<zov::measurement_context> context,
                                               std::string model_name) {
    // The function captures this method's arguments by reference, so it has to run before
    // on_work_finished returns.
    on_work_finished([&] {
        set_text(title_, device_text(QT_TR_NOOP("Connected to device %1 %2")),
                 &qconnecting_screen::title_changed);
        set_text(message_, tr("Connection Complete"), &qconnecting_screen::message_changed);
        auto& document = core_.document();
        auto& metadata = document.measurement_metadata;
        // `context` is empty after this move, so the test for a missing context below reads the
        // document's copy.
        metadata.measurement_context = std::move(context);
        // Distances are shown and uploaded in the unit the device reported, as the configuration
        // shows them; without this a device set to imperial was switched to metric by the upload.
        if (metadata.measurement_context)
            document.distance_units =
                static_cast<zov::distance_units>(metadata.measurement_context->profile_value());
        metadata.measurement_date = zov::measurement_metadata::now_ticks();
        metadata.model_name = model_name;
        // For a model without a profile or measurement settings, the document keeps the delay flag
        // and settings it had.
        if (const auto* profile = zov::target_profile_manager::lookup(model_name))
            if (const auto* settings = profile->measurement_settings()) {
                document.measure_delays_ms = settings->measures_delays;
                // What the calculations after measuring run on, as when the document is opened.
                document.settings = settings;
            }
    });
}

} // namespace zov3_qml_cpp
