/*
 * Picks one of two prompts for a failed device procedure and moves the caller's callbacks into it,
 * so each callback ends up behind at most one button.
 */
#include "qml_cpp/screens/device_error_prompt.h"

#include <utility>

#include <QCoreApplication>

namespace zov3_qml_cpp {
namespace {

// The prompt's texts, translated in their own context where the translation tools see them.
struct texts {
    Q_DECLARE_TR_FUNCTIONS(zov3_qml_cpp::device_error_prompt)
};

} // namespace

void ask_after_device_error(qprompt& prompt, bool connection_lost, std::function<void()> retry,
                            std::function<void()> cancel) {
    const QString message = texts::tr("Please power cycle the audio device and try again");
    if (connection_lost) {
        prompt.show(texts::tr("Device connection lost."), message, texts::tr("Retry"), texts::tr("Cancel"),
                    QString(), std::move(retry), std::move(cancel), {}, {.escape = prompt_button::secondary});
        return;
    }
    // Cancel is the first button here, so its callback takes the primary slot and Escape maps to
    // primary, where the prompt above has both as secondary. `retry` is dropped uncalled.
    prompt.show(texts::tr("Update Failed."), message, texts::tr("Cancel"), QString(), QString(),
                std::move(cancel), {}, {}, {.escape = prompt_button::primary});
}

} // namespace zov3_qml_cpp
