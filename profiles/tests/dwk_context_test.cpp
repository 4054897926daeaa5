// The zone records of the multi-zone amplifiers: the zone queries' readings,
// the hidden bridge partners, the "Measure" rule, the customisation and the
// stored form with its refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "profiles/dwk/dwk.h"
#include "profiles/dwk/dwk_measurement_context.h"

namespace zov::dwk_internal {
namespace {

using spk = basic_speaker;
using mode = audio_mode_t;
using measured = user_measured_mode_t;

// The query of a fresh context whose query text is `query`, and the context it writes.
struct zone_query {
    // The generator's queries write their readings into the context made with them, so both halves
    // of the pair are kept together here for as long as a reply may be verified.
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>> made =
        dwk_models::dwk_880.pre_measurement_commands();

    // Rewinds before searching, so queries can be looked up in any order and more than once. The
    // match is on the complete getter text including the closing semicolon, and a text that no
    // command has gives nullptr.
    command* find(const std::string& query) {
        made.first->rewind();
        while (made.first->has_next())
            if (command* c = made.first->next(); c->getter().text == query)
                return c;
        return nullptr;
    }
    // Takes the position in the zone list, which starts at 0, while the wire texts count from 1:
    // zone(5) is the record that the reply to "Z6BRG?;" is written to. An index past the list
    // throws from at().
    zone_info& zone(unsigned i) {
        return static_cast<measurement_context_implementation&>(*made.second).zones.at(i);
    }
};

TEST(dwk_zone_queries, each_reading_stores_what_the_payload_says_or_fails_and_keeps_the_field) {
    struct row {
        const char* query;
        const char* reply;
        command::VGR verdict;
    };
    // Bridge replies 1, A, 01 and 1a all count as true and 0 as false, while xyz and an empty
    // payload are refused. The level reading is looser: "-3.5dB" gives -3.5 with its tail ignored,
    // and "loud" is accepted as 0.0 instead of failing.
    const row rows[] = {
        {"Z1BRG?;", "Z1BRG1", command::VGR::done},      {"Z2BRG?;", "Z2BRG0", command::VGR::done},
        {"Z3BRG?;", "Z3BRGA", command::VGR::done},      {"Z4BRG?;", "Z4BRG01", command::VGR::done},
        {"Z5BRG?;", "Z5BRG1a", command::VGR::done},     {"Z6BRG?;", "Z6BRGxyz", command::VGR::failed},
        {"Z7BRG?;", "Z7BRG", command::VGR::failed},     {"Z1IPM?;", "Z1IPMm", command::VGR::done},
        {"Z2IPM?;", "Z2IPMx", command::VGR::failed},    {"Z1COFF?;", "Z1COFF-3.5dB", command::VGR::done},
        {"Z2COFF?;", "Z2COFFloud", command::VGR::done}, {"Z1NAM?;", "Z1NAMKitchen east", command::VGR::done},
        {"Z3SUB?;", "Z3SUB1", command::VGR::done},
    };
    zone_query q;
    q.zone(1).mode = mode::left; // a refused mode keeps this
    q.zone(5).bridged = true;    // a refused bool keeps this
    // A level other than zero has to be there beforehand, otherwise the 0.0 expected after "loud"
    // could not be told from a field that was left alone.
    q.zone(1).chirp_level_offset = 3.0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.query);
        command* c = q.find(r.query);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->verify_getter(r.reply), r.verdict);
    }
    // The fields are compared after all replies have been processed, so a query that wrote to a
    // neighbouring zone would show up here too.
    EXPECT_TRUE(q.zone(0).bridged);
    EXPECT_FALSE(q.zone(1).bridged);
    EXPECT_TRUE(q.zone(2).bridged);
    EXPECT_TRUE(q.zone(3).bridged);
    EXPECT_TRUE(q.zone(4).bridged);
    // Zone 6 was preset to true and its reply xyz was refused, so true here means the failed
    // reading did not reset the field.
    EXPECT_TRUE(q.zone(5).bridged);
    EXPECT_FALSE(q.zone(6).bridged);
    EXPECT_EQ(q.zone(0).mode, mode::mono);
    EXPECT_EQ(q.zone(1).mode, mode::left);
    EXPECT_EQ(q.zone(0).chirp_level_offset, -3.5);
    EXPECT_EQ(q.zone(1).chirp_level_offset, 0.0);
    EXPECT_EQ(q.zone(0).name, "Kitchen east");
    EXPECT_TRUE(q.zone(2).sub);
}

