#pragma once
// The library object: the one entry through which the front end reaches the
// core library. It owns the device-profile registry, answers which brands and
// models are supported, and hands out the shared discovery procedure.
// All operations are called on the GUI thread.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/dispatcher.h"
#include "procs/discovery_and_query_proc.h"

namespace zov {

class zov_lib {
public:
    virtual ~zov_lib() = default;
    virtual void noop_slot_1() = 0;
    virtual void noop_slot_2() = 0;
    // Takes effect at the first discovery_and_query_proc() call only.
    virtual void set_demo_mode(bool on) = 0;
    // Each supported brand to its supported models.
    virtual std::unordered_map<int, std::vector<std::string_view>> supported_models_by_brand() = 0;
    // The brands of the registered profiles, in registration order, each once.
    virtual std::vector<int> supported_brands() = 0;
    // The brand's model names, sorted and unique, without developer models ("Dev: ").
    virtual std::vector<std::string_view> supported_models(int brand) = 0;
    // The one shared procedure, made on the first call; owned by the library.
    virtual ::zov::discovery_and_query_proc* discovery_and_query_proc() = 0;

    // Logs the library version, sets logging up (once per process) in
    // `log_dir` and builds the library with the registry of mode 0.
    static std::unique_ptr<zov_lib> initialize(dispatcher_t* dispatcher, std::string firmware_dir,
                                               std::string log_dir);
};

} // namespace zov
