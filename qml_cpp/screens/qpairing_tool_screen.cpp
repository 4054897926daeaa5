/*
 * Runs the pairing step: activation makes a procedure that reads the records, bind turns them into
 * pages the user edits, and the two buttons have the procedure play a tone or write the chosen
 * name and role. Results come back through posted_to_run, tied to run_, so raising run_ on
 * activation and deactivation drops late results of an earlier procedure. The edited values live
 * in the records that keep_alive_ holds, and the two visitors read them there through the
 * bindings. On deactivation the procedure goes first, then the pages, then the records the pages
 * are bound to.
 */
#include "qml_cpp/screens/qpairing_tool_screen.h"

#include <string>
#include <utility>

#include "core/type_erased_binding.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/screens/device_error_prompt.h"
#include "qml_cpp/screens/screen_callbacks.h"

namespace zov3_qml_cpp {
namespace {

// The visitors below are not QObjects, so they borrow the screen's translation context. It has to
// match the context named in QT_TRANSLATE_NOOP, or the lookup falls back to the untranslated text.
QString tr_pairing(const char* text) {
    return qpairing_tool_screen::tr(text);
}

// The summary: one line per setting, labels and choices translated, values as they are.
class ennumerate_values final : public zov::type_erased_bind_handler {
public:
    // The list belongs to the caller and must outlive the visitor; summary_lines keeps both on its
    // own stack.
    explicit ennumerate_values(QStringList& lines) : lines_(lines) {}

    void handle_static_text(zov::basic_property<std::string>& name, zov::basic_property<bool>&) override {
        lines_.append(label(name));
    }
    void handle_real(zov::basic_property<std::string>& name, zov::basic_property<bool>&,
                     zov::basic_property<double>& value,
                     zov::basic_property<zov::value_descriptor_t<double>>&) override {
        // The 'g' format with its default six significant digits drops trailing zeros: 80.0
        // becomes "80" and 0.125 stays "0.125".
        lines_.append(
            pair(label(name), string_helper::with_decimal_separator(QString::number(value.get(), 'g'))));
    }
    void handle_real_formatted(zov::basic_property<std::string>& name, zov::basic_property<bool>& enabled,
                               zov::basic_property<double>& value,
                               zov::basic_property<zov::value_descriptor_t<double>>& range,
                               std::function<std::string(double)> formatter) override {
        // Calling an empty std::function throws, so a setting without a formatter is written as a
        // plain number instead.
        if (!formatter) {
            handle_real(name, enabled, value, range);
            return;
        }
        lines_.append(pair(label(name), string_helper::with_decimal_separator(
                                            QString::fromStdString(formatter(value.get())))));
    }
    void handle_selector(zov::basic_property<std::string>& name, zov::basic_property<bool>&,
                         zov::basic_property<int>& index,
                         zov::basic_property<std::vector<std::string>>& labels) override {
        // With two choices, index 0 or 1 picks a text, while -1 or 2 leaves nothing after the
        // colon. The setting keeps its line either way.
        const int i = index.get();
        const auto& texts = labels.get();
        // An index outside the choices shows no choice rather than reading past them.
        const QString chosen = i >= 0 && static_cast<std::size_t>(i) < texts.size()
                                   ? string_helper::translate(texts[static_cast<std::size_t>(i)])
                                   : QString();
        lines_.append(pair(label(name), chosen));
    }
    void handle_bool(zov::basic_property<std::string>& name, zov::basic_property<bool>&,
                     zov::basic_property<bool>& value) override {
        // The negation is one translatable phrase with a place for the label, so a language can
        // put its "not" where its grammar wants it.
        lines_.append(value.get()
                          ? label(name)
                          : tr_pairing(QT_TRANSLATE_NOOP("zov3_qml_cpp::qpairing_tool_screen", "Not %1"))
                                .arg(label(name)));
    }
    void handle_text(zov::basic_property<std::string>& name, zov::basic_property<bool>&,
                     zov::basic_property<std::string>& value,
                     const zov::value_descriptor_t<unsigned int>&) override {
        // The user's own text goes in untranslated, unlike the label beside it.
        lines_.append(pair(label(name), QString::fromStdString(value.get())));
    }

private:
    static QString label(const zov::basic_property<std::string>& name) {
        return string_helper::translate(name.get());
    }
    static QString pair(const QString& name, const QString& value) {
        // Both places are filled in one pass, so a value that itself contains "%1" stays as typed;
        // two chained arg calls would replace it.
        return QStringLiteral("%1: %2").arg(name, value);
    }

