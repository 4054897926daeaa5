/*
 * Simulates three receiver models with one class, told apart by two flags that choose the
 * identity, the default keys and the spelling of several key names. The static functions build the
 * default state, which fills a new state file and also supplies the keys an existing one lacks.
 * The constructor then adds handlers for the commands that do more than store a text: programming
 * an image and, on generation 3, bass management. Those handlers run under the base class's lock
 * and share the state and the coefficient blocks, which are saved together.
 */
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

// The compact flag counts only together with is_gen3: (false, true) still gives the generation-2
// identity, although add_default_settings would add the compact rows, so callers pass is_compact
// only with is_gen3.
receiver_model model_of(bool is_gen3, bool is_compact) {
    if (!is_gen3)
        return {vltjc_model_id, "Demo_VLTjc", "42.0.0"};
    if (!is_compact)
        return {huxpb_model_id, "Demo_HUXpb", "00.99"};
    return {vlt_nano_model_id, "Demo_NANO", "00.88"};
}

// Text as upper-case hexadecimal character codes, two digits per character.
std::string hex_codes(std::string_view text) {
    // "Demo" becomes "44656D6F". The cast to unsigned char keeps character codes above 7F at two
    // digits instead of a negative number.
    std::string out;
    for (const char c : text)
        out += fmt::format("{:02X}", static_cast<unsigned char>(c));
    return out;
}

} // namespace

// The base class is built first, so the default state is made from the parameters; the members
// is_gen3 and is_compact have no value yet at that point. The blocks are then restored from the
// state that the base has read.
device_shim_vltjc::device_shim_vltjc(std::string file_path, std::istream&& stream, bool is_gen3_,
                                     bool is_compact_)
    : device_shim(std::move(file_path), std::move(stream), make_default_state(is_gen3_, is_compact_)),
      is_gen3(is_gen3_), is_compact(is_compact_) {
    blocks.restore_from(state, friendly_name_);
    blocks.install(set_handlers, get_handlers);
    // Assigned after blocks.install, so these programming handlers win if the store registered the
    // same mnemonic.
    set_handlers["PRGS0"] = [this](state_iterator member, std::string_view, std::string_view,
                                   std::string_view value, std::vector<std::string>& replies) {
        // Only exactly "1" begins programming: it empties the image and marks the correction
        // invalid until PRGF0 arrives. Any other text is just stored and acknowledged, leaving
        // image and correction as they were.
        if (value == "1") {
            blocks.erase_image();
            if (const auto valid = find_key(valid_key()); valid != state.end()) {
                ZOV_DEBUG(receiver_log, "programming started: correction of '{}' invalid", friendly_name_);
                *valid = "0";
            }
        }
        *member = std::string(value);
        replies.emplace_back(";");
        return true;
    };
    // A block is kept as its text, as before; a well-formed one also lands in the image.
    set_handlers["PRGB0"] = [this](state_iterator member, std::string_view, std::string_view,
                                   std::string_view value, std::vector<std::string>& replies) {
        // A malformed block is logged but still stored and acknowledged with ";", so the sender
        // cannot tell from the reply that the image did not take it.
        if (!blocks.write_image_block(value))
            ZOV_DEBUG(receiver_log, "programming block to '{}' not stored in its image", friendly_name_);
        *member = std::string(value);
        replies.emplace_back(";");
        return true;
    };
    set_handlers["PRGF0"] = [this](state_iterator member, std::string_view, std::string_view,
                                   std::string_view value, std::vector<std::string>& replies) {
        // The text after PRGF0 goes to the block store only. Whatever it is, the correction
        // becomes valid and the member is kept as "1".
        blocks.start_image(value);
        if (const auto valid = find_key(valid_key()); valid != state.end())
            *valid = "1";
        ZOV_DEBUG(receiver_log, "programming finished on '{}'", friendly_name_);
        *member = "1";
        replies.emplace_back(";");
        return true;
    };
    if (is_gen3)
        install_bass_management();
    // Comes last because the worker may run handlers as soon as it exists; by now the handler
    // maps, the blocks and both flags are complete.
    start();
}

