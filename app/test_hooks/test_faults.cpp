#include "app/test_hooks/test_faults.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/time_source.h"
#include "device/connection/connection_holder.h"
#include "device/demo/demo_coefficient_blocks.h"
#include "device/demo/demo_connection.h"
#include "qml_cpp/back_end/behaviour_seams.h"
#include "qml_cpp/data/enum_wrappers.h"
#include "qml_cpp/screens/qcustomization_screen.h"

namespace zov3_app {

namespace {

// `text` with each match of `pattern` replaced by what `replace` makes of it.
std::string replace_each(const std::string& text, const std::regex& pattern,
                         const std::function<std::string(const std::smatch&)>& replace) {
    std::string out;
    auto from = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        out.append(from, (*it)[0].first);
        from = (*it)[0].second;
        out += replace(*it);
    }
    out.append(from, text.cend());
    return out;
}

// The front-left level of the first speaker profile, as the simulated receivers take it: generation 2
// as a whole number of dB, generation 3 with one decimal.
const std::regex front_left_level(R"((ZOVSLS00|LCSP15)(-?\d+(\.\d+)?);)");

// upload_level_wrong: that level reaches the device 3 dB higher than the program sent it, while the
// device's answers to the program's read-back name what was sent, so the program's own confirmation
// passes as if it had computed the wrong value itself.
void upload_level_wrong() {
    struct altered {
        std::mutex mutex;
        std::map<std::string, std::string> originals; // what the device holds → what was sent
    };
    auto state = std::make_shared<altered>();
    zov::device_shim::traffic_rewrite rewrite;
    rewrite.to_device = [state](std::string sent) {
        std::smatch match;
        if (!std::regex_search(sent, match, front_left_level))
            return sent;
        const double value = std::stod(match[2].str()) + 3.0;
        const std::string held =
            match[3].matched ? fmt::format("{:.1f}", value) : fmt::format("{}", int(value));
        {
            std::lock_guard lock(state->mutex);
            state->originals[match[1].str() + held] = match[1].str() + match[2].str();
        }
        return match.prefix().str() + match[1].str() + held + ";" + match.suffix().str();
    };
    rewrite.from_device = [state](std::string replies) {
        std::lock_guard lock(state->mutex);
        for (const auto& [held, sent] : state->originals)
            for (auto at = replies.find(held + ";"); at != std::string::npos;
                 at = replies.find(held + ";", at + sent.size()))
                replies.replace(at, held.size(), sent);
        return replies;
    };
    zov::device_shim::set_traffic_rewrite(std::move(rewrite));
}

// upload_section_wrong: the first data block of a coefficient image ("PRGB1" at address 12) reaches
// the device with the word at its bytes 16 to 19 (a denominator of the first section, in either
// layout) set to the most negative number, which leaves that section unstable.
void upload_section_wrong() {
    zov::device_shim::traffic_rewrite rewrite;
    rewrite.to_device = [](std::string sent) {
        static const std::string first_data_block = "PRGB10000000C";
        const std::size_t at = sent.find(first_data_block);
        // The block's 4-digit length, then its bytes as hex pairs.
        const std::size_t word = at + first_data_block.size() + 4 + 2 * 16;
        if (at == std::string::npos || word + 8 > sent.size())
            return sent;
        return sent.replace(word, 8, "00000080");
    };
    zov::device_shim::set_traffic_rewrite(std::move(rewrite));
}

// upload_filter_wrong: one coefficient of the first profile's front-left filter at the first rate
// reaches the device halved, once an upload, while the device's answers to the program's checks name
// what was sent. Generation 2: the first coefficient word of the first set (b0 of its first section);
// its block and slot checksums are answered as the words sent would give them. Generation 3: in the
// image's first block, the front left's gain (the full image, behind its slot's start marker) or its
// first section's b0 (the compact image), a float halved; its blocks carry no checksum.
void upload_filter_wrong() {
    struct altered {
        std::mutex mutex;
        bool pending = false; // an upload began and its coefficient is not altered yet
        zov::device_shim::coefficient_block sent{}, held{};
        std::array<uint32_t, zov::device_shim::block_slots> sent_sums{}, held_sums{};
    };
    auto state = std::make_shared<altered>();
    static const std::regex command(
        R"((ZOVVAL0|PRGS01|ZOVBLK([0-9A-F]{4})([0-9A-F]{256})|ZOVBWR([0-9A-F]{8})|PRGB0(00000000)([0-9A-F]{4})([0-9A-F]*));)");
    zov::device_shim::traffic_rewrite rewrite;
    rewrite.to_device = [state](std::string sent) {
        std::lock_guard lock(state->mutex);
        return replace_each(sent, command, [&](const std::smatch& m) {
            std::string text = m[0].str();
            if (m[1] == "ZOVVAL0" || m[1] == "PRGS01") {
                state->pending = true;
            } else if (m[2].matched) {
                const std::size_t offset = std::stoul(m[2].str(), nullptr, 16);
                std::string words = m[3].str();
                for (std::size_t a = 0;
                     a < zov::device_shim::words_per_write && offset + a < zov::device_shim::block_words; ++a)
                    state->sent[offset + a] = uint32_t(std::stoul(words.substr(8 * a, 8), nullptr, 16));
                // The first block of a set: its length word, the first run's header, two zero words.
                if (state->pending && offset == 0 && words.substr(8, 8) == "F51F0000") {
                    state->pending = false;
                    const int32_t b0 = int32_t(std::stoul(words.substr(32, 8), nullptr, 16));
                    words.replace(32, 8, fmt::format("{:08X}", uint32_t(b0 / 2)));
                    text = "ZOVBLK" + m[2].str() + words + ";";
                }
                for (std::size_t a = 0;
                     a < zov::device_shim::words_per_write && offset + a < zov::device_shim::block_words; ++a)
                    state->held[offset + a] = uint32_t(std::stoul(words.substr(8 * a, 8), nullptr, 16));
            } else if (m[4].matched) {
                const std::size_t slot = std::stoul(m[4].str(), nullptr, 16);
                if (slot < zov::device_shim::block_slots) {
                    state->sent_sums[slot] = zov::device_shim::block_checksum(state->sent);
                    state->held_sums[slot] = zov::device_shim::block_checksum(state->held);
                }
            } else if (m[5].matched && state->pending) {
                state->pending = false;
                std::string bytes = m[7].str();
                const bool full = bytes.compare(0, 16, "0A0B0C0D0E0F1011") == 0;
                const std::size_t at = 2 * (full ? 16 : 0);
                if (bytes.size() >= at + 8) {
                    uint32_t bits = 0;
                    for (int i = 3; i >= 0; --i)
                        bits = bits << 8 |
                               uint32_t(std::stoul(bytes.substr(at + 2 * std::size_t(i), 2), nullptr, 16));
                    float value = 0.0f;
                    std::memcpy(&value, &bits, sizeof value);
                    value /= 2.0f;
                    std::memcpy(&bits, &value, sizeof value);
                    for (int i = 0; i < 4; ++i)
                        bytes.replace(at + 2 * std::size_t(i), 2,
                                      fmt::format("{:02X}", (bits >> (8 * i)) & 0xFF));
                    text = "PRGB0" + m[5].str() + m[6].str() + bytes + ";";
                }
            }
            return text;
        });
    };
    static const std::regex sums(R"((ZOVBCK|ZOVFCK([0-9A-F]{8}))([0-9A-F]{8});)");
    rewrite.from_device = [state](std::string replies) {
        std::lock_guard lock(state->mutex);
        return replace_each(replies, sums, [&](const std::smatch& m) {
            uint32_t sent = zov::device_shim::block_checksum(state->sent),
                     held = zov::device_shim::block_checksum(state->held);
            if (m[2].matched)
                if (const std::size_t slot = std::stoul(m[2].str(), nullptr, 16);
                    slot < zov::device_shim::block_slots) {
                    sent = state->sent_sums[slot];
                    held = state->held_sums[slot];
                }
            return m[3].str() == fmt::format("{:08X}", held) ? m[1].str() + fmt::format("{:08X}", sent) + ";"
                                                             : m[0].str();
        });
    };
    zov::device_shim::set_traffic_rewrite(std::move(rewrite));
}

} // namespace

