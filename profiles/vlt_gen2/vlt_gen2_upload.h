#pragma once
// The coefficient upload of the generation-1 and generation-2 line: each
// speaker profile's filters as 32-bit words in blocks of 32, each block
// followed by a dummy query, every 32 blocks (a group) checked by checksum
// and written to the device's next slot; the slots' flash checksums are
// verified after the last set.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/biquad_set.h"
#include "device/commands/command.h"

namespace zov {

// A set command that also counts as confirmed when the device answers the
// mnemonic followed by an alternative value (a full-range crossover read back as "?00").
class alternative_value_cmd : public basic_command {
public:
    alternative_value_cmd(std::string description, std::string mnemonic, std::string value,
                          std::string alternative);

    VGR verify_getter(std::string_view reply) override;

    std::string alternative_value;
};

// Packs coefficient words into block commands appended to a list.
class vlt_gen2_upload_formatter {
public:
    using command_list = std::vector<std::shared_ptr<command>>;

    static constexpr unsigned words_per_block = 32;
    static constexpr unsigned blocks_per_group = 32;

    explicit vlt_gen2_upload_formatter(command_list& commands);

    // Starts a set of `coefficient_count` words: the length word, then two zero data words.
    void StartCommands(unsigned coefficient_count);
    // Throws std::logic_error "Can't add more words than the total count" past the set's size.
    void AddDataWord(uint32_t word);
    void AddRawWord(uint32_t word);
    // Pads the set to a group boundary. Throws std::logic_error "Can't
    // FinishCommands if not all required data words have been added" for a short set.
    void FinishCommands();
    // The flash checks of every group written so far, in group order.
    void AppendFlashChecks();
    // The upload date and name (not on the wireless products), enabling
    // every input and the valid flag.
    void FinishUpload(const std::string& name, bool wireless);

    unsigned groups_written() const { return group_index; }

private:
    void start_block_text();
    void check_and_write_group();

    std::string block_text;
    command_list& commands;
    std::vector<std::shared_ptr<command>> flash_checks;
    unsigned data_words = 0;
    unsigned length_word = 0;
    uint32_t crc = 0xFFFFFFFF;
    unsigned block_words = 0;
    unsigned group_blocks = 0;
    unsigned group_index = 0;
    unsigned words_added = 0;
};

// Walking from the last section to the first, folds `gain` into the numerators,
// at most `limit` per section and never past what a 32-bit word holds; a boost
// left after the first section is dropped when every section took the limit,
// and refused with std::out_of_range when a section's word had no room for it.
void apply_gain_to_sections(std::span<biquad> sections, double gain, double limit = 2.0);

} // namespace zov
