#pragma once
// Holds the back end's save writes on the worker until the test opens the gate
// (at the latest when the gate goes), and counts them.

#include <atomic>
#include <future>
#include <memory>
#include <utility>

#include "qml_cpp/back_end/back_end.h"

namespace zov3_qml_cpp::testing {

class save_gate {
public:
    explicit save_gate(back_end& b) : b_(b) {
        b.run_before_save_writes([held = held_] {
            ++held->writes;
            held->opened.wait();
        });
    }
    ~save_gate() {
        open();
        b_.run_before_save_writes(nullptr);
    }
    save_gate(const save_gate&) = delete;
    save_gate& operator=(const save_gate&) = delete;

    void open() {
        if (!std::exchange(held_->open, true))
            held_->release.set_value();
    }
    // The writes that reached the gate so far.
    int writes() const { return held_->writes; }

private:
    // Shared with the writes, which may outlive the gate.
    struct held {
        std::promise<void> release;
        std::shared_future<void> opened = release.get_future().share();
        std::atomic<int> writes{0};
        bool open = false;
    };
    back_end& b_;
    std::shared_ptr<held> held_ = std::make_shared<held>();
};

} // namespace zov3_qml_cpp::testing