void device_shim_vltjc::install_bass_management() {
    // A subwoofer channel's bass management takes "BMSP<p><c><d><value>": the crossover (d = 0),
    // the phase (1) and the polarity (2), each answered by "BMSP<p><c><d>?". They are kept under
    // "__BMSP<p><c><d>", which no command reaches, so every command still goes to "BMSP<p><c>".
    for (int p = 1; p <= 4; ++p)
        for (int i = 0; i < 16; ++i) {
            // The channel is one hexadecimal digit, giving 64 mnemonics from "BMSP10" to "BMSP4F",
            // the same keys that add_default_settings creates.
            const std::string key = fmt::format("BMSP{}{:X}", p, i);
            set_handlers[key] = [this](state_iterator member, std::string_view mnemonic,
                                       std::string_view current, std::string_view value,
                                       std::vector<std::string>& replies) {
                *member = std::string(value);
                // "BMSP1A080" arrives as mnemonic "BMSP1A" and value "080": the member keeps "080"
                // and "__BMSP1A0" gets "80". A value of one character has no text after its digit
                // and changes the member alone. Adding a key here leaves `member` valid, since a
                // JSON object of this type is a std::map.
                if (value.size() > 1 && value[0] >= '0' && value[0] <= '2')
                    state[fmt::format("__{}{}", mnemonic, value[0])] = std::string(value.substr(1));
                on_value_set(mnemonic, current, value, replies);
                replies.emplace_back(";");
                return true;
            };
            get_handlers[key] = [this](state_iterator member, std::string_view mnemonic,
                                       std::string_view rest, std::vector<std::string>& replies) {
                // After that command "BMSP1A0?" has rest "0" and is answered "BMSP1A080;". Without
                // a single digit from 0 to 2 the reply is the text last set on the channel,
                // whichever setting it belonged to.
                if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '2') {
                    const auto kept = find_key(fmt::format("__{}{}", mnemonic, rest));
                    // Never set: the setting's starting value.
                    const bool text = kept != state.end() && kept->is_string();
                    replies.push_back(fmt::format("{}{}{};", mnemonic, rest,
                                                  text ? kept->get_ref<const std::string&>() : "0"));
                } else {
                    replies.push_back(fmt::format("{}{};", mnemonic, member->get_ref<const std::string&>()));
                }
                return true;
            };
        }
}

// Must happen in this destructor, not only in the base's: the worker's handlers use the blocks,
// which are destroyed right after this body, and a save made later would no longer reach this
// class's on_save.
device_shim_vltjc::~device_shim_vltjc() {
    stop_and_save();
}

std::unique_ptr<device_shim> device_shim_vltjc::make_shim(std::string file_name, bool is_gen3,
                                                          bool is_compact) {
    // Both callbacks work from the same two flags, so a file created from the defaults is read
    // back by a device of the same model.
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
    // The identity rows go in before add_default_settings, which copies the friendly name and
    // serial number into IDF and IDN. In the other order those two would be copied as null.
    set_rows(state, {{"__style", "qln_pre"},
                     {"__friendly_name", m.friendly_name},
                     {"__brand_name", "Corvith"},
                     {"__serial_number", "DEMO"},
                     {"IDS", m.version}});
    state["__model_name"] = std::string(m.model);
    if (is_gen3)
        state["GCDN"] = hex_codes(m.friendly_name);
    add_default_settings(state, is_gen3, is_compact);
    reset_connection_keys(state, is_gen3);
    return state;
}