TEST(dwk_zone_queries, descriptions_name_the_zone_and_sub_bridge_is_asked_of_odd_zones_only) {
    zone_query q;
    EXPECT_EQ(q.find("Z3BSUB?;")->description(), "zone 3: checking sub bridge setting");
    EXPECT_EQ(q.find("Z8COFF?;")->description(), "zone 8: checking chirp level setting");
    // The subwoofer bridge joins a zone with the one after it, so even zones have no such query
    // and the search must come back with nullptr.
    for (const char* absent : {"Z2BSUB?;", "Z4BSUB?;", "Z6BSUB?;", "Z8BSUB?;"})
        EXPECT_EQ(q.find(absent), nullptr) << absent;
    // Five queries for each of the eight zones (bridge, mode, level, name, subwoofer) plus the
    // subwoofer bridge query of zones 1, 3, 5 and 7 make 44. A query added to the generator has to
    // be counted here.
    EXPECT_EQ(q.made.first->size(), 8u * 5 + 4);
}

// Builds a record whose name follows from its index, for example index 2 becomes "Room 3". A zone
// therefore stays recognisable by name after others have been dropped and its position in the list
// has changed.
zone_info zone(unsigned index, mode m = mode::stereo, bool bridged = false, bool sub = false,
               bool bridged_sub = false) {
    zone_info z;
    z.zone_index = index;
    z.mode = m;
    z.bridged = bridged;
    z.sub = sub;
    z.bridged_sub = bridged_sub;
    z.name = "Room " + std::to_string(index + 1);
    return z;
}

// Reads the index stored in each record and not its position, which is what shows which zones were
// dropped from a shortened list.
std::vector<unsigned> indexes(const std::vector<zone_info>& zones) {
    std::vector<unsigned> out;
    for (const zone_info& z : zones)
        out.push_back(z.zone_index);
    return out;
}

TEST(dwk_bridge_partners, a_stereo_bridge_or_a_bridged_subwoofer_hides_the_next_zone) {
    using list = std::vector<unsigned>;
    EXPECT_EQ(
        indexes(drop_bridged_partners(std::vector{zone(0, mode::stereo, true), zone(1), zone(2), zone(3)})),
        (list{0, 2, 3}));
    // Bridging in mono hides nothing: the same flag that removed zone index 1 in the stereo case
    // leaves all four zones in the list.
    EXPECT_EQ(
        indexes(drop_bridged_partners(std::vector{zone(0, mode::mono, true), zone(1), zone(2), zone(3)})),
        (list{0, 1, 2, 3}));
    EXPECT_EQ(indexes(drop_bridged_partners(
                  std::vector{zone(0, mode::stereo, false, true, true), zone(1), zone(2), zone(3)})),
              (list{0, 2, 3}));
    // The subwoofer bridge flag counts only together with the subwoofer flag. Here it is set
    // alone, so the next zone stays.
    EXPECT_EQ(indexes(drop_bridged_partners(
                  std::vector{zone(0, mode::stereo, false, false, true), zone(1), zone(2), zone(3)})),
              (list{0, 1, 2, 3}));
    // A hidden zone hides nothing itself.
    EXPECT_EQ(indexes(drop_bridged_partners(
                  std::vector{zone(0, mode::stereo, true), zone(1, mode::stereo, true), zone(2), zone(3)})),
              (list{0, 2, 3}));
}

