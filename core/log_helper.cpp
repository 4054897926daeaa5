/*
 * Builds the process's log sinks and keeps the log folder, file path and open error together
 * behind one mutex. logging_early_initialize takes lifetime_mutex, has InitializeLogging add the
 * sinks to shared_sinks, then sets its marker and installs the route for engine messages. A logger
 * copies the sink list when it is created, so this has to run before the first record: a logger
 * used earlier keeps the list it found then.
 */
#include "core/log_helper.h"

#include <charconv>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "core/file_paths.h"
#include "core/named_logger.h"
#include "dsp/engine/engine_log.h"

namespace zov::mini_pals::logging {
namespace {

ZOV_DEFINE_LOGGER(log_log, "LOG");

struct helper_state {
    std::mutex mutex;
    std::string directory;
    std::string file_path;
    std::error_code file_error;
};

helper_state& state() {
    // Built on the first call, which C++ makes thread-safe, so the state does not depend on the
    // order in which static objects start.
    static helper_state s;
    return s;
}

// Whether this process is being traced; any failure to tell means no.
bool tracer_attached() noexcept {
    try {
        utf8_ifstream status = open_ifstream_utf8("/proc/self/status");
        std::stringstream text;
        text << status.rdbuf();
        return LogHelper::TracerPidIsSet(text.str());
    } catch (...) {
        return false;
    }
}

// The nearest thing to a debugger output window: stderr, only while traced.
class debugger_sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // The tracer is looked for once, here: a debugger attached later gets no output from this
    // sink.
    debugger_sink() : enabled_(tracer_attached()) {}

protected:
    // base_sink calls this and flush_ with its own mutex held, so records from several threads do
    // not mix and no lock is needed here.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (!enabled_)
            return;
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        std::fwrite(formatted.data(), 1, formatted.size(), stderr);
    }
    void flush_() override {
        if (enabled_)
            std::fflush(stderr);
    }

private:
    bool enabled_;
};

std::string join(const std::string& dir, const std::string& name) {
    return dir + "/" + name;
}

// Why the log file at `path` in `directory` cannot be opened for writing, in
// the system's terms; the logging library's exception does not keep it.
std::error_code why_not_writable(const std::string& directory, const std::string& path) {
    struct stat st {};
    if (::stat(directory.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        return std::make_error_code(std::errc::not_a_directory);
    // Repeats the open only to get errno. O_CREAT matches what a log file needs, so a missing file
    // is not itself reported as the cause.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return {errno, std::generic_category()};
    ::close(fd);
    // The open worked this time, so the first cause is gone; a general error is returned because
    // an empty code would read as success in LogFileError.
    return std::make_error_code(std::errc::io_error);
}

} // namespace

// Goes line by line and lets the first line that starts with the key decide. "TracerPid:", a tab
// and "1234" parse to 1234 and give true; a pid of 0 gives false.
bool LogHelper::TracerPidIsSet(std::string_view status) noexcept {
    constexpr std::string_view key = "TracerPid:";
    for (size_t start = 0; start < status.size();) {
        size_t end = status.find('\n', start);
        if (end == std::string_view::npos)
            end = status.size();
        std::string_view line = status.substr(start, end - start);
        // For a last line without a newline, end is the text's size, so start passes it and the
        // loop stops.
        start = end + 1;
        if (!line.starts_with(key))
            continue;
        line.remove_prefix(key.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        long pid = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), pid);
        return ec == std::errc() && ptr != line.data() && pid != 0;
    }
    return false;
}

// Adds its sinks without looking for earlier ones, so a second call would record everything twice;
// logging_early_initialize keeps it to one call.
void LogHelper::InitializeLogging(std::string directory) {
    const std::string path = join(directory, "ZovLog.txt");
    // Every sink is made before anything is recorded. A folder that cannot
    // hold the log never stops the program: it logs to the console alone.
    auto debugger = std::make_shared<debugger_sink>();
    debugger->set_level(spdlog::level::debug);
    std::shared_ptr<spdlog::sinks::sink> file;
    std::error_code file_error;
    try {
        file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
    } catch (const std::exception&) {
        file_error = why_not_writable(directory, path);
    }
    auto console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic);
    {
        std::lock_guard lock(state().mutex);
        state().directory = directory;
        state().file_path = path;
        state().file_error = file_error;
        auto& sinks = zov::shared_sinks();
        sinks.push_back(debugger);
        if (file)
            sinks.push_back(file);
        sinks.push_back(console);
    }
    // These records must come after the sinks are added: log_log copies the list on its first use,
    // and made earlier it would stay without them.
    if (file)
        ZOV_INFO(log_log, "logfile is {}", path);
    else
        ZOV_WARN(log_log, "the log file {} cannot be written ({}): the log goes to the console only", path,
                 file_error.message());
}

std::error_code LogHelper::LogFileError() {
    std::lock_guard lock(state().mutex);
    return state().file_error;
}

std::string LogHelper::GetLogDirectory() {
    std::lock_guard lock(state().mutex);
    return state().directory;
}

std::string LogHelper::GetLogFilePath(const std::string& name) {
    std::lock_guard lock(state().mutex);
    // Without this check an empty folder would give "/" and the name, a path in the root
    // directory.
    if (state().directory.empty())
        return {};
    return join(state().directory, name);
}

} // namespace zov::mini_pals::logging

namespace zov {
namespace {
ZOV_DEFINE_LOGGER(zovlib_log, "ZOVLIB");
ZOV_DEFINE_LOGGER(log_helper_log, "CURVE");
ZOV_DEFINE_LOGGER(engine_log_other, "DSP");

// The numeric engine cannot log by itself; its messages arrive here.
void route_engine_log(std::string_view logger, std::string_view message) {
    // Every name other than "CURVE" goes to the "DSP" logger, and all messages are recorded as
    // errors.
    auto& target = logger == "CURVE" ? log_helper_log : engine_log_other;
    ZOV_ERROR(target, "{}", message);
}
struct logging_initializer {};
// Non-null once logging is set up; read and written under lifetime_mutex.
std::shared_ptr<logging_initializer> g_logging_marker;
} // namespace

std::mutex& lifetime_mutex() {
    static std::mutex m;
    return m;
}

void logging_early_initialize(const std::string& directory) {
    // The mutex is not recursive, so a caller that already holds lifetime_mutex would deadlock
    // here.
    std::lock_guard lock(lifetime_mutex());
    if (g_logging_marker)
        return;
    auto marker = std::make_shared<logging_initializer>();
    mini_pals::logging::LogHelper::InitializeLogging(directory);
    // Set only after InitializeLogging has returned: if that throws, the marker stays null and a
    // later call tries again.
    g_logging_marker = std::move(marker);
    engine_log::install(&route_engine_log);
    ZOV_INFO(zovlib_log, "First time init of logging");
}

} // namespace zov
