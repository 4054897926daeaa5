#pragma once
// The way back from a thread that may outlive a QObject (a lane of the program's writer) to that
// object: what is posted runs on the object's thread while the object lives, and is dropped once it
// has gone. The object holds the gate and closes it as it goes; the other thread keeps a share.
//
//   gate_ = std::make_shared<posting_gate>(this);           // in the object
//   writer.append(..., [gate = gate_](bool written, std::error_code) {
//       gate->post([written] { ... });                       // runs on the object's thread
//   });
//   gate_->close();                                          // in the object's destructor
//
// It also reads off the object's thread, for a disk that may stop answering (zov::read_off_thread),
// and tells what the read returned on the object's thread:
//
//   gate_->read_then<QString>([path] { return read(path); }, [this](QString text) { ... });

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "core/disk_reads.h"

class QObject;

namespace zov3_qml_cpp {

// Held in a std::shared_ptr.
class posting_gate : public std::enable_shared_from_this<posting_gate> {
public:
    explicit posting_gate(QObject* receiver) : receiver_(receiver) {}

    // Any thread: `task` runs later on the receiver's thread, unless the gate is closed by then.
    void post(std::function<void()> task);
    // The receiver's thread, before the receiver goes: nothing posted runs from now on.
    void close();

    // Any thread: runs `read` on a reader thread of its own, then `told` with what it returned on
    // the receiver's thread, unless the gate is closed by then. A T made empty when no thread could
    // be made. A read still running when the receiver goes tells nobody.
    template <class T> void read_then(std::function<T()> read, std::function<void(T)> told) {
        auto tell = [gate = shared_from_this(), told = std::move(told)](T found) {
            gate->post([told, found = std::move(found)] {
                if (told)
                    told(found);
            });
        };
        if (!zov::read_off_thread([read = std::move(read), tell] { tell(read()); }))
            tell(T{});
    }

private:
    std::mutex lock_;
    QObject* receiver_;
};

} // namespace zov3_qml_cpp
