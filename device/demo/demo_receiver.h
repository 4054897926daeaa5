#pragma once
// The simulated AV receiver: one class for the generation-2 receiver, the
// generation-3 processor and the compact generation-3 receiver.

#include <istream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "device/demo/demo_coefficient_blocks.h"
#include "device/demo/demo_device.h"

namespace zov::device_shim {

class device_shim_vltjc : public device_shim {
public:
    device_shim_vltjc(std::string file_path, std::istream&& stream, bool is_gen3, bool is_compact);
    ~device_shim_vltjc() override;

    // The state file protocol over "<data folder>/<file_name>"; null on failure.
    static std::unique_ptr<device_shim> make_shim(std::string file_name, bool is_gen3, bool is_compact);
    static nlohmann::json make_default_state(bool is_gen3, bool is_compact);
    static void add_default_settings(nlohmann::json& state, bool is_gen3, bool is_compact);
    // The idle values of the keys that one connection changes.
    static void reset_connection_keys(nlohmann::json& state, bool is_gen3);

protected:
    void on_reset(nlohmann::json& state) override;
    void on_save(nlohmann::json& saved) const override;

private:
    // The key that says whether the stored correction is valid.
    const char* valid_key() const { return is_gen3 ? "Z1ZOVVAL" : "ZOVVAL"; }

    void install_bass_management();

    coefficient_block_store blocks;
    bool is_gen3;
    [[maybe_unused]] bool is_compact; // the default state carries it; nothing reads it later
};

} // namespace zov::device_shim
