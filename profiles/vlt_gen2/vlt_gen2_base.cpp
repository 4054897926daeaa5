/*
 * Turns a model type into command sequences for the receiver. Each builder puts commands into a
 * fresh generator in the order they are meant to go out and hands ownership to the caller. The two
 * measurement builders also return the context that belongs to their queries. ZOV mode can outlive
 * a single sequence: after the quick measurement sequence or control_commands(true) the device
 * stays in it, and control_commands(false) supplies the command that leaves it.
 */
#include "profiles/vlt_gen2/vlt_gen2_base.h"

#include "core/brand.h"
#include "profiles/vlt_gen2/vlt_gen2_commands.h"
#include "profiles/vlt_gen2/vlt_gen2_measurement_context.h"
#include "profiles/vlt_gen2/vlt_gen2_model.h"
#include "profiles/vlt_gen2/vlt_gen2_quick_measurement_context.h"

namespace zov {

using gen2_priv::quick_measurement_context_implementation;
using gen2_priv::vlt_measurement_context;

// The settings are derived once from the model type. measurement_settings() hands out a pointer to
// this member, so that pointer is valid only as long as the profile object lives.
vlt_gen2_base::vlt_gen2_base(int32_t model_type, int brand, std::string model_text)
    : base_target_profile(brand, model_text, model_text), model_type_(model_type),
      settings_(make_gen2_measurement_settings(model_type)) {}

vlt_gen2_base::~vlt_gen2_base() = default;

std::unique_ptr<measurement_context>
vlt_gen2_base::load_measurement_context(const nlohmann::json& stored) const {
    return std::make_unique<vlt_measurement_context>(model_type_, stored);
}

nlohmann::json vlt_gen2_base::save_measurement_context(const measurement_context& context) const {
    // The reference cast throws std::bad_cast for a context of another type, such as the one made
    // for the quick measurement.
    return dynamic_cast<const vlt_measurement_context&>(context).to_json();
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
vlt_gen2_base::pre_measurement_commands() const {
    auto context = std::make_unique<vlt_measurement_context>(model_type_);
    std::vector<std::shared_ptr<command>> commands;
    commands.push_back(std::make_shared<basic_command>(gen2_power_on_command()));
    commands.push_back(std::make_shared<basic_command>(gen2_enter_zov_command()));
    // The queries must stay between the enter and exit commands, because they are meant to run in
    // ZOV mode.
    for (auto& query : context->build_queries())
        commands.push_back(std::move(query));
    commands.push_back(gen2_exit_zov_command());
    return {std::make_unique<ref_command_generator>(std::move(commands)), std::move(context)};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
vlt_gen2_base::pre_quick_measurement_commands() const {
    // The context lives on the heap, so moving the unique_ptr into the returned pair does not
    // relocate the members passed to the query builder below.
    auto context = std::make_unique<quick_measurement_context_implementation>(
        model_type_, settings_.speaker_profiles, settings_.speakers);
    std::vector<std::shared_ptr<command>> commands;
    commands.push_back(std::make_shared<basic_command>(gen2_power_on_command()));
    commands.push_back(std::make_shared<basic_command>(gen2_enter_zov_command()));
    gen2_priv::add_gen2_version_and_level_queries(commands, context->device_version,
                                                  context->reference_level);
    return {std::make_unique<ref_command_generator>(std::move(commands)), std::move(context)};
}

std::unique_ptr<command_generator> vlt_gen2_base::chirp_commands(const measurement_context&,
                                                                 const speaker* who, bool no_wait) const {
    auto command = gen2_chirp_command(who, no_wait);
    auto gen = std::make_unique<basic_pcommand_generator>();
    // On a generation 1 model a real speaker gets the four bracket commands first and then its own
    // start, five in total. Stopping, with none() as the speaker, sends just the one command.
    if (who != basic_speaker::none() && gen2_is_gen1_model(model_type_))
        append_gen1_mute_bracket(*gen);
    gen->add(std::move(command));
    return gen;
}

std::unique_ptr<command_generator> vlt_gen2_base::control_commands(bool enter, bool,
                                                                   const measurement_context*) const {
    std::vector<std::shared_ptr<command>> commands;
    if (enter) {
        const bool gen1 = gen2_is_gen1_model(model_type_);
        commands.push_back(std::make_shared<basic_command>(gen2_power_on_command()));
        // Generation 1 enters ZOV mode muted: power on, mute, enter, un-mute. Other models send
        // only power on and enter. The mute follows power on, and both checks must agree or the
        // device would be left muted.
        if (gen1)
            commands.push_back(std::make_shared<basic_command>(gen2_mute_command(true)));
        commands.push_back(std::make_shared<basic_command>(gen2_enter_zov_command()));
        if (gen1)
            commands.push_back(std::make_shared<basic_command>(gen2_mute_command(false)));
    } else {
        commands.push_back(gen2_exit_zov_command());
    }
    return std::make_unique<ref_command_generator>(std::move(commands));
}

std::unique_ptr<command_generator> vlt_gen2_base::keep_alive_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_query(command_mode::both, "poke", "IDS");
    return gen;
}

// The model objects, built before main in this order.
namespace gen2_models {
// The first argument is the model type that selects the settings and the generation 1 handling,
// and it does not follow the order of definition: vlt_ga is built first but has type 8. These
// constructors run during static initialization, so whatever they read from another source file
// must not depend on that file's dynamic initialization having happened.
const vlt_gen2_base vlt_ga(8, CORVITH, "VLT ga");
const vlt_gen2_base vlt_gb(9, CORVITH, "VLT gb");
const vlt_gen2_base vlt_gc(10, CORVITH, "VLT gc");
const vlt_gen2_base vlt_ja(0, CORVITH, "VLT ja");
const vlt_gen2_base vlt_jb(1, CORVITH, "VLT jb");
const vlt_gen2_base vlt_jc(2, CORVITH, "VLT jc");
const vlt_gen2_base hux_na(3, CORVITH, "HUX na");
const vlt_gen2_base dv_air1(4, DALVREN, "DV AIR1");
const vlt_gen2_base dv_air2(5, DALVREN, "DV AIR2");
const vlt_gen2_base wv_air1(6, VELTRANE, "WV AIR1");
const vlt_gen2_base wv_air2(7, VELTRANE, "WV AIR2");
} // namespace gen2_models

} // namespace zov
