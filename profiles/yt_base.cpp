/*
 * Turns measuring, switching the correction and uploading filters into command generators for a
 * wireless speaker line, with one flag choosing between stereo and floor-standing behaviour. The
 * constructor fixes that flag and derives the measurement settings from it; the profile's methods
 * are const, so the models at the end can be shared. Queries before a measurement fill a context,
 * the sweep goes out speaker by speaker, and the upload packs the filters into one coefficient
 * image ordered by the settings. Commands that read replies write through raw pointers into a
 * context or property, which must stay alive while the generator runs.
 */
#include "profiles/yt_base.h"

#include <cmath>

#include <fmt/format.h>

#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "core/brand.h"
#include "core/json_numbers.h"
#include "device/firmware/base_firmware_manager.h"
#include "device/profile/profile_functions.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"
#include "device/properties/static_property_impl.h"
#include "profiles/coefficient_image_upload.h"
#include "profiles/sister_lines.h"
#include "profiles/yt_measurement_context.h"

namespace zov {
namespace {

using spk = basic_speaker;
namespace pn = property_names;
using sister_lines::single;
using yt::yt_measurement_context;

// Low-pass of the subwoofer output and high-pass of the speakers without one.
constexpr double subwoofer_low_pass_hz = 500.0;
constexpr unsigned default_high_pass_hz = 120;

// The floor-standing model has one speaker, one rate and a correction limit of 200 Hz instead of
// 20 kHz. upload_commands walks the rates and speakers in the order listed here, so reordering a
// list changes the layout of the uploaded image.
zov::measurement_settings make_settings(bool floor) {
    zov::measurement_settings s = sister_lines::base_settings();
    s.correction_max_hz = floor ? 200.0 : 20000.0;
    if (floor) {
        s.reference_speakers = {spk::quessa_r4()};
        s.sampling_frequencies = {basic_sampling_frequency::fs_48k()};
        s.speakers = {spk::quessa_r4()};
        s.speaker_combinations = {basic_speaker_combination::subwoofers()};
    } else {
        s.reference_speakers = {spk::front_left(), spk::front_right()};
        s.sampling_frequencies = {basic_sampling_frequency::fs_44k1(), basic_sampling_frequency::fs_48k()};
        s.speakers = {spk::front_left(), spk::front_right(), spk::subwoofer()};
        s.speaker_combinations = {basic_speaker_combination::subwoofers(),
                                  basic_speaker_combination::fronts()};
    }
    return s;
}

// Nothing is offered: the resume threshold is above every device version.
std::unique_ptr<firmware_manager> make_fw_manager(const std::string& file_name, uint32_t product,
                                                  version_t offered) {
    return std::make_unique<base_firmware_manager>(version_t(999, 999, 999),
                                                   file_name + " v" + offered.to_string() + ".upd", offered,
                                                   2, product, 128, sister_lines::control_update_setup);
}

// The whole reply must match, in its short form or with the full command name; the second argument
// plays no part.
bool zoven_off_reply(std::string_view reply, std::string_view) {
    return reply == "ZOV0" || reply == "ZOVEN0";
}

bool zoven_on_reply(std::string_view reply, std::string_view) {
    return reply == "ZOV1" || reply == "ZOVEN1";
}

// Reads a reply of the correction switch into `value`.
command::VGR read_zoven(basic_command& c, std::string_view reply, property_value* value) {
    // The qualified call is needed: the commands' own verify_getter overrides lead here, so a
    // virtual call would recurse without end.
    const command::VGR base = c.basic_command::verify_getter(reply);
    std::string_view payload = c.last_reply;
    if (base != command::VGR::done) {
        if (reply != "ZOV0" && reply != "ZOV1")
            return base; // an unrelated reply leaves the value as it is
        // Dropping the three letters of "ZOV1" leaves "1", the same payload that the full form
        // yields, so one comparison serves both.
        payload = reply.substr(3);
    }
    *value = payload == "1";
    return command::VGR::done;
}

} // namespace

// Holds a plain pointer to the property's value and does not own it, so the property has to
// outlive the command.
class zoven_target_property_boolean::check_cur_value : public basic_command {
public:
    explicit check_cur_value(property_value* v)
        : basic_command(command_mode::both, "Check ZOVEN state", "ZOVEN"), value(v) {}
    VGR verify_getter(std::string_view reply) override { return read_zoven(*this, reply, value); }
    property_value* value;
};

// The stored value follows the device's reply, not the requested state: a switch that was asked
// for but not confirmed leaves the old value in place.
class zoven_target_property_boolean::set_cur_value : public basic_command {
public:
    set_cur_value(property_value* v, bool on)
        : basic_command(command_mode::both, "Check ZOVEN state", "ZOVEN", on ? "1" : "0"), value(v) {}
    VGR verify_getter(std::string_view reply) override { return read_zoven(*this, reply, value); }
    property_value* value;
};

// Until a reply has been read, value() gives false, which cannot be told from a correction that is
// really off; run check_value first.
zoven_target_property_boolean::zoven_target_property_boolean() : value_(false) {}

// The generator keeps only a pointer into this property. As lookup_property hands out a new object
// on each call, the caller must hold on to that object until the commands have run.
std::unique_ptr<command_generator> zoven_target_property_boolean::check_value() {
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(std::make_unique<check_cur_value>(&value_));
    return gen;
}

std::unique_ptr<command_generator> zoven_target_property_boolean::set_value(property_value value) {
    const bool on = std::get<bool>(value);
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(std::make_unique<set_cur_value>(&value_, on));
    return gen;
}

std::string_view zoven_target_property_boolean::name() {
    return pn::zov_eq;
}

namespace yt {

std::optional<basic_command> sweep_command(const speaker* who, bool floor_speaker) {
    const char* channel = nullptr;
    // Tested before the floor flag, so that stopping works on both kinds of product. After it, a
    // floor-standing product sends channel 1 whichever speaker is named, while a stereo one
    // refuses speakers outside its three channels.
    if (who == spk::none())
        channel = "0";
    else if (who == spk::front_left() || floor_speaker)
        channel = "1";
    else if (who == spk::front_right())
        channel = "2";
    else if (who == spk::subwoofer())
        channel = "3";
    if (!channel)
        return std::nullopt;
    return basic_command(command_mode::both,
                         fmt::format("Starting the ZOV sweep for speaker '{}'", who->name()), "ZOVCRP",
                         channel);
}

std::unique_ptr<command_generator> sweep_commands(const speaker* who, bool floor_speaker) {
    // The optional is empty for a speaker without a channel, and that becomes a null generator
    // which callers have to check for.
    auto c = sweep_command(who, floor_speaker);
    return c ? single(std::move(*c)) : nullptr;
}

} // namespace yt

YtBase::YtBase(bool floor, int brand, std::string model_text, uint32_t firmware_product, version_t offered)
    : YtBase(floor, brand, model_text, model_text, model_text, firmware_product, offered) {}

YtBase::YtBase(bool floor, int brand, std::string model_id, std::string model_name,
               std::string firmware_file_name, uint32_t firmware_product, version_t offered)
    : base_target_profile(make_fw_manager(firmware_file_name, firmware_product, offered), brand,
                          std::move(model_id), std::move(model_name)),
      floor_speaker_(floor), settings_(make_settings(floor)) {}

// The floor model's settings list only its own speaker, so a plain subwoofer returned from here
// would match nothing in them.
const speaker* YtBase::lookup_speaker(std::string_view name) const {
    const speaker* who = base_target_profile::lookup_speaker(name);
    return floor_speaker_ && who == spk::subwoofer() ? spk::quessa_r4() : who;
}

// The floor flag comes from this profile and is not in the stored data. A missing "hassub", "left"
// or "right" throws, while a missing "num_pos" falls back to 5.
std::unique_ptr<measurement_context> YtBase::load_measurement_context(const nlohmann::json& stored) const {
    auto c = std::make_unique<yt_measurement_context>(floor_speaker_);
    c->number_of_positions_ = json_integer_or(stored, "num_pos", 5u);
    c->has_subwoofer = stored.at("hassub").get<bool>();
    c->left = stored.at("left").get<bool>();
    c->right = stored.at("right").get<bool>();
    return c;
}

nlohmann::json YtBase::save_measurement_context(const measurement_context& context) const {
    // A context of another type throws std::bad_cast here, so only contexts made by this profile
    // family can be saved.
    const auto& c = dynamic_cast<const yt_measurement_context&>(context);
    return {{"version", 1},
            {"num_pos", c.number_of_positions_},
            {"hassub", c.has_subwoofer},
            {"left", c.left},
            {"right", c.right}};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
YtBase::pre_measurement_commands() const {
    auto context = std::make_unique<yt_measurement_context>(floor_speaker_);
    auto gen = std::make_unique<basic_pcommand_generator>();
    if (!floor_speaker_) {
        // The reply handlers below write through this pointer. Moving the unique_ptr into the
        // returned pair does not move the object, but the caller must keep the context alive until
        // the generator has finished.
        yt_measurement_context* c = context.get();
        gen->add(std::make_unique<parsed_query_command>(command_mode::both, "check if subwoofer is connected",
                                                        "SUB", [c](std::string_view payload) {
                                                            // An unexpected payload is rejected before anything
                                                            // is written, so the context keeps its initial flag.
                                                            if (payload != "0" && payload != "1")
                                                                return false;
                                                            c->has_subwoofer = payload == "1";
                                                            return true;
                                                        }));
        gen->add(std::make_unique<parsed_query_command>(
            command_mode::both, "check switch position", "LSR", [c](std::string_view payload) {
                if (payload != "0" && payload != "1" && payload != "2" && payload != "3")
                    return false;
                // "1" leaves only the left speaker and "2" only the right; "0" and "3" both select
                // the two together. No accepted answer switches both off.
                c->left = payload != "2";
                c->right = payload != "1";
                return true;
            }));
    }
    return {std::move(gen), std::move(context)};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
YtBase::pre_quick_measurement_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    if (!floor_speaker_)
        gen->add_set(command_mode::both, "power on", "Z1POW", "1");
    return {std::move(gen), std::make_unique<yt::quick_measurement_context_implementation>(floor_speaker_)};
}

std::unique_ptr<command_generator> YtBase::chirp_commands(const measurement_context&, const speaker* who,
                                                          bool) const {
    return yt::sweep_commands(who, floor_speaker_);
}

// The correction switch is changed only while control is held: control is taken before switching
// off and released after switching on. Keep the two branches mirrored. Without `prepare` the
// correction state is left alone.
std::unique_ptr<command_generator> YtBase::control_commands(bool enter, bool prepare,
                                                            const measurement_context*) const {
    auto gen = std::make_unique<basic_command_generator>();
    if (enter) {
        gen->add_set(command_mode::both, "Acquiring exclusive control...", "CTRL", "1");
        if (prepare)
            gen->add(basic_command(command_mode::both, "Preparing for measurement...", "ZOVEN", "0",
                                   zoven_off_reply, std::nullopt));
    } else {
        if (prepare)
            gen->add(basic_command(command_mode::both, "Turning ZOV on...", "ZOVEN", "1", zoven_on_reply,
                                   std::nullopt));
        gen->add_set(command_mode::both, "Releasing exclusive control...", "CTRL", "0");
    }
    return gen;
}

std::unique_ptr<command_generator>
YtBase::upload_commands(std::string, const measurement_context*, const levels_per_profile& levels,
                        distance_units, const distances_per_profile&, const phase_filters_per_profile&,
                        const target_customizations_map& customizations,
                        const rate_filters_per_profile& filters, const profile_enables_t& profile_enables,
                        const profile_names_t&) const {
    namespace ci = coefficient_image;
    const auto sections = static_cast<std::size_t>(settings_.max_filters);
    std::vector<uint8_t> payload;
    for (const speaker_profile* profile : settings_.speaker_profiles) {
        // Levels, filters and customization below are looked up by `source`, the profile chosen
        // from the enables, and not by the loop's own profile. The at() on the next line throws
        // when it has no customization.
        const speaker_profile* source = ci::source_profile(settings_, profile_enables, profile);
        const customization_info& customization = customizations.at(source);
        // Gathered over all rates before any crossover is built: one subwoofer correction at a
        // single rate is enough to change the speakers' high-pass at every rate. The crossover
        // loop must therefore stay after this one.
        bool subwoofer_corrected = false;
        for (const sampling_frequency* rate : settings_.sampling_frequencies) {
            for (const speaker* who : settings_.speakers) {
                bool found = false;
                const biquad_set set = ci::correction_or_flat(filters, source, who, rate, sections, &found);
                double level_db = 0.0;
                // A speaker without a correction stays at 0 dB, and its level is not looked up, as
                // at() would throw if there were none.
                if (found) {
                    subwoofer_corrected = subwoofer_corrected || who->is_sub();
                    level_db = levels.at(source).speaker_level.at(who).db_offset;
                }
                // The room gain is added even when the subwoofer has no correction of its own.
                if (who->is_sub())
                    level_db += customization.room_curve.room_gain_level;
                std::vector<biquad> scaled = set.sections;
                // Decibels become a linear factor: an offset of -6 dB with 2 dB of room gain gives
                // -4 dB, about 0.631, and a set gain of 0.5 makes it about 0.315.
                const double g = std::pow(10.0, level_db / 20.0) * set.gain;
                // Only sections go into the image, so the overall gain is folded into the last
                // one. Scaling just the b coefficients changes the level and leaves the filter's
                // shape alone. There must be at least one section.
                scaled.back().b0 *= g;
                scaled.back().b1 *= g;
                scaled.back().b2 *= g;
                ci::append_q31_sections(payload, scaled);
            }
        }
        // The floor-standing image ends with the corrections; crossovers are written only for the
        // stereo products.
        if (floor_speaker_)
            continue;
        for (const speaker_combination* combination : settings_.speaker_combinations) {
            for (const sampling_frequency* rate : settings_.sampling_frequencies) {
                biquad_set crossover;
                if (combination == basic_speaker_combination::subwoofers()) {
                    crossover = butterworth_lowpass_biquad(subwoofer_low_pass_hz, rate->value());
                } else {
                    // The user's crossover applies only when the subwoofer was corrected and the
                    // combination has an entry. With fx at 80 the high-pass is then 80 Hz;
                    // otherwise it stays at 120 Hz.
                    const speaker_info_t* info = customization.speaker_combination_infos.try_get(combination);
                    const unsigned hz =
                        subwoofer_corrected && info ? unsigned{info->fx} : default_high_pass_hz;
                    crossover = butterworth_highpass_biquad(hz, rate->value());
                }
                // As with the corrections, the separate gain would be lost unless it is multiplied
                // into a section.
                biquad& last = crossover.sections.back();
                last.b0 *= crossover.gain;
                last.b1 *= crossover.gain;
                last.b2 *= crossover.gain;
                ci::append_q31_sections(payload, crossover.sections);
            }
        }
    }
    auto gen = std::make_unique<basic_command_generator>();
    const ci::framing f{"", floor_speaker_ ? ci::short_header_length : ci::long_header_length,
                        command_mode::none};
    // The inner call finishes first, so the command it returns is queued behind whatever it has
    // already put into the generator.
    gen->add(ci::append_image(*gen, f, payload));
    return gen;
}

std::unique_ptr<command_generator> YtBase::erase_commands() const {
    return single(sister_lines::erase_command());
}

std::vector<std::string_view> YtBase::property_names() const {
    return {pn::zov_eq, pn::zov_val, pn::firmware_version, pn::supports_zov_mobile};
}

// Each name listed by property_names has a branch here, and the two must be kept in step; an
// unknown name gives null.
std::shared_ptr<target_property> YtBase::lookup_property(std::string_view name) const {
    if (name == pn::zov_eq)
        return std::make_shared<zoven_target_property_boolean>();
    if (name == pn::zov_val)
        return sister_lines::make_zov_val_property();
    if (name == pn::firmware_version)
        return make_version_property(pn::firmware_version);
    if (name == pn::supports_zov_mobile)
        return make_static_property(pn::supports_zov_mobile, true, false);
    return nullptr;
}

namespace yt_models {
// The number after the texts is the product handed to the firmware manager together with the file
// name; it differs for each model.
const YtBase dv_air_s1(false, DALVREN, "DV AIR S1", 1, version_t(0, 0, 0));
const YtBase dv_air_s2(false, DALVREN, "DV AIR S2", 2, version_t(0, 0, 0));
const YtBase dv_air_amp(false, DALVREN, "DV AIR AMP", 3, version_t(0, 0, 0));
const YtBase dv_air_link(false, DALVREN, "DV AIR LINK", 5, version_t(0, 0, 0));
const YtBase wv_air_s1(false, VELTRANE, "WV-AIR-S1", "WV Air S1", "WVAIRS1", 6, version_t(0, 0, 0));
const YtBase wv_air_s2(false, VELTRANE, "WV-AIR-S2", "WV Air S2", "WVAIRS2", 7, version_t(0, 0, 0));
const YtBase wv_air_amp(false, VELTRANE, "WV-AIR-AMP", "WV Air Amp", "WVAIRAMP", 8, version_t(0, 0, 0));
// The only model with the floor flag set. Its id and name are equal but its firmware file name is
// not, hence the longer constructor.
const YtBase dv_air_floor(true, DALVREN, "DV AIR FLOOR", "DV AIR FLOOR", "DVAF", 4, version_t(0, 0, 0));
} // namespace yt_models

} // namespace zov
