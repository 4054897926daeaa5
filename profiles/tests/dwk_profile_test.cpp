// The multi-zone amplifier profile: its model objects and settings, the
// commands of its slots (sweep, exclusive control, erase, keep-alive), its
// properties, the quick measurement context and the phase and level managers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculations/customization_info.h"
#include "device/profile/target_profile_manager.h"
#include "profiles/dwk/dwk.h"
#include "profiles/dwk/dwk_managers.h"
#include "profiles/dwk/dwk_measurement_context.h"
#include "profiles/dwk/dwk_quick_measurement_context.h"
#include "profiles/registry_blocks.h"
#include "tests/support/profiles/vlt_gen3_road_support.h"

namespace zov::dwk_internal {
namespace {

using spk = basic_speaker;
using gen3_test::descriptions;
using gen3_test::wire_texts;
using texts = std::vector<std::string>;

// Profiles are compared by address in these tests, so expected values have to use this very object
// and not an equal one.
const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();

TEST(dwk_models, four_models_are_registered_with_their_zone_counts) {
    // Looks the models up by id in the registered blocks instead of using the model objects
    // directly, so a model that exists but was left out of the registration fails here.
    const target_profile_manager registry(0, registered_profile_blocks());
    struct row {
        const char* id;
        const char* name;
        int brand;
        bool eight;
    };
    for (const row& r :
         {row{"DWK440", "DWK-440", CORVITH, false}, row{"DWK880", "DWK-880", CORVITH, true},
          row{"JRB440", "JRB-440", VELTRANE, false}, row{"JRB880", "JRB-880", VELTRANE, true}}) {
        SCOPED_TRACE(r.id);
        const auto* p = dynamic_cast<const dwk*>(registry.find(r.id));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->model_name(), r.name);
        EXPECT_EQ(p->brand(), r.brand);
        EXPECT_EQ(p->eight_zones(), r.eight);
        EXPECT_EQ(p->zone_count(), r.eight ? 8u : 4u);
        EXPECT_EQ(p->fw_manager(), nullptr);
        EXPECT_EQ(p->make_self_update_fw_manager(), nullptr);
        // All four models return the same phase manager object, so it cannot hold anything that
        // belongs to one model. The zone reaches it through the context in each request.
        EXPECT_EQ(p->get_auto_phase_manager(), &phase_manager());
    }
}

TEST(dwk_models, measurement_settings_of_the_line) {
    const measurement_settings& s = *dwk_models::dwk_440.measurement_settings();
    EXPECT_EQ(s.sweep_length, 65536u);
    EXPECT_EQ(s.sample_rate, 48000u);
    EXPECT_EQ(s.max_filters, 10);
    EXPECT_EQ(s.reference_level_db, 75.0);
    EXPECT_EQ(s.level_steps_per_db, 2.0);
    EXPECT_TRUE(s.supports_measurement);
    EXPECT_TRUE(s.has_phase_filter);
    // Its upload sends no phase filter.
    EXPECT_FALSE(s.upload_sends_phase);
    EXPECT_FALSE(s.phase_filter_has_frequency || s.measures_delays || s.option_flag_1);
    EXPECT_TRUE(s.distance_units.units_per_ms.empty());
    EXPECT_EQ(s.speakers, (std::vector<const speaker*>{spk::left(), spk::right(), spk::subwoofer()}));
    EXPECT_EQ(s.speaker_profiles, (std::vector<const speaker_profile*>{profile_1}));
    ASSERT_EQ(s.sampling_frequencies.size(), 1u);
    EXPECT_EQ(s.sampling_frequencies[0]->name(), "48 kHz");
}

// A four-zone context measuring list position 2, which is zone 3 on the wire. Its zones are
// otherwise as constructed, without a subwoofer.
measurement_context_implementation zone_3_context() {
    measurement_context_implementation c(false);
    c.measured_zone_index = 2;
    return c;
}

TEST(dwk_commands, sweeps_control_erase_and_keep_alive_carry_the_zone_number) {
    const dwk& p = dwk_models::dwk_440;
    const auto c = zone_3_context();
    // Each speaker has its own bit in the sweep number: 1 left, 2 right, 4 subwoofer. The phase
    // manager adds them to run two speakers at once.
    EXPECT_EQ(wire_texts(*p.chirp_commands(c, spk::left(), false)), texts{"Z3ZOVCRP1;"});
    EXPECT_EQ(wire_texts(*p.chirp_commands(c, spk::right(), true)), texts{"Z3ZOVCRP2;"});
    EXPECT_EQ(wire_texts(*p.chirp_commands(c, spk::subwoofer(), false)), texts{"Z3ZOVCRP4;"});
    // Stopping is a sweep for the speaker "none" with number 0. It goes through the same path, so
    // its description still says "Starting".
    auto stop = p.chirp_commands(c, spk::none(), false);
    EXPECT_EQ(wire_texts(*stop), texts{"Z3ZOVCRP0;"});
    EXPECT_EQ(descriptions(*stop), texts{"Starting the ZOV sweep for speaker 'None'"});
    // A speaker without a sweep number gives a null generator here, not an empty one, so the
    // result has to be checked before use.
    EXPECT_EQ(p.chirp_commands(c, spk::generic_speaker(), false), nullptr);

    // The second flag adds the two commands ending in 0 after control has been acquired. On
    // release it changes nothing: only the control command is sent.
    EXPECT_EQ(wire_texts(*p.control_commands(true, true, &c)),
              (texts{"Z3POW1;", "CTRL31;", "Z3ZOVMEN0;", "Z3ZOVPRC0;"}));
    EXPECT_EQ(wire_texts(*p.control_commands(true, false, &c)), (texts{"Z3POW1;", "CTRL31;"}));
    EXPECT_EQ(wire_texts(*p.control_commands(false, true, &c)), texts{"CTRL30;"});
    // Without a context the commands address zone number 0, described as all zones. The two extra
    // commands are left out even though the second flag is set.
    auto everything = p.control_commands(true, true, nullptr);
    EXPECT_EQ(wire_texts(*everything), (texts{"Z0POW1;", "CTRL01;"}));
    EXPECT_EQ(descriptions(*everything),
              (texts{"Powering on all zones ...", "Acquiring exclusive control..."}));
    EXPECT_EQ(wire_texts(*p.control_commands(false, false, nullptr)), texts{"CTRL00;"});

    // Each zone takes three commands: acquire control, erase, release control. Four zones give 12
    // and eight give 24, and zone 2 occupies entries 3 to 5, with its erase at entry 4.
    const auto erase4 = wire_texts(*p.erase_commands());
    ASSERT_EQ(erase4.size(), 12u);
    EXPECT_EQ(texts(erase4.begin() + 3, erase4.begin() + 6), (texts{"CTRL21;", "PRGS21;", "CTRL20;"}));
    EXPECT_EQ(descriptions(*p.erase_commands())[4], "Erasing coefficients for zone 2");
    EXPECT_EQ(dwk_models::dwk_880.erase_commands()->size(), 24u);

    auto poke = p.keep_alive_commands();
    EXPECT_EQ(poke->next()->getter().text, "IDS?;");

    // A context outside the zone list.
    auto outside = zone_3_context();
    // Valid positions in a four-zone context are 0 to 3, so 4 is the first one outside. Both calls
    // must throw before any command for a fifth zone is made.
    outside.measured_zone_index = 4;
    EXPECT_THROW(p.chirp_commands(outside, spk::left(), false), std::out_of_range);
    EXPECT_THROW(p.control_commands(true, true, &outside), std::out_of_range);
}

TEST(dwk_commands, properties) {
    const dwk& p = dwk_models::jrb_880;
    EXPECT_EQ(p.property_names(), (std::vector<std::string_view>{"zov_eq", "zov_val", "firmware_version",
                                                                 "supports_zov_mobile"}));
    EXPECT_EQ(p.lookup_property("zov_eq")->check_value()->next()->getter().text, "ZOVEN?;");
    auto valid = p.lookup_property("zov_val");
    EXPECT_EQ(valid->check_value()->next()->getter().text, "ZOVVAL?;");
    // This property can only be read: trying to set it gives a null generator.
    EXPECT_EQ(valid->set_value(property_value{true}), nullptr);
    EXPECT_EQ(p.lookup_property("firmware_version")->check_value()->next()->getter().text, "IDS?;");
    // The value is there without any query having been sent, unlike the other properties, which
    // ask the device.
    EXPECT_EQ(std::get<bool>(p.lookup_property(std::string("supports_zov_mobile"))->value()), false);
    EXPECT_EQ(p.lookup_property("volume"), nullptr);
}

// The main speakers go into the list and the subwoofer into the single speaker field. The request
// keeps only the address of the context, so the context must live until the commands have been
// made.
auto_phase::measurement phase_request(const measurement_context& c, std::vector<const speaker*> speakers,
                                      const speaker* sub, double phase) {
    auto_phase::measurement m;
    m.profile = profile_1;
    m.speakers = std::move(speakers);
    m.speaker = sub;
    m.phase = phase;
    m.context = &c;
    return m;
}

TEST(dwk_phase_manager, phase_above_a_half_turn_becomes_inverted_polarity_and_the_mask_names_the_speakers) {
    const auto c = zone_3_context();
    const auto& manager = phase_manager();
    struct row {
        const speaker* main;
        double phase;
        texts expected;
    };
    // A phase of 270 is sent as 270 - 180 = 90 with polarity 1, while 180 and below go out
    // unchanged with polarity 0. The last command sums the sweep bits: left and subwoofer 1 + 4 =
    // 5, right and subwoofer 2 + 4 = 6.
    const row rows[] = {
        {spk::left(), 270, {"Z3SPH90;", "Z3SPO1;", "Z3ZOVMEN1;", "Z3ZOVPRC1;", "Z3ZOVCRP5;"}},
        {spk::left(), 0, {"Z3SPH0;", "Z3SPO0;", "Z3ZOVMEN1;", "Z3ZOVPRC1;", "Z3ZOVCRP5;"}},
        // Half a turn itself is sent as the upload sends it: 180 degrees normal.
        {spk::right(), 180, {"Z3SPH180;", "Z3SPO0;", "Z3ZOVMEN1;", "Z3ZOVPRC1;", "Z3ZOVCRP6;"}},
        {spk::right(), 42.5, {"Z3SPH42.5;", "Z3SPO0;", "Z3ZOVMEN1;", "Z3ZOVPRC1;", "Z3ZOVCRP6;"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.phase);
        EXPECT_EQ(
            wire_texts(*manager.measurement_commands(phase_request(c, {r.main}, spk::subwoofer(), r.phase))),
            r.expected);
    }
    auto start = manager.measurement_commands(phase_request(c, {spk::left()}, spk::subwoofer(), 270));
    EXPECT_EQ(descriptions(*start).back(),
              "Starting the ZOV sweep for zone 3, speakers 'Left' and 'Subwoofer'");
    // When the speaker is "none" the requested 90 degrees are ignored: only the stop is sent, and
    // phase and polarity stay as they were set.
    auto stop = manager.measurement_commands(phase_request(c, {spk::none()}, spk::none(), 90));
    EXPECT_EQ(wire_texts(*stop), texts{"Z3ZOVCRP0;"});
    EXPECT_EQ(descriptions(*stop), texts{"Stopping the ZOV sweep for zone '3'"});
    // The center has no bit in the sweep number, and here that is an exception, whereas
    // chirp_commands returns null for a speaker it cannot play.
    EXPECT_THROW(manager.measurement_commands(phase_request(c, {spk::center()}, spk::subwoofer(), 0)),
                 std::invalid_argument);

    // The query writes its answer through this reference when the reply is verified, so the
    // variable must outlive the generator.
    bool uploaded = false;
    auto check = manager.check_uploaded_commands(c, uploaded);
    command* q = check->next();
    EXPECT_EQ(q->getter().text, "Z3ZOVVAL?;");
    EXPECT_EQ(q->verify_getter("Z3ZOVVAL1"), command::VGR::done);
    EXPECT_TRUE(uploaded);
    // Anything after the digit is refused here. The bridge query of the measurement context is
    // less strict and takes "1a" as true.
    EXPECT_EQ(q->verify_getter("Z3ZOVVAL1x"), command::VGR::failed);
}

TEST(dwk_phase_manager, the_plan_pairs_the_subwoofer_with_the_measured_channel) {
    auto c = zone_3_context();
    target_customizations_map customizations;
    customization_info info;
    info.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(),
                                                    speaker_info_t{freq_t{90}});
    customizations.insert_or_assign(profile_1, info);
    const auto& manager = phase_manager();

    // The plan pairs a main speaker with the subwoofer, so a measured zone without one leaves
    // nothing to align and the plan is empty.
    EXPECT_TRUE(manager.measurement_plan(c, customizations).empty()); // no subwoofer
    c.zones[2].sub = true;
    auto plan = manager.measurement_plan(c, customizations);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].profile, profile_1);
    EXPECT_EQ(plan[0].speakers, (std::vector<const speaker*>{spk::left()}));
    EXPECT_EQ(plan[0].speaker, spk::subwoofer());
    EXPECT_EQ(plan[0].resolution, 5.0);
    EXPECT_EQ(plan[0].frequency, 90.0);
    // The plan holds one step with one channel: the left one, until the user has chosen to measure
    // the right channel only.
    c.user_measured_mode = user_measured_mode_t::right_only;
    EXPECT_EQ(manager.measurement_plan(c, customizations)[0].speakers,
              (std::vector<const speaker*>{spk::right()}));
    // The frequency comes from the entry for the front pair. If that entry is missing the step
    // remains with frequency 0, but a missing profile, as in the next check, throws.
    customizations.at(profile_1).speaker_combination_infos.clear();
    EXPECT_EQ(manager.measurement_plan(c, customizations)[0].frequency, 0.0);
    EXPECT_THROW(manager.measurement_plan(c, target_customizations_map{}), std::out_of_range);
}

