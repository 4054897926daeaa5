#include "app/engine_library.h"

#include "core/log_helper.h"
#include "lib/zov_lib_impl.h"

namespace zov3_app {

std::unique_ptr<zov::zov_lib> make_engine_library(zov::dispatcher_t* dispatcher,
                                                  const std::string& firmware_folder,
                                                  const std::string& log_folder,
                                                  const transports_factory& transports) {
    if (!transports)
        return zov::zov_lib::initialize(dispatcher, firmware_folder, log_folder);
    zov::logging_early_initialize(log_folder);
    return std::make_unique<zov::zov_lib_impl>(dispatcher, firmware_folder,
                                               zov::zov_lib_impl::seams{std::nullopt, transports});
}

} // namespace zov3_app
