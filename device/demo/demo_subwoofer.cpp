/*
 * Simulates a subwoofer that answers key and value sets out of a JSON state. The constructor
 * registers a handler for each key that needs more than plain storing; a handler returns true
 * after adding a ";" reply, or false without touching the state when it refuses the value. The
 * lock works through two keys: "SPC" holds the passcode and "CPC" tells whether the connection is
 * unlocked. The tone sweep has no timer of its own: post_process works out from the elapsed time
 * how far "TSF" has moved and adds the change to the replies.
 */
#include "device/demo/demo_subwoofer.h"

#include <fmt/format.h>

#include "core/named_logger.h"
#include "core/text_to_number.h"
#include "device/demo/demo_model_ids.h"

ZOV_DEFINE_LOGGER(subwoofer_log, "SHIM");

namespace zov::device_shim {

namespace {

// The end is exclusive: 119 is the highest value the sweep stores, and 120 becomes 20.
constexpr unsigned sweep_first_hz = 20, sweep_end_hz = 120;

} // namespace

// The base class is built before the member `type` exists, so the default state is made from the
// parameter `type_`. The handlers capture `this`, which ties them to this object's address, and
// start() runs only after all of them are registered.
device_shim_kgs::device_shim_kgs(std::string file_path, KGS_TYPES type_, std::istream&& stream)
    : device_shim(std::move(file_path), std::move(stream), make_default_state(type_)), type(type_),
      sweep_step_time(time_now()) {
    // The one handler here that needs the old value: on_set_tss must tell a fresh start from a
    // repeated "1".
    set_handlers["TSS"] = [this](state_iterator member, std::string_view, std::string_view current,
                                 std::string_view value, std::vector<std::string>& replies) {
        return on_set_tss(member, current, value, replies);
    };
    set_handlers["SPC"] = [this](state_iterator member, std::string_view, std::string_view,
                                 std::string_view value, std::vector<std::string>& replies) {
        return on_set_spc(member, value, replies);
    };
    set_handlers["CPC"] = [this](state_iterator member, std::string_view, std::string_view,
                                 std::string_view value, std::vector<std::string>& replies) {
        return on_set_cpc(member, value, replies);
    };
    set_handlers["FAC"] = [this](state_iterator member, std::string_view, std::string_view,
                                 std::string_view value, std::vector<std::string>& replies) {
        return on_set_fac(member, value, replies);
    };
    // The coefficient upload: erase, blocks, finish; each also stored as its text.
    const auto image_step = [this](void (device_shim_kgs::*step)(std::string_view)) -> set_handler {
        // The step runs before the new text is stored, so the image store still sees the key's
        // previous value in the state.
        return [this, step](state_iterator member, std::string_view, std::string_view, std::string_view value,
                            std::vector<std::string>& replies) {
            (this->*step)(value);
            *member = std::string(value);
            replies.emplace_back(";");
            return true;
        };
    };
    set_handlers["PRGS1"] = image_step(&device_shim_kgs::on_image_start);
    set_handlers["PRGB1"] = image_step(&device_shim_kgs::on_image_block);
    set_handlers["PRGF1"] = image_step(&device_shim_kgs::on_image_finish);
    start();
}

void device_shim_kgs::on_image_start(std::string_view value) {
    image.on_start(state, value);
}

void device_shim_kgs::on_image_block(std::string_view value) {
    image.on_block(value);
}

void device_shim_kgs::on_image_finish(std::string_view value) {
    image.on_finish(state, value);
}

device_shim_kgs::~device_shim_kgs() {
    // Done here and not left to the base destructor, because by then the image and this class's
    // overrides are already gone.
    stop_and_save();
}

std::unique_ptr<device_shim> device_shim_kgs::make_shim(std::string file_name, KGS_TYPES type) {
    // Both callbacks hold `type` by reference, so they have to run before this function returns.
    return make_from_state_file(
        file_name, "zov::device_shim::device_shim_kgs::make_shim", [&] { return make_default_state(type); },
        [&](std::string path, std::istream&& stream) -> std::unique_ptr<device_shim> {
            return std::make_unique<device_shim_kgs>(std::move(path), type, std::move(stream));
        });
}

nlohmann::json device_shim_kgs::make_default_state(KGS_TYPES type) {
    // A type outside 0 to 4 falls back to 0, which keeps the model id index in that range; 7, for
    // example, gives the first model and a "VOL" of "-30".
    const int t = (type >= 1 && type <= 4) ? type : 0;
    nlohmann::json state = nlohmann::json::object();
    set_rows(state, {{"__style", "kgs_subs"},
                     {"__friendly_name", "Demo"},
                     {"__brand_name", (t == 1 || t == 2 || t == 4) ? "Dalvren" : "Veltrane"},
                     {"__serial_number", "DEMO"},
                     {"IDS", "42.0.0"},
                     {"VOL", t >= 2 ? "40" : "-30"}});
    state["__model_name"] = std::string(kgs_model_ids[static_cast<std::size_t>(t)]);
    add_default_settings(state);
    return state;
}

void device_shim_kgs::add_default_settings(nlohmann::json& state) {
    set_rows(state, {{"Z1POW", "1"}, {"CTRL", "0"},   {"ZOVMEN", "0"}, {"ZOVPRC", "0"}, {"ZOVCRP", "0"},
                     {"ZOVEN", "1"}, {"ZOVVAL", "1"}, {"TSS", "0"},    {"TSF", "20"},   {"LMD", "0"},
                     {"LPS", "1"},   {"LPF", "120"},  {"LPO", "3"},    {"PHA", "0"},    {"POL", "0"},
                     {"SLO", "0"},   {"LBS", "0"},    {"FAC", "0"},    {"PRGS1", "0"},  {"PRGB1", ""},
                     {"PRGF1", ""},  {"ZOVCLS", "0"}});
    // Copies of the identity rows, which must therefore be in the state before this call; a
    // missing one would be copied as null.
    state["IDF"] = state["__friendly_name"];
    state["IDN"] = state["__serial_number"];
    state["SPC"] = std::string(no_passcode);
    // Must follow the "SPC" line above, since it derives "CPC" from it; the default passcode text
    // yields "1", unlocked.
    reset_passcode_check(state);
}

void device_shim_kgs::reset_passcode_check(nlohmann::json& state) {
    const auto spc = state.find("SPC");
    // A missing, non-string or empty passcode counts as none. The type test has to stand before
    // get_ref, which throws on a value that is not a string.
    const bool none = spc == state.end() || !spc->is_string() || spc->get_ref<const std::string&>().empty() ||
                      spc->get_ref<const std::string&>() == no_passcode;
    state["CPC"] = none ? "1" : "0";
}

// Drops an unlock gained through on_set_cpc: with a passcode set, "CPC" returns to "0".
void device_shim_kgs::on_reset(nlohmann::json& state_) {
    reset_passcode_check(state_);
}

bool device_shim_kgs::on_set_tss(state_iterator member, std::string_view current, std::string_view value,
                                 std::vector<std::string>& replies) {
    // "2" is stored like the others, but is_sweeping is true for "1" alone, so "2" halts the
    // stepping just as "0" does.
    if (value != "1" && value != "0" && value != "2")
        return false;
    // Setting it again while running keeps the step rhythm.
    if (value == "1" && current != "1")
        sweep_step_time = time_now();
    *member = std::string(value);
    replies.emplace_back(";");
    return true;
}

bool device_shim_kgs::on_set_spc(state_iterator member, std::string_view value,
                                 std::vector<std::string>& replies) {
    // A passcode is exactly four bytes of any kind. Storing no_passcode removes the lock at the
    // next reset_passcode_check.
    if (value.size() != 4)
        return false;
    // The lock takes effect from the next connection. The passcode itself is never logged.
    ZOV_INFO(subwoofer_log, "passcode of '{}' changed", friendly_name_);
    *member = std::string(value);
    replies.emplace_back(";");
    return true;
}

bool device_shim_kgs::on_set_cpc(state_iterator member, std::string_view value,
                                 std::vector<std::string>& replies) {
    // The value is a "1" followed by the passcode: with "SPC" at "4711", "14711" unlocks and
    // "4711" is refused. The empty test guards front(), and substr(1) of a lone "1" is just empty.
    if (value.empty() || value.front() != '1' || value.substr(1) != get_value("SPC"))
        return false;
    *member = "1";
    replies.emplace_back(";");
    return true;
}

bool device_shim_kgs::on_set_fac(state_iterator member, std::string_view value,
                                 std::vector<std::string>& replies) {
    if (value == "0") {
        // Accepted and changes nothing; answered like every accepted set.
        replies.emplace_back(";");
        return true;
    }
    if (value != "1")
        return false;
    *member = "1";
    replies.emplace_back(";");
    ZOV_INFO(subwoofer_log, "factory reset of '{}'", friendly_name_);
    // Only keys that exist and differ from their default are written and reported, so "VOL" at
    // "-25" with a default of "-30" adds "VOL-30;". "FAC" is passed over and keeps the "1" stored
    // above. The defaults must be strings, or get throws.
    for (const auto& [key, default_value] : defaults.items()) {
        if (key == "FAC")
            continue;
        const auto it = state.find(key);
        if (it == state.end() || *it == default_value)
            continue;
        *it = default_value;
        replies.push_back(fmt::format("{}{};", key, default_value.get<std::string>()));
    }
    return true;
}

void device_shim_kgs::post_process(std::vector<std::string>& replies) {
    if (!is_powered() || !is_sweeping())
        return;
    const auto now = time_now();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - sweep_step_time).count();
    // Exactly 500 ms is not yet a step; 501 ms is.
    if (ms <= sweep_step.count())
        return;
    // Whole steps only: 1250 ms gives 2, which moves "TSF" from 20 to 22, and the count restarts
    // from now.
    const int64_t steps = ms / sweep_step.count();
    sweep_step_time = now;
    const auto frequency = parse_unsigned(get_value("TSF"));
    if (!frequency)
        return;
    int64_t f = static_cast<int64_t>(*frequency) + steps;
    // An overshoot is not carried over the end: 118 plus 5 steps gives 20, not 23.
    if (f >= sweep_end_hz)
        f = sweep_first_hz;
    set_value("TSF", std::to_string(f));
    replies.push_back(fmt::format("TSF{};", f));
}

} // namespace zov::device_shim