// Replaces the zone list the constructor made, so a test can use fewer than four zones. Bindings
// returned by customize() change this context when they are assigned, so a test keeps it in a
// local variable that outlives them.
measurement_context_implementation context_with(std::vector<zone_info> zones, unsigned measured_index = 0) {
    measurement_context_implementation c(false);
    c.zones = std::move(zones);
    c.measured_zone_index = measured_index;
    return c;
}

using measure_binding = basic_ranged_type_erased_binding<user_measured_mode_t>;

// The bindings come in a fixed order: zone, number of positions, measured channels. A shorter list
// makes at() throw, and a binding of another type makes the reference cast throw std::bad_cast, so
// a changed order ends the test at once.
measure_binding& measure_of(measurement_context::customize_results& r) {
    return dynamic_cast<measure_binding&>(*r.bindings.at(2));
}

// Only an unbridged mono zone leaves the choice to the user. In the other rows the mode decides:
// stereo measures both channels, left and right one each, and a bridged mono zone the left one.
// Bridging also renames the label of the selected entry.
TEST(dwk_customization, the_zone_rule_fixes_the_channels_of_every_zone_but_an_unbridged_mono_one) {
    struct row {
        mode m;
        bool bridged;
        bool enabled;
        measured selection;
        std::vector<std::string> labels;
        std::vector<const speaker*> speakers;
    };
    const std::vector<std::string> plain = {"Left and Right", "Left Only", "Right Only"};
    const std::vector<row> rows = {
        {mode::stereo, false, false, measured::left_and_right, plain, {spk::left(), spk::right()}},
        {mode::stereo,
         true,
         false,
         measured::left_and_right,
         {"Stereo Bridge", "Left Only", "Right Only"},
         {spk::left(), spk::right()}},
        {mode::mono, false, true, measured::left_and_right, plain, {spk::left(), spk::right()}},
        {mode::mono,
         true,
         false,
         measured::left_only,
         {"Left and Right", "Mono Bridge", "Right Only"},
         {spk::left()}},
        {mode::left, false, false, measured::left_only, plain, {spk::left()}},
        {mode::left,
         true,
         false,
         measured::left_only,
         {"Left and Right", "Mono Bridge", "Right Only"},
         {spk::left()}},
        {mode::right, true, false, measured::right_only, plain, {spk::right()}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(r.m) << " bridged " << r.bridged);
        auto c = context_with({zone(0, r.m, r.bridged), zone(2), zone(3)});
        // Starts from a selection that most rows do not expect, so the test sees customize()
        // overwrite it. Even the free mono zone goes back to both channels and does not keep the
        // earlier choice.
        c.user_measured_mode = measured::right_only;
        auto results = c.customize();
        measure_binding& measure = measure_of(results);
        EXPECT_EQ(measure.name.get(), "Measure");
        EXPECT_EQ(measure.enabled.get(), r.enabled);
        EXPECT_EQ(c.user_measured_mode, r.selection);
        // The binding's index has the same number as the enumerator, so the order of the labels
        // must follow the order of the enum values.
        EXPECT_EQ(measure.index.get(), static_cast<int>(r.selection));
        EXPECT_EQ(measure.labels.get(), r.labels);
        EXPECT_EQ(results.speakers->get(), r.speakers);
    }
}

