// A seeded fuzz loop over the golden files: byte-level damage and swapped JSON
// values must give a clean refusal or a complete document, never a crash.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "device/profile/name_json.h"
#include "device/profile/target_profile_manager.h"
#include "file_management/document_json.h"
#include "file_management/json_file.h"
#include "file_management/tests/file_test_helpers.h"
#include "profiles/registry_blocks.h"
#include "tests/support/core/temp_folder.h"

namespace zov {
namespace {

using nlohmann::json;

// Each of these has to be valid JSON, since the loop picks the nodes to swap from the parsed form.
const char* const golden_files[] = {"current.zov3", "original_measurements.zov3", "same_as.zov3",
                                    "progress.zov3", "room_gain.zov3"};

// Every node of a JSON value by its pointer.
void collect_pointers(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    // The node goes in before its children, so the root is listed too and a swap may replace the
    // whole document. The list is therefore never empty.
    out.push_back(at);
    if (j.is_object())
        for (const auto& [key, value] : j.items())
            collect_pointers(value, at / key, out);
    else if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i)
            collect_pointers(j[i], at / i, out);
}

// Mixes wrong types, numbers at or past limits and entries that look right. The document tests
// refuse 8 as a speaker order and 17 as a subwoofer order; 4294967296 is 2^32, one more than 32
// unsigned bits hold.
json replacement(std::mt19937& rng) {
    static const json values[] = {nullptr,
                                  true,
                                  0,
                                  -1,
                                  8,
                                  17,
                                  4294967296.0,
                                  1e300,
                                  -1e300,
                                  0.5,
                                  "",
                                  "Profile 9",
                                  "done",
                                  json::array(),
                                  json::array({1, 2}),
                                  json::object(),
                                  json::object({{"underlying_value", 80}}),
                                  json::object({{"key", "Profile 1"}, {"value", nullptr}})};
    // The distribution includes both ends, hence the minus one.
    return values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(rng)];
}

std::string damage_bytes(std::string text, std::mt19937& rng) {
    // Pieces that upset the structure or the limits: 1e999 is too large for a double, the null
    // escape goes in as six characters, and the byte 0xff never occurs in UTF-8.
    static const char* const tokens[] = {"{",  "}",    "[", "]",     ",",       ":",
                                         "\"", "null", "-", "1e999", "\\u0000", "\xff"};
    const int edits = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        // Drawn again for each edit, as earlier ones change the length. The loop stops on an empty
        // text, where size() - 1 would wrap round.
        const auto at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng);
        switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
        case 0:
            text[at] = static_cast<char>(rng());
            break;
        case 1:
            // erase stops at the end of the text, so a count that reaches past it does no harm.
            text.erase(at, std::uniform_int_distribution<std::size_t>(1, 16)(rng));
            break;
        case 2:
            text.insert(at,
                        tokens[std::uniform_int_distribution<std::size_t>(0, std::size(tokens) - 1)(rng)]);
            break;
        default:
            // Cuts the rest off; at position 0 nothing is left and the loop ends.
            text.resize(at);
            break;
        }
    }
    return text;
}

TEST(DocumentFuzz, DamagedGoldenFilesNeverCrashTheReader) {
    // Reading a document looks its model up among the target profiles, so they are set up before
    // the first read.
    install_profile_blocks();
    testing_hooks::reset_singleton();
    testing::temp_folder folder{"fuzz"};
    const std::string path = folder.prefix() + "fuzz.zov3";
    // The fixed seed repeats the same mutations on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20261214);
    int accepted = 0;
    for (const char* name : golden_files) {
        const std::string text = testing::slurp(std::string(ZOV_FILES_GOLDEN_DIR) + "/" + name);
        const json original = json::parse(text);
        std::vector<json::json_pointer> pointers;
        collect_pointers(original, json::json_pointer(), pointers);
        // Even rounds damage the text and often break the JSON itself. Odd rounds swap one value
        // and stay valid JSON, so they get past the parser to the checks on the fields.
        for (int round = 0; round < 200; ++round) {
            std::string mutated;
            if (round % 2 == 0) {
                mutated = damage_bytes(text, rng);
            } else {
                // A fresh copy each time, so changes do not add up over the rounds.
                json changed = original;
                const auto& where =
                    pointers[std::uniform_int_distribution<std::size_t>(0, pointers.size() - 1)(rng)];
                changed[where] = replacement(rng);
                mutated = changed.dump();
            }
            folder.write("fuzz.zov3", mutated);
            // An empty result is a clean refusal and passes; an exception that escaped from here
            // would fail the test.
            const auto document = read<file>(path);
            if (document) {
                ++accepted;
                // Whatever was accepted must convert back to itself.
                EXPECT_EQ(json(*document).get<file>(), *document) << mutated;
            }
        }
    }
    // A read leaves the file's profile installed as the shared serializer, so it is cleared under
    // its lock for the tests that follow.
    const auto lock = serializer_lock();
    set_installed_serializer(nullptr);
    // Some mutations (say, another valid number) leave a readable file.
    EXPECT_GT(accepted, 0);
}

} // namespace
} // namespace zov
