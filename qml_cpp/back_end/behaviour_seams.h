#pragma once
// Behaviour the back end and the program's start let a build replace, process-wide, before the
// first window shows: each seam is empty in a user's program, and then the program does what it
// always does. A build with the test hooks (app/test_hooks) sets some of them, for a program that
// loses something on purpose and shows that a check catches the loss. Set on the GUI thread before
// any back end or pool job starts, read-only after that.

#include <chrono>
#include <functional>
#include <memory>

#include <QString>

namespace zov {
class connection_holder;
struct persisted_file;
} // namespace zov

namespace zov3_qml_cpp {

struct behaviour_seams {
    // Run when the workspace resets, with the connection of the device it is about to let go.
    std::function<void(zov::connection_holder&)> before_device_release;
    // Replaces the write of submitted Preferences to the settings file.
    std::function<void()> write_preferences;
    // Whether the work shown after the user's input is auto-saved for a crash.
    std::function<bool()> auto_save_after_input;
    // Replaces how an end on a termination signal learns the work to keep: called with the
    // document as the back end holds it and what keeps a document; by default the step's changes
    // are applied first.
    std::function<void(const zov::persisted_file& held,
                       const std::function<void(const zov::persisted_file*)>& keep)>
        work_kept_on_signal;
    // The open-file step's page shows at least until the time this gives (given its own end).
    std::function<std::chrono::steady_clock::time_point(std::chrono::steady_clock::time_point until)>
        open_file_page_until;
    // Whether a file another start hands over is opened.
    std::function<bool(const QString& file)> open_handed_file;
};

// The program's one set of seams.
behaviour_seams& seams();

} // namespace zov3_qml_cpp
