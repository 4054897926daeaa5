#pragma once
// The measurement context of the lines that measure one subwoofer under one
// speaker profile (the USB and HID subwoofers): only the number of positions
// is chosen, stored as {"version": 1, "num_pos": n}.

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/biquad_set.h"
#include "device/profile/measurement_context.h"
#include "device/profile/measurement_settings.h"
#include "device/properties/target_property.h"

namespace zov::subwoofer_detail {

class single_subwoofer_context : public measurement_context_customization::basic_measurement_context {
public:
    // `info` is the line's constant crossover record; it outlives every context.
    explicit single_subwoofer_context(const crossover_options* info) : info_(info) {}

    std::unique_ptr<measurement_context> clone() const override;
    unsigned number_of_positions(const speaker_profile*) const override { return positions; }
    const crossover_options* speaker_info(const speaker_profile*, const speaker_combination*) const override {
        return info_;
    }
    // "Profile 1" with the subwoofer.
    dictionary<const speaker_profile*, std::vector<const speaker*>> speakers() const override;
    std::vector<measurement_info> measurement_plan() const override;
    // 2 for the subwoofer, 0 for any other speaker.
    int speaker_code(const speaker* who, const speaker_profile* profile) const override;
    bool equals(const measurement_context& other) const override;
    customize_results customize() override;
    std::string profile_name(const speaker_profile* profile) const override;

    // {"version": 1, "num_pos": n}.
    nlohmann::json to_json() const;
    // "num_pos" of an object that holds it, else 5. A count that is not a
    // whole number from 1 to 20 fails the read.
    void read_json(const nlohmann::json& stored);

    // The profiles' load and save of such a context.
    static std::unique_ptr<measurement_context> load(const crossover_options* info,
                                                     const nlohmann::json& stored);
    static nlohmann::json save(const measurement_context& context);

    unsigned positions = 5;

private:
    const crossover_options* info_;
};

} // namespace zov::subwoofer_detail

namespace zov::subwoofer_detail {

// {false, 120 to 300 Hz in steps of 5, no alternates, 80}: the subwoofer's own
// low-pass choices.
crossover_options subwoofer_crossover_options();

// One subwoofer under "Profile 1" at one rate: the settings of the USB and
// HID subwoofers, which differ only in the rate and the number of sections.
measurement_settings single_subwoofer_settings(const sampling_frequency* rate, int max_filters);

// The sections with the set's gain folded into the last numerator; the set
// must have a section.
std::vector<biquad> sections_with_gain(const biquad_set& filter);

// The constant properties of the subwoofers without device properties:
// "zov_eq" false (a set is kept), "zov_val" true, "firmware_version" 0.0.1,
// and "supports_zov_mobile" false where offered; null for any other name.
std::shared_ptr<target_property> subwoofer_static_property(std::string_view name, bool offers_mobile);

} // namespace zov::subwoofer_detail
