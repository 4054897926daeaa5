// The display texts of the selectable values.

#include <cmath>

#include <QCoreApplication>

#include "device/profile/measurement_context.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/binder_texts.h"
#include "qml_cpp/binders/preference_labels.h"
#include "qml_cpp/binders/qml_binder.h"
#include "qml_cpp/binders/qml_graph_binder.h"

namespace zov3_qml_cpp {
namespace {

using namespace binder_texts;

// Gives one text per value in the same order, so a selector index means the same position in both
// lists. An empty list gives an empty one. Text may be a function or a lambda, called once per
// value.
template <class T, class Text> std::vector<QString> labels_of(const std::vector<T>& values, Text text) {
    std::vector<QString> out;
    out.reserve(values.size());
    for (const T& v : values)
        out.push_back(text(v));
    return out;
}

// Qt's shortest general form ('g', default precision): 0.71, 2, 2.5.
QString general(double value) {
    // QString::number writes a point whatever the locale, so the separator is handled afterwards.
    // Six significant digits also hide binary rounding noise, as in 71 * 0.01. From a million
    // upwards this form would switch to an exponent.
    return string_helper::with_decimal_separator(QString::number(value, 'g'));
}

} // namespace

// Every mode other than wizard gets the professional text. QT_TRANSLATE_NOOP only marks the text
// for extraction; the lookup is left to in_context at each call.
QString application_mode_label(zov::app_mode mode) {
    return mode == zov::app_mode::wizard
               ? in_context("PreferencesTr", QT_TRANSLATE_NOOP("PreferencesTr", "Auto Mode"))
               : in_context("PreferencesTr", QT_TRANSLATE_NOOP("PreferencesTr", "Professional Mode"));
}

QString language_label(zov::language language) {
    // The position in this table is the numeric value of the language, so the two must be changed
    // together. It holds untranslated source texts and can therefore be built once.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("PreferencesTr", "English"),  QT_TRANSLATE_NOOP("PreferencesTr", "Chinese"),
        QT_TRANSLATE_NOOP("PreferencesTr", "Spanish"),  QT_TRANSLATE_NOOP("PreferencesTr", "German"),
        QT_TRANSLATE_NOOP("PreferencesTr", "French"),   QT_TRANSLATE_NOOP("PreferencesTr", "Italian"),
        QT_TRANSLATE_NOOP("PreferencesTr", "Japanese"),
    };
    const auto i = static_cast<std::int32_t>(language);
    // Values 1 to 6 pick their own entry. Zero, negative and larger values all end at entry 0,
    // English, so the array is never read out of bounds.
    return in_context("PreferencesTr", i >= 1 && i <= 6 ? names[i] : names[0]);
}

std::vector<QString> qml_binder::application_mode_labels(const std::vector<zov::app_mode>& modes) {
    return labels_of(modes, &application_mode_label);
}

std::vector<QString> qml_binder::language_labels(const std::vector<zov::language>& languages) {
    return labels_of(languages, &language_label);
}

std::vector<QString> qml_graph_binder::unit_labels(const std::vector<zov::distance_units>& units) {
    return labels_of(units, [](zov::distance_units u) {
        // Any unit other than metric is labelled Imperial, so a third unit would need its own
        // branch here.
        return u == zov::distance_units::metric
                   ? in_context("LevelsTr", QT_TRANSLATE_NOOP("LevelsTr", "Metric"))
                   : in_context("LevelsTr", QT_TRANSLATE_NOOP("LevelsTr", "Imperial"));
    });
}

std::vector<QString>
qml_graph_binder::measurement_labels(const zov::measurement_context& context,
                                     const std::vector<const zov::speaker_profile*>& profiles) {
    return labels_of(profiles, [&context](const zov::speaker_profile* p) {
        // Uses the same helper as the text boxes of the bound settings, so a name the program made
        // reads alike in both places.
        return string_helper::configuration_text(context.profile_name(p));
    });
}

std::vector<QString> qml_graph_binder::crossover_labels(const std::vector<zov::freq_t>& frequencies) {
    return labels_of(frequencies, [](zov::freq_t f) {
        // The pattern is translated before the number goes in, so a translation may place %1 where
        // its language needs it. 80 gives "80 Hz".
        return in_context("AdjustTargetsTr", QT_TRANSLATE_NOOP("AdjustTargetsTr", "%1 Hz")).arg(f.hz);
    });
}

std::vector<QString> qml_graph_binder::slope_labels(const std::vector<zov::speaker_info_t::order_t>& orders) {
    return labels_of(orders, &string_helper::speaker_order_text);
}

std::vector<QString>
qml_graph_binder::slope_labels(const std::vector<zov::subwoofer_info_t::order_t>& orders) {
    return labels_of(orders, &string_helper::subwoofer_order_text);
}

std::vector<QString> qml_graph_binder::q_labels(const std::vector<double>& qs) {
    return labels_of(qs, [](double q) {
        // The limit is tested on the unrounded value: exactly 30 is still shown as a number, while
        // 30.001 is already "Flat".
        if (q > 30.0)
            return in_context("AdjustTargetsTr", QT_TRANSLATE_NOOP("AdjustTargetsTr", "Flat"));
        // Rounds to two decimals first: 0.7071 becomes 70.71, then 71, then 0.71.
        return in_context("AdjustTargetsTr", "%1").arg(general(std::round(q * 100.0) * 0.01));
    });
}

std::vector<QString> qml_graph_binder::max_eq_frequency_labels(const std::vector<zov::freq_t>& frequencies) {
    return labels_of(frequencies, [](zov::freq_t f) {
        // From 1000 upwards the value is shown in thousands. Multiplying by a double keeps the
        // fraction, so 2500 gives "2.5k" and 20000 gives "20k", while 999 stays "999" without a
        // unit.
        if (f.hz >= 1000)
            return in_context("AdjustTargetsTr", QT_TRANSLATE_NOOP("AdjustTargetsTr", "%1k"))
                .arg(general(f.hz * 0.001));
        return QStringLiteral("%1").arg(f.hz);
    });
}

std::vector<QString>
qml_graph_binder::profile_labels(const zov::profile_names_t& names,
                                 const std::vector<const zov::speaker_profile*>& profiles) {
    return labels_of(profiles, [&names](const zov::speaker_profile* p) {
        // Every listed profile must be non-null and have an entry in names, since both are used
        // without a check.
        return string_helper::profile_name_text(*p, names.at(p));
    });
}

std::vector<QString> qml_graph_binder::speaker_labels(const std::vector<const zov::speaker*>& speakers) {
    // The speakers are dereferenced directly, so the list must not contain null.
    return labels_of(speakers, [](const zov::speaker* s) { return string_helper::speaker_text(*s); });
}

} // namespace zov3_qml_cpp
