#pragma once
// Model ids the simulated devices report. The profile registry must hold a
// profile under each of them so that a simulated device connects like a real one.

#include <array>
#include <string_view>

namespace zov::device_shim {

// Indexed by KGS_TYPES: Veltrane, Dalvren, Dalvren sealed, Veltrane, Dalvren.
inline constexpr std::array<std::string_view, 5> kgs_model_ids = {"WV SUB10", "DV SUB12", "DV SUB10S",
                                                                  "WV SUB12", "DV SUB15"};
// The stereo integrated amplifier's 8-character model code.
inline constexpr std::string_view qln_integrated_amplifier_model_id = "QLNIA100";

inline constexpr std::string_view vltjc_model_id = "VLT jc";
inline constexpr std::string_view huxpb_model_id = "HUX pb";
inline constexpr std::string_view vlt_nano_model_id = "VLT NANO";

} // namespace zov::device_shim