    QStringList& lines_;
};

// The name and role the user chose: the first text setting and the first
// choice setting of the records.
class chosen_name_and_type final : public zov::type_erased_bind_handler {
public:
    // Settings that are neither a text nor a choice do not take part, so their handlers stay
    // empty.
    void handle_static_text(zov::basic_property<std::string>&, zov::basic_property<bool>&) override {}
    void handle_real(zov::basic_property<std::string>&, zov::basic_property<bool>&,
                     zov::basic_property<double>&,
                     zov::basic_property<zov::value_descriptor_t<double>>&) override {}
    void handle_real_formatted(zov::basic_property<std::string>&, zov::basic_property<bool>&,
                               zov::basic_property<double>&,
                               zov::basic_property<zov::value_descriptor_t<double>>&,
                               std::function<std::string(double)>) override {}
    void handle_selector(zov::basic_property<std::string>&, zov::basic_property<bool>&,
                         zov::basic_property<int>& index,
                         zov::basic_property<std::vector<std::string>>&) override {
        // A negative index leaves has_type false, so a later choice setting can still supply the
        // role. The test also keeps -1 from turning into a huge unsigned number.
        if (!has_type && index.get() >= 0) {
            type = static_cast<unsigned>(index.get());
            has_type = true;
        }
    }
    void handle_bool(zov::basic_property<std::string>&, zov::basic_property<bool>&,
                     zov::basic_property<bool>&) override {}
    void handle_text(zov::basic_property<std::string>&, zov::basic_property<bool>&,
                     zov::basic_property<std::string>& value,
                     const zov::value_descriptor_t<unsigned int>&) override {
        // The flag, not an empty name, marks the first text as found: a name the user left blank
        // is kept and is not replaced by a text of a later room.
        if (!has_name) {
            name = value.get();
            has_name = true;
        }
    }

