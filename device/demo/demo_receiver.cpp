#include "device/demo/demo_receiver.h"

#include <fmt/format.h>

#include "core/named_logger.h"
#include "device/demo/demo_model_ids.h"

ZOV_DEFINE_LOGGER(receiver_log, "SHIM");

namespace zov::device_shim {

namespace {

struct receiver_model {
    std::string_view model;
    const char* friendly_name;
    const char* version;
};

receiver_model model_of(bool is_gen3, bool is_compact) {
    if (!is_gen3)
        return {vltjc_model_id, "Demo_VLTjc", "42.0.0"};
    if (!is_compact)
        return {huxpb_model_id, "Demo_HUXpb", "00.99"};
    return {vlt_nano_model_id, "Demo_NANO", "00.88"};
}

// Text as upper-case hexadecimal character codes, two digits per character.
std::string hex_codes(std::string_view text) {
    std::string out;
    for (const char c : text)
        out += fmt::format("{:02X}", static_cast<unsigned char>(c));
    return out;
}

void set_all(nlohmann::json& state, std::initializer_list<const char*> keys, const char* value) {
    for (const char* key : keys)
        state[key] = value;
}

} // namespace

device_shim_vltjc::device_shim_vltjc(std::string file_path, std::istream&& stream, bool is_gen3_,
                                     bool is_compact_)
    : device_shim(std::move(file_path), std::move(stream), make_default_state(is_gen3_, is_compact_)),
      is_gen3(is_gen3_), is_compact(is_compact_) {
    blocks.install(set_handlers, get_handlers);
    set_handlers["PRGS0"] = [this](state_iterator member, std::string_view, std::string_view,
                                   std::string_view value, std::vector<std::string>& replies) {
        if (value == "1")
            if (const auto valid = find_key(valid_key()); valid != state.end()) {
                ZOV_DEBUG(receiver_log, "programming started: correction of '{}' invalid", friendly_name_);
                *valid = "0";
            }
        *member = std::string(value);
        replies.emplace_back(";");
        return true;
    };
    set_handlers["PRGF0"] = [this](state_iterator member, std::string_view, std::string_view,
                                   std::string_view, std::vector<std::string>& replies) {
        if (const auto valid = find_key(valid_key()); valid != state.end())
            *valid = "1";
        ZOV_DEBUG(receiver_log, "programming finished on '{}'", friendly_name_);
        *member = "1";
        replies.emplace_back(";");
        return true;
    };
    start();
}

device_shim_vltjc::~device_shim_vltjc() {
    stop_and_save();
}

std::unique_ptr<device_shim> device_shim_vltjc::make_shim(std::string file_name, bool is_gen3,
                                                          bool is_compact) {
    return make_from_state_file(
        file_name, "zov::device_shim::device_shim_vltjc::make_shim",
        [&] { return make_default_state(is_gen3, is_compact); },
        [&](std::string path, std::istream&& stream) -> std::unique_ptr<device_shim> {
            return std::make_unique<device_shim_vltjc>(std::move(path), std::move(stream), is_gen3,
                                                       is_compact);
        });
}

nlohmann::json device_shim_vltjc::make_default_state(bool is_gen3, bool is_compact) {
    const receiver_model m = model_of(is_gen3, is_compact);
    nlohmann::json state = nlohmann::json::object();
    state["__style"] = "qln_pre";
    state["__friendly_name"] = m.friendly_name;
    if (is_gen3)
        state["GCDN"] = hex_codes(m.friendly_name);
    state["__brand_name"] = "Corvith";
    state["__model_name"] = std::string(m.model);
    state["__serial_number"] = "DEMO";
    state["IDS"] = m.version;
    add_default_settings(state, is_gen3, is_compact);
    reset_connection_keys(state, is_gen3);
    return state;
}

void device_shim_vltjc::add_default_settings(nlohmann::json& state, bool is_gen3, bool is_compact) {
    set_all(state, {"Z1POW", "Z1MUT", "Z2POW", "Z2MUT"}, "0");
    if (is_gen3) {
        state["Z1ZOVVAL"] = "0";
    } else {
        state["ZOVVAL"] = "1";
        state["Z1ZOV"] = "0";
    }
    state["Z1VOL"] = "-30";
    state["Z1PVOL"] = "30";
    state["GCMVS"] = "0";
    state["Z1INP"] = "1";
    state["Z1ALM"] = "00";
    set_all(state, {"Z1SMD", "Z1TON0", "Z1TON1"}, "0");
    for (const char c : std::string_view("0123456789ABCDEFGHIJ"))
        state[fmt::format("Z1LEV{}", c)] = "0";
    state["Z2VOL"] = "-40";
    state["Z2PVOL"] = "20";
    state["Z2INP"] = "1";
    if (is_compact) {
        state["Z1BAL"] = "3.5";
        state["FTSC"] = "1";
        state["FTST"] = "nanobay";
        state["FTGH"] = "0";
    }
    state["GCDU"] = "1";
    state["Z1ZOVCLO"] = "-6.0";
    if (is_gen3) {
        set_all(state,
                {"SS3DH1", "SS3DH2", "SS3DH3", "SS3DHL", "SSAMH2", "SSAMH1", "SSAMB", "SSAMS", "SSAMF"}, "0");
        for (int p = 1; p <= 4; ++p) {
            state[fmt::format("SSSP{}0", p)] = fmt::format("Profile {}", p);
            for (const char c : std::string_view("16789ABC"))
                state[fmt::format("SSSP{}{}", p, c)] = "0";
        }
        for (const char* family : {"BMSP", "LCSP", "LPSP"})
            for (int p = 1; p <= 4; ++p)
                for (int i = 0; i < 16; ++i)
                    state[fmt::format("{}{}{:X}", family, p, i)] = "0";
        set_all(state, {"PRGS0", "PRGF0", "PRGB0"}, "0");
    }
    state["NMSVER"] = "1.103.116";
    state["ICN"] = "3";
    set_all(state, {"ISN01", "ILN01"}, "HDMI 1");
    set_all(state, {"ISN02", "ILN02"}, "HDMI 2");
    set_all(state, {"ISN03", "ILN03"}, "Play-Fi");
    state["Z1SIM"] = "00";
    set_all(state, {"SIP", "FPB"}, "1");
    state["IDF"] = state["__friendly_name"];
    state["IDN"] = state["__serial_number"];
    for (int i = 0; i < 4; ++i)
        state[fmt::format("ZOVPNM{}", i)] = fmt::format("Profile{}", i + 1);
    for (int n = 1; n <= 30; ++n) {
        state[fmt::format("IS{}ZOV", n)] = "1";
        state[fmt::format("IS{}IN", n)] =
            is_compact ? fmt::format("496E70757420{:02X}", 0x30 + n) : fmt::format("Input {}", n);
    }
    for (int i = 0; i < 4; ++i)
        state[fmt::format("ZOVCLS{}", i)] = "0";
    set_all(state, {"ZOVBAS", "ZOVH2A", "ZOVH1S"}, "0");
    state["ZOVH2S"] = "3";
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 7; ++j)
            state[fmt::format("ZOVSES{}{}", i, j)] = "1";
        state[fmt::format("ZOVSM0{}", i)] = "0";
        for (const char c : std::string_view("0123456789AB"))
            state[fmt::format("ZOVSLS{}{}", i, c)] = "0.0";
        for (int j = 0; j < 7; ++j)
            state[fmt::format("ZOVXOS{}{}", i, j)] = "80";
    }
    set_all(state,
            is_gen3 ? std::initializer_list<const char*>{"Z1ZOVUPL", "Z1ZOVNAM"}
                    : std::initializer_list<const char*>{"ZOVUPL", "ZOVNAM"},
            "");
}

void device_shim_vltjc::reset_connection_keys(nlohmann::json& state, bool is_gen3) {
    state[is_gen3 ? "CTRL0" : "ZOVREQ"] = "0";
    state["ZOVENS"] = "0";
    state[is_gen3 ? "Z1ZOVMEN" : "ZOVMEN"] = "0";
    state[is_gen3 ? "Z1ZOVPRC" : "ZOVPRC"] = "0";
    state[is_gen3 ? "Z1ZOVCRP" : "ZOVCRP"] = "0";
    set_all(state, {"ZOVBLK", "ZOVBCK", "ZOVFCK", "ZOVBWR"}, "");
    state[is_gen3 ? "Z1ZOVCLS" : "ZOVCLS"] = "0";
}

void device_shim_vltjc::on_reset(nlohmann::json& state_) {
    reset_connection_keys(state_, is_gen3);
}

} // namespace zov::device_shim
