/*
 * Describes 26 powered subwoofers as table rows and turns each into a device profile that
 * measures, corrects and controls the unit with short text commands. The row's generation picks
 * the measurement settings, sweep level, coefficient format and optional features. A full
 * measurement uses a context that can be saved, loaded and compared, while control_commands and
 * upload_commands belong to the profile. A quick measurement has its own context, which builds the
 * enter, sweep and exit commands itself. Both paths share sweep_commands, so they treat an
 * unsupported speaker alike.
 */
#include "profiles/kgs_subs.h"

#include <fmt/format.h>

#include "core/brand.h"
#include "core/json_numbers.h"
#include "device/commands/selection_parser.h"
#include "device/commands/shared_commands.h"
#include "device/firmware/base_firmware_manager.h"
#include "device/profile/profile_functions.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"
#include "profiles/coefficient_image_upload.h"
#include "profiles/sister_lines.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using spk = basic_speaker;
namespace pn = property_names;
using kgs_subs_detail::measurement_context_implementation;
using kgs_subs_detail::quick_measurement_context_implementation;

// A subwoofer takes its time to wake up.
constexpr std::chrono::seconds power_on_timeout = 30s;
constexpr double calibration_level_db = -20.0;

zov::measurement_settings make_settings(int generation) {
    zov::measurement_settings s = sister_lines::base_settings();
    if (generation != 1)
        s.sweep_end_hz = 498.046875;
    s.reference_speakers = {spk::subwoofer()};
    s.correction_max_hz = 400.0;
    s.max_filters = generation == 1 ? 15 : 10;
    s.option_flag_1 = generation == 0;
    s.sampling_frequencies = {generation == 1 ? basic_sampling_frequency::fs_48k()
                                              : basic_sampling_frequency::fs_46k875()};
    s.speakers = {spk::subwoofer()};
    s.speaker_combinations = {basic_speaker_combination::subwoofers()};
    return s;
}

const crossover_options& subwoofer_crossovers() {
    // speaker_info hands out the address of this object, so it has to outlive the call; the static
    // is built once, on first use, and shared by every context.
    static const crossover_options options{false, make_stepped_range(120, 300, 5), {}, 80};
    return options;
}

// Devices at or above 0.2.0 are offered the resumed update.
std::unique_ptr<firmware_manager> make_fw_manager(const kgs_subs_row& row) {
    // The row "WV SUB12" has the flag set and the display name "WV Sub 12", so its file name
    // starts with "WV Sub 12 v"; with the flag clear it would start with "WV SUB12 v".
    const std::string name = row.update_file_named_after_display_name ? row.model_name : row.model_id;
    return std::make_unique<base_firmware_manager>(
        version_t(0, 2, 0), name + " v" + row.offered_version.to_string() + ".upd", row.offered_version,
        row.firmware_variant, row.usb_id, 128, sister_lines::control_update_setup);
}

basic_command level_command(double level_db) {
    return basic_command(command_mode::both, fmt::format("Setting calibration levle to {} dB", level_db),
                         "ZOVCLS", fmt::format("{}", level_db));
}

// "ZOVCRP" with the subwoofer's channel ("0" stops), or nothing for another speaker.
std::optional<basic_command> sweep_command(const speaker* who) {
    if (who != spk::none() && who != spk::subwoofer())
        return std::nullopt;
    return basic_command(command_mode::both,
                         fmt::format("Starting the ZOV sweep for speaker '{}'", who->name()), "ZOVCRP",
                         who == spk::none() ? "0" : "1");
}

// The sweep, after the sweep level when one is given.
std::unique_ptr<command_generator> sweep_commands(const speaker* who, std::optional<double> level_db) {
    // The speaker is checked before the generator is made, so an unsupported one gives null rather
    // than a lone level change. The optional keeps "no level" apart from a level of 0.0, which is
    // sent. For the subwoofer at -6.0 the result is "ZOVCLS" with "-6", then "ZOVCRP" with "1".
    auto sweep = sweep_command(who);
    if (!sweep)
        return nullptr;
    auto gen = std::make_unique<basic_command_generator>();
    if (level_db)
        gen->add(level_command(*level_db));
    gen->add(*sweep);
    return gen;
}

const speaker_profile* profile_1() {
    return basic_speaker_profile::profile_1();
}

} // namespace

