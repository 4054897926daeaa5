#include "qml_cpp/screens/device_error_prompt.h"

#include <utility>

#include <QCoreApplication>

namespace zov3_qml_cpp {
namespace {

QString text(const char* source) {
    return QCoreApplication::translate("zov3_qml_cpp::device_error_prompt", source);
}

} // namespace

void ask_after_device_error(qprompt& prompt, bool connection_lost, std::function<void()> retry,
                            std::function<void()> cancel) {
    const QString message = text("Please power cycle the audio device and try again");
    if (connection_lost) {
        prompt.show(text("Device connection lost."), message, text("Retry"), text("Cancel"), QString(),
                    std::move(retry), std::move(cancel), {});
        return;
    }
    prompt.show(text("Update Failed."), message, text("Cancel"), QString(), QString(), std::move(cancel), {},
                {});
}

} // namespace zov3_qml_cpp
