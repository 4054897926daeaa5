#pragma once
// The programming commands of one firmware update file: an optional resume
// query, the erase, one record per block (offset, length, data as hexadecimal
// text, CRC), periodic identity checks and the start-up information. A device
// that reports how far an earlier update got resumes at that block.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "device/commands/command.h"
#include "device/commands/command_generator.h"

namespace zov {

class resummable_updates_command_generator : public basic_pcommand_generator {
public:
    // Queries where an interrupted update stopped and hands the answer to its generator.
    class resume_command : public basic_command {
    public:
        resume_command(resummable_updates_command_generator* gen, std::string mnemonic);
        VGR verify_getter(std::string_view reply) override;

    private:
        resummable_updates_command_generator* generator;
    };

    struct resume_point {
        uint32_t state = 0;  // running CRC register before the block
        uint32_t offset = 0; // the block's byte offset in the payload
        uint32_t index = 0;  // the block's command in the sequence
    };

    static constexpr std::chrono::milliseconds erase_timeout{30000};

    // Reads folder + file_name (see read_firmware_update_file) and builds every
    // command. A check interval of 0 means no identity checks, or batches of
    // 4 when batched. Throws what the reader throws, and std::invalid_argument
    // for a block size of 0.
    resummable_updates_command_generator(std::string prefix, bool resume, bool batched,
                                         uint32_t check_interval, std::string_view folder,
                                         std::string file_name, uint32_t variant, uint32_t product,
                                         uint32_t block_size);

    // Given the resume query's payload: 8 hexadecimal digits of offset, then 8
    // of checksum state. A known resume point with that state moves the
    // position to its block; anything else leaves the sequence as it is.
    void resume(std::string_view payload);

    uint32_t info_word() const { return info_word_; }
    const std::unordered_map<uint32_t, resume_point>& resume_points() const { return resume_points_; }

private:
    uint32_t block_size_;
    std::unordered_map<uint32_t, resume_point> resume_points_;
    uint32_t info_word_ = 0;
};

} // namespace zov
