#pragma once
// The display texts of the core's fixed English names: speakers, speaker
// combinations, positions, measurement configurations, crossover orders and
// setting labels. Each table is translated once, on first use, with the
// translators installed at that moment, and once more on the first use after
// a language change. Any thread may call these.
//
// A name that has no entry is logged and shown as "!name!" so that it stands
// out on the screen; a text that begins with "<NOTR>" is shown without the
// marker and untranslated.

#include <string_view>

#include <QCoreApplication>
#include <QString>

#include "dsp/target_settings.h"

namespace zov {
class speaker;
class speaker_combination;
class measurement_position;
class speaker_profile;
} // namespace zov

namespace zov3_qml_cpp::string_helper {

// The two translation contexts of the tables.
class StringHelperTr {
    Q_DECLARE_TR_FUNCTIONS(zov3_qml_cpp::string_helper::StringHelperTr)
};
class ConfigureTr {
    Q_DECLARE_TR_FUNCTIONS(zov3_qml_cpp::string_helper::ConfigureTr)
};

// The translators changed: each table is translated again on its next use.
void language_changed();

// "Flat", "1st" ... "16th"; empty outside 0 to 16.
QString subwoofer_order_text(zov::subwoofer_info_t::order_t order);
// "Small", "Flat", "1st" ... "6th"; empty outside 0 to 7.
QString speaker_order_text(zov::speaker_info_t::order_t order);

QString speaker_text(const zov::speaker& speaker);
QString speaker_combination_text(const zov::speaker_combination& combination);
// "<NOTR>" prefix → the rest; a known configuration → its translation; anything else unchanged.
QString configuration_text(std::string_view text);
// "Position n" → the translated word and n.
QString position_text(const zov::measurement_position& position);

// A speaker profile's name as the user reads it. The name the program gives a
// profile until the user renames it (its own name "Profile 1", or that name
// shortened to "Profile1" as documents and devices keep it) reads in the
// user's language ("Profil 1"); any other name is the user's, shown as it is
// (UTF-8).
QString profile_name_text(const zov::speaker_profile& profile, std::string_view stored);

// The name a legend shows for a plot, from the plot's fixed English name: a
// speaker's name, a speaker combination's target ("Fronts Target"), a numbered
// measurement ("Measurement 2"), a position, or one of the calculated curves'
// names ("Target", "EQ Curve"); any other name as it is.
QString plot_text(const QString& plot_name);

// A number written with a decimal point ("-3.5 dB", a device's "3.20 m") as the
// user's language writes it: the locale's decimal separator between digits.
QString with_decimal_separator(const QString& text);

// A setting label or value: known label → its translation; "<NOTR>" prefix →
// the rest untranslated; a non-zero whole number → itself; else "!text!".
QString translate(std::string_view text);

} // namespace zov3_qml_cpp::string_helper
