#include "core/log_helper.h"

#include <fstream>
#include <memory>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "core/named_logger.h"
#include "dsp/engine/engine_log.h"

namespace zov::mini_pals::logging {
namespace {

ZOV_DEFINE_LOGGER(log_log, "LOG");

struct helper_state {
    std::mutex mutex;
    std::string directory;
    std::string file_path;
};

helper_state& state() {
    static helper_state s;
    return s;
}

bool tracer_attached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stol(line.substr(10)) != 0;
    }
    return false;
}

// The nearest thing to a debugger output window: stderr, only while traced.
class debugger_sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    debugger_sink() : enabled_(tracer_attached()) {}

protected:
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

std::string join(const std::string& dir, const std::string& name) { return dir + "/" + name; }

} // namespace

void LogHelper::InitializeLogging(std::string directory) {
    std::string path;
    {
        std::lock_guard lock(state().mutex);
        state().directory = std::move(directory);
        state().file_path = join(state().directory, "ZovLog.txt");
        path = state().file_path;

        auto debugger = std::make_shared<debugger_sink>();
        debugger->set_level(spdlog::level::debug);
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        auto console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic);

        auto& sinks = zov::shared_sinks();
        sinks.push_back(debugger);
        sinks.push_back(file);
        sinks.push_back(console);
    }
    ZOV_INFO(log_log, "logfile is {}", path);
}

std::string LogHelper::GetLogFilePath(const std::string& name) {
    std::lock_guard lock(state().mutex);
    return join(state().directory, name);
}

} // namespace zov::mini_pals::logging

namespace zov {
namespace {
ZOV_DEFINE_LOGGER(zovlib_log, "ZOVLIB");
ZOV_DEFINE_LOGGER(curve_log, "CURVE");
ZOV_DEFINE_LOGGER(engine_log_other, "DSP");

// The numeric engine cannot log by itself; its messages arrive here.
void route_engine_log(std::string_view logger, std::string_view message) {
    auto& target = logger == "CURVE" ? curve_log : engine_log_other;
    ZOV_ERROR(target, "{}", message);
}
struct logging_initializer {};
std::shared_ptr<logging_initializer> g_logging_marker;
} // namespace

std::mutex& lifetime_mutex() {
    static std::mutex m;
    return m;
}

void logging_early_initialize(const std::string& directory) {
    std::lock_guard lock(lifetime_mutex());
    if (g_logging_marker)
        return;
    auto marker = std::make_shared<logging_initializer>();
    mini_pals::logging::LogHelper::InitializeLogging(directory);
    g_logging_marker = std::move(marker);
    engine_log::install(&route_engine_log);
    ZOV_INFO(zovlib_log, "First time init of logging");
}

} // namespace zov
