// The factories of the settings cards' controls: one control per setting,
// bound two-way to the variable that holds it.

#include <QCoreApplication>

#include <fmt/format.h>

#include "calculations/customization_info.h"
#include "calculations/pi_binder.h"
#include "device/profile/measurement_context.h"
#include "device/profile/measurement_settings.h"
#include "qml_cpp/binders/binder_texts.h"
#include "qml_cpp/binders/qml_binder.h"
#include "qml_cpp/binders/qml_graph_binder.h"

namespace zov3_qml_cpp {
namespace {

using namespace binder_texts;

// The name of one value, from a function that names a list of them.
template <class T> auto one_by_one(std::vector<QString> (*labels)(const std::vector<T>&)) {
    // Lets a selector name single values with the same function that labels whole lists. Taking
    // the front is valid because the label functions return one text per value.
    return [labels](const T& v) { return labels({v}).front(); };
}

// The numbers of the sliders, in their shortest decimal form.
std::string shortest(double value) {
    // The shortest digits that read back as the same double, with no rounding to a fixed number of
    // places. The unsigned sliders use it too, their values being converted to double.
    return fmt::format("{}", value);
}

// A room-curve level, in steps of an eighth of a dB: to a tenth ("3.1", not "3.125"), which still
// tells every step from its neighbours; a whole number without its ".0".
std::string tenths(double value) {
    std::string text = fmt::format("{:.1f}", value);
    // "6.0" becomes "6", while "6.1" is left alone.
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    // A tiny negative value such as -0.01 is formatted as "-0.0" and cut to "-0", so the sign has
    // to go as well.
    return text == "-0" ? "0" : text;
}

// Both ends are included: 0 to 6 gives seven values, and a start above the end gives an empty
// list. Used for enums whose values are consecutive, since each number is cast as it stands.
template <class T> std::vector<T> counting(int from, int to) {
    std::vector<T> out;
    for (int i = from; i <= to; ++i)
        out.push_back(static_cast<T>(i));
    return out;
}

// The slider writes straight into the given variable, which therefore has to outlive the control.
// The step of 0.125 is exact in binary, so the multiples of it carry no rounding error; a range of
// 0 to 6 has 49 stops.
storage_and_control<basic_storage<zov::range_binding<double>>, QPISlider>
level_slider(double& value, double minimum, double maximum, QString label) {
    auto s = std::make_shared<basic_storage<zov::range_binding<double>>>(
        zov::range_binding<double>(&value, zov::value_descriptor_t<double>{minimum, maximum, 0.125}),
        std::move(label));
    // Taken before the pointer is moved in the call below. Arguments are evaluated in no fixed
    // order, so reading the label and binding through s could find it already empty.
    auto& storage = *s;
    return storage_detail::hand_over<QPISlider>(std::move(s), storage.label, storage.binding.value,
                                                storage.binding.range, &tenths);
}

// Binds to the number inside the frequency object, so moving the slider changes the setting itself
// without a conversion step. The setting must outlive the control.
storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
frequency_slider(zov::freq_t& value, unsigned minimum, unsigned maximum, unsigned step, QString label) {
    return make_range_slider(
        zov::range_binding<unsigned>(&value.hz, zov::value_descriptor_t<unsigned>{minimum, maximum, step}),
        std::move(label), &shortest);
}

} // namespace

storage_and_control<mapping_storage<zov::app_mode>, QPIStringListSelector>
qml_binder::qml_bind_application_mode(zov::app_mode& mode) {
    // The braced list fixes both which modes are offered and their order. QT_TRANSLATE_NOOP just
    // marks a text for extraction and returns it unchanged, so the context given to in_context has
    // to match the one in the macro, or the translation is not found.
    return make_mapped_selector(
        zov::bind_helper::bind_selector(&mode, {zov::app_mode::wizard, zov::app_mode::professional}),
        one_by_one(&application_mode_labels),
        in_context("PreferencesTr", QT_TRANSLATE_NOOP("PreferencesTr", "ZOV Mode")),
        in_context(
            "PreferencesTr",
            QT_TRANSLATE_NOOP(
                "PreferencesTr",
                "Please choose a mode:\n· Auto Mode keeps ZOV simple, freeing you from complex settings "
                "or adjustments.\n· Professional Mode gives you full control over ZOV. You can set "
                "levels and crossover points, adjust low-pass frequencies, maximum and minimum "
                "correction frequencies, configure and name multiple measurement sets and speaker "
                "profiles, and much more.")));
}

storage_and_control<mapping_storage<zov::language>, QPIStringListSelector>
qml_binder::qml_bind_languages(zov::language& language) {
    // Offers the seven consecutive language values 0 to 6. A further language needs a higher upper
    // bound here and a text from language_labels.
    return make_mapped_selector(
        zov::bind_helper::bind_selector(&language, counting<zov::language>(0, 6)),
        one_by_one(&language_labels),
        in_context("PreferencesTr", QT_TRANSLATE_NOOP("PreferencesTr", "Languages")),
        in_context("PreferencesTr",
                   QT_TRANSLATE_NOOP("PreferencesTr",
                                     "Choose your desired language. The application must be restarted "
                                     "for language changes to take effect.")));
}

std::unique_ptr<QPIBoolType>
qml_graph_binder::qml_bind_profile_enable(zov::speaker_mapping& mapping,
                                          const zov::speaker_profile* profile) const {
    // The box is bound to the profile's own entry in the mapping, so a click changes the mapping
    // directly. The mapping has to outlive the control.
    auto made = make_switch<QPIBoolType>(
        zov::binding<bool>(&mapping.profile_enables[profile]),
        in_context("SpeakerProfilesTr", QT_TRANSLATE_NOOP("SpeakerProfilesTr", "Enable")), QString());
    // The settings are read without a null check, so this binder needs args that carry them,
    // unlike the static factories, which do not use args at all.
    const auto& profiles = args_.settings->speaker_profiles;
    if (!profiles.empty() && profiles.front() == profile) {
        // The first profile can never be switched off.
        made.storage->binding.value.set(true);
        // Disabling only locks the box. The value has to be set as well, because a stored false
        // would otherwise remain in the mapping with no way for the user to change it.
        made.control->set_enabled(false);
    }
    // The control is a member of a local object, so it is not moved implicitly and the unique_ptr
    // needs the explicit move. The storage pointer is dropped here, which is fine because the
    // control holds its storage.
    return std::move(made.control);
}

storage_and_control<mapping_storage<const zov::speaker_profile*>, QPIStringListSelector>
qml_graph_binder::qml_bind_measurement_selector(
    const zov::measurement_context& context, zov::speaker_mapping& mapping,
    const zov::dictionary<const zov::speaker_profile*, zov::dictionary<const zov::speaker*, zov::CCurve>>&
        measurements,
    const zov::speaker_profile* profile) {
    // at() throws when the profile has no source entry, before a control exists. The choices are
    // the profiles that are keys of the measurements, in the order keys() gives. The context is
    // captured by reference and must live for as long as the selector may ask for a label.
    return make_mapped_selector(
        zov::bind_helper::bind_selector(&mapping.source_measurements.at(profile), measurements.keys()),
        [&context](const zov::speaker_profile* p) { return measurement_labels(context, {p}).front(); },
        in_context("SpeakerProfilesTr", QT_TRANSLATE_NOOP("SpeakerProfilesTr", "Measurements")), QString());
}

storage_and_control<mapping_storage<zov::freq_t>, QPIStringListSelector>
qml_graph_binder::qml_bind_crossover(const zov::measurement_context& context,
                                     const zov::speaker_profile* profile,
                                     const zov::speaker_combination* combination, zov::speaker_info_t& info) {
    // The choices come from pi_binder, which is given the device context, the profile and the
    // combination. The type of info selects this overload; for a speaker the frequency is the
    // lower end of its range, as the title says.
    return make_mapped_selector(
        zov::pi_binder::bind_crossover(context, profile, combination, info), one_by_one(&crossover_labels),
        targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr",
                                     "Subwoofer Crossover Frequency\n(or Low-Frequency Extension)")),
        QString());
}

