/*
 * Holds the four profiles as constants and finds them by name. Accessors and lookup() point to the
 * same objects, so no call creates anything and addresses can be compared.
 */
#include "core/speaker_profile.h"

#include <array>
#include <utility>

#include "core/name_lookup.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(speaker_profile_log, "SPEAKER_PROFILE");

namespace zov {

namespace {

// With constinit, a profile that needed run-time initialization would not compile, so other
// statics may use these while they are being initialized themselves.
constinit const basic_speaker_profile profile_1_instance{"Profile 1"};
constinit const basic_speaker_profile profile_2_instance{"Profile 2"};
constinit const basic_speaker_profile profile_3_instance{"Profile 3"};
constinit const basic_speaker_profile profile_4_instance{"Profile 4"};

} // namespace

const basic_speaker_profile* basic_speaker_profile::profile_1() {
    return &profile_1_instance;
}
const basic_speaker_profile* basic_speaker_profile::profile_2() {
    return &profile_2_instance;
}
const basic_speaker_profile* basic_speaker_profile::profile_3() {
    return &profile_3_instance;
}
const basic_speaker_profile* basic_speaker_profile::profile_4() {
    return &profile_4_instance;
}

const speaker_profile* basic_speaker_profile::lookup(std::string_view name) {
    // The table can be constexpr because the profiles have static storage, which makes their
    // addresses constant expressions.
    static constexpr std::array<std::pair<std::string_view, const speaker_profile*>, 4> table{{
        {"Profile 1", &profile_1_instance},
        {"Profile 2", &profile_2_instance},
        {"Profile 3", &profile_3_instance},
        {"Profile 4", &profile_4_instance},
    }};
    return detail::lookup_by_name<speaker_profile>(table, name,
                                                   "Invalid name lookup in basic_speaker_profile::lookup");
}

} // namespace zov
