/*
 * Builds the library around one profile registry and answers the brand and model questions by
 * walking it anew on each call. The discovery procedure is made on first request from the
 * registry, the finder kinds and the simulated devices chosen at that moment, and is then kept.
 * There is no locking, so the calls must stay on one thread.
 */
#include "lib/zov_lib_impl.h"

#include <algorithm>

#include "core/log_helper.h"
#include "core/named_logger.h"
#include "profiles/registry_blocks.h"

namespace zov {

ZOV_DEFINE_LOGGER(lib_log, "ZOVLIB");

namespace {
// The product lines' blocks are installed before the registry is first built,
// so no lookup can ever see an empty registry.
profile_blocks blocks_for(const zov_lib_impl::seams& s) {
    // Blocks that are present but empty still count, and give a registry without profiles.
    if (s.registry_blocks)
        return *s.registry_blocks;
    install_profile_blocks();
    return installed_profile_blocks();
}

constexpr std::string_view library_version = "3.2-237-ga089612";
constexpr std::string_view developer_prefix = "Dev: ";
} // namespace

std::unique_ptr<zov_lib> zov_lib::initialize(dispatcher_t* dispatcher, std::string firmware_dir,
                                             std::string log_dir) {
    ZOV_INFO(lib_log, "Initializing version {}", library_version);
    logging_early_initialize(log_dir);
    return std::make_unique<zov_lib_impl>(dispatcher, std::move(firmware_dir));
}

zov_lib_impl::zov_lib_impl(dispatcher_t* d, std::string fw_dir, seams test_seams)
    : dispatcher(d), mode_record(0), firmware_dir(std::move(fw_dir)), profiles(0, blocks_for(test_seams)),
      make_finder(std::move(test_seams.make_finder)) {}

zov_lib_impl::~zov_lib_impl() = default;

std::vector<int> zov_lib_impl::supported_brands() {
    std::vector<int> brands;
    // The search keeps first-seen order: profiles of brands 2, 1, 2 give 2, 1.
    for (const target_profile* p : profiles.all_profiles)
        if (std::find(brands.begin(), brands.end(), p->brand()) == brands.end())
            brands.push_back(p->brand());
    return brands;
}

std::vector<std::string_view> zov_lib_impl::supported_models(int brand) {
    std::vector<std::string_view> models;
    for (const target_profile* p : profiles.all_profiles)
        if (p->brand() == brand)
            models.push_back(p->model_name());
    // Sorting has to come first, since std::unique drops only neighbouring duplicates.
    std::sort(models.begin(), models.end());
    models.erase(std::unique(models.begin(), models.end()), models.end());
    std::erase_if(models, [](std::string_view m) { return m.starts_with(developer_prefix); });
    return models;
}

std::unordered_map<int, std::vector<std::string_view>> zov_lib_impl::supported_models_by_brand() {
    std::unordered_map<int, std::vector<std::string_view>> map;
    map.max_load_factor(1.0f);
    // A brand with nothing but developer models still gets an entry, with an empty list.
    for (const int brand : supported_brands())
        map.emplace(brand, supported_models(brand));
    return map;
}

::zov::discovery_and_query_proc* zov_lib_impl::discovery_and_query_proc() {
    if (!procedure) {
        if (demo_mode)
            demo_devices = device_shim::make_demo_shims(device_shim::all_demo_kinds);
        else
            demo_devices.clear();
        // The procedure receives a pointer to the finder kinds inside this object, so it must not
        // outlive the library.
        procedure = std::make_shared<discovery_and_query_proc_impl>(
            dispatcher, profiles, &mode_record.finder_kinds, demo_devices, firmware_dir, make_finder);
    }
    return procedure.get();
}

} // namespace zov