TEST(dwk_customization, choosing_zones_and_channels_keeps_the_speaker_list_in_step) {
    // Three zones that differ in their rule: free mono with a subwoofer, bridged mono, and right
    // only. None of them is a stereo bridge, so customize() keeps the list at full length and
    // positions equal zone indexes.
    auto c =
        context_with({zone(0, mode::mono, false, true), zone(1, mode::mono, true), zone(2, mode::right)});
    auto results = c.customize();
    ASSERT_EQ(results.bindings.size(), 3u);
    EXPECT_EQ(results.bindings[0]->name.get(), "Zone");
    EXPECT_EQ(results.bindings[1]->name.get(), "Number of positions");
    measure_binding& measure = measure_of(results);
    int notifications = 0;
    // Registered after customize() has filled the list, so the count covers the changes made by
    // the assignments below.
    results.speakers->add_handler([&](std::vector<const speaker*>) { ++notifications; });

    measure.index.assign(1); // "Left Only"
    // The subwoofer is not part of the channel choice: it stays at the end of the list whichever
    // channel is picked, as long as the measured zone has one.
    EXPECT_EQ(results.speakers->get(), (std::vector<const speaker*>{spk::left(), spk::subwoofer()}));
    measure.index.assign(2);
    EXPECT_EQ(results.speakers->get(), (std::vector<const speaker*>{spk::right(), spk::subwoofer()}));

    auto& zone_choice = dynamic_cast<basic_ranged_type_erased_binding<unsigned>&>(*results.bindings[0]);
    zone_choice.index.assign(1); // a bridged mono zone: left only, fixed
    EXPECT_EQ(c.measured_zone_index, 1u);
    EXPECT_FALSE(measure.enabled.get());
    EXPECT_EQ(measure.labels.get()[1], "Mono Bridge");
    EXPECT_EQ(results.speakers->get(), (std::vector<const speaker*>{spk::left()}));
    zone_choice.index.assign(0); // back to the free mono zone, reset to both channels
    EXPECT_TRUE(measure.enabled.get());
    EXPECT_EQ(c.user_measured_mode, measured::left_and_right);
    EXPECT_EQ(results.speakers->get(),
              (std::vector<const speaker*>{spk::left(), spk::right(), spk::subwoofer()}));
    // Two channel choices and two zone changes lead to six calls, so a single assignment can
    // notify more than once. Handlers have to cope with repeated calls for one user action.
    EXPECT_EQ(notifications, 6);

    auto& positions = dynamic_cast<basic_ranged_type_erased_binding<unsigned>&>(*results.bindings[1]);
    // Assigns a position in the list of choices, not the count itself: the third entry stands for
    // 7 positions. With left, right and subwoofer measured at each, the plan has 21 steps.
    positions.index.assign(2);
    EXPECT_EQ(c.number_of_positions(nullptr), 7u);
    EXPECT_EQ(c.measurement_plan().size(), 7u * 3);
}

