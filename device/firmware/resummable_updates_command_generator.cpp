/*
 * Turns a firmware file into the full command sequence up front, in the constructor, and later
 * moves the position within it if the device reports earlier progress. The order is the optional
 * resume query, the erase, the block records with their checks, and the start-up information.
 * While the blocks are built, a running CRC is noted in a table of resume points. The reply to the
 * resume query is looked up there, and a match moves the position past the erase to the matching
 * command.
 */
#include "device/firmware/resummable_updates_command_generator.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/named_logger.h"
#include "core/text_to_number.h"
#include "device/firmware/firmware_update_file.h"
#include "dsp/engine/crc32.h"

ZOV_DEFINE_LOGGER(resummable_updates_command_generator_log, "FIRMWARE");

namespace zov {
namespace {

// Seeds only the running CRC that is carried from block to block; the checksum inside a record
// comes from crc32_buffer over that block alone.
constexpr uint32_t crc_initial = 0xFFFFFFFFu;
constexpr uint32_t default_batch = 4;

void append_hex(std::string& out, const uint8_t* bytes, size_t length) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out.reserve(out.size() + 2 * length);
    for (size_t i = 0; i < length; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
}

} // namespace

// The command keeps a plain pointer back to its generator, so the generator has to stay alive at
// the same address for as long as the command may receive a reply.
resummable_updates_command_generator::resume_command::resume_command(
    resummable_updates_command_generator* gen, std::string mnemonic)
    : basic_command(command_mode::both, "resumed update", std::move(mnemonic)), generator(gen) {}

// The base check runs first because resume() is given the stored reply(), not the raw text passed
// in here. With a result other than done, the position stays untouched and the erase follows as
// usual.
command::VGR resummable_updates_command_generator::resume_command::verify_getter(std::string_view reply) {
    const VGR result = basic_command::verify_getter(reply);
    if (result == VGR::done)
        generator->resume(this->reply());
    return result;
}

resummable_updates_command_generator::resummable_updates_command_generator(
    std::string prefix, bool resume, bool batched, uint32_t check_interval, std::string_view folder,
    std::string file_name, uint32_t variant, uint32_t product, uint32_t block_size)
    : block_size_(block_size) {
    if (block_size_ == 0)
        throw std::invalid_argument("firmware block size must not be 0");
    resume_points_.max_load_factor(1.0f);
    resume_points_.rehash(8);

    auto file = pal_firmware_file_manager_android::make_firmware_file_manager(folder);
    firmware_update_file update = read_firmware_update_file(*file, std::move(file_name), variant, product);
    info_word_ = update.info_word;
    const std::vector<uint8_t>& payload = update.payload;

    if (resume)
        add(std::make_unique<resume_command>(this, prefix + "PRGR0"));
    add(std::make_unique<basic_command>(command_mode::both, "Erasing application...", prefix + "PRGS0", "1",
                                        erase_timeout));

    // Batching needs a boundary at which to flush, so an interval of 0 becomes 4 there, and a
    // check follows each full batch. Without batching 0 stays 0, and no block counts as a
    // boundary.
    const uint32_t interval = batched && check_interval == 0 ? default_batch : check_interval;
    auto add_check = [&] {
        add(std::make_unique<basic_command>(command_mode::both, "check stats", prefix + "IDS"));
    };
    std::string pending_batch;
    uint32_t running = crc_initial;
    uint32_t block = 0;
    for (size_t offset = 0; offset < payload.size(); offset += block_size_) {
        ++block;
        // The last block may be shorter: 2500 bytes in blocks of 1024 give lengths of 1024, 1024
        // and 452, written as 0400, 0400 and 01C4.
        const size_t length = std::min<size_t>(block_size_, payload.size() - offset);
        const uint8_t* bytes = payload.data() + offset;
        // Saved before the block is added, so a resume point holds the CRC of the data ahead of
        // its block; for offset 0 that is the initial value.
        const uint32_t state = running;
        const uint32_t checksum = crc32_buffer(bytes, length);
        running = crc32_update(running, bytes, length);

        std::string record = fmt::format("{}PRGB0{:08X}{:04X}", prefix, offset, length);
        append_hex(record, bytes, length);
        fmt::format_to(std::back_inserter(record), "{:08X}", checksum);

        // Testing for 0 first avoids a division by zero. Ten batched blocks with an interval of 4
        // are sent after blocks 4 and 8, while 9 and 10 wait for the final command.
        const bool boundary = interval != 0 && block % interval == 0;
        if (batched && !boundary) {
            pending_batch += record;
            pending_batch += ';';
            continue;
        }
        add(std::make_unique<basic_command>(send_only, command_mode::both,
                                            fmt::format("Programming block {}", block),
                                            pending_batch + record));
        pending_batch.clear();
        // Must run before add_check(), while size() - 1 still refers to the programming command
        // just added. In a batch, only the block that completes it gets a point, and its index
        // leads to the command carrying the whole batch.
        resume_points_[static_cast<uint32_t>(offset)] = {state, static_cast<uint32_t>(offset), size() - 1};
        if (boundary)
            add_check();
    }
    if (!pending_batch.empty())
        add(std::make_unique<basic_command>(send_only, command_mode::both, "final commands", pending_batch));

    std::string startup = prefix + "PRGF01";
    for (const auto& sub : update.sub_payloads)
        fmt::format_to(std::back_inserter(startup), "{:08X}{:08X}", sub.size, sub.tag);
    // A lone sub-payload of this variant is followed by a pair of zeros, so the command still
    // carries two size and tag pairs.
    if (update.sub_payloads.size() == 1 && update.variant == multi_payload_variant)
        fmt::format_to(std::back_inserter(startup), "{:08X}{:08X}", 0, 0);
    add(std::make_unique<basic_command>(send_only, command_mode::both, "Setting startup information...",
                                        startup));

    ZOV_INFO(resummable_updates_command_generator_log,
             "firmware update of {} bytes in {} blocks, {} commands", payload.size(), block, size());
}

void resummable_updates_command_generator::resume(std::string_view payload) {
    if (payload.size() != 16) {
        ZOV_INFO(resummable_updates_command_generator_log, "resume reply '{}' ignored: not 16 characters",
                 payload);
        return;
    }
    uint32_t offset = 0;
    uint32_t state = 0;
    if (!parse_hex32(payload.data(), 8, offset) || !parse_hex32(payload.data() + 8, 8, state)) {
        ZOV_INFO(resummable_updates_command_generator_log, "resume reply '{}' ignored: not hexadecimal",
                 payload);
        return;
    }
    const auto point = resume_points_.find(offset);
    // The offset alone is not enough: a different firmware file can have a block at the same
    // offset, but the CRC of the data before it would normally differ.
    if (point == resume_points_.end() || point->second.state != state || point->second.offset != offset) {
        ZOV_INFO(resummable_updates_command_generator_log,
                 "no resume point at {:08X} with state {:08X}: updating from the start", offset, state);
        return;
    }
    ZOV_INFO(resummable_updates_command_generator_log, "resuming the update at offset {:08X}", offset);
    set_position(point->second.index);
}

} // namespace zov
