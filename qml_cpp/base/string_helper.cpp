#include "qml_cpp/base/string_helper.h"

#include <string_view>
#include <unordered_map>

#include <QCoreApplication>
#include <QDebug>

namespace zov3_qml_cpp::string_helper {
namespace {

constexpr std::string_view notr_prefix = "<NOTR>";

// Built once, on first use; the shell's table replaces this small one.
const std::unordered_map<std::string, QString>& known_labels() {
    static const std::unordered_map<std::string, QString> table = [] {
        std::unordered_map<std::string, QString> t;
        for (const char* label : {"Name", "Enabled", "Number of positions"})
            t.emplace(label, QCoreApplication::translate("ConfigureTr", label));
        return t;
    }();
    return table;
}

} // namespace

QString translate(const std::string& text) {
    const auto& table = known_labels();
    if (auto it = table.find(text); it != table.end())
        return it->second;
    if (std::string_view(text).substr(0, notr_prefix.size()) == notr_prefix)
        return QString::fromStdString(text.substr(notr_prefix.size()));
    bool is_number = false;
    const int number = QString::fromStdString(text).toInt(&is_number);
    if (is_number && number != 0)
        return QString::fromStdString(text);
    qDebug() << "WARNING: translation string not found:" << QString::fromStdString(text);
    return QStringLiteral("!%1!").arg(QString::fromStdString(text));
}

} // namespace zov3_qml_cpp::string_helper
