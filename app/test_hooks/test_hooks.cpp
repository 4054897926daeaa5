#include "app/test_hooks/test_hooks.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <QDebug>

#include "app/test_hooks/observed_writes.h"
#include "app/test_hooks/test_faults.h"
#include "app/test_hooks/ui_driver.h"
#include "core/atomic_file_writer.h"
#include "core/disk_reads.h"

namespace zov3_app {

namespace {

// Never destroyed: a held thread still waits on them as the program exits, as on a disk that
// stopped answering, and destroying them would hold the exit instead.
void hold_for_good() {
    static auto* never = new std::mutex;
    static auto* released = new std::condition_variable;
    std::unique_lock lock(*never);
    released->wait(lock, [] { return false; });
}

// ZOV_HOLD_WRITE="<step>:<file name>[:<file name>...]": the first write of a file of each name stops
// at that step for good, as a write that hangs there, and says so on stderr; a test then kills the
// program.
void hold_write_as_asked() {
    const QString asked = qEnvironmentVariable("ZOV_HOLD_WRITE");
    const auto colon = asked.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    static const std::pair<const char*, zov::write_step> steps[] = {
        {"temporary_created", zov::write_step::temporary_created},
        {"synced", zov::write_step::synced},
        {"copy_made", zov::write_step::copy_made},
        {"copying_in", zov::write_step::copying_in},
        {"copied_in", zov::write_step::copied_in},
        {"renamed", zov::write_step::renamed},
    };
    const std::string step_name = asked.left(colon).toStdString();
    const auto step = std::find_if(std::begin(steps), std::end(steps),
                                   [&](const auto& known) { return step_name == known.first; });
    if (step == std::end(steps)) {
        qWarning().noquote() << "ZOV_HOLD_WRITE names no step of a write:" << asked;
        return;
    }
    // The names still to hold, each once.
    auto names = std::make_shared<std::set<std::string>>();
    for (const QString& name : asked.mid(colon + 1).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        names->insert(name.toStdString());
    zov::set_write_step_observer([names, names_lock = std::make_shared<std::mutex>(), at = step->second,
                                  step_name](zov::write_step reached, const std::string& target) {
        if (reached != at)
            return;
        {
            const std::lock_guard guard(*names_lock);
            if (names->erase(target.substr(target.rfind('/') + 1)) == 0)
                return;
        }
        std::fprintf(stderr, "write of '%s' held at %s\n", target.c_str(), step_name.c_str());
        std::fflush(stderr);
        hold_for_good();
    });
}

// ZOV_HOLD_READ="<file name>[:<file name>...]": every read of a file of those names stops for good,
// as on a disk that stopped answering there, and says so on stderr; a test then ends the program.
void hold_read_as_asked() {
    const QStringList asked =
        qEnvironmentVariable("ZOV_HOLD_READ").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (asked.isEmpty())
        return;
    std::set<std::string> names;
    for (const QString& name : asked)
        names.insert(name.toStdString());
    zov::set_read_observer([names = std::move(names)](const std::string& path) {
        if (names.count(path.substr(path.rfind('/') + 1)) == 0)
            return;
        std::fprintf(stderr, "read of '%s' held\n", path.c_str());
        std::fflush(stderr);
        hold_for_good();
    });
}

} // namespace

std::unique_ptr<QObject> install_test_hooks() {
    const QString path = qEnvironmentVariable("ZOV_UI_DRIVER");
    if (path.isEmpty())
        return nullptr;
    hold_write_as_asked();
    hold_read_as_asked();
    observe_writes_as_asked();
    install_test_faults();
    return std::make_unique<ui_driver>(path);
}

} // namespace zov3_app