namespace kgs_subs_detail {

std::unique_ptr<measurement_context> measurement_context_implementation::clone() const {
    return std::make_unique<measurement_context_implementation>(*this);
}

const crossover_options* measurement_context_implementation::speaker_info(const speaker_profile*,
                                                                          const speaker_combination*) const {
    return &subwoofer_crossovers();
}

std::vector<const speaker*> measurement_context_implementation::speaker_list() const {
    return {spk::subwoofer()};
}

int measurement_context_implementation::speaker_code(const speaker* who, const speaker_profile*) const {
    return who == spk::subwoofer() ? 2 : 0;
}

bool measurement_context_implementation::equals(const measurement_context& other) const {
    // A context of another type turns the cast into null and compares unequal instead of throwing.
    // The tolerance is the gap between 1.0 and the next double: 0.1 + 0.2 and 0.3 differ by about
    // 5.6e-17 and count as equal, while two levels of magnitude 1.0 or more must match exactly, as
    // doubles there lie at least that gap apart.
    const auto* o = dynamic_cast<const measurement_context_implementation*>(&other);
    return o && o->number_of_positions_ == number_of_positions_ && o->generation == generation &&
           std::abs(o->level - level) < 2.220446049250313e-16;
}

std::vector<const speaker_profile*> quick_measurement_context_implementation::speaker_profiles() const {
    return {profile_1()};
}

std::vector<const speaker*> quick_measurement_context_implementation::speakers(const speaker_profile*) const {
    return {spk::subwoofer()};
}

// The offset converts to a filled optional, so a level always precedes the sweep here: -6 for
// generation 1, 0 for generation 0. The bool is ignored, because enter_commands is where it takes
// effect.
std::unique_ptr<command_generator>
quick_measurement_context_implementation::chirp_commands(bool, const speaker_profile* profile,
                                                         const speaker* who) {
    return sweep_commands(who, chirp_level_offset(profile, who));
}

// Takes exclusive control first, then gives both preparation commands the same value: "1" for a
// pass with correction, "0" for one without.
std::unique_ptr<command_generator>
quick_measurement_context_implementation::enter_commands(bool correction, const speaker_profile*) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "exclusive control", "CTRL", "1");
    gen->add_set(command_mode::both, "Preparing for measurement...", "ZOVMEN", correction ? "1" : "0");
    gen->add_set(command_mode::both, "Preparing for measurement...", "ZOVPRC", correction ? "1" : "0");
    return gen;
}

// Undoes only the CTRL command; ZOVMEN and ZOVPRC are left as enter_commands sent them, so each
// pass has to send its own.
std::unique_ptr<command_generator>
quick_measurement_context_implementation::exit_commands(bool, const speaker_profile*) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "release exclusive control", "CTRL", "0");
    return gen;
}

std::unique_ptr<command_generator> kft_subs_auto_level_manager::update_chirp_level_offset(double& level) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "Setting chirp level", "ZOVCLS", fmt::format("{}", level));
    return gen;
}

// The caller's variable goes to the parser of the reply, so keep it alive until the commands have
// run.
std::unique_ptr<command_generator> kft_subs_auto_level_manager::chirp_level_check_commands(double& level) {
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(make_reference_level_check(selection_parser(level)));
    return gen;
}

} // namespace kgs_subs_detail

kgs_subs::kgs_subs(const kgs_subs_row& row)
    : base_target_profile(make_fw_manager(row), row.brand, row.model_id, row.model_name),
      generation_(row.generation), has_touch_panel_lockout_(row.has_touch_panel_lockout), usb_id_(row.usb_id),
      settings_(make_settings(row.generation)) {}

// The generation comes from the profile and not from the stored data, so a context saved by one
// model takes on the generation of the model that loads it. A missing "level" gives 0.0, but
// value() does not replace a wrong type: a string there throws nlohmann's type_error.
std::unique_ptr<measurement_context> kgs_subs::load_measurement_context(const nlohmann::json& stored) const {
    auto c = std::make_unique<measurement_context_implementation>(generation_);
    c->number_of_positions_ = json_integer_or(stored, "num_pos", 5u);
    c->level = stored.value("level", 0.0);
    return c;
}

