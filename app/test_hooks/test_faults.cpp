#include "app/test_hooks/test_faults.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/time_source.h"
#include "device/connection/connection_holder.h"
#include "device/demo/demo_connection.h"
#include "qml_cpp/back_end/behaviour_seams.h"
#include "qml_cpp/data/enum_wrappers.h"
#include "qml_cpp/screens/qcustomization_screen.h"

namespace zov3_app {

namespace {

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
}

} // namespace zov3_app
