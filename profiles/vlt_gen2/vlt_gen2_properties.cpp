// The named device properties of the generation-1 and generation-2 line and
// the commands that read and set each of them.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "device/properties/command_property.h"
#include "device/properties/formated_property_impl.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"
#include "profiles/receiver_properties.h"
#include "profiles/vlt_gen2/vlt_gen2_base.h"
#include "profiles/vlt_gen2/vlt_gen2_commands.h"
#include "profiles/vlt_gen2/vlt_gen2_model.h"

namespace zov {
namespace {

namespace pn = property_names;
using property_ptr = std::shared_ptr<target_property>;
using converter = base_basic_property_impl;

property_ptr number(std::string_view name, std::string mnemonic) {
    return make_number_property(name, std::move(mnemonic));
}

// The format keeps no decimals, so -35.4 is written as -35.
property_ptr whole_decibels(std::string_view name, std::string mnemonic) {
    return make_formatted_property(name, std::move(mnemonic), "{:0.0f}");
}

bool has_no_backs(int32_t type) {
    return gen2_has_no_back_speakers(type);
}

// A level trim in whole decibels; generation 2 shows a plus sign on a raise.
property_ptr make_stupid_vlt_formated_trim(std::string_view name, std::string mnemonic) {
    // Raises of 3 dB read "+3", cuts read "-3" and zero reads "0" without a sign, which is why
    // zero takes the second format.
    return std::make_shared<custom_formated_basic_property_impl<double>>(
        converter::double_converter, basic_property_impl::command_list{}, basic_property_impl::command_list{},
        name, std::move(mnemonic),
        [](const double& v) { return v > 0.0 ? fmt::format("{:+0.0f}", v) : fmt::format("{:0.0f}", v); });
}

// Differs from the generation-2 trim only in the text: a raise of 3 dB reads "3" with no plus
// sign.
property_ptr make_stupid_vlt_formated_trim_gen1(std::string_view name, std::string mnemonic) {
    return std::make_shared<custom_formated_basic_property_impl<double>>(
        converter::double_converter, basic_property_impl::command_list{}, basic_property_impl::command_list{},
        name, std::move(mnemonic), [](const double& v) { return fmt::format("{:0.0f}", v); });
}

property_ptr trim(int32_t type, std::string_view name, std::string mnemonic) {
    return gen2_is_gen1_model(type) ? make_stupid_vlt_formated_trim_gen1(name, std::move(mnemonic))
                                    : make_stupid_vlt_formated_trim(name, std::move(mnemonic));
}

// A trim of a group the model may lack: then a constant 0 dB.
property_ptr trim_if(bool present, int32_t type, std::string_view name, std::string mnemonic) {
    // The name still resolves to a property on a model without the group, but no mnemonic is
    // attached, so the value does not come from the device. The constant is a double, like the
    // value of a real trim.
    if (!present)
        return make_static_property(name, 0.0, false);
    return trim(type, name, std::move(mnemonic));
}

// Packs five name queries into each line. For the 20 inputs of generation 1 that makes four lines,
// the first asking ILN01 to ILN05 and the last ILN16 to ILN20. The input count has to be a
// multiple of five, or the last line would ask for inputs past the end.
std::vector<std::string> input_name_groups(int32_t type) {
    const int inputs = gen2_is_gen1_model(type) ? 20 : pn::input_count;
    std::vector<std::string> texts;
    for (int first = 1; first <= inputs; first += 5)
        texts.push_back(fmt::format("SIP1;ILN{:02}?;ILN{:02}?;ILN{:02}?;ILN{:02}?;ILN{:02}?", first,
                                    first + 1, first + 2, first + 3, first + 4));
    return texts;
}

// Lists the query lines behind z1_update_settings. The level mnemonics are the ones bound in
// named_properties, for example Z1LEV0 for lt_sub and Z1LEV5 for lt_lfe, so a mnemonic changed in
// one place must be changed in the other.
std::vector<std::string> zone_1_queries(int32_t type) {
    const bool gen1 = gen2_is_gen1_model(type);
    std::vector<std::string> texts = {"SIP1;ICN?"};
    // The audio mode query is part of this refresh on generation 1 only.
    if (gen1)
        texts.push_back("SIP1;Z1ALM?");
    const auto names = input_name_groups(type);
    texts.insert(texts.end(), names.begin(), names.end());
    texts.insert(texts.end(),
                 {"SIP1;Z1VOL?", "SIP1;Z1MUT?", "SIP1;Z1INP?", "SIP1;Z1ZOV?", "SIP1;IDS?",
                  "SIP1;Z1TON0?;Z1TON1?;Z1LEV0?;Z1LEV1?", "SIP1;Z1LEV2?;Z1LEV3?;Z1LEV4?;Z1LEV5?"});
    // Generation 1 has no heights and its two height trims are constants, so Z1LEV6 and Z1LEV7 are
    // left out there.
    texts.push_back(gen1 ? "SIP1;Z1SMD?" : "SIP1;Z1LEV6?;Z1LEV7?;Z1SMD?");
    return texts;
}

// Repeats the input count and the name queries of zone 1, because the names belong to the inputs
// and not to a zone. This way a refresh of zone 2 does not depend on one of zone 1.
std::vector<std::string> zone_2_queries(int32_t type) {
    std::vector<std::string> texts = {"SIP1;ICN?"};
    const auto names = input_name_groups(type);
    texts.insert(texts.end(), names.begin(), names.end());
    texts.insert(texts.end(), {"SIP1;Z2VOL?", "SIP1;Z2MUT?", "SIP1;Z2INP?"});
    return texts;
}

bool has_few_audio_modes(int32_t type) {
    return type == 0 || gen2_is_gen1_model(type);
}

// The codes pair up by position with audio_mode_names, so both lists need the same length and
// order. On type 1 the fourth entry is code 7, All Channel Stereo, and the last two are 14, Dolby
// Surround, and 15, DTS Neural:X.
std::vector<int> audio_mode_options(int32_t type) {
    if (has_few_audio_modes(type))
        return {0, 1, 2, 3, 4, 5, 6, 7};
    return {0, 1, 2, 7, 14, 15};
}

// Branches on the same test as audio_mode_options. The position in this list is not the device
// code on the types with the second list: "Dolby Surround" stands at position 4 but has code 14.
std::vector<std::string> audio_mode_names(int32_t type) {
    if (has_few_audio_modes(type))
        return {"None",        "CorvithLogic-Movie", "CorvithLogic-Music", "PLIIx Movie",
                "PLIIx Music", "Neo:6 Cinema",       "Neo:6 Music",        "All Channel Stereo"};
    return {"None",           "CorvithLogic-Movie", "CorvithLogic-Music", "All Channel Stereo",
            "Dolby Surround", "DTS Neural:X"};
}

// One table serves all model types. Each row pairs a name with a function that receives the type
// and builds the property, so choices between types are made at lookup and not when the table is
// built. A row may return null to say that the type lacks the property. The table is filled once,
// on first use, and is constant afterwards.
const named_property_table& named_properties() {
    static const named_property_table table = [] {
        named_property_table rows = {
            {pn::zov_eq, [](int32_t) { return make_bool_on(pn::zov_eq, "Z1ZOV"); }},
            {pn::zov_val, [](int32_t) { return make_static_property(pn::zov_val, true, false); }},
            {pn::firmware_version,
             [](int32_t) -> property_ptr {
                 // A device in standby answers once it is on.
                 return make_version_property(pn::firmware_version, "IDS",
                                              {std::make_shared<basic_command>(gen2_power_on_command())});
             }},
            {pn::supports_zov_mobile,
             [](int32_t) { return make_static_property(pn::supports_zov_mobile, true, false); }},
            {pn::product_variant,
             [](int32_t t) {
                 // Generation 1 shares the value 0 with generation 2; product_variant_vlt_gen1 is
                 // what tells the two apart.
                 return make_static_property(pn::product_variant, gen2_is_wireless_model(t) ? 2 : 0, false);
             }},
            {pn::product_variant_vlt_gen1,
             [](int32_t t) {
                 return make_static_property(pn::product_variant_vlt_gen1, gen2_is_gen1_model(t), false);
             }},
            {pn::is_5_1, [](int32_t t) { return make_static_property(pn::is_5_1, has_no_backs(t), false); }},
            {pn::num_zones,
             [](int32_t t) {
                 return make_static_property(pn::num_zones, gen2_is_wireless_model(t) ? 1 : 2, false);
             }},
            {pn::power, [](int32_t) { return make_bool_on(pn::power, "Z1POW"); }},
            {pn::z2power, [](int32_t) { return make_bool_on(pn::z2power, "Z2POW"); }},
            {pn::standby_ip_control, [](int32_t) { return make_bool_on(pn::standby_ip_control, "SIP"); }},
            {pn::max_input,
             [](int32_t t) -> property_ptr {
                 // The wireless types report a constant 10 instead of reading the count with ICN.
                 if (gen2_is_wireless_model(t))
                     return make_static_property(pn::max_input, 10, false);
                 return number(pn::max_input, "ICN");
             }},
            {pn::input,
             [](int32_t) -> property_ptr { return make_offset_selection_property(pn::input, "Z1INP"); }},
            {pn::volume, [](int32_t) { return whole_decibels(pn::volume, "Z1VOL"); }},
            {pn::pvolume, [](int32_t) { return make_static_property(pn::pvolume, -35.0, true); }},
            {pn::volume_mode, [](int32_t) { return make_static_property(pn::volume_mode, 1, false); }},
            {pn::mute, [](int32_t) { return make_bool_on(pn::mute, "Z1MUT"); }},
            {pn::brightness, [](int32_t) { return number(pn::brightness, "FPB"); }},
            {pn::z2input,
             [](int32_t) -> property_ptr {
                 // Zone 2 clears verified_set while the zone 1 input above keeps its default, so
                 // the two rows cannot be merged without carrying that difference along.
                 auto p = make_offset_selection_property(pn::z2input, "Z2INP");
                 p->verified_set = false;
                 return p;
             }},
            {pn::z2volume, [](int32_t) { return whole_decibels(pn::z2volume, "Z2VOL"); }},
            {pn::z2pvolume, [](int32_t) { return make_static_property(pn::z2pvolume, -35.0, true); }},
            {pn::z2mute, [](int32_t) { return make_bool_on(pn::z2mute, "Z2MUT"); }},
            {pn::audio_mode,
             [](int32_t) -> property_ptr {
                 // Codes are padded to two digits: mode 7 is written "07" and mode 14 stays "14".
                 // The values are the device codes from audio_mode_options, not positions in the
                 // name list.
                 auto p = std::make_shared<formated_basic_property_impl>(
                     converter::int_converter, basic_property_impl::command_list{},
                     basic_property_impl::command_list{}, pn::audio_mode, "Z1ALM", "{:02}");
                 p->verified_set = false;
                 return p;
             }},
            {pn::audio_mode_options,
             [](int32_t t) -> property_ptr {
                 // Null rather than an empty list: the property does not exist on the wireless
                 // types.
                 if (gen2_is_wireless_model(t))
                     return nullptr;
                 return make_static_property(pn::audio_mode_options, audio_mode_options(t), false);
             }},
            {pn::audio_mode_names,
             [](int32_t t) -> property_ptr {
                 // Tests the same types as the options row, so the codes and their names are
                 // present or absent together.
                 if (gen2_is_wireless_model(t))
                     return nullptr;
                 return make_static_property(pn::audio_mode_names, audio_mode_names(t), false);
             }},
            {pn::bass, [](int32_t) { return whole_decibels(pn::bass, "Z1TON0"); }},
            {pn::treble, [](int32_t) { return whole_decibels(pn::treble, "Z1TON1"); }},
            {pn::lt_sub, [](int32_t t) { return trim(t, pn::lt_sub, "Z1LEV0"); }},
            {pn::lt_fronts, [](int32_t t) { return trim(t, pn::lt_fronts, "Z1LEV1"); }},
            {pn::lt_center, [](int32_t t) { return trim(t, pn::lt_center, "Z1LEV2"); }},
            {pn::lt_surrounds, [](int32_t t) { return trim(t, pn::lt_surrounds, "Z1LEV3"); }},
            {pn::lt_backs, [](int32_t t) { return trim_if(!has_no_backs(t), t, pn::lt_backs, "Z1LEV4"); }},
            {pn::lt_lfe, [](int32_t t) { return trim(t, pn::lt_lfe, "Z1LEV5"); }},
            {pn::lt_heights1,
             [](int32_t t) { return trim_if(gen2_has_heights(t), t, pn::lt_heights1, "Z1LEV6"); }},
            {pn::lt_heights2,
             [](int32_t t) { return trim_if(gen2_has_heights(t), t, pn::lt_heights2, "Z1LEV7"); }},
            {pn::menu_state, [](int32_t) { return number(pn::menu_state, "Z1SMD"); }},
            {pn::z1_update_settings,
             [](int32_t t) -> property_ptr {
                 // The query lines are put together when the property is looked up, because their
                 // number and content depend on the type.
                 return make_query_property(pn::z1_update_settings, zone_1_queries(t), "Z1POW");
             }},
            {pn::z2_update_settings,
             [](int32_t t) -> property_ptr {
                 return make_query_property(pn::z2_update_settings, zone_2_queries(t), "Z2POW");
             }},
            {pn::supported_services,
             [](int32_t) {
                 // The empty list is a real value, so a lookup finds the property, unlike the null
                 // of the audio mode rows.
                 return make_static_property(pn::supported_services, std::vector<std::string>{}, false);
             }},
        };
        // The remote keys join the same table before it becomes constant, so lookup_property finds
        // them without a separate search.
        append_remote_keys(rows);
        return rows;
    }();
    return table;
}

property_ptr make_input_property(int32_t type, pn::input_property_ref ref) {
    // Rebuilt from the parsed reference, so the property does not hold on to the string the caller
    // searched with.
    const std::string_view name = pn::input_property(ref.input, ref.field);
    // References count inputs from 0 and the device from 1, written with two digits: input 2 is
    // asked for as ILN03.
    const int device_input = ref.input + 1;
    switch (ref.field) {
    case pn::input_field::name:
        // Wireless types get a fixed label, "Input 3" for reference 2, and no ILN mnemonic.
        if (gen2_is_wireless_model(type))
            return make_static_property(name, fmt::format("Input {}", device_input), false);
        return make_text_property(name, fmt::format("ILN{:02}", device_input));
    case pn::input_field::dv:
        return make_bool_on(name, fmt::format("SDVS{:02}", device_input));
    case pn::input_field::dvl:
        return number(name, fmt::format("SDVL{:02}", device_input));
    case pn::input_field::sp:
        return number(name, fmt::format("SSP{:02}", device_input));
    // This field has no command on the line, so the lookup ends in null as it does for an unknown
    // name.
    case pn::input_field::zoveq:
        return nullptr;
    }
    // Reached only by a value outside the listed fields. Without a default case, a compiler can
    // warn when a new field is not handled above.
    return nullptr;
}

} // namespace

// Names only part of what lookup_property can resolve. The tone controls, the level trims and the
// zone 2 properties, for example, are found by name although they are not in this list.
std::vector<std::string_view> vlt_gen2_base::property_names() const {
    return {pn::zov_eq,
            pn::zov_val,
            pn::firmware_version,
            pn::supports_zov_mobile,
            pn::product_variant,
            pn::power,
            pn::standby_ip_control,
            pn::max_input,
            pn::input,
            pn::pvolume,
            pn::volume,
            pn::mute,
            pn::brightness};
}

// Tries the fixed names first, then the input names, then the speaker profile names. A table row
// that returns null does not end the search; the name goes on to the two pattern searches and
// yields null if neither knows it.
std::shared_ptr<target_property> vlt_gen2_base::lookup_property(std::string_view name) const {
    if (auto p = make_named_property(named_properties(), name, model_type_))
        return p;
    if (const auto input = pn::find_input_property(name))
        return make_input_property(model_type_, *input);
    // The condition tests whether a profile was found, not its index, so the first profile, index
    // 0, passes and becomes SPN1.
    if (const auto profile = pn::find_speaker_profile_property(name))
        return make_text_property(pn::speaker_profile_property(*profile), fmt::format("SPN{}", *profile + 1));
    return nullptr;
}

} // namespace zov