storage_and_control<mapping_storage<zov::freq_t>, QPIStringListSelector> qml_graph_binder::qml_bind_crossover(
    const zov::measurement_context& context, const zov::speaker_profile* profile,
    const zov::speaker_combination* combination, zov::subwoofer_info_t& info) {
    // The same steps as for a speaker, but for a subwoofer the frequency is the upper end of its
    // range, hence the different title.
    return make_mapped_selector(
        zov::pi_binder::bind_crossover(context, profile, combination, info), one_by_one(&crossover_labels),
        targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "High-Frequency Extension")), QString());
}

storage_and_control<mapping_storage<zov::speaker_info_t::order_t>, QPIStringListSelector>
qml_graph_binder::qml_bind_slope(const zov::measurement_context& context, const zov::speaker_profile* profile,
                                 const zov::speaker_combination* combination, zov::speaker_info_t& info,
                                 bool has_subwoofer) {
    // May be null when the device has no options for this combination; the test below treats that
    // as no restriction.
    const zov::crossover_options* options = context.speaker_info(profile, combination);
    // The choice is withheld in a single case: there is no subwoofer and the options require a
    // crossover. With a subwoofer it is offered whatever the options say.
    const bool small_offered = has_subwoofer || !options || !options->crossover_required;
    // The list built below then starts at 1 instead of 0, so a stored small would match no choice.
    // It is replaced by ordinal 3 before binding, which changes the setting itself even if the
    // user never touches the selector.
    if (!small_offered && info.high_pass_order_ordinal == zov::speaker_info_t::small)
        info.high_pass_order_ordinal = static_cast<zov::speaker_info_t::order_t>(3);
    using order = zov::speaker_info_t::order_t;
    // A lambda is used instead of one_by_one because slope_labels is overloaded for speakers and
    // subwoofers, and the template could not deduce its type from the bare name. The upper bound
    // is the count less one because counting includes its end.
    return make_mapped_selector(
        zov::bind_helper::bind_selector(&info.high_pass_order_ordinal,
                                        counting<order>(small_offered ? 0 : 1, zov::speaker_order_count - 1)),
        [](order o) { return slope_labels(std::vector<order>{o}).front(); },
        targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Crossover Slope")), QString());
}

storage_and_control<mapping_storage<zov::subwoofer_info_t::order_t>, QPIStringListSelector>
qml_graph_binder::qml_bind_slope(const zov::measurement_context&, const zov::speaker_profile*,
                                 const zov::speaker_combination*, zov::subwoofer_info_t& info) {
    using order = zov::subwoofer_info_t::order_t;
    // A subwoofer has no restriction by device or combination: all orders from 0 are offered and
    // the stored one is left alone. The unnamed parameters keep the signature in line with the
    // speaker overload.
    return make_mapped_selector(
        zov::bind_helper::bind_selector(&info.high_pass_order_ordinal,
                                        counting<order>(0, zov::subwoofer_order_count - 1)),
        [](order o) { return slope_labels(std::vector<order>{o}).front(); },
        targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "High-Pass Slope")), QString());
}