TEST(dwk_customization, hidden_zones_leave_the_list_and_the_measured_zone_stays_the_same) {
    // The measured zone is given as position 2. Zone index 1 is hidden by the stereo bridge before
    // it, so the same zone moves to position 1 and the stored position must be lowered with it.
    auto c = context_with({zone(0, mode::stereo, true), zone(1), zone(2, mode::left), zone(3)}, 2);
    auto results = c.customize();
    EXPECT_EQ(indexes(c.zones), (std::vector<unsigned>{0, 2, 3}));
    EXPECT_EQ(c.measured_zone_index, 1u);
    EXPECT_EQ(c.measured_zone().zone_index, 2u);
    auto& zone_choice = dynamic_cast<basic_ranged_type_erased_binding<unsigned>&>(*results.bindings[0]);
    // The choices are positions in the shortened list, while the labels carry the zone names.
    // Position 1 is therefore shown as Room 3, not Room 2.
    EXPECT_EQ(zone_choice.choices.get(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(zone_choice.labels.get(),
              (std::vector<std::string>{"<NOTR>Room 1", "<NOTR>Room 3", "<NOTR>Room 4"}));
    EXPECT_EQ(zone_choice.index.get(), 1);
    EXPECT_EQ(c.profile_name(basic_speaker_profile::profile_1()), "<NOTR>Room 3");
    // customize() shortens the context's own list, so a context saved afterwards stores three
    // zones and the hidden one is gone from the file.
    EXPECT_EQ(c.to_json().at("zones").size(), 3u);

    // A measured zone that was hidden falls back to the first one.
    auto hidden = context_with({zone(0, mode::stereo, true), zone(1), zone(2), zone(3)}, 1);
    auto again = hidden.customize();
    EXPECT_EQ(hidden.measured_zone_index, 0u);
}

TEST(dwk_context, slots_read_the_measured_zone) {
    auto c = context_with({zone(0), zone(1, mode::stereo, false, true)}, 1);
    // The offset belongs to the measured zone and not to the context, so the write must land in
    // zones[1], and the read comes back from there.
    c.set_chirp_level_offset(-4.5);
    EXPECT_EQ(c.zones[1].chirp_level_offset, -4.5);
    EXPECT_EQ(c.chirp_level_offset(), -4.5);
    const auto speakers = c.speakers();
    ASSERT_EQ(speakers.size(), 1u);
    EXPECT_EQ(speakers.at(basic_speaker_profile::profile_1()),
              (std::vector<const speaker*>{spk::left(), spk::right(), spk::subwoofer()}));
    EXPECT_EQ(c.speaker_code(spk::left(), nullptr), 22);
    EXPECT_EQ(c.speaker_code(spk::right(), nullptr), 23);
    EXPECT_EQ(c.speaker_code(spk::subwoofer(), nullptr), 2);
    // The center is not among this context's speakers and gets code 0 instead of an exception.
    EXPECT_EQ(c.speaker_code(spk::center(), nullptr), 0);
    const crossover_options* x = c.speaker_info(nullptr, nullptr);
    EXPECT_TRUE(x->crossover_required);
    EXPECT_EQ(x->frequency_choices.front(), 20u);
    EXPECT_EQ(x->frequency_choices.size(), 17u);
    EXPECT_EQ(x->alternate_frequency_choices.size(), 166u);
    EXPECT_EQ(x->default_frequency, 80u);
    auto plan = c.measurement_plan();
    // Three speakers at the initial five positions give 15 steps. Speakers change fastest: steps 0
    // to 2 belong to the first position, so step 3 is the left speaker at "Position 2".
    ASSERT_EQ(plan.size(), 15u);
    EXPECT_EQ(plan[3].speaker, spk::left());
    EXPECT_EQ(plan[3].position->name(), "Position 2");

    auto copy = c.clone();
    EXPECT_TRUE(c.equals(*copy));
    auto renamed = context_with({zone(0), zone(1, mode::stereo, false, true)}, 1);
    // Zone 0 is not the measured one and only its name differs, so equality has to compare the
    // full zone list and not just the measured record.
    renamed.zones[0].name = "Den";
    renamed.set_chirp_level_offset(-4.5);
    EXPECT_FALSE(c.equals(renamed));

    // With no zones, measured position 0 is already outside the list. Reading the level must throw
    // instead of returning a default.
    auto empty = context_with({});
    EXPECT_THROW(empty.chirp_level_offset(), std::out_of_range);
}

// The argument selects the variant: false gives the four-zone form, true the eight-zone form. The
// values set here are meant to differ from a new context's, so a member lost on saving or loading
// becomes visible.
nlohmann::json stored_context(bool z8 = false) {
    measurement_context_implementation c(z8);
    c.zones[1].name = "Patio";
    c.zones[1].mode = mode::right;
    c.zones[1].chirp_level_offset = -2.5;
    c.zones[2].bridged_sub = true;
    c.measured_zone_index = 1;
    c.position_count = 7;
    c.user_measured_mode = measured::right_only;
    return c.to_json();
}

TEST(dwk_stored_context, round_trip_keeps_every_value) {
    const nlohmann::json j = stored_context();
    EXPECT_EQ(j.at("version"), 1);
    EXPECT_EQ(j.at("z8"), false);
    // Pins the stored field names and the number for the mode, right being 3. Renaming a key or
    // reordering the enum would make existing files unreadable or change their meaning.
    EXPECT_EQ(j.at("zones")[1], (nlohmann::json{{"bridged", false},
                                                {"bridged_sub", false},
                                                {"mode", 3},
                                                {"sub", false},
                                                {"name", "Patio"},
                                                {"chirp_level_offset", -2.5},
                                                {"zone_index", 1}}));
    auto loaded = dwk_models::dwk_440.load_measurement_context(j);
    EXPECT_EQ(dwk_models::dwk_440.save_measurement_context(*loaded), j);
    measurement_context_implementation expected(false);
    // The zones come from the same JSON, so what this comparison adds on its own are the measured
    // zone, the position count and the measured mode.
    expected.zones = zones_from_json(j.at("zones"));
    expected.measured_zone_index = 1;
    expected.position_count = 7;
    expected.user_measured_mode = measured::right_only;
    EXPECT_TRUE(loaded->equals(expected));
}

TEST(dwk_stored_context, bad_files_are_refused_in_the_order_of_the_checks) {
    struct row {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* message;
    };
    // The rows stand in the order in which the loader checks. A check that is moved needs its row
    // moved too.
    const std::vector<row> rows = {
        // Each spoils the file for this check and every later one.
        {"version", [](nlohmann::json& j) { j["version"] = 2; }, "invalid version"},
        {"zone mode", [](nlohmann::json& j) { j["zones"][0]["mode"] = 4; }, "invalid value"},
        {"measured mode", [](nlohmann::json& j) { j["user_measured_mode"] = 3; }, "invalid value"},
        {"variant", [](nlohmann::json& j) { j["z8"] = true; }, "z8 variant selector did not match"},
        {"zone count", [](nlohmann::json& j) { j["zones"].push_back(j["zones"][0]); }, "too many zones"},
        {"measured zone", [](nlohmann::json& j) { j["measured_zone_index"] = 4; },
         "measured_zone_index is out of range"},
        {"positions", [](nlohmann::json& j) { j["number_of_positions"] = 11; },
         "number_of_positions was out of range"},
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k].what);
        nlohmann::json j = stored_context();
        // Applies the row's own damage and that of the rows after it. For the variant row the file
        // also has five zones, measured zone 4 and 11 positions, so getting the variant message
        // proves that this check runs before those three.
        for (std::size_t later = k; later < rows.size(); ++later)
            rows[later].spoil(j);
        try {
            dwk_models::dwk_440.load_measurement_context(j);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), rows[k].message);
        }
    }
}

