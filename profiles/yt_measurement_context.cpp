/*
 * Keeps which speakers of a wireless product take part in a measurement and answers questions
 * about them from a few flags. The full context starts with defaults that the device's replies or
 * stored data then overwrite, and its speaker lists are built from the flags on each call. The
 * quick context holds only the floor flag, offers a fixed set of speakers, and brackets its sweeps
 * with commands that take and release control.
 */
#include "profiles/yt_measurement_context.h"

#include "device/profile/profile_functions.h"
#include "profiles/yt_base.h"

namespace zov::yt {
namespace {

using spk = basic_speaker;

// Built on first use and kept until the program ends, so speaker_info can hand out its address
// without giving up ownership.
const crossover_options& speaker_crossovers() {
    static const crossover_options options{true, make_index_range(20, 200), make_index_range(20, 200), 80};
    return options;
}

const crossover_options& floor_crossovers() {
    static const crossover_options options{true, make_index_range(250, 350), make_index_range(250, 350), 80};
    return options;
}

const speaker_profile* profile_1() {
    return basic_speaker_profile::profile_1();
}

} // namespace

// A stereo product starts with both speakers and no subwoofer, which holds until the device has
// been asked.
yt_measurement_context::yt_measurement_context(bool floor)
    : floor_speaker(floor), has_subwoofer(floor), left(!floor), right(!floor) {}

std::unique_ptr<measurement_context> yt_measurement_context::clone() const {
    return std::make_unique<yt_measurement_context>(*this);
}

const crossover_options* yt_measurement_context::speaker_info(const speaker_profile*,
                                                              const speaker_combination*) const {
    return floor_speaker ? &floor_crossovers() : &speaker_crossovers();
}

std::vector<const speaker*> yt_measurement_context::speaker_list() const {
    if (floor_speaker)
        return {spk::quessa_r4()};
    std::vector<const speaker*> out;
    if (left)
        out.push_back(spk::front_left());
    if (right)
        out.push_back(spk::front_right());
    if (has_subwoofer)
        out.push_back(spk::subwoofer());
    return out;
}

// These codes are not the sweep channels: the left speaker is 4 here but channel 1 in
// sweep_command. 0 means the speaker does not belong to this product.
int yt_measurement_context::speaker_code(const speaker* who, const speaker_profile*) const {
    if (floor_speaker)
        return who == spk::quessa_r4() ? 4 : 0;
    if (who == spk::front_left())
        return 4;
    if (who == spk::front_right())
        return 5;
    if (who == spk::subwoofer())
        return 2;
    return 0;
}

bool yt_measurement_context::equals(const measurement_context& other) const {
    // A context of another type gives null here and so compares as different instead of throwing.
    const auto* o = dynamic_cast<const yt_measurement_context*>(&other);
    return o && o->has_subwoofer == has_subwoofer && o->left == left && o->right == right &&
           o->number_of_positions_ == number_of_positions_;
}

std::vector<const speaker*> yt_measurement_context::customize_speakers() const {
    std::vector<const speaker*> list;
    if (left)
        list.push_back(spk::front_left());
    if (right)
        list.push_back(spk::front_right());
    // Unlike speaker_list, this depends on the subwoofer flag for the floor model too: with the
    // flag cleared the list is empty.
    if (has_subwoofer)
        list.push_back(floor_speaker ? spk::quessa_r4() : spk::subwoofer());
    return list;
}

std::vector<const speaker_profile*> quick_measurement_context_implementation::speaker_profiles() const {
    return {profile_1()};
}

std::vector<const speaker*> quick_measurement_context_implementation::speakers(const speaker_profile*) const {
    if (floor_speaker)
        return {spk::quessa_r4()};
    // The subwoofer is listed whether or not one is connected, since the quick context has no flag
    // for it.
    return {spk::front_left(), spk::front_right(), spk::subwoofer()};
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::chirp_commands(bool, const speaker_profile*, const speaker* who) {
    return sweep_commands(who, floor_speaker);
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::enter_commands(bool, const speaker_profile*) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "exclusive control", "CTRL", "1");
    return gen;
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::exit_commands(bool, const speaker_profile*) {
    auto gen = std::make_unique<basic_command_generator>();
    // Dereferencing is valid because "none" has a channel on both kinds of product. The sweep is
    // stopped while control is still held.
    gen->add(*sweep_command(basic_speaker::none(), floor_speaker));
    gen->add_set(command_mode::both, "exclusive control", "CTRL", "0");
    return gen;
}

} // namespace zov::yt
