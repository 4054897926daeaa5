#pragma once
// The simulated stereo integrated amplifier: zone-1 controls, inputs, four
// room-correction profiles with per-channel tables, and the correction upload
// that marks the stored correction invalid until it finishes.

#include <initializer_list>
#include <istream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "device/demo/demo_coefficient_image.h"
#include "device/demo/demo_device.h"

namespace zov::device_shim {

class device_shim_qln_ia : public device_shim {
public:
    device_shim_qln_ia(std::string file_path, std::istream&& stream);
    ~device_shim_qln_ia() override;

    static std::unique_ptr<device_shim> make_shim(std::string file_name);
    static nlohmann::json make_default_state();
    static void add_default_settings(nlohmann::json& state);
    // Sets format(r, c) to `value` for every r of `rows` and c of `columns`.
    static void add_keys_for_pairs(nlohmann::json& state, const char* format, std::initializer_list<int> rows,
                                   std::initializer_list<int> columns, std::string value);
    static void reset_connection_keys(nlohmann::json& state);

protected:
    void on_reset(nlohmann::json& state) override;

private:
    // Start ("PRGS1") and finish ("PRGF1") of an upload: a value beginning with
    // "1" sets "ZOVVAL" to `valid`, and erases or keeps the coefficient image.
    set_handler upload_marker(const char* valid);

    coefficient_image_store image;
};

} // namespace zov::device_shim