void device_shim_vltjc::add_default_settings(nlohmann::json& state, bool is_gen3, bool is_compact) {
    // These keys are also the device's vocabulary: a command is matched to the longest state key
    // that begins it, so a setting needs a row here to be recognised.
    set_rows(state, {{"Z1POW", "0"},       {"Z1MUT", "0"},          {"Z2POW", "0"},      {"Z2MUT", "0"},
                     {"Z1VOL", "-30"},     {"Z1PVOL", "30"},        {"GCMVS", "0"},      {"Z1INP", "1"},
                     {"Z1ALM", "00"},      {"Z1SMD", "0"},          {"Z1TON0", "0"},     {"Z1TON1", "0"},
                     {"Z2VOL", "-40"},     {"Z2PVOL", "20"},        {"Z2INP", "1"},      {"GCDU", "1"},
                     {"Z1ZOVCLO", "-6.0"}, {"NMSVER", "1.103.116"}, {"ICN", "3"},        {"ISN01", "HDMI 1"},
                     {"ILN01", "HDMI 1"},  {"ISN02", "HDMI 2"},     {"ILN02", "HDMI 2"}, {"ISN03", "Play-Fi"},
                     {"ILN03", "Play-Fi"}, {"Z1SIM", "00"},         {"SIP", "1"},        {"FPB", "1"},
                     {"ZOVBAS", "0"},      {"ZOVH2A", "0"},         {"ZOVH1S", "0"},     {"ZOVH2S", "3"}});
    if (is_gen3) {
        set_rows(state, {{"Z1ZOVVAL", "0"},
                         {"SS3DH1", "0"},
                         {"SS3DH2", "0"},
                         {"SS3DH3", "0"},
                         {"SS3DHL", "0"},
                         {"SSAMH2", "0"},
                         {"SSAMH1", "0"},
                         {"SSAMB", "0"},
                         {"SSAMS", "0"},
                         {"SSAMF", "0"},
                         {"PRGS0", "0"},
                         {"PRGF0", "0"},
                         {"PRGB0", "0"},
                         {"Z1ZOVUPL", ""},
                         {"Z1ZOVNAM", ""}});
    } else {
        set_rows(state, {{"ZOVVAL", "1"}, {"Z1ZOV", "0"}, {"ZOVUPL", ""}, {"ZOVNAM", ""}});
    }
    if (is_compact)
        set_rows(state, {{"Z1BAL", "3.5"}, {"FTSC", "1"}, {"FTST", "nanobay"}, {"FTGH", "0"}});
    // Families of numbered keys.
    for (const char c : std::string_view("0123456789ABCDEFGHIJ"))
        state[fmt::format("Z1LEV{}", c)] = "0";
    if (is_gen3) {
        for (int p = 1; p <= 4; ++p) {
            state[fmt::format("SSSP{}0", p)] = fmt::format("Profile {}", p);
            for (const char c : std::string_view("16789ABC"))
                state[fmt::format("SSSP{}{}", p, c)] = "0";
        }
        // Three families of four profiles and 16 channels make 192 keys. The BMSP ones must be
        // present for the handlers of install_bass_management, which are given their state member.
        for (const char* family : {"BMSP", "LCSP", "LPSP"})
            for (int p = 1; p <= 4; ++p)
                for (int i = 0; i < 16; ++i)
                    state[fmt::format("{}{}{:X}", family, p, i)] = "0";
    }
    state["IDF"] = state["__friendly_name"];
    state["IDN"] = state["__serial_number"];
    // The key counts from 0 and the name from 1, so ZOVPNM0 holds "Profile1".
    for (int i = 0; i < 4; ++i)
        state[fmt::format("ZOVPNM{}", i)] = fmt::format("Profile{}", i + 1);
    for (int n = 1; n <= 30; ++n) {
        state[fmt::format("IS{}ZOV", n)] = "1";
        state[fmt::format("IS{}IN", n)] =
            is_compact ? fmt::format("496E70757420{:02X}", 0x30 + n) : fmt::format("Input {}", n);
    }
    for (int i = 0; i < 4; ++i)
        state[fmt::format("ZOVCLS{}", i)] = "0";
    // The first index runs over 0 to 3, the second over seven or twelve entries, which makes 27
    // keys per round and 108 in all, such as ZOVSLS3B.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 7; ++j)
            state[fmt::format("ZOVSES{}{}", i, j)] = "1";
        state[fmt::format("ZOVSM0{}", i)] = "0";
        for (const char c : std::string_view("0123456789AB"))
            state[fmt::format("ZOVSLS{}{}", i, c)] = "0.0";
        for (int j = 0; j < 7; ++j)
            state[fmt::format("ZOVXOS{}{}", i, j)] = "80";
    }
}

// Used for the default state and again on each reset, so a new device and a reset one start from
// the same idle values. The key that marks the correction valid is not among them, so an upload
// outlasts a reset.
void device_shim_vltjc::reset_connection_keys(nlohmann::json& state, bool is_gen3) {
    set_rows(state, {{is_gen3 ? "CTRL0" : "ZOVREQ", "0"},
                     {"ZOVENS", "0"},
                     {is_gen3 ? "Z1ZOVMEN" : "ZOVMEN", "0"},
                     {is_gen3 ? "Z1ZOVPRC" : "ZOVPRC", "0"},
                     {is_gen3 ? "Z1ZOVCRP" : "ZOVCRP", "0"},
                     {"ZOVBLK", ""},
                     {"ZOVBCK", ""},
                     {"ZOVFCK", ""},
                     {"ZOVBWR", ""},
                     {is_gen3 ? "Z1ZOVCLS" : "ZOVCLS", "0"}});
}

void device_shim_vltjc::on_reset(nlohmann::json& state_) {
    reset_connection_keys(state_, is_gen3);
}

// Adds the blocks to the copy being saved, not to the live state; the constructor takes them back
// through restore_from.
void device_shim_vltjc::on_save(nlohmann::json& saved) const {
    blocks.save_to(saved);
}

} // namespace zov::device_shim