bool test_fault(std::string_view name) {
    static const std::string asked = [] {
        const char* hook = std::getenv("ZOV_UI_DRIVER");
        const char* faults = std::getenv("ZOV_TEST_FAULT");
        return hook && *hook && faults ? "," + std::string(faults) + "," : std::string();
    }();
    return !asked.empty() && asked.find("," + std::string(name) + ",") != std::string::npos;
}

void install_test_faults() {
    zov3_qml_cpp::behaviour_seams& seams = zov3_qml_cpp::seams();
    if (test_fault("ignore_handed_files"))
        seams.open_handed_file = [](const QString&) { return false; };
    if (test_fault("freeze_busy_view"))
        seams.open_file_page_until = [](std::chrono::steady_clock::time_point until) {
            return std::max(until, zov::time_now() + std::chrono::seconds(15));
        };
    // The step's changes that the document does not hold yet are dropped.
    if (test_fault("drop_edits_on_signal"))
        seams.work_kept_on_signal = [](const zov::persisted_file& held, const auto& keep) { keep(&held); };
    if (test_fault("drop_edits_on_kill"))
        seams.auto_save_after_input = [] { return false; };
    if (test_fault("forget_preferences"))
        seams.write_preferences = [] {};
    // The device is let go with its correction erased.
    if (test_fault("leave_device_invalid"))
        seams.before_device_release = [](zov::connection_holder& connection) {
            if (!connection.profile)
                return;
            if (const auto erase = connection.profile->erase_commands())
                connection.helper.execute_commands(erase.get());
        };

    // misapply_levels: the Levels step's apply stores the reference level 1 dB above the one shown,
    // in the open work and in every copy a save or the auto-save writes.
    if (test_fault("misapply_levels"))
        zov3_qml_cpp::qcustomization_screen::follow_applies_with([](int step, zov::persisted_file& document) {
            if (step != RUN_ZOV_STATE_WRAPPER::LEVELS || !document.current_profile)
                return;
            if (zov::levels_t* levels = document.levels.try_get(document.current_profile))
                levels->reference_level.db_offset += 1.0;
        });
    if (test_fault("upload_level_wrong"))
        upload_level_wrong();
    if (test_fault("upload_section_wrong"))
        upload_section_wrong();
    if (test_fault("upload_filter_wrong"))
        upload_filter_wrong();
}

} // namespace zov3_app
