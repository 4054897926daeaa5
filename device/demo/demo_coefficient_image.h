#pragma once
// The coefficient memory of the simulated amplifier and subwoofers: "PRGS1" erases it, "PRGB1" blocks
// (address, length, bytes, CRC in hex) fill a new image, and the finish "PRGF11" (image length, CRC)
// keeps the image written so far, as the hex text of the state key `image_key`, so that it lasts across
// power cycles like a real device's flash.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zov::device_shim {

struct coefficient_image_store {
    // The state key that keeps the image; absent in older state files and before the first upload.
    static constexpr const char* image_key = "__coefficient_image";
    // Larger addresses are refused: no image of these devices comes near it.
    static constexpr std::size_t most_bytes = 64 * 1024;

    // The erase: a value beginning with "1" drops the kept image and any image being written.
    void on_start(nlohmann::json& state, std::string_view value);
    // One block; false when its text is not an address, a length and that many bytes (and a CRC).
    bool on_block(std::string_view value);
    // The finish: a value beginning with "1" keeps the image written, cut or filled to its length.
    void on_finish(nlohmann::json& state, std::string_view value);

    std::vector<uint8_t> written;
};

} // namespace zov::device_shim
