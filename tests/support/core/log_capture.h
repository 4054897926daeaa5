#pragma once
// Collects the messages of one named logger while it lives.

#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/sink.h>

namespace zov::testing {

class log_capture {
public:
    explicit log_capture(const char* logger_name);
    ~log_capture();
    log_capture(const log_capture&) = delete;
    log_capture& operator=(const log_capture&) = delete;

    std::vector<std::string> lines() const;
    // How many captured lines contain `text`.
    size_t count(const std::string& text) const;
    // Whether any captured line contains `text`.
    bool contains(const std::string& text) const { return count(text) > 0; }
    // How many lines were logged as errors (or worse).
    size_t errors() const;

private:
    class sink;
    std::string name;
    std::shared_ptr<sink> collector;
};

} // namespace zov::testing
