// Stored measurement contexts of every registered model: a fresh context
// saved and reopened is equal to itself, and an integer field holding a number
// outside its range is refused with one error in every product line.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "device/profile/target_profile_manager.h"
#include "profiles/registry_blocks.h"

namespace zov {
namespace {

using json = nlohmann::json;

// One model of each kind of stored context: the first registered model of
// each distinct stored form (profile class and saved document).
struct stored_model {
    const target_profile* profile;
    json saved;
};

std::vector<stored_model> every_stored_form() {
    static const target_profile_manager registry(0, registered_profile_blocks());
    std::vector<stored_model> out;
    std::set<std::string> seen;
    for (const target_profile* p : registry.all_profiles) {
        const auto context = p->pre_measurement_commands().second;
        if (!context)
            continue;
        json saved = p->save_measurement_context(*context);
        if (seen.insert(std::string(typeid(*p).name()) + saved.dump()).second)
            out.push_back({p, std::move(saved)});
    }
    return out;
}

// Every integer of `j` and the path to it, the envelope's format tag aside.
void integer_paths(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items())
            if (!(at.empty() && key == "version"))
                integer_paths(value, at / key, out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            integer_paths(j[i], at / i, out);
    } else if (j.is_number_integer()) {
        out.push_back(at);
    }
}

TEST(stored_context, a_fresh_context_of_every_model_reopens_equal) {
    for (const auto& [profile, saved] : every_stored_form()) {
        SCOPED_TRACE(std::string(profile->model_id()));
        const auto fresh = profile->pre_measurement_commands().second;
        const auto reopened = profile->load_measurement_context(json::parse(saved.dump()));
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(reopened->equals(*fresh));
        EXPECT_TRUE(fresh->equals(*reopened));
        EXPECT_EQ(profile->save_measurement_context(*reopened), saved);
    }
}

TEST(stored_context, an_integer_out_of_its_fields_range_is_refused_alike_in_every_line) {
    const std::string refused = "[json.exception.out_of_range.406] number out of range";
    // Positions and zone indexes are counts: a negative one is out of range too.
    const std::set<std::string> counts = {"num_pos", "number_of_positions", "measured_zone_index",
                                          "zone_index"};
    std::set<std::string> lines_checked;
    for (const auto& [profile, saved] : every_stored_form()) {
        std::vector<json::json_pointer> paths;
        integer_paths(saved, json::json_pointer(), paths);
        for (const json::json_pointer& path : paths) {
            std::vector<json> bad = {json::parse("1e10"), json::parse("-1e10"), json::parse("1e300"),
                                     json(4294967296LL), json(-4294967296LL)};
            if (counts.contains(path.back()))
                bad.push_back(json(-1));
            for (const json& value : bad) {
                SCOPED_TRACE(std::string(profile->model_id()) + " " + path.to_string() + " = " +
                             value.dump());
                json damaged = saved;
                damaged[path] = value;
                try {
                    profile->load_measurement_context(damaged);
                    ADD_FAILURE() << "read";
                } catch (const json::out_of_range& e) {
                    EXPECT_EQ(e.what(), refused);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
            }
            lines_checked.insert(typeid(*profile).name());
        }
    }
    // Generations 2 and 3, stereo, multi-zone, active speakers, wireless
    // products, electrostatic speakers and three kinds of subwoofer.
    EXPECT_GE(lines_checked.size(), 10u);
}

} // namespace
} // namespace zov
