#pragma once
// Sets up the shared log sinks and names files of the data folder.

#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

namespace zov::mini_pals::logging {

class LogHelper {
public:
    // Creates the three shared sinks (debugger, "ZovLog.txt" truncated, colour
    // console). A file that cannot be opened leaves it out: the program goes
    // on logging to the console, and LogFileError says why.
    static void InitializeLogging(std::string directory);

    // Why the log file could not be opened; empty while it is written.
    static std::error_code LogFileError();
    // The log folder as set up; empty until then.
    static std::string GetLogDirectory();

    // The log directory, one "/" and the name; empty until logging is set up.
    static std::string GetLogFilePath(const std::string& name);

    // Whether a /proc/<pid>/status text names a tracer; malformed text means no.
    static bool TracerPidIsSet(std::string_view status) noexcept;
};

} // namespace zov::mini_pals::logging

namespace zov {

// Sets logging up once per process with the data folder; later calls do nothing.
void logging_early_initialize(const std::string& directory);

// The process-wide mutex that guards library start and stop.
std::mutex& lifetime_mutex();

} // namespace zov
