/*
 * Sets one observer on the file writer's steps, which can slow writes down and leave old contents
 * behind as copies. The environment is read once, at the call, and its values are captured in the
 * observer. For copies, what is read when the temporary appears waits in a shared map until the
 * write's last step, which turns it into a numbered copy.
 */
#include "app/test_hooks/observed_writes.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "app/test_hooks/test_faults.h"
#include "core/atomic_file_writer.h"
#include "core/kept_copy_records.h"

namespace zov3_app {

namespace {

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// What a file held, by the file, from the start of its write to its end.
struct old_contents {
    std::mutex lock;
    std::map<std::string, std::string> held;
};

} // namespace

void observe_writes_as_asked() {
    const QStringList slow = qEnvironmentVariable("ZOV_SLOW_WRITES").split(QLatin1Char(':'));
    const bool keep_copies = test_fault("keep_old_copies");
    // An unset variable splits into one empty part, so fewer than two parts means that no folder
    // was named.
    if (slow.size() < 2 && !keep_copies)
        return;
    // "200:/a:/b" gives 200 ms for /a and /b; a first part that is not a number gives 0, which
    // turns the pause off.
    const auto pause = std::chrono::milliseconds(slow.size() >= 2 ? slow.front().toInt() : 0);
    std::vector<std::string> slow_folders;
    for (qsizetype i = 1; i < slow.size(); ++i)
        slow_folders.push_back(slow.at(i).toStdString());
    zov::set_write_step_observer([pause, slow_folders, keep_copies, old = std::make_shared<old_contents>()](
                                     zov::write_step step, const std::string& target) {
        if (keep_copies && step == zov::write_step::temporary_created) {
            // A target that cannot be opened, such as a new file, leaves nothing in the map, and
            // the last step then makes no copy.
            std::ifstream in(target, std::ios::binary);
            if (in) {
                std::ostringstream content;
                content << in.rdbuf();
                const std::lock_guard lock(old->lock);
                old->held[target] = content.str();
            }
        }
        if (keep_copies && step == zov::write_step::done) {
            std::string content;
            {
                const std::lock_guard lock(old->lock);
                const auto found = old->held.find(target);
                if (found == old->held.end())
                    return;
                // Taken out under the lock, so that the file work below runs without it.
                content = std::move(found->second);
                old->held.erase(found);
            }
            // With copies 1 and 2 present the new one becomes 3.
            unsigned number = 1;
            while (std::ifstream(zov::kept_copy_path(target, number)))
                ++number;
            const std::string copy = zov::kept_copy_path(target, number);
            // Recorded as the writer records its copies, so that the program takes it for one.
            if (zov::record_kept_copy(copy, target))
                std::ofstream(copy, std::ios::binary) << content;
            return;
        }
        if (step == zov::write_step::done || pause.count() <= 0)
            return;
        const std::string folder = folder_of(target);
        // The match is exact: for /a, the file /a/x pauses and /a/b/x does not.
        for (const std::string& slow_folder : slow_folders)
            if (folder == slow_folder) {
                std::this_thread::sleep_for(pause);
                return;
            }
    });
}

} // namespace zov3_app
