#pragma once
// The library object's implementation, with the seams tests use to give it
// their own device profiles and device transports.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/demo/demo_devices.h"
#include "device/profile/target_profile_manager.h"
#include "lib/zov_lib.h"
#include "procs/discovery_and_query_proc_impl.h"

namespace zov {

class zov_lib_impl final : public zov_lib {
public:
    // What a test may replace: the profiles registered (the installed blocks
    // when absent) and the device transports (the platform's when empty).
    struct seams {
        std::optional<profile_blocks> registry_blocks;
        discovery_and_query_proc_impl::finder_factory make_finder;
    };

    zov_lib_impl(dispatcher_t* dispatcher, std::string firmware_dir, seams test_seams = {});
    ~zov_lib_impl() override;

    void noop_slot_1() override {}
    void noop_slot_2() override {}
    void set_demo_mode(bool on) override { demo_mode = on; }
    std::unordered_map<int, std::vector<std::string_view>> supported_models_by_brand() override;
    std::vector<int> supported_brands() override;
    std::vector<std::string_view> supported_models(int brand) override;
    ::zov::discovery_and_query_proc* discovery_and_query_proc() override;

    const target_profile_manager& registry() const { return profiles; }

private:
    dispatcher_t* dispatcher;
    profile_set_config mode_record;
    std::string firmware_dir;
    target_profile_manager profiles;
    std::vector<std::shared_ptr<device_shim::device_shim>> demo_devices;
    bool demo_mode = false;
    discovery_and_query_proc_impl::finder_factory make_finder;
    // Declared last, so it goes first: its threads use the registry, the
    // finder kinds and the demonstration devices.
    std::shared_ptr<discovery_and_query_proc_impl> procedure;
};

} // namespace zov
