/*
 * Attaches a collecting sink to a named logger and detaches it again on destruction. Messages
 * arrive through sink_it_ on whichever thread logs, and the queries read copies taken under the
 * sink's mutex, so they may run while other threads still log.
 */
#include "tests/support/core/log_capture.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/base_sink.h>

#include "core/named_logger.h"

namespace zov::testing {

class log_capture::sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // base_sink holds mutex_ while it calls sink_it_, so the same lock keeps a message from being
    // added during the copy.
    std::vector<std::string> copy() {
        std::lock_guard lock(mutex_);
        return captured;
    }
    size_t errors() {
        std::lock_guard lock(mutex_);
        return errors_;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is only a view into the caller's buffer, so its text is copied here.
        captured.emplace_back(msg.payload.data(), msg.payload.size());
        if (msg.level >= spdlog::level::err)
            ++errors_;
    }
    void flush_() override {}

private:
    std::vector<std::string> captured;
    size_t errors_ = 0;
};

log_capture::log_capture(const char* logger_name) : name(logger_name), collector(std::make_shared<sink>()) {
    named_logger record{logger_name};
    auto lg = record.get();
    // Attached before the code under test runs on other threads.
    lg->sinks().push_back(collector);
    lg->set_level(spdlog::level::debug);
}

log_capture::~log_capture() {
    named_logger record{name.c_str()};
    auto& sinks = record.get()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), collector), sinks.end());
}

std::vector<std::string> log_capture::lines() const {
    return collector->copy();
}

size_t log_capture::errors() const {
    return collector->errors();
}

size_t log_capture::count(const std::string& text) const {
    // Searches a snapshot; a line that contains the text twice counts once.
    const auto all = lines();
    return static_cast<size_t>(std::count_if(
        all.begin(), all.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

} // namespace zov::testing
