#pragma once
// The UI driver's reads of the program's state (app/test_hooks/ui_driver.h): the work
// as a save would write it now and what Preferences hold, and its holds of the
// program's writes, as a disk that stops answering would hold them.
// GUI thread only, but for the holds' gates, which the writes pass on their workers.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QJsonObject>

namespace zov3_qml_cpp {
class back_end;
}

namespace zov3_app::driver {

// The program's back end, once the main windows show; else null.
zov3_qml_cpp::back_end* program_back_end();

// The open work as a save or the auto-save would write it now, with the step's changes applied
// (which may take a job: `reply` gets it once the job has shown them): work_open, due, busy and text.
void shown_document(zov3_qml_cpp::back_end& back_end, QObject* context,
                    std::function<void(const QJsonObject&)> reply);
// What the Preferences window holds, as the settings file names its keys.
QJsonObject preferences(zov3_qml_cpp::back_end& back_end);

// The process's memory: rss_kb (resident, from /proc), heap_in_use (bytes the C library's heap
// has handed out and not had back), heap_held (bytes it holds from the system) and threads. With
// `give_back` the heap first hands what it holds free back to the system, as the program does
// after a document goes.
QJsonObject process_memory(bool give_back);

// Writes stopped before they start, while a test holds them, and counted.
class write_gate {
public:
    // On a write's worker: waits while the gate holds.
    void pass();
    void set_holding(bool holding);
    // The writes waiting now.
    int waiting();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false;
    int waiting_ = 0;
};

// The gates of the back end's save writes, of its auto-save writes and of its changes of recovered work;
// shared with the writes, which may outlive the driver.
const std::shared_ptr<write_gate>& save_gate();
const std::shared_ptr<write_gate>& auto_save_gate();
const std::shared_ptr<write_gate>& recovered_gate();

} // namespace zov3_app::driver
