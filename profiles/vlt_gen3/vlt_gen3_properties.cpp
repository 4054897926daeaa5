/*
 * Turns a property name and a model type into the object that reads or writes that property on the
 * device, or that holds a fixed value where the device is not asked. A lookup goes through a table
 * of named properties first, then the per-input names, then the speaker profile names, and ends in
 * null if none match. The table stores factories rather than finished properties, so one copy
 * serves all model types and the type is applied at lookup. A separate list gives a basic set of
 * names, which is smaller than what a lookup accepts.
 */
#include "profiles/vlt_gen3/vlt_gen3_properties.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "device/properties/command_property.h"
#include "device/properties/formated_property_impl.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"
#include "profiles/receiver_properties.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov::gen3_priv {
namespace {

namespace pn = property_names;
using property_ptr = std::shared_ptr<target_property>;
using converter = base_basic_property_impl;

// A bool whose set is sent without waiting for an echo and then read back.
property_ptr unconfirmed_make_bool_on(std::string_view name, std::string mnemonic) {
    auto p = make_bool_property(name, std::move(mnemonic));
    p->verified_set = false;
    return p;
}

property_ptr formatted(std::string_view name, std::string mnemonic, std::string format) {
    return make_formatted_property(name, std::move(mnemonic), std::move(format));
}

// Levels are written with one decimal, so 4 goes out as 4.0.
property_ptr level(std::string_view name, std::string mnemonic) {
    return formatted(name, std::move(mnemonic), "{:0.1f}");
}

// Compact models send names hex-encoded and take no new ones.
property_ptr device_name(int32_t type, std::string_view name, std::string mnemonic) {
    // The friendly name, the input names and the speaker profile names all pass through here, so
    // types 5 and 6 get the encoded read-only form for all three, while the other types get a
    // plain text property with the same mnemonic.
    if (gen3_is_compact_model(type))
        return std::make_shared<utf8_encoded_readonly_property>(
            converter::text_converter, basic_property_impl::command_list{},
            basic_property_impl::command_list{}, name, std::move(mnemonic));
    return make_text_property(name, std::move(mnemonic));
}

// Packs five name queries into one text. The first is "IS1IN?;IS2IN?;IS3IN?;IS4IN?;IS5IN?" and the
// next starts at 6. Groups are not cut short: a count of 12 would give three texts, the last one
// naming inputs 11 to 15.
std::vector<std::string> input_name_queries() {
    std::vector<std::string> texts;
    for (int first = 1; first <= pn::input_count; first += 5)
        texts.push_back(fmt::format("IS{}IN?;IS{}IN?;IS{}IN?;IS{}IN?;IS{}IN?", first, first + 1, first + 2,
                                    first + 3, first + 4));
    return texts;
}

// The input count, the input names, then the zone's own queries.
std::vector<std::string> zone_queries(std::initializer_list<const char*> zone_texts) {
    // Each element is one text, which may itself hold several queries joined by semicolons. With
    // 20 inputs and six zone texts the result has 1 + 4 + 6 = 11 elements.
    std::vector<std::string> texts = {"ICN?"};
    const auto names = input_name_queries();
    texts.insert(texts.end(), names.begin(), names.end());
    texts.insert(texts.end(), zone_texts.begin(), zone_texts.end());
    return texts;
}

// These codes pair by position with audio_mode_names, so both lists need the same length and order
// for a given type. Type 5 skips 6 and runs to 9, and the other non-empty list runs from 0 to 8
// without a gap.
std::vector<int> audio_mode_options(int32_t type) {
    if (type == 5)
        return {0, 1, 2, 3, 4, 5, 7, 8, 9};
    // Both lists are empty for type 6, so the properties still exist there but offer no choices.
    if (type == 6)
        return {};
    return {0, 1, 2, 3, 4, 5, 6, 7, 8};
}

// The same name can have different codes: "Mono" is the eighth entry in both lists, which is code
// 8 on type 5 but code 7 on types 0 to 4. Adding or moving a name means making the same change in
// audio_mode_options.
std::vector<std::string> audio_mode_names(int32_t type) {
    if (type == 5)
        return {"None",
                "Automatic",
                "CorvithLogic-Cinema",
                "CorvithLogic-Music",
                "Dolby Surround",
                "DTS Neural:X",
                "All Channel Stereo",
                "Mono",
                "All Channel Mono"};
    if (type == 6)
        return {};
    return {"None",
            "CorvithLogic-Cinema",
            "CorvithLogic-Music",
            "Dolby Surround",
            "DTS Neural:X",
            "DTS Virtual:X",
            "All Channel Stereo",
            "Mono",
            "All Channel Mono"};
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The factories capture nothing; what depends on the model has to come from their
// type argument, because the table is shared between types.
const named_property_table& named_properties() {
    static const named_property_table table = [] {
        named_property_table rows = {
            {pn::zov_eq, [](int32_t) { return make_bool_on(pn::zov_eq, "Z1ZOV"); }},
            {pn::zov_val, [](int32_t) { return make_bool_on(pn::zov_val, "Z1ZOVVAL"); }},
            {pn::supports_zov_mobile,
             [](int32_t) { return make_static_property(pn::supports_zov_mobile, false, false); }},
            {pn::firmware_version,
             [](int32_t) -> property_ptr { return make_version_property(pn::firmware_version, "NMSVER"); }},
            {pn::product_variant,
             [](int32_t t) { return make_static_property(pn::product_variant, t == 6 ? 5 : 4, false); }},
            {pn::product_variant_vlt_gen1,
             [](int32_t) { return make_static_property(pn::product_variant_vlt_gen1, false, false); }},
            {pn::is_5_1, [](int32_t t) { return make_static_property(pn::is_5_1, t == 5, false); }},
            {pn::num_zones,
             [](int32_t t) { return make_static_property(pn::num_zones, gen3_zone_count(t), false); }},
            {pn::num_channels,
             [](int32_t t) { return make_static_property(pn::num_channels, t == 6 ? 2 : 0, false); }},
            {pn::power, [](int32_t) { return make_bool_on(pn::power, "Z1POW"); }},
            {pn::z2power, [](int32_t) { return make_bool_on(pn::z2power, "Z2POW"); }},
            {pn::standby_ip_control,
             [](int32_t) { return make_static_property(pn::standby_ip_control, true, true); }},
            {pn::max_input,
             [](int32_t) -> property_ptr { return make_number_property(pn::max_input, "ICN"); }},
            {pn::input,
             [](int32_t) -> property_ptr { return make_offset_selection_property(pn::input, "Z1INP"); }},
            {pn::volume, [](int32_t) { return formatted(pn::volume, "Z1VOL", "{:0.1f}"); }},
            {pn::pvolume, [](int32_t) { return formatted(pn::pvolume, "Z1PVOL", "{}"); }},
            {pn::volume_mode,
             [](int32_t) -> property_ptr { return make_number_property(pn::volume_mode, "GCMVS"); }},
            {pn::mute, [](int32_t) { return make_bool_on(pn::mute, "Z1MUT"); }},
            {pn::brightness, [](int32_t) { return make_static_property(pn::brightness, 1, true); }},
            {pn::z2input,
             [](int32_t) -> property_ptr { return make_offset_selection_property(pn::z2input, "Z2INP"); }},
            {pn::z2volume, [](int32_t) { return formatted(pn::z2volume, "Z2VOL", "{:0.1f}"); }},
            {pn::z2pvolume,
             [](int32_t) -> property_ptr { return make_number_property(pn::z2pvolume, "Z2PVOL"); }},
            {pn::z2mute, [](int32_t) { return make_bool_on(pn::z2mute, "Z2MUT"); }},
            {pn::audio_mode, [](int32_t) { return formatted(pn::audio_mode, "Z1ALM", "{}"); }},
            {pn::audio_mode_options,
             [](int32_t t) {
                 // Built from the type at lookup; the device is not asked which modes it has.
                 return make_static_property(pn::audio_mode_options, audio_mode_options(t), false);
             }},
            {pn::audio_mode_names,
             [](int32_t t) {
                 return make_static_property(pn::audio_mode_names, audio_mode_names(t), false);
             }},
            {pn::bass, [](int32_t) { return level(pn::bass, "Z1TON0"); }},
            {pn::treble, [](int32_t) { return level(pn::treble, "Z1TON1"); }},
            {pn::lt_balance, [](int32_t) { return level(pn::lt_balance, "Z1BAL"); }},
            {pn::supports_first_time_setup_as_of_version,
             [](int32_t t) {
                 // Compact models use 1.3.0 here, which is lower than their minimum firmware
                 // version of 1.3.1000091. Full models use that minimum itself, 2.4.0.
                 const version_t since =
                     gen3_is_compact_model(t) ? version_t(1, 3, 0) : gen3_minimum_firmware_version(t);
                 return make_static_property(pn::supports_first_time_setup_as_of_version, since, false);
             }},
            {pn::fts_complete, [](int32_t) { return make_bool_on(pn::fts_complete, "FTSC"); }},
            {pn::fts_token,
             [](int32_t) -> property_ptr { return make_text_property(pn::fts_token, "FTST"); }},
            {pn::fts_googlehome,
             [](int32_t) { return unconfirmed_make_bool_on(pn::fts_googlehome, "FTGH"); }},
            // "lt_sub" and "lt_ch1" are two names of one device level.
            {pn::lt_sub, [](int32_t) { return level(pn::lt_sub, "Z1LEV1"); }},
            {pn::lt_fronts, [](int32_t) { return level(pn::lt_fronts, "Z1LEV5"); }},
            {pn::lt_ch1, [](int32_t) { return level(pn::lt_ch1, "Z1LEV1"); }},
            {pn::lt_ch2, [](int32_t) { return level(pn::lt_ch2, "Z1LEV2"); }},
            {pn::lt_front_wides, [](int32_t) { return level(pn::lt_front_wides, "Z1LEV6"); }},
            {pn::lt_center, [](int32_t) { return level(pn::lt_center, "Z1LEV7"); }},
            {pn::lt_surrounds, [](int32_t) { return level(pn::lt_surrounds, "Z1LEV8"); }},
            {pn::lt_backs, [](int32_t) { return level(pn::lt_backs, "Z1LEV9"); }},
            {pn::lt_lfe, [](int32_t) { return level(pn::lt_lfe, "Z1LEVD"); }},
            {pn::lt_heights1, [](int32_t) { return level(pn::lt_heights1, "Z1LEVA"); }},
            {pn::lt_heights2, [](int32_t) { return level(pn::lt_heights2, "Z1LEVB"); }},
            {pn::lt_heights3, [](int32_t) { return level(pn::lt_heights3, "Z1LEVC"); }},
            {pn::menu_state,
             [](int32_t t) -> property_ptr {
                 // Only types 0 to 4 ask the device for the menu state; the others report a
                 // constant 0, so callers can read the property on every type.
                 if (gen3_is_full_model(t))
                     return make_number_property(pn::menu_state, "Z1SMD");
                 return make_static_property(pn::menu_state, 0, false);
             }},
            {pn::z1_update_settings,
             [](int32_t) -> property_ptr {
                 // The last text queries the mnemonic that is also passed as the final argument,
                 // Z1POW here and Z2POW in zone 2. Keep that pairing when adding queries.
                 return make_query_property(
                     pn::z1_update_settings,
                     zone_queries({"Z1VOL?", "Z1PVOL?", "Z1MUT?", "Z1INP?", "IDS?",
                                   "Z1TON0?;Z1TON1?;Z1LEV1?;Z1LEV5?", "Z1LEV6?;Z1LEV7?;Z1LEV8?;Z1LEV9?",
                                   "Z1LEVA?;Z1LEVB?;Z1LEVC?;Z1LEVD?", "GCMVS?", "Z1POW?"}),
                     "Z1POW");
             }},
            {pn::z2_update_settings,
             [](int32_t t) -> property_ptr {
                 // Holds for types 1 to 4, the ones with two zones.
                 if (gen3_zone_count(t) > 1)
                     return make_query_property(
                         pn::z2_update_settings,
                         zone_queries({"Z2VOL?", "Z2PVOL?", "Z2MUT?", "Z2INP?", "GCMVS?", "Z2POW?"}),
                         "Z2POW");
                 // Types with one zone still get a property, so looking up the name does not give
                 // null, but its query list is empty and no zone 2 mnemonic is used.
                 return make_query_property(pn::z2_update_settings, {}, "ICN");
             }},
            {pn::supported_services,
             [](int32_t) {
                 return make_static_property(pn::supported_services,
                                             std::vector<std::string>{"Spotify", "GoogleCast", "Airplay"},
                                             false);
             }},
            {pn::friendly_name, [](int32_t t) { return device_name(t, pn::friendly_name, "GCDN"); }},
        };
        // The remote keys have to be added while rows is still a local vector, as the finished
        // table is const.
        append_remote_keys(rows);
        return rows;
    }();
    return table;
}

// Inputs count from 0 in property names and from 1 on the device, so input 0 uses the mnemonics
// IS1IN and IS1ZOV.
property_ptr make_input_property(int32_t type, pn::input_property_ref ref) {
    const std::string_view name = pn::input_property(ref.input, ref.field);
    const int device_input = ref.input + 1;
    // Only the name and zoveq fields have a device mnemonic. The other three are constants, the
    // same for every input and type.
    switch (ref.field) {
    case pn::input_field::name:
        return device_name(type, name, fmt::format("IS{}IN", device_input));
    case pn::input_field::dv:
        return make_static_property(name, false, true);
    case pn::input_field::dvl:
    case pn::input_field::sp:
        return make_static_property(name, 0, true);
    case pn::input_field::zoveq:
        return make_bool_on(name, fmt::format("IS{}ZOV", device_input));
    }
    // Reached only for a field value the switch does not list. The null goes straight back to the
    // caller of make_gen3_property.
    return nullptr;
}

} // namespace

// Takes no model type, so the list is the same for all of them. It leaves out names that
// make_gen3_property does accept, such as the zone 2, tone and level properties. The vector holds
// views and owns no text, so the strings behind them have to outlive it.
std::vector<std::string_view> gen3_property_names() {
    std::vector<std::string_view> names = {pn::zov_eq,
                                           pn::zov_val,
                                           pn::firmware_version,
                                           pn::supports_zov_mobile,
                                           pn::product_variant,
                                           pn::power,
                                           pn::standby_ip_control,
                                           pn::max_input,
                                           pn::input,
                                           pn::volume,
                                           pn::mute,
                                           pn::brightness};
    // Adds four names per input, grouped by input, so ten inputs would add 40. The zoveq field is
    // not among them, although make_input_property can build it.
    for (int i = 0; i < pn::input_count; ++i)
        for (const auto field :
             {pn::input_field::name, pn::input_field::dv, pn::input_field::dvl, pn::input_field::sp})
            names.push_back(pn::input_property(i, field));
    // Adds a name for every profile slot, even though type 6 has only one speaker profile.
    for (int p = 0; p < pn::speaker_profile_count; ++p)
        names.push_back(pn::speaker_profile_property(p));
    return names;
}

// The first match wins, so a name in the table would hide an input or speaker profile property of
// the same name. A new object is requested for each call; nothing is cached here.
std::shared_ptr<target_property> make_gen3_property(int32_t model_type, std::string_view name) {
    if (auto p = make_named_property(named_properties(), name, model_type))
        return p;
    // Once the name is recognised as an input property, its result is final, and the profile names
    // are not tried.
    if (const auto input = pn::find_input_property(name))
        return make_input_property(model_type, *input);
    // Profiles count from 0 here and from 1 on the device: profile 0 becomes SSSP10 and profile 3
    // becomes SSSP40. The closing 0 selects the name; the phase manager uses a closing 1 for the
    // subwoofer count.
    if (const auto profile = pn::find_speaker_profile_property(name))
        return device_name(model_type, pn::speaker_profile_property(*profile),
                           fmt::format("SSSP{}0", *profile + 1));
    // An unknown name is not an error here, so the caller has to test for null.
    return nullptr;
}

} // namespace zov::gen3_priv
