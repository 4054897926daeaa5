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

// The calculated curves' names: the keys of their plots and colours and, through
// legend_tr, what the legends and the report call them.
namespace curve_name {
inline constexpr const char* measurement = QT_TRANSLATE_NOOP("zov3_qml_cpp::LegendTr", "Measurement");
inline constexpr const char* combined = QT_TRANSLATE_NOOP("zov3_qml_cpp::LegendTr", "Combined Measurement");
inline constexpr const char* bass_managed =
    QT_TRANSLATE_NOOP("zov3_qml_cpp::LegendTr", "Bass Managed Measurement");
inline constexpr const char* target = QT_TRANSLATE_NOOP("zov3_qml_cpp::LegendTr", "Target");
inline constexpr const char* result = QT_TRANSLATE_NOOP("zov3_qml_cpp::LegendTr", "Result");
inline constexpr const char* eq_curve = QT_TRANSLATE_NOOP("zov3_qml_cpp::LegendTr", "EQ Curve");
} // namespace curve_name

} // namespace zov3_qml_cpp::binder_texts
