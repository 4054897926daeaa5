#pragma once
// The online self-update of the generation-3 models: the device checks for,
// downloads and installs new firmware itself; the manager hands out the
// commands that start each step and poll the device until it is done, and
// keeps what the replies report. Used on the procedure's thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/time_source.h"
#include "core/version_t.h"
#include "device/commands/command.h"
#include "device/commands/selection_parser.h"
#include "device/firmware/self_update_firmware_manager.h"
#include "profiles/vlt_gen3/vlt_gen3_commands.h"

namespace zov {

class self_update_firmware_manager_1955 : public self_update_firmware_manager {
public:
    // The device's self-update state, reported by "FWSTAT" as 0 to 5. Only
    // three values are relied on.
    enum class update_state : int32_t {
        idle = 0,
        checking = 1, // looking online for an update
        state_2 = 2,
        downloading = 3, // a download started by "FWDOWN0" is under way
        state_4 = 4,
        installing = 5, // an installation started by "FWINST" is under way
    };

    struct version_info_1955 {
        bool is_new_update = false;
        version_t current_version;
        version_t new_version;
        update_state state = update_state::idle;
        int percent_complete = 0;
        time_source::clock::time_point start_time{};
        version_t minimum_version;
    };

    // How long a state may take to appear, and the whole download.
    static constexpr std::chrono::milliseconds state_limit{10000};
    static constexpr std::chrono::milliseconds download_limit{300000};

    explicit self_update_firmware_manager_1955(int32_t model_type);

    // "NMSVER", then "FTSC" unless the version is below the minimum.
    std::unique_ptr<command_generator> get_verify_supports_self_update() override;
    // First-time setup done ("FTSC" 0) and a version at or above the minimum.
    bool is_update_newer() override;
    // "FWCHECK0", wait until the device has entered and left the checking
    // state, then read the offered version. `ask` says whether the caller
    // asks the user before downloading; without that no download runs.
    std::unique_ptr<command_generator> check_for_update_commands(bool ask) override;
    struct update_info update_info() override;
    // "FWDOWN0", wait for the download (progress is the device's percentage),
    // "FWINST", wait for the installation to start. When the check was not
    // made for a caller that asks the user, a single "IDS" query that fails.
    std::unique_ptr<command_generator> download_and_install_commands() override;

    int first_time_setup_state = 1;
    version_info_1955 version_info;
    // Set by check_for_update_commands.
    bool asks_user = false;
};

} // namespace zov

namespace zov {

// "FWSTAT" replies: the whole payload hexadecimal, 0 to 5.
template <> struct payload_reader<self_update_firmware_manager_1955::update_state> {
    std::optional<self_update_firmware_manager_1955::update_state>
    operator()(std::string_view payload) const {
        return read_hex_selection<self_update_firmware_manager_1955::update_state>(payload, 6);
    }
};

} // namespace zov
