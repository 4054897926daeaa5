#pragma once
// The messages of a Qt translation source (.ts) file, for checks of the
// program's translations.

#include <map>
#include <tuple>

#include <QString>

namespace zov::testing {

struct ts_message {
    QString context, source;
    bool operator<(const ts_message& other) const {
        return std::tie(context, source) < std::tie(other.context, other.source);
    }
};

// Each message with its translation, empty while unfinished. A file that cannot
// be read or parsed adds a test failure.
std::map<ts_message, QString> read_ts(const QString& path);

} // namespace zov::testing