    std::string name;
    unsigned type = 0;
    bool has_name = false;
    bool has_type = false;
};

} // namespace

QStringList summary_lines(te_speaker_rooms& rooms) {
    QStringList lines;
    ennumerate_values visitor(lines);
    for (auto& room : rooms)
        for (auto& binding : room.bindings)
            binding->accept(visitor);
    return lines;
}

// The buttons are members and are connected once for the screen's life. The procedure exists from
// activation on, which is why both slots test proc_ first.
qpairing_tool_screen::qpairing_tool_screen(back_end_base& owner, pairing_tool_links links)
    : qscreen_base(owner, PAIRING_TOOL_STATE::PAIRING_TOOL), links_(std::move(links)) {
    connect(&play_tone_button_, &qaction::invoked, this, &qpairing_tool_screen::play_tone);
    connect(&apply_changes_button_, &qaction::invoked, this, &qpairing_tool_screen::apply_changes);
}

qpairing_tool_screen::~qpairing_tool_screen() {
    // The procedure's thread ends before the callbacks' target and the pages go.
    proc_.reset();
    // Members are destroyed in reverse order of declaration, which would free keep_alive_ before
    // settings_. Resetting the pages here deletes them while their records still exist.
    settings_.reset();
}

void qpairing_tool_screen::activate() {
    rooms_reported_ = 0;
    set_busy(true);
    // Raised before the old procedure is released, so whatever that one posts on its way out
    // already belongs to an earlier run.
    ++run_;
    // Assigning the new procedure directly would build it while the old one still held the
    // connection; the reset keeps the two from overlapping.
    proc_.reset();
    // The connection is read through its pointer at each activation, so a device connected after
    // the screen was built is the one used.
    proc_ = links_.make_pairing(
        *links_.connection,
        posted_to_run(this, &qpairing_tool_screen::run_, &qpairing_tool_screen::error_callback),
        posted_to_run(this, &qpairing_tool_screen::run_, &qpairing_tool_screen::on_cancel));
    proc_->customize(posted_to_run(this, &qpairing_tool_screen::run_, &qpairing_tool_screen::rooms_read));
    set_status_message(tr("Initializing"));
}

void qpairing_tool_screen::deactivate() {
    // Emptied first, so a room view that reports during the teardown finds nothing to draw.
    replot_ = nullptr;
    ++run_;
    proc_.reset();
    // The view lets go of the pages before they are deleted.
    std::unique_ptr<qt_vector<qsettings_room_3d>> old = std::move(settings_);
    // settings_ is already null here, so a view that reads the property again in answer to the
    // signal gets null and not the old list.
    emit settings_changed();
    old.reset();
    // The records point into the procedure that is gone.
    keep_alive_.reset();
}

bool qpairing_tool_screen::intercept_leave(std::function<void()>) {
    return proc_ && proc_->cancel();
}

void qpairing_tool_screen::show_help() {
    owner().prompt().show_ok(
        tr("Pairing Tool Help"),
        tr("The 'Pairing Tool' tool allows you to manually assign the Left/Right state of your device."));
}

void qpairing_tool_screen::rooms_read(te_speaker_rooms rooms) {
    set_status_message(tr("Select the personality"));
    set_busy(false);
    bind(std::move(rooms));
}

// Serves both the first reading and the records that come back after a change: the whole set of
// pages is replaced, not updated in place.
void qpairing_tool_screen::bind(te_speaker_rooms rooms) {
    room_settings_bind_result result = bind_te_speaker_room(this, std::move(rooms));
    // The old records stay until the pages bound to them are gone.
    std::shared_ptr<void> old_records = std::exchange(keep_alive_, std::move(result.keep_alive));
    auto pages = std::make_unique<qt_vector<qsettings_room_3d>>(this);
    pages->replace_items(std::move(result.settings));
    std::unique_ptr<qt_vector<qsettings_room_3d>> old = std::exchange(settings_, std::move(pages));
    // The count, the replot function and the connections must be ready before settings_changed
    // goes out, because the view may set up its rooms while handling that signal and those reports
    // have to be counted.
    rooms_reported_ = 0;
    replot_ = std::move(result.replot);
    for (const auto& page : settings_->items())
        connect(page->room(), &qt_3d_room::valid_changed, this, &qpairing_tool_screen::room_view_ready);
    emit settings_changed();
    old.reset();
}

void qpairing_tool_screen::room_view_ready() {
    ++rooms_reported_;
    // The room views show their speakers once every page's view is set up.
    if (replot_ && settings_ && rooms_reported_ == settings_->count()) {
        // With three pages, the first two reports do nothing and the third gets here. The function
        // is moved out and the member cleared before the call, so a report raised by the drawing
        // itself cannot start it again.
        const std::function<void()> replot = std::move(replot_);
        replot_ = nullptr;
        replot();
    }
}

void qpairing_tool_screen::play_tone() {
    if (!proc_)
        return;
    set_busy(true);
    // The pressed button shows the progress and the other is locked, so the two commands cannot
    // overlap. tone_complete undoes this, or release_buttons when the step fails or is canceled.
    play_tone_button_.set_loading(true);
    apply_changes_button_.set_enabled(false);
    set_status_message(tr("Playing ID Tone"));
    proc_->play_id_tone(
        posted_to_run(this, &qpairing_tool_screen::run_, &qpairing_tool_screen::tone_complete));
}

void qpairing_tool_screen::tone_complete() {
    set_busy(false);
    play_tone_button_.set_loading(false);
    apply_changes_button_.set_enabled(true);
    set_status_message(tr("tone complete"));
}

void qpairing_tool_screen::apply_changes() {
    if (!proc_)
        return;
    chosen_name_and_type chosen;
    // keep_alive_ has lost its type, and this cast relies on bind_te_speaker_room having put a
    // te_speaker_rooms in it. A change to what the binder keeps has to be matched here, as the
    // compiler cannot notice.
    if (auto* rooms = static_cast<te_speaker_rooms*>(keep_alive_.get()))
        for (auto& room : *rooms)
            for (auto& binding : room.bindings)
                binding->accept(chosen);
    set_busy(true);
    apply_changes_button_.set_loading(true);
    play_tone_button_.set_enabled(false);
    set_status_message(tr("Configuring personality"));
    // The procedure makes the name safe for the device's command.
    proc_->set_name_and_type(
        posted_to_run(this, &qpairing_tool_screen::run_, &qpairing_tool_screen::changes_complete),
        std::move(chosen.name), chosen.type);
}

void qpairing_tool_screen::changes_complete(te_speaker_rooms rooms) {
    set_busy(false);
    apply_changes_button_.set_loading(false);
    play_tone_button_.set_enabled(true);
    set_status_message(tr("changes complete"));
    // Taken before bind, which moves the records away.
    QStringList lines = summary_lines(rooms);
    lines.append(QString()); // a blank line before the question
    lines.append(tr("Press continue to go to the launch screen or cancel to make additional changes."));
    bind(std::move(rooms));
    back_end_base& owner = this->owner();
    // Continue captures the owner and not the screen, since going back may take the screen down.
    // Cancel does nothing: the user stays on the freshly bound pages. Escape counts as Cancel.
    owner.prompt().show(
        tr("Changes Complete"), lines.join(QStringLiteral("\r\n")), tr("Continue"), tr("Cancel"), QString(),
        [&owner] { owner.go_back(); }, [] {}, {}, {.escape = prompt_button::secondary});
}

void qpairing_tool_screen::error_callback(zov::pairing_tool_proc::err_t error) {
    // Two cases part here: a procedure that has ended for good, and one that waits for the user to
    // choose between going on and stopping.
    if (proc_ && proc_->failed()) {
        // The step is over: nothing waits for an answer, and the tool may be used again or left.
        set_busy(false);
        release_buttons();
        set_status_message(tr("Canceled"));
        owner().prompt().show_ok(tr("Pairing Failed"), tr("The pairing tool stopped because of an unexpected "
                                                          "problem. Details are in the log."));
        return;
    }
    // The answer may come after the screen was deactivated, so both actions look at proc_ again
    // before using it.
    ask_after_device_error(
        owner().prompt(), error == zov::pairing_tool_proc::step_failed,
        [this] {
            if (proc_)
                proc_->resume();
        },
        [this] {
            if (proc_)
                proc_->cancel();
        });
}

void qpairing_tool_screen::on_cancel() {
    set_status_message(tr("Canceled"));
    set_busy(false);
    release_buttons();
}

void qpairing_tool_screen::release_buttons() {
    // Neither caller knows which command was under way, so both buttons are reset.
    for (qbutton* button : {&play_tone_button_, &apply_changes_button_}) {
        button->set_enabled(true);
        button->set_loading(false);
    }
}

void qpairing_tool_screen::set_status_message(const QString& text) {
    status_message_ = text;
    emit status_message_changed();
}

} // namespace zov3_qml_cpp
