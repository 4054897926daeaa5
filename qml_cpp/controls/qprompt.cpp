/*
 * Keeps one prompt on display and queues the others behind it. A request is either displayed at
 * once, swapped for its waiting copy or appended to the queue; displaying it fills the shared
 * fields and rewires the three buttons. A click runs the stored callable and then closes the
 * prompt, which brings up the front of the queue.
 */
#include "qml_cpp/controls/qprompt.h"

#include <utility>

#include <QDebug>

namespace zov3_qml_cpp {

qprompt::qprompt() = default;

void qprompt::show(QString title, QString message, QString primary_text, QString secondary_text,
                   QString tertiary_text, std::function<void()> on_primary,
                   std::function<void()> on_secondary, std::function<void()> on_tertiary, prompt_keys keys,
                   prompt_about about) {
    request r{std::move(title),
              std::move(message),
              {std::move(primary_text), std::move(secondary_text), std::move(tertiary_text)},
              {std::move(on_primary), std::move(on_secondary), std::move(on_tertiary)},
              keys,
              about};
    if (!active_ || !asks_ || answering_ > 0 || same_question(r, about_, title_, message_)) {
        display(std::move(r));
        return;
    }
    // Overwriting in place keeps the question's position in the queue, but with the newest texts
    // and callables.
    for (request& waiting : waiting_) {
        if (same_question(r, waiting.about, waiting.title, waiting.message)) {
            waiting = std::move(r);
            return;
        }
    }
    waiting_.push_back(std::move(r));
}

bool qprompt::same_question(const request& r, const prompt_about& about, const QString& title,
                            const QString& message) {
    // One side with a purpose is enough to compare by subject, so an `other` prompt never matches
    // an `open` one, even with identical words.
    if (r.about.purpose != prompt_purpose::other || about.purpose != prompt_purpose::other)
        return r.about == about;
    return r.title == title && r.message == message;
}

void qprompt::display(request r) {
    // The click handler compares this count before and after its callable: 4 then 5 means another
    // prompt took over and must not be closed.
    ++shown_;
    about_ = r.about;
    title_ = std::move(r.title);
    message_ = std::move(r.message);
    asks_ = !(r.texts[0].isEmpty() && r.texts[1].isEmpty() && r.texts[2].isEmpty());
    keys_ = r.keys;
    wire(0, r.texts[0], std::move(r.actions[0]), "qprompt: primary click");
    wire(1, r.texts[1], std::move(r.actions[1]), "qprompt: secondary click");
    wire(2, r.texts[2], std::move(r.actions[2]), "qprompt: tertiary click");
    // Announced before activation, so a view that opens on active_changed already reads the new
    // content.
    emit content_changed();
    if (!active_) {
        active_ = true;
        emit active_changed();
    }
}

void qprompt::show_ok(QString title, QString message, std::function<void()> on_ok, prompt_about about) {
    show(
        std::move(title), std::move(message), tr("OK"), QString(), QString(), std::move(on_ok), [] {}, [] {},
        {}, about);
}

void qprompt::close() {
    if (!active_)
        return;
    // The prompt stays active between questions, so only content_changed is emitted here.
    if (!waiting_.empty()) {
        request next = std::move(waiting_.front());
        waiting_.pop_front();
        display(std::move(next));
        return;
    }
    active_ = false;
    emit active_changed();
}

void qprompt::withdraw(prompt_purpose purpose, unsigned generation) {
    // With generation 3, waiting questions about 2 and 3 go and one about 4 stays.
    std::erase_if(waiting_, [&](const request& r) {
        return r.about.purpose == purpose && r.about.generation <= generation;
    });
}

void qprompt::wire(int index, const QString& text, std::function<void()> action, const char* click_log) {
    qbutton& button = *buttons_[index];
    // Drops the previous prompt's callable; the views' own connections stay.
    QObject::disconnect(clicks_[index]);
    button.set_visible(!text.isEmpty());
    button.set_text(text);
    clicks_[index] = connect(
        &button, &qaction::invoked, &button,
        [this, action = std::move(action), click_log] {
            qDebug() << click_log;
            const unsigned shown_before = shown_;
            // The destructor lowers the depth even if the callable throws; otherwise later prompts
            // would keep skipping the queue.
            struct answering {
                int& depth;
                explicit answering(int& d) : depth(++d) {}
                ~answering() { --depth; }
            } scope(answering_);
            if (action)
                action();
            // A prompt the callable showed stays up.
            if (shown_ == shown_before)
                close();
        },
        Qt::DirectConnection);
}

} // namespace zov3_qml_cpp