// The reference cast throws std::bad_cast for a context of another type, such as one from a
// different profile class. Each inner pair starts with a string, which makes nlohmann build an
// object rather than an array.
nlohmann::json kgs_subs::save_measurement_context(const measurement_context& context) const {
    const auto& c = dynamic_cast<const measurement_context_implementation&>(context);
    return {{"version", 1}, {"num_pos", c.number_of_positions_}, {"level", c.level}};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
kgs_subs::pre_measurement_commands() const {
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(make_power_on_command(command_mode::both, power_on_timeout));
    return {std::move(gen), std::make_unique<measurement_context_implementation>(generation_)};
}

// The validity check is queued ahead of the power-on command, for generation 1 only; otherwise
// zov_valid keeps its false default, which profile_flag reports. The parser is given the flag
// inside the returned context. Moving the unique_ptr leaves that object in place, so the flag's
// address holds for as long as the caller keeps the context.
std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
kgs_subs::pre_quick_measurement_commands() const {
    auto context = std::make_unique<quick_measurement_context_implementation>(generation_);
    auto gen = std::make_unique<basic_pcommand_generator>();
    if (generation_ == 1)
        gen->add_zov_valid_check(selection_parser(context->zov_valid));
    gen->add(make_power_on_command(command_mode::both, power_on_timeout));
    return {std::move(gen), std::move(context)};
}

// Generation 0 gets a fixed level of 0 before the sweep. Generation 1 gets the sweep alone: its
// level is set separately, through the auto level manager, and the level stored in the context is
// not read here.
std::unique_ptr<command_generator> kgs_subs::chirp_commands(const measurement_context&, const speaker* who,
                                                            bool) const {
    return sweep_commands(who, generation_ == 0 ? std::optional<double>(0.0) : std::nullopt);
}

std::unique_ptr<command_generator> kgs_subs::calibration_chirp_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add(level_command(calibration_level_db));
    gen->add_set(command_mode::both, "Starting the ZOV sweep for calibration", "ZOVCRP", "1");
    return gen;
}

std::unique_ptr<command_generator> kgs_subs::power_on_commands() const {
    return make_power_on_commands(command_mode::both, power_on_timeout);
}

// Leaving sends the release alone and ignores prepare. Entering takes control, powers on and only
// then prepares, so the unit is told to wake before it gets measurement settings. The two zeros
// match what the quick context's enter_commands sends for a pass without correction.
std::unique_ptr<command_generator> kgs_subs::control_commands(bool enter, bool prepare,
                                                              const measurement_context*) const {
    auto gen = std::make_unique<basic_command_generator>();
    if (!enter) {
        gen->add_set(command_mode::both, "Releasing exclusive control...", "CTRL", "0");
        return gen;
    }
    gen->add_set(command_mode::both, "Acquiring exclusive control...", "CTRL", "1");
    gen->add_power_on(command_mode::both, power_on_timeout);
    if (prepare) {
        gen->add_set(command_mode::both, "Preparing for measurement...", "ZOVMEN", "0");
        gen->add_set(command_mode::both, "Preparing for measurement...", "ZOVPRC", "0");
    }
    return gen;
}

std::unique_ptr<command_generator>
kgs_subs::upload_commands(std::string, const measurement_context*, const levels_per_profile&, distance_units,
                          const distances_per_profile&, const phase_filters_per_profile&,
                          const target_customizations_map&, const rate_filters_per_profile& filters,
                          const profile_enables_t& profile_enables, const profile_names_t&) const {
    namespace ci = coefficient_image;
    const auto sections = static_cast<std::size_t>(settings_.max_filters);
    std::vector<uint8_t> payload;
    // Sets are appended in loop order, so the nesting fixes the image layout. Both generations
    // list one rate and one speaker, so the inner loops run once each and the payload gets one set
    // per speaker profile. No profile is skipped, even when its filters come from another source
    // profile.
    for (const speaker_profile* profile : settings_.speaker_profiles) {
        const speaker_profile* source = ci::source_profile(settings_, profile_enables, profile);
        for (const sampling_frequency* rate : settings_.sampling_frequencies)
            for (const speaker* who : settings_.speakers) {
                const biquad_set set = ci::correction_or_flat(filters, source, who, rate, sections);
                // The formats differ in fractional bits, so 1.0 is 536870912 in Q29 and 8388608 in
                // Q23; the wrong branch would put every coefficient off by a factor of 64.
                if (generation_ == 1)
                    ci::append_q29_sections(payload, set);
                else
                    ci::append_q23_sections(payload, set);
            }
    }
    auto gen = std::make_unique<basic_command_generator>();
    gen->add(ci::append_image(*gen, {"", ci::long_header_length, command_mode::none}, payload));
    return gen;
}

std::unique_ptr<command_generator> kgs_subs::erase_commands() const {
    return sister_lines::single(sister_lines::erase_command());
}

