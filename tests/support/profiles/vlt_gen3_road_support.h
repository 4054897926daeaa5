#pragma once
// Shared by the generation-3 road tests: the wire texts of a generator and a
// populated document to upload.

#include <memory>
#include <string>
#include <vector>

#include "calculations/basic_phase_filter.h"
#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "core/biquad_set.h"
#include "device/commands/command_generator.h"
#include "device/profile/upload_inputs.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"
#include "tests/support/profiles/reference_crc.h"

namespace zov::gen3_test {

// What each command puts on the wire first: its set text, else its query.
inline std::vector<std::string> wire_texts(command_generator& gen) {
    std::vector<std::string> out;
    gen.rewind();
    while (gen.has_next()) {
        command* c = gen.next();
        const auto set = c->setter();
        out.emplace_back(set.text.empty() ? c->getter().text : set.text);
    }
    gen.rewind();
    return out;
}

inline std::vector<std::string> descriptions(command_generator& gen) {
    std::vector<std::string> out;
    gen.rewind();
    while (gen.has_next())
        out.emplace_back(gen.next()->description());
    gen.rewind();
    return out;
}

// Everything an upload reads, as the calculation leaves a document whose plan
// has Profile 1 alone: names "Home 1" to "Home 4" for every profile of the model
// type, Profile 1 alone enabled and alone with a customisation (Fronts at 80 Hz,
// one subwoofer), no filters (every channel passes through).
struct upload_document {
    explicit upload_document(int32_t model_type) : type(model_type), context(model_type) {
        customization_info c;
        if (model_type == 6) {
            c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::channel_1_speaker(),
                                                         speaker_info_t{freq_t{80}});
        } else {
            c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(),
                                                         speaker_info_t{freq_t{80}});
            c.subwoofer_combination_infos.insert_or_assign(basic_speaker_combination::subwoofer_1(),
                                                           subwoofer_info_t{freq_t{80}});
        }
        customizations.insert_or_assign(basic_speaker_profile::profile_1(), c);
        for (const speaker_profile* p : gen3_speaker_profiles(model_type)) {
            names.insert_or_assign(p, "Home " + std::to_string(lookup_index(p)));
            enables.insert_or_assign(p, p == basic_speaker_profile::profile_1());
        }
    }

    static int lookup_index(const speaker_profile* p) {
        for (const auto& [profile, index] : gen3_profile_indexes())
            if (profile == p)
                return index;
        return 0;
    }

    std::unique_ptr<command_generator> upload(const vlt_gen3_base& profile,
                                              std::string name = "Evening") const {
        return profile.upload_commands(std::move(name), &context, levels, units, distances, phase_filters,
                                       customizations, filters, enables, names);
    }

    int32_t type;
    gen3_priv::vlt_gen3_measurement_context context;
    levels_per_profile levels;
    distance_units units = distance_units::metric;
    distances_per_profile distances;
    phase_filters_per_profile phase_filters;
    target_customizations_map customizations;
    rate_filters_per_profile filters;
    profile_enables_t enables;
    profile_names_t names;
};

using testing::reference_crc;

inline uint32_t read_u32(const std::vector<uint8_t>& image, std::size_t at) {
    return uint32_t{image[at]} | uint32_t{image[at + 1]} << 8 | uint32_t{image[at + 2]} << 16 |
           uint32_t{image[at + 3]} << 24;
}

} // namespace zov::gen3_test
