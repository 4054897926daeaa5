#include "profiles/vlt_gen3/vlt_gen3_firmware_manager.h"

#include "profiles/vlt_gen3/vlt_gen3_commands.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov {

namespace {
// The oldest host build a full model may run.
constexpr int minimum_host_build = 67;
} // namespace

std::unique_ptr<command_generator> vlt_gen3_firmware_manager::minimum_version_check(bool& meets_minimum) {
    if (!gen3_is_full_model(model_type)) {
        meets_minimum = true;
        return std::make_unique<basic_command_generator>();
    }
    meets_minimum = false;
    std::vector<std::shared_ptr<command>> commands{make_gen3_host_check<minimum_host_build>(&meets_minimum)};
    return std::make_unique<ref_command_generator>(std::move(commands));
}

} // namespace zov
