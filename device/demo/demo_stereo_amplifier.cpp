/*
 * Simulates the stereo amplifier: its static functions build the default state, and three handlers
 * follow a correction upload. PRGS1 opens the upload, PRGB1 brings its blocks and PRGF1 closes it,
 * each passing its text to the image and answering ";". Between the opening and the closing the
 * correction counts as invalid through ZOVVAL. The handlers run on the base class's processing
 * pass and share its state, so they are installed before the worker starts.
 */
#include "device/demo/demo_stereo_amplifier.h"

#include <fmt/format.h>

#include "core/named_logger.h"
#include "device/demo/demo_model_ids.h"

ZOV_DEFINE_LOGGER(amplifier_log, "SHIM");

namespace zov::device_shim {

device_shim_qln_ia::device_shim_qln_ia(std::string file_path, std::istream&& stream)
    : device_shim(std::move(file_path), std::move(stream), make_default_state()) {
    // Start and finish share one handler body; the argument is the text ZOVVAL receives and also
    // selects the image call.
    set_handlers["PRGS1"] = upload_marker("0");
    set_handlers["PRGF1"] = upload_marker("1");
    set_handlers["PRGB1"] = [this](state_iterator member, std::string_view, std::string_view,
                                   std::string_view value, std::vector<std::string>& replies) {
        image.on_block(value);
        *member = std::string(value);
        replies.emplace_back(";");
        return true;
    };
    // Last, since the worker may use the handlers at once and the maps are not to change under it.
    start();
}

// Ends the worker while the image still exists, because the handlers reach it through their
// captured `this`.
device_shim_qln_ia::~device_shim_qln_ia() {
    stop_and_save();
}

// The returned handler keeps the pointer `valid`, not a copy of the text, so the argument must
// outlive the device, as a string literal does.
set_handler device_shim_qln_ia::upload_marker(const char* valid) {
    return [this, valid](state_iterator member, std::string_view, std::string_view, std::string_view value,
                         std::vector<std::string>& replies) {
        if (*valid == '0')
            image.on_start(state, value);
        else
            image.on_finish(state, value);
        // "PRGS11" has the value "1" and sets ZOVVAL to "0"; "PRGF11" sets it back to "1". A value
        // that does not begin with 1 still reaches the image and is stored, but leaves ZOVVAL
        // alone.
        if (value.starts_with('1'))
            if (const auto it = find_key("ZOVVAL"); it != state.end()) {
                ZOV_DEBUG(amplifier_log, "correction of '{}' marked {}", friendly_name_, valid);
                *it = valid;
            }
        *member = std::string(value);
        replies.emplace_back(";");
        return true;
    };
}

std::unique_ptr<device_shim> device_shim_qln_ia::make_shim(std::string file_name) {
    return make_from_state_file(
        file_name, "zov::device_shim::device_shim_qln_ia::make_shim", [] { return make_default_state(); },
        [](std::string path, std::istream&& stream) -> std::unique_ptr<device_shim> {
            return std::make_unique<device_shim_qln_ia>(std::move(path), std::move(stream));
        });
}

nlohmann::json device_shim_qln_ia::make_default_state() {
    nlohmann::json state = nlohmann::json::object();
    set_rows(state, {{"__style", "qln_pre"},
                     {"__friendly_name", "Demo"},
                     {"__brand_name", "Corvith"},
                     {"__serial_number", "DEMO"},
                     {"IDS", "42.0.0"}});
    state["__model_name"] = std::string(qln_integrated_amplifier_model_id);
    add_default_settings(state);
    return state;
}

void device_shim_qln_ia::add_default_settings(nlohmann::json& state) {
    set_rows(state, {{"Z1POW", "0"},         {"ZOVVAL", "1"},   {"ZOVEN", "0"},    {"Z1VOL", "-30"},
                     {"Z1MUT", "0"},         {"Z1INP", "1"},    {"Z1ALM", "7"},    {"Z1SMD", "0"},
                     {"Z1TON0", "0.0"},      {"Z1TON1", "0.0"}, {"Z1LEV0", "0.0"}, {"ICN", "3"},
                     {"ISN01", "Phono(MM)"}, {"ISN02", "USB"},  {"ISN03", "Link"}, {"Z1SIM", "00"},
                     {"ZOVCLS", "0"},        {"ZOVSUMS", "0"},  {"ZOVUPL", ""},    {"ZOVNAM", ""}});
    // Relies on the identity rows already written by make_default_state; without them both copies
    // would be null.
    state["IDF"] = state["__friendly_name"];
    state["IDN"] = state["__serial_number"];
    for (int p = 0; p < 4; ++p)
        state[fmt::format("ZOVSM{}", p)] = "0";
    for (int p = 0; p < 4; ++p)
        state[fmt::format("ZOVPNM{}", p)] = fmt::format("Profile{}", p + 1);
    add_keys_for_pairs(state, "ZOVSLS{}{}", {0, 1, 2, 3}, {0, 1, 2, 3}, "0.0");
    add_keys_for_pairs(state, "ZOVSDS{}{}", {0, 1, 2, 3}, {0, 1, 2, 3}, "0");
    // Rows 0 to 3 and columns 0 to 2 give twelve keys, ZOVXOS00 to ZOVXOS32, each "80".
    add_keys_for_pairs(state, "ZOVXOS{}{}", {0, 1, 2, 3}, {0, 1, 2}, "80");
    // Subwoofer phase and polarity per profile, so phase uploads and the
    // automatic phase adjustment run against the simulated amplifier.
    add_keys_for_pairs(state, "ZOVSPH{}{}", {0, 1, 2, 3}, {0, 1}, "0");
    add_keys_for_pairs(state, "ZOVSPO{}{}", {0, 1, 2, 3}, {0, 1}, "0");
    reset_connection_keys(state);
}

// The format must hold two placeholders at most, row first and then column. It is known only at
// run time, so a malformed one throws there instead of failing to compile.
void device_shim_qln_ia::add_keys_for_pairs(nlohmann::json& state, const char* format,
                                            std::initializer_list<int> rows,
                                            std::initializer_list<int> columns, std::string value) {
    for (const int r : rows)
        for (const int c : columns)
            state[fmt::format(fmt::runtime(format), r, c)] = value;
}

// Also the only place that gives the defaults their PRGS1, PRGB1 and PRGF1 keys, which the upload
// handlers need as their state members. ZOVVAL is left out, so a reset in the middle of an upload
// keeps the correction invalid.
void device_shim_qln_ia::reset_connection_keys(nlohmann::json& state) {
    set_rows(state, {{"CTRL", "0"},
                     {"ZOVSAV", "0"},
                     {"ZOVENS", "0"},
                     {"ZOVMEN", "0"},
                     {"ZOVPRC", "0"},
                     {"ZOVCRP", "0"},
                     {"PRGS1", "0"},
                     {"PRGB1", ""},
                     {"PRGF1", ""},
                     {"ZOVCLS", "0"}});
}

void device_shim_qln_ia::on_reset(nlohmann::json& state_) {
    reset_connection_keys(state_);
}

} // namespace zov::device_shim
