#pragma once
// Log lines of the file layer name the operation they report on, whichever
// helper writes them.

#include <utility>

#include <spdlog/spdlog.h>

#include "core/named_logger.h"

namespace zov::files_detail {

template <typename... Args>
void log_as(named_logger& lg, const char* function, spdlog::level::level_enum level,
            fmt::format_string<Args...> text, Args&&... args) {
    lg.get()->log(spdlog::source_loc{__FILE__, __LINE__, function}, level, text, std::forward<Args>(args)...);
}

} // namespace zov::files_detail