TEST(dwk_stored_context, other_refusals_and_acceptances) {
    // A four-zone file opened by the eight-zone profile.
    try {
        // Four zones would fit into eight, yet the stored variant flag must match the profile
        // exactly.
        dwk_models::dwk_880.load_measurement_context(stored_context(false));
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "z8 variant selector did not match");
    }
    EXPECT_NO_THROW(dwk_models::dwk_880.load_measurement_context(stored_context(true)));

    nlohmann::json empty = stored_context();
    empty["zones"] = nlohmann::json::array();
    EXPECT_THROW(dwk_models::dwk_440.load_measurement_context(empty), std::invalid_argument);

    nlohmann::json none = stored_context();
    // Zero positions lie within the accepted range: the file loads and simply yields an empty
    // plan, whereas 11 is refused above.
    none["number_of_positions"] = 0;
    EXPECT_TRUE(dwk_models::dwk_440.load_measurement_context(none)->measurement_plan().empty());

    nlohmann::json not_array = stored_context();
    not_array["zones"] = nlohmann::json::object();
    try {
        dwk_models::dwk_440.load_measurement_context(not_array);
        ADD_FAILURE() << "accepted";
    } catch (const nlohmann::json::type_error& e) {
        // Searches for part of the message because the library puts its own exception name and
        // number in front of it.
        EXPECT_NE(std::string(e.what()).find("type must be array, but is object"), std::string::npos);
    }
    nlohmann::json missing = stored_context();
    missing["zones"][0].erase("zone_index");
    EXPECT_THROW(dwk_models::dwk_440.load_measurement_context(missing), nlohmann::json::out_of_range);
    nlohmann::json null_zone = stored_context();
    null_zone["zones"][0] = nullptr;
    // Expects the library's base exception, so the test does not depend on which kind of JSON
    // error a null record raises.
    EXPECT_THROW(dwk_models::dwk_440.load_measurement_context(null_zone), nlohmann::json::exception);
}

} // namespace
} // namespace zov::dwk_internal
