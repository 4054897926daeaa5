#include "qml_cpp/base/posting_gate.h"

#include <utility>

#include <QMetaObject>
#include <QObject>

namespace zov3_qml_cpp {

void posting_gate::post(std::function<void()> task) {
    const std::lock_guard lock(lock_);
    // Under the lock the receiver lives: close() waits for it.
    if (!receiver_)
        return;
    QMetaObject::invokeMethod(
        receiver_,
        [gate = shared_from_this(), task = std::move(task)] {
            // Closed meanwhile (on this thread): the receiver is going.
            bool open = false;
            {
                const std::lock_guard lock(gate->lock_);
                open = gate->receiver_ != nullptr;
            }
            if (open)
                task();
        },
        Qt::QueuedConnection);
}

void posting_gate::close() {
    const std::lock_guard lock(lock_);
    receiver_ = nullptr;
}

} // namespace zov3_qml_cpp
