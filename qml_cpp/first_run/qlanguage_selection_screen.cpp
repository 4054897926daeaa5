/*
 * Fills the list of languages offered at the first launch and turns the user's pick into a
 * language value. The constructor pairs a label and flag image with the code for that language;
 * the view passes such a code back, and language_of maps it to the value given to the callback.
 */
#include "qml_cpp/first_run/qlanguage_selection_screen.h"

#include <memory>
#include <utility>

#include <QDebug>

namespace zov3_qml_cpp {

qlanguage_selection_screen::qlanguage_selection_screen(QObject* parent,
                                                       std::function<void(zov::language)> on_selected)
    : QObject(parent), on_selected_(std::move(on_selected)) {
    struct row {
        const char* label;
        const char* image;
    };
    // The row is the language's value in the settings.
    static constexpr row rows[] = {
        {"English", "english.png"}, {"汉语", "chinese.png"},    {"Español", "spain.png"},
        {"Deutsch", "german.png"},  {"Français", "french.png"}, {"Italiano", "italian.png"},
        {"日本語", "japan.png"},
    };
    // Counts along with the rows, so the first gets value 0 and the last 6. Moving a row would
    // join its label to another language's code.
    std::int32_t value = 0;
    for (const row& r : rows) {
        const auto code = zov::language_code(static_cast<zov::language>(value++));
        languages_.append(std::make_unique<qt_language_entry>(
            QString::fromUtf8(r.label), QString::fromLatin1(r.image),
            QString::fromUtf8(code.data(), static_cast<int>(code.size()))));
    }
}

zov::language qlanguage_selection_screen::language_of(const QString& code) {
    static const std::pair<const char*, zov::language> known[] = {
        {"fr", zov::language::french},  {"de", zov::language::german},  {"it", zov::language::italian},
        {"zh", zov::language::chinese}, {"es", zov::language::spanish}, {"jv", zov::language::japanese},
    };
    // The match is exact, so "FR" does not find French. English has no entry of its own and is
    // reached by the fallback below.
    for (const auto& [name, value] : known)
        if (code == QLatin1String(name))
            return value;
    return zov::language::english;
}

void qlanguage_selection_screen::on_language_selected(QString language_code) {
    qDebug() << "on_language_selected" << language_code;
    visible_ = false;
    emit visible_changed();
    // Calling an empty std::function throws, so a screen built without a callback just hides.
    if (on_selected_)
        on_selected_(language_of(language_code));
}

} // namespace zov3_qml_cpp
