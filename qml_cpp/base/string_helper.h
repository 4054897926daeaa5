#pragma once
// Translation of setting labels for the controls. The application shell installs
// the full label table; until then only the built-in labels below are known.

#include <string>

#include <QString>

namespace zov3_qml_cpp::string_helper {

// Known label → its translation (context "ConfigureTr"); "<NOTR>" prefix → the
// rest untranslated; a non-zero whole number → itself; anything else → "!text!"
// with a warning in the Qt debug log.
QString translate(const std::string& text);

} // namespace zov3_qml_cpp::string_helper