storage_and_control<mapping_storage<double>, QPIStringListSelector>
qml_graph_binder::qml_bind_qs(const zov::measurement_context&, const zov::speaker_profile*,
                              const zov::speaker_combination*, zov::speaker_info_t& info) {
    // The fixed table is copied into a vector, the form in which the choices are handed over.
    // Neither the device nor the combination narrows them, so those parameters stay unnamed.
    return make_mapped_selector(
        zov::bind_helper::bind_selector(&info.low_pass_q, std::vector<double>(zov::low_pass_q_table.begin(),
                                                                              zov::low_pass_q_table.end())),
        one_by_one(&q_labels), targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Low-Pass Q Factor")),
        QString());
}

const std::vector<zov::freq_t>& qml_graph_binder::max_eq_frequency_choices() {
    // Must stay in ascending order, because qml_bind_max_eq_fs takes the first entry that is not
    // below the stored value. Built once on first use and kept for the life of the program, so the
    // returned reference stays valid.
    static const std::vector<zov::freq_t> choices{
        200,  250,  300,  350,  400,  500,  600,  700,  800,  900,  1000,  1200,  1400,  1600,  1800,  2000,
        2500, 3000, 3500, 4000, 4500, 5000, 6000, 7000, 8000, 9000, 10000, 12000, 14000, 16000, 19000, 20000};
    return choices;
}

storage_and_control<mapping_storage<zov::freq_t>, QPIStringListSlider>
qml_graph_binder::qml_bind_max_eq_fs(zov::customization_info& customization,
                                     const zov::speaker_combination* combination) {
    // A reference into the customization, so the snapping below and the slider both act on the
    // stored setting. at() throws when the combination has no entry.
    zov::freq_t& value = customization.speaker_combination_infos.at(combination).max_eq_fs;
    const auto& choices = max_eq_frequency_choices();
    // Onto the first choice not below the value; above every choice, the last.
    zov::freq_t snapped = choices.back();
    // For example, 1100 passes over 1000 and becomes 1200, 16500 becomes 19000, 100 becomes 200
    // and an exact 500 stays. For 25000 the loop finds nothing and the preset 20000 remains.
    for (zov::freq_t c : choices) {
        if (!(static_cast<double>(c.hz) < static_cast<double>(value.hz))) {
            snapped = c;
            break;
        }
    }
    // Written back before binding so that the slider starts on one of its choices. Building the
    // control can therefore change the stored setting.
    value = snapped;
    return make_mapped_slider(
        zov::bind_helper::bind_selector(&value, choices), one_by_one(&max_eq_frequency_labels),
        in_context("PreferencesTr",
                   QT_TRANSLATE_NOOP("PreferencesTr", "Maximum Correction\nFrequency (Hz)")));
}

storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
qml_graph_binder::qml_bind_sub_hpf(const zov::measurement_context& context,
                                   const zov::speaker_profile* profile,
                                   const zov::speaker_combination* combination, zov::subwoofer_info_t& info) {
    // The limits and step come from pi_binder for this device, profile and combination, not from
    // constants as with the room curve below.
    return make_range_slider(zov::pi_binder::bind_sub_hpf(context, profile, combination, info),
                             targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "High-Pass Frequency (Hz)")),
                             &shortest);
}

storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
qml_graph_binder::qml_bind_sub_min_eq_fs(const zov::measurement_context& context,
                                         const zov::speaker_profile* profile,
                                         const zov::speaker_combination* combination,
                                         zov::subwoofer_info_t& info) {
    return make_range_slider(
        zov::pi_binder::bind_sub_min_eq_fs(context, profile, combination, info),
        targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Minimum Correction\nFrequency (Hz)")), &shortest);
}

storage_and_control<basic_storage<zov::range_binding<double>>, QPISlider>
qml_graph_binder::qml_bind_room_gain(zov::room_curve_t& room) {
    // From 0 up, so room gain can raise the curve but not lower it.
    return level_slider(room.room_gain_level, 0.0, 6.0,
                        targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Room Gain (dB)")));
}

storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
qml_graph_binder::qml_bind_room_gain_frequency(zov::room_curve_t& room) {
    // Sixteen stops: 150, 160 and so on up to 300.
    return frequency_slider(
        room.room_gain_f_mid, 150, 300, 10,
        targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Room Gain Center Frequency (Hz)")));
}

storage_and_control<basic_storage<zov::range_binding<double>>, QPISlider>
qml_graph_binder::qml_bind_bass_boost(zov::room_curve_t& room) {
    return level_slider(room.deep_bass_boost_level, 0.0, 6.0,
                        targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Bass Boost (dB)")));
}

storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
qml_graph_binder::qml_bind_bass_boost_frequency(zov::room_curve_t& room) {
    // Thirteen stops, from 20 to 80 in steps of 5.
    return frequency_slider(
        room.deep_bass_boost_fmid, 20, 80, 5,
        targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Bass Boost Center Frequency (Hz)")));
}

storage_and_control<basic_storage<zov::range_binding<double>>, QPISlider>
qml_graph_binder::qml_bind_tilt_level(zov::room_curve_t& room) {
    // Unlike the other two levels, the tilt may be negative. The range of 18 dB in eighths gives
    // 145 stops.
    return level_slider(room.high_freq_tilt_level, -12.0, 6.0,
                        targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Tilt Level (dB)")));
}

storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
qml_graph_binder::qml_bind_tilt_frequency(zov::room_curve_t& room) {
    // Reaches down to 0 and has 201 stops of 50 Hz.
    return frequency_slider(room.high_freq_tilt_freq, 0, 10000, 50,
                            targets_tr(QT_TRANSLATE_NOOP("AdjustTargetsTr", "Tilt Start Frequency (Hz)")));
}

std::pair<std::shared_ptr<qml_graph_binder::level_storage>, std::unique_ptr<QPISlider>>
qml_graph_binder::bind_level_new(QString label, zov::range_binding<double> binding,
                                 std::function<std::string(double)> formatter,
                                 std::function<void(double)> handler, std::weak_ptr<const void> owner) const {
    // Binding and label are moved into the storage, so everything after this line reads them from
    // there and not from the parameters.
    auto storage = std::make_shared<level_storage>(std::move(binding), std::move(label));
    // The pool is dereferenced without a check, so the binder's args must carry one. The owner is
    // passed on as a weak pointer and is not kept alive by the handler.
    storage->binding.set_changed_handler(*args_.pool, std::move(owner), std::move(handler));
    auto slider = std::make_unique<QPISlider>(storage->label, storage->binding.value, storage->binding.range,
                                              std::move(formatter));
    // The slider was given the value and range that live in the storage, so it takes a share of
    // it. It keeps working even if the caller drops the returned storage.
    slider->hold(storage);
    return {std::move(storage), std::move(slider)};
}

std::pair<std::shared_ptr<qml_graph_binder::level_storage>, std::unique_ptr<QPISlider>>
qml_graph_binder::bind_ref_level_new(QString label, zov::range_binding<double> binding,
                                     std::function<std::string(double)> formatter,
                                     std::function<void(double)> handler,
                                     std::weak_ptr<const void> owner) const {
    // Behaves exactly like bind_level_new, so a change made there affects the profile-wide offset
    // as well as the speaker trims.
    return bind_level_new(std::move(label), std::move(binding), std::move(formatter), std::move(handler),
                          std::move(owner));
}

} // namespace zov3_qml_cpp
