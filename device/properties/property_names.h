/*
 * Gives the code one spelling for each property name, so that profiles and callers agree on the
 * text used as the lookup key. Fixed names are compile-time constants; the names that carry an
 * input or profile number come from functions that read a prebuilt table. The find functions go
 * the other way, from a name back to its number and field, and accept exactly the texts the
 * forward functions return. is_secret classifies a name by the same kind of content comparison.
 */
#pragma once
// Names of the device properties, shared by the profiles and their callers.
// Lookups compare content, so any text equal to a name finds the property.

#include <optional>
#include <string_view>

namespace zov::property_names {

// These are property names, not the mnemonics sent to the device: check_passcode, for example, is
// queried through "CPC". Each view refers to a string literal, so it can be stored or passed on
// without lifetime concerns.
inline constexpr std::string_view zov_eq = "zov_eq";
inline constexpr std::string_view zov_val = "zov_val";
inline constexpr std::string_view firmware_version = "firmware_version";
inline constexpr std::string_view supports_zov_mobile = "supports_zov_mobile";
inline constexpr std::string_view product_variant = "product_variant";
inline constexpr std::string_view product_variant_vlt_gen1 = "product_variant_vlt_gen1";
inline constexpr std::string_view is_5_1 = "is_5_1";
// The text has a space where the identifier has an underscore. A lookup for "num_zones" would
// therefore miss it, so callers should use the constant rather than retype the name.
inline constexpr std::string_view num_zones = "num zones";
inline constexpr std::string_view num_channels = "num_channels";
inline constexpr std::string_view power = "power";
inline constexpr std::string_view z2power = "z2power";
inline constexpr std::string_view standby_ip_control = "standby_ip_control";
inline constexpr std::string_view max_input = "max_input";
// This is a name of its own, not one of the indexed ones, so find_input_property returns nothing
// for it.
inline constexpr std::string_view input = "input";
inline constexpr std::string_view volume = "volume";
inline constexpr std::string_view pvolume = "pvolume";
inline constexpr std::string_view volume_mode = "volume_mode";
inline constexpr std::string_view uses_percent_volume = "uses_percent_volume";
inline constexpr std::string_view mute = "mute";
inline constexpr std::string_view brightness = "brightness";
// The six sim names are also written with a space, unlike their identifiers.
inline constexpr std::string_view sim_up = "sim up";
inline constexpr std::string_view sim_down = "sim down";
inline constexpr std::string_view sim_left = "sim left";
inline constexpr std::string_view sim_right = "sim right";
inline constexpr std::string_view sim_select = "sim select";
inline constexpr std::string_view sim_setup = "sim setup";
inline constexpr std::string_view z2input = "z2input";
inline constexpr std::string_view z2volume = "z2volume";
inline constexpr std::string_view z2pvolume = "z2pvolume";
inline constexpr std::string_view z2mute = "z2mute";
inline constexpr std::string_view audio_mode = "audio_mode";
inline constexpr std::string_view audio_mode_options = "audio_mode_options";
inline constexpr std::string_view audio_mode_names = "audio_mode_names";
inline constexpr std::string_view bass = "bass";
inline constexpr std::string_view treble = "treble";
inline constexpr std::string_view lt_balance = "lt_balance";
inline constexpr std::string_view lt_sub = "lt_sub";
inline constexpr std::string_view lt_fronts = "lt_fronts";
inline constexpr std::string_view lt_ch1 = "lt_ch1";
inline constexpr std::string_view lt_ch2 = "lt_ch2";
inline constexpr std::string_view lt_front_wides = "lt_front_wides";
inline constexpr std::string_view lt_center = "lt_center";
inline constexpr std::string_view lt_surrounds = "lt_surrounds";
inline constexpr std::string_view lt_backs = "lt_backs";
inline constexpr std::string_view lt_lfe = "lt_lfe";
inline constexpr std::string_view lt_heights1 = "lt_heights1";
inline constexpr std::string_view lt_heights2 = "lt_heights2";
inline constexpr std::string_view lt_heights3 = "lt_heights3";
inline constexpr std::string_view menu_state = "menu_state";
inline constexpr std::string_view z1_update_settings = "z1_update_settings";
inline constexpr std::string_view z2_update_settings = "z2_update_settings";
inline constexpr std::string_view supported_services = "supported_services";
inline constexpr std::string_view supports_first_time_setup_as_of_version =
    "supports_first_time_setup_as_of_version";
inline constexpr std::string_view supports_touch_panel_lockout_as_of_version =
    "supports_touch_panel_lockout_as_of_version";
inline constexpr std::string_view touch_panel_lockout = "touch_panel_lockout";
inline constexpr std::string_view fts_complete = "fts_complete";
// Of the three fts names, this is the one is_secret reports as secret.
inline constexpr std::string_view fts_token = "fts_token";
inline constexpr std::string_view fts_googlehome = "fts_googlehome";
inline constexpr std::string_view friendly_name = "friendly_name";
inline constexpr std::string_view master_volume = "master_volume";
inline constexpr std::string_view tone_sweep_state = "tone_sweep_state";
inline constexpr std::string_view tone_sweep_frequency = "tone_sweep_frequency";
inline constexpr std::string_view listening_mode = "listening_mode";
inline constexpr std::string_view low_pass_state = "low_pass_state";
inline constexpr std::string_view low_pass_frequency = "low_pass_frequency";
inline constexpr std::string_view low_pass_order = "low_pass_order";
inline constexpr std::string_view phase = "phase";
inline constexpr std::string_view polarity = "polarity";
inline constexpr std::string_view lowbass = "lowbass";
inline constexpr std::string_view passcode = "passcode";
inline constexpr std::string_view check_passcode = "check_passcode";
inline constexpr std::string_view factory_defaults = "factory_defaults";
inline constexpr std::string_view programmed_serial_number = "programmed_serial_number";

// Per-input and per-speaker-profile names: "i{N}n" (the input's name),
// "i{N}dv", "i{N}dvl", "i{N}sp", "i{N}zoveq" (its correction switch) for inputs
// 0 to 29, and "sp{N}n" (a speaker profile's name) for profiles 0 to 3. The
// views point into a table that lives for the whole run.
enum class input_field { name, dv, dvl, sp, zoveq };
// Sizes the name table and bounds both the forward check and the reverse scan, so the last valid
// input is 29 and its name property is "i29n". The enumerators of input_field serve as the second
// index into that table, so reordering them means reordering the endings in the source file too.
inline constexpr int input_count = 30;
// Profiles run from "sp0n" to "sp3n"; 4 is already out of range.
inline constexpr int speaker_profile_count = 4;

// Throws std::out_of_range for an input or profile outside the table.
std::string_view input_property(int input, input_field field);
// Profile 2 gives "sp2n", and find_speaker_profile_property turns that text back into 2.
std::string_view speaker_profile_property(int profile);

// The result of a reverse lookup, which input_property undoes: "i4dvl" gives input 4 and field
// dvl, and these give "i4dvl" again.
struct input_property_ref {
    // A default-constructed reference stands for "i0n", which is a real name. That is why a failed
    // lookup is an empty optional and not a default value.
    int input = 0;
    input_field field = input_field::name;
};
// The input and field a name stands for; nothing for other names.
std::optional<input_property_ref> find_input_property(std::string_view name);
// The profile a "sp{N}n" name stands for; nothing for other names.
std::optional<int> find_speaker_profile_property(std::string_view name);

// Properties whose values are secrets: their commands are logged masked.
constexpr bool is_secret(std::string_view name) {
    // The match is exact and case-sensitive, and any name not listed counts as not secret. A new
    // property with a secret value has to be added here as well, or its commands will not be
    // recognised for masking.
    return name == passcode || name == check_passcode || name == fts_token;
}

} // namespace zov::property_names
