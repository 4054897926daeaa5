#pragma once
// The simulated powered subwoofer of the two sister brands: power, volume,
// filters, a passcode lock per connection, factory reset and a tone sweep.

#include <istream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/time_source.h"
#include "device/demo/demo_coefficient_image.h"
#include "device/demo/demo_device.h"

namespace zov::device_shim {

enum KGS_TYPES : int {
    kgs_veltrane = 0,
    kgs_dalvren = 1,
    kgs_dalvren_sealed = 2,
    kgs_veltrane_2 = 3,
    kgs_dalvren_2 = 4
};

class device_shim_kgs : public device_shim {
public:
    // The passcode text that means "no passcode".
    static constexpr std::string_view no_passcode = "9263";
    // The tone sweep moves one step per this much time.
    static constexpr std::chrono::milliseconds sweep_step{500};

    device_shim_kgs(std::string file_path, KGS_TYPES type, std::istream&& stream);
    ~device_shim_kgs() override;

    static std::unique_ptr<device_shim> make_shim(std::string file_name, KGS_TYPES type);
    static nlohmann::json make_default_state(KGS_TYPES type);
    static void add_default_settings(nlohmann::json& state);
    // "CPC" is "1" (unlocked) without a passcode, else "0".
    static void reset_passcode_check(nlohmann::json& state);

    bool is_powered() const { return get_value("Z1POW") == "1"; }
    bool is_sweeping() const { return get_value("TSS") == "1"; }

protected:
    void post_process(std::vector<std::string>& replies) override;
    void on_reset(nlohmann::json& state) override;

private:
    bool on_set_tss(state_iterator member, std::string_view current, std::string_view value,
                    std::vector<std::string>& replies);
    bool on_set_spc(state_iterator member, std::string_view value, std::vector<std::string>& replies);
    bool on_set_cpc(state_iterator member, std::string_view value, std::vector<std::string>& replies);
    bool on_set_fac(state_iterator member, std::string_view value, std::vector<std::string>& replies);
    void on_image_start(std::string_view value);
    void on_image_block(std::string_view value);
    void on_image_finish(std::string_view value);

    coefficient_image_store image;
    [[maybe_unused]] KGS_TYPES type; // the default state carries it; nothing reads it later
    time_source::clock::time_point sweep_step_time;
};

} // namespace zov::device_shim
