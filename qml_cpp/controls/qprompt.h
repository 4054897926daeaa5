#pragma once
// The application's one modal prompt: a title, a message and up to three
// buttons, each with the callable that runs when it is pressed. A press runs
// its callable and then closes the prompt, unless the callable showed
// another (its follow-up, which takes its place). A prompt shown while
// another waits for its answer comes after it, in the order shown, so no
// question is dropped unanswered; the same question asked again takes the
// place of its waiting copy, and a prompt without buttons is replaced at
// once. A question says what it is about (`prompt_about`), and is then kept,
// found and dropped by that, never by its words, which translations change.
// GUI thread only.
//
// The keyboard answers it as the caller says (`prompt_keys`): Escape presses
// the prompt's Cancel or No where it has one, and a prompt whose primary
// button starts something on the device starts with the focus on that Cancel
// or No, so that only a deliberate move and press answers it so.

#include <deque>
#include <functional>

#include <QObject>
#include <QString>

#include "qml_cpp/controls/qbutton.h"

namespace zov3_qml_cpp {

enum class prompt_button { none = -1, primary = 0, secondary = 1, tertiary = 2 };

struct prompt_keys {
    // What Escape presses: the prompt's Cancel or No; none where it has neither.
    prompt_button escape = prompt_button::none;
    // The primary starts something on the device: the focus starts on the escape button, never on
    // the primary, which Return and Space press only once the user moved to it.
    bool deliberate = false;
};

// What a question is about. `other`: told apart by its words alone.
enum class prompt_purpose {
    other,
    // Whether to save before opening another file, before closing the file, before quitting.
    open,
    close,
    quit,
    // Whether to wait for a save, or for the writes the end keeps, that has not ended.
    hung_save,
    kept_writes,
    // What the program's end waits for.
    ending
};

struct prompt_about {
    prompt_purpose purpose = prompt_purpose::other;
    // The document the question is about, where it is about one.
    unsigned generation = 0;

    bool operator==(const prompt_about&) const = default;
};

class qprompt : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY active_changed)
    Q_PROPERTY(QString title READ title NOTIFY content_changed)
    Q_PROPERTY(QString message READ message NOTIFY content_changed)
    Q_PROPERTY(zov3_qml_cpp::qbutton* primary_button READ primary_button NOTIFY content_changed)
    Q_PROPERTY(zov3_qml_cpp::qbutton* secondary_button READ secondary_button NOTIFY content_changed)
    Q_PROPERTY(zov3_qml_cpp::qbutton* tertiary_button READ tertiary_button NOTIFY content_changed)
    // The button with the focus when the prompt shows, or null (a deliberate prompt: its escape
    // button has it).
    Q_PROPERTY(zov3_qml_cpp::qbutton* default_button READ default_button NOTIFY content_changed)
    // The button Escape presses, or null.
    Q_PROPERTY(zov3_qml_cpp::qbutton* escape_button READ escape_button NOTIFY content_changed)

public:
    qprompt();

    bool active() const { return active_; }
    QString title() const { return title_; }
    QString message() const { return message_; }
    // What the prompt shown is about; `other` when none shows.
    prompt_about about() const { return active_ ? about_ : prompt_about{}; }
    qbutton* primary_button() { return &primary_; }
    qbutton* secondary_button() { return &secondary_; }
    qbutton* tertiary_button() { return &tertiary_; }
    qbutton* default_button() { return keys_.deliberate ? nullptr : &primary_; }
    qbutton* escape_button() {
        return keys_.escape == prompt_button::none ? nullptr : buttons_[static_cast<int>(keys_.escape)];
    }
    // How many prompts wait behind the one shown.
    int waiting() const { return static_cast<int>(waiting_.size()); }

    // A button with an empty text is hidden and its callable never runs.
    void show(QString title, QString message, QString primary_text, QString secondary_text,
              QString tertiary_text, std::function<void()> on_primary, std::function<void()> on_secondary,
              std::function<void()> on_tertiary, prompt_keys keys = {}, prompt_about about = {});
    // One button, "OK".
    void show_ok(QString title, QString message, std::function<void()> on_ok = {}, prompt_about about = {});
    // Closes a showing prompt without running any callable; the next waiting one shows.
    void close();
    // Drops the waiting questions with `purpose` about the document `generation` or an earlier one,
    // which no longer stand; the one shown stays.
    void withdraw(prompt_purpose purpose, unsigned generation);

signals:
    void active_changed();
    void content_changed();

private:
    struct request {
        QString title;
        QString message;
        QString texts[3];
        std::function<void()> actions[3];
        prompt_keys keys;
        prompt_about about;
    };

    // One question asked twice: the same purpose and document, or, for `other`, the same words.
    static bool same_question(const request& r, const prompt_about& about, const QString& title,
                              const QString& message);

    void display(request r);
    void wire(int index, const QString& text, std::function<void()> action, const char* click_log);

    QString title_ = QStringLiteral("<title>");
    QString message_ = QStringLiteral("<message>");
    qbutton primary_{this, QString()};
    qbutton secondary_{this, QString()};
    qbutton tertiary_{this, QString()};
    qbutton* const buttons_[3] = {&primary_, &secondary_, &tertiary_};
    prompt_keys keys_;
    prompt_about about_;
    QMetaObject::Connection clicks_[3];
    unsigned shown_ = 0;
    bool active_ = false;
    // The shown prompt has a button, so it waits for an answer.
    bool asks_ = false;
    // Inside a button's callable: what it shows follows the answer at once.
    int answering_ = 0;
    std::deque<request> waiting_;
};

} // namespace zov3_qml_cpp