// The list is the same for every model. It includes the two touch panel lockout names even for
// rows without that feature, so a caller must expect lookup_property to return null for a listed
// name.
std::vector<std::string_view> kgs_subs::property_names() const {
    return {pn::zov_eq,
            pn::zov_val,
            pn::supports_zov_mobile,
            pn::firmware_version,
            pn::master_volume,
            pn::tone_sweep_state,
            pn::tone_sweep_frequency,
            pn::listening_mode,
            pn::low_pass_state,
            pn::low_pass_frequency,
            pn::low_pass_order,
            pn::phase,
            pn::polarity,
            pn::lowbass,
            pn::friendly_name,
            pn::check_passcode,
            pn::passcode,
            pn::factory_defaults,
            pn::programmed_serial_number,
            pn::supports_touch_panel_lockout_as_of_version,
            pn::touch_panel_lockout,
            pn::uses_percent_volume};
}

// The leading :: picks the free function in zov; unqualified, the name would find this static
// member and call itself without end.
std::unique_ptr<basic_property_impl> kgs_subs::make_check_passcode_property() {
    return ::zov::make_check_passcode_property();
}

std::shared_ptr<target_property> kgs_subs_detail::make_unit_setting_property(std::string_view name) {
    struct named {
        std::string_view name;
        const char* mnemonic;
    };
    static constexpr named numbers[] = {
        {pn::master_volume, "VOL"},
        {pn::tone_sweep_state, "TSS"},
        {pn::tone_sweep_frequency, "TSF"},
        {pn::listening_mode, "LMD"},
        {pn::low_pass_state, "LPS"},
        {pn::low_pass_frequency, "LPF"},
        {pn::low_pass_order, "LPO"},
        {pn::phase, "PHA"},
        {pn::polarity, "POL"},
        {pn::lowbass, "LBS"},
    };
    static constexpr named texts[] = {
        {pn::friendly_name, "IDF"}, {pn::passcode, "SPC"}, {pn::programmed_serial_number, "IDN"}};
    // The row's own name is passed on instead of the caller's view, so the property does not
    // depend on the caller's buffer. For example, low_pass_order yields a number property on
    // "LPO".
    for (const named& n : numbers)
        if (name == n.name)
            return make_number_property(n.name, n.mnemonic);
    for (const named& t : texts)
        if (name == t.name)
            return make_text_property(t.name, t.mnemonic);
    if (name == pn::zov_eq)
        return make_bool_property(pn::zov_eq, "ZOVEN");
    if (name == pn::factory_defaults)
        return make_bool_property(pn::factory_defaults, "FAC");
    if (name == pn::zov_val)
        return sister_lines::make_zov_val_property();
    if (name == pn::firmware_version)
        return make_version_property(pn::firmware_version);
    return nullptr;
}

// Tries the shared unit settings first, so the branches below see only names that function does
// not know. On a row without touch panel lockout, both lockout names fall through to the final
// null instead of giving a property that reads false.
std::shared_ptr<target_property> kgs_subs::lookup_property(std::string_view name) const {
    if (auto shared = kgs_subs_detail::make_unit_setting_property(name))
        return shared;
    if (name == pn::supports_zov_mobile)
        return make_static_property(pn::supports_zov_mobile, generation_ == 0, false);
    if (name == pn::check_passcode)
        return make_check_passcode_property();
    if (name == pn::supports_touch_panel_lockout_as_of_version && has_touch_panel_lockout_)
        return make_static_property(pn::supports_touch_panel_lockout_as_of_version, version_t(1, 1, 102),
                                    false);
    if (name == pn::touch_panel_lockout && has_touch_panel_lockout_)
        return make_bool_property(pn::touch_panel_lockout, "SLO");
    if (name == pn::uses_percent_volume)
        return make_static_property(pn::uses_percent_volume, generation_ == 1, false);
    return nullptr;
}

// Null for generation 0 means there is no level to adjust, in line with chirp_commands, which
// fixes it at 0.
std::unique_ptr<auto_level_manager> kgs_subs::make_auto_level_manager(const measurement_context&) const {
    if (generation_ != 1)
        return nullptr;
    return std::make_unique<kgs_subs_detail::kft_subs_auto_level_manager>();
}