TEST(dwk_level_manager, sets_and_reads_the_zone_sweep_level) {
    auto c = zone_3_context();
    auto manager = dwk_models::dwk_440.make_auto_level_manager(c);
    // The wire text has one decimal, so -7.26 is sent as -7.3. The caller's variable must keep the
    // exact value and not take over the rounded one.
    double level = -7.26;
    auto set = manager->update_chirp_level_offset(level);
    EXPECT_EQ(wire_texts(*set), texts{"Z3COFF-7.3;"});
    EXPECT_EQ(level, -7.26);
    double read = 1.0;
    auto check = manager->chirp_level_check_commands(read);
    command* q = check->next();
    EXPECT_EQ(q->getter().text, "Z3COFF?;");
    EXPECT_EQ(q->description(), "reference level check");
    EXPECT_EQ(q->verify_getter("Z3COFF-12.5"), command::VGR::done);
    EXPECT_EQ(read, -12.5);
    // A unit after the number is refused here and the earlier reading stays. The zone query of the
    // measurement context accepts such a tail, so the two readers are not interchangeable.
    EXPECT_EQ(q->verify_getter("Z3COFF-3dB"), command::VGR::failed);
    EXPECT_EQ(read, -12.5);
}

TEST(dwk_quick_context, zones_become_profiles_and_commands_go_to_their_zone) {
    auto [gen, made] = dwk_models::dwk_440.pre_quick_measurement_commands();
    auto& q = dynamic_cast<quick_measurement_context_implementation&>(*made);
    // Six queries for each of the four zones, two more, and the closing validation make 27.
    EXPECT_EQ(gen->size(), 4u * 6 + 2 + 1);
    // The zones exist already, but profiles are built only when the last query's reply is
    // verified.
    EXPECT_TRUE(q.speaker_profiles().empty());
    // The fields are set by hand in place of query replies. This has to happen before the
    // validation below, which builds the profiles from them. The bridge on the first zone hides
    // the second, so zones 1, 3 and 4 remain.
    q.zones[0].bridged = true;
    q.zones[2].mode = audio_mode_t::mono;
    q.zones[2].bridged = true;
    q.zones[2].zov_valid = true;
    q.zones[2].chirp_level_offset = -3.0;
    q.zones[3].sub = true;
    for (unsigned i = 0; i < 4; ++i)
        q.zones[i].name = "Room " + std::to_string(i + 1);
    // The last query validates the zones.
    command* validate = nullptr;
    // Walks to the end because the validation is the last command; the queries passed over are
    // never verified and leave the zones as set above.
    while (gen->has_next())
        validate = gen->next();
    EXPECT_EQ(validate->description(), "Validating zones");
    EXPECT_EQ(validate->verify_getter("IDS1.2.0"), command::VGR::done);

    const auto profiles = q.speaker_profiles();
    ASSERT_EQ(profiles.size(), 3u);
    // Position 1 in the profile list is zone 3, so commands must take the zone number from the
    // profile's zone and not from its position.
    EXPECT_EQ(profiles[1]->name(), "Room 3");
    EXPECT_TRUE(q.profile_flag(profiles[1]));
    EXPECT_EQ(q.chirp_level_offset(profiles[1], spk::generic_speaker()), -3.0);
    // A bridged mono zone plays as one output and offers a single generic speaker. Its sweep is
    // sent with number 1, the same as the left channel.
    EXPECT_EQ(q.speakers(profiles[1]), (std::vector<const speaker*>{spk::generic_speaker()}));
    EXPECT_EQ(q.speakers(profiles[2]),
              (std::vector<const speaker*>{spk::left(), spk::right(), spk::subwoofer()}));
    EXPECT_EQ(wire_texts(*q.chirp_commands(true, profiles[1], spk::generic_speaker())), texts{"Z3ZOVCRP1;"});
    EXPECT_EQ(wire_texts(*q.chirp_commands(true, profiles[2], spk::subwoofer())), texts{"Z4ZOVCRP4;"});
    // A stop is followed by an identification query, which serves as the wait for the tone to end.
    EXPECT_EQ(wire_texts(*q.chirp_commands(true, profiles[0], spk::none())), (texts{"Z1ZOVCRP0;", "IDS?;"}));
    // The first argument decides the last two commands: 1 when it is true, 0 when false. Power and
    // control come first in both cases.
    EXPECT_EQ(wire_texts(*q.enter_commands(true, profiles[1])),
              (texts{"Z3POW1;", "CTRL31;", "Z3ZOVMEN1;", "Z3ZOVPRC1;"}));
    EXPECT_EQ(wire_texts(*q.enter_commands(false, profiles[1])),
              (texts{"Z3POW1;", "CTRL31;", "Z3ZOVMEN0;", "Z3ZOVPRC0;"}));
    // The order matters: the sweep is stopped and waited for while control is still held, and
    // control is released last.
    auto exit = q.exit_commands(true, profiles[2]);
    EXPECT_EQ(wire_texts(*exit), (texts{"Z4ZOVCRP0;", "IDS?;", "CTRL40;"}));
    EXPECT_EQ(descriptions(*exit), (texts{"Starting the ZOV sweep for speaker 'none'",
                                          "Waiting for tone to stop", "Releasing exclusive control..."}));
    // A profile that is no zone maps to the first zone.
    EXPECT_EQ(wire_texts(*q.chirp_commands(true, profile_1, spk::left())), texts{"Z1ZOVCRP1;"});
    EXPECT_THROW(q.chirp_commands(true, profiles[0], spk::center()), std::invalid_argument);
}

} // namespace
} // namespace zov::dwk_internal
