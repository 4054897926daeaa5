/*
 * Builds the host firmware query for the full-size models and answers at once for the others; the
 * query keeps a pointer to the caller's flag, which must therefore live until the commands have
 * run.
 */
#include "profiles/vlt_gen3/vlt_gen3_firmware_manager.h"

#include "profiles/vlt_gen3/vlt_gen3_commands.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov {

std::unique_ptr<command_generator> vlt_gen3_firmware_manager::minimum_version_check(bool& meets_minimum) {
    if (!gen3_is_full_model(model_type)) {
        meets_minimum = true;
        return std::make_unique<basic_command_generator>();
    }
    meets_minimum = false;
    // The same host check as before a full measurement (build 67).
    std::vector<std::shared_ptr<command>> commands{make_gen3_full_host_check(&meets_minimum)};
    return std::make_unique<ref_command_generator>(std::move(commands));
}

} // namespace zov
