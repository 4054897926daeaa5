#pragma once
// The binders' shown texts, looked up in the contexts their QT_TRANSLATE_NOOP marks name.
// Not named tr: lupdate would read tr(QT_TRANSLATE_NOOP(...)) as a call without a text.

#include <QCoreApplication>
#include <QString>

namespace zov3_qml_cpp::binder_texts {

inline QString in_context(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}
inline QString targets_tr(const char* text) {
    return in_context("AdjustTargetsTr", text);
}
inline QString levels_tr(const char* text) {
    return in_context("LevelsTr", text);
}
inline QString legend_tr(const char* text) {
    return in_context("zov3_qml_cpp::LegendTr", text);
}

} // namespace zov3_qml_cpp::binder_texts