namespace kgs_models {
namespace {

// Widening before the shift keeps a large vendor id out of the sign bit of an int. The product
// must fit in 16 bits, or the OR would alter the vendor half; usb(0x4001) keeps 0x4001 in the
// lower half.
constexpr uint32_t usb(uint32_t product) {
    return (uint32_t{ZOV_DEVICE_VID} << 16) | product;
}

constexpr version_t none{0, 0, 0};

// The simulated subwoofers report "WV SUB10", "DV SUB12" (generation 0) and
// "DV SUB10S", "WV SUB12", "DV SUB15" (generation 1).
const kgs_subs_row rows[count] = {
    {usb(0x4001), DALVREN, "DV SUB12", "DV SUB12", 2, none, 0, false, false},
    {usb(0x4002), DALVREN, "DV SUB8", "DV SUB8", 2, none, 0, false, false},
    {usb(0x4003), DALVREN, "DV SUB10", "DV SUB10", 2, none, 0, false, false},
    {usb(0x4004), DALVREN, "DV SUB13", "DV SUB13", 2, none, 0, false, false},
    {usb(0x4005), DALVREN, "DV SUB14", "DV SUB14", 2, none, 0, false, false},
    {usb(0x4006), DALVREN, "DV SUB10S", "DV SUB10S", 4, none, 1, true, false},
    {usb(0x4007), DALVREN, "DV SUB15", "DV SUB15", 4, none, 1, true, false},
    {usb(0x4008), DALVREN, "DV SUB18", "DV SUB18", 4, none, 1, true, false},
    {usb(0x4009), VELTRANE, "WV SUB10", "WV SUB10", 2, none, 0, false, false},
    {usb(0x400A), VELTRANE, "WV SUB8", "WV SUB8", 2, none, 0, false, false},
    {usb(0x400B), VELTRANE, "WV SUB13", "WV SUB13", 2, none, 0, false, false},
    {usb(0x400C), VELTRANE, "WV SUB15", "WV SUB15", 2, none, 0, false, false},
    {usb(0x400D), VELTRANE, "WV SUB12", "WV Sub 12", 4, none, 1, false, true},
    {usb(0x400E), VELTRANE, "WV SUB14", "WV Sub 14", 4, none, 1, false, true},
    {usb(0x400F), VELTRANE, "WV SUB16", "WV Sub 16", 4, none, 1, false, true},
    {usb(0x4010), VELTRANE, "WV SUB18", "WV Sub 18", 4, none, 1, false, true},
    {usb(0x4011), VELTRANE, "WV SUB DEV1", "Dev: WV SUB DEV1", 4, none, 1, false, false},
    {usb(0x4012), VELTRANE, "WV SUB DEV2", "Dev: WV SUB DEV2", 4, none, 1, false, false},
    {usb(0x4013), VELTRANE, "WV SUB DEV3", "Dev: WV SUB DEV3", 4, none, 1, false, false},
    {usb(0x4014), VELTRANE, "WV SUB DEV4", "Dev: WV SUB DEV4", 4, none, 1, false, false},
    {usb(0x4015), DALVREN, "DV SUB DEV1", "Dev: DV SUB DEV1", 4, none, 1, false, false},
    {usb(0x4016), DALVREN, "DV SUB DEV2", "Dev: DV SUB DEV2", 4, none, 1, false, false},
    {usb(0x4017), DALVREN, "DV SUB DEV3", "Dev: DV SUB DEV3", 4, none, 1, false, false},
    {usb(0x4018), DALVREN, "DV SUB DEV4", "Dev: DV SUB DEV4", 4, none, 1, false, false},
    {usb(0x4019), DALVREN, "DV SUB DEV5", "Dev: DV SUB DEV5", 4, none, 1, false, false},
    {usb(0x401A), DALVREN, "DV SUB DEV6", "Dev: DV SUB DEV6", 4, none, 1, false, false},
};

} // namespace

// Element i is built from rows[i], and the registry picks models by these indexes, so a row
// inserted in the middle shifts every later model there. A new model needs count, rows, this list
// and the registry changed together. If count grows alone, this list fails to compile because
// kgs_subs has no default constructor, but rows would simply be padded with empty entries.
const kgs_subs all[count] = {
    kgs_subs(rows[0]),  kgs_subs(rows[1]),  kgs_subs(rows[2]),  kgs_subs(rows[3]),  kgs_subs(rows[4]),
    kgs_subs(rows[5]),  kgs_subs(rows[6]),  kgs_subs(rows[7]),  kgs_subs(rows[8]),  kgs_subs(rows[9]),
    kgs_subs(rows[10]), kgs_subs(rows[11]), kgs_subs(rows[12]), kgs_subs(rows[13]), kgs_subs(rows[14]),
    kgs_subs(rows[15]), kgs_subs(rows[16]), kgs_subs(rows[17]), kgs_subs(rows[18]), kgs_subs(rows[19]),
    kgs_subs(rows[20]), kgs_subs(rows[21]), kgs_subs(rows[22]), kgs_subs(rows[23]), kgs_subs(rows[24]),
    kgs_subs(rows[25]),
};

} // namespace kgs_models

} // namespace zov
