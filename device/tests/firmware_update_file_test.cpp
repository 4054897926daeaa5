/*
 * Feeds well-formed, damaged and random firmware files to the reader and checks what it returns or
 * which exception and message it ends in. The fixture writes bytes to a temporary folder and reads
 * them back through the platform file manager, while the fuzz loop uses a file held in memory.
 * Unreadable or impossible contents give a std::runtime_error naming the path; a wrong product or
 * variant, or sizes that disagree, give a std::invalid_argument. The replaced global operator new
 * measures allocations for one test, which arms it around a single read.
 */
#include "device/firmware/firmware_update_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <stdexcept>
#include <string>

#include "tests/support/core/temp_folder.h"
#include "tests/support/device/firmware_file_builder.h"

// Records the largest single allocation while armed, so a test can show that a
// crafted header never makes the reader ask for a huge buffer.
namespace {
std::atomic<bool> probe_armed{false};
std::atomic<std::size_t> probe_largest{0};
} // namespace

// Replaces the allocator of the whole test program, so containers inside the reader are measured
// too; the default array form also ends up here. While disarmed it costs one extra load.
void* operator new(std::size_t size) {
    if (probe_armed.load(std::memory_order_relaxed)) {
        std::size_t seen = probe_largest.load(std::memory_order_relaxed);
        // A failed exchange reloads the stored value into seen, so the loop ends once the maximum
        // is at least this size and a larger value from another thread is not overwritten.
        while (size > seen && !probe_largest.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc(0) may return null, which would look like a failure, while operator new must return a
    // valid pointer for size 0.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Not inlined: an optimised build otherwise pairs the inlined free() with the
// `new` at the call site and warns of a mismatch that is not one.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form needs replacing as well, since the memory came from malloc() whichever form the
// call site picks.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zov {
namespace {

using testing::firmware_file;
using testing::firmware_file_multi;
using testing::firmware_sub_payload;
using testing::le32_bytes;
using testing::temp_folder;

constexpr uint32_t product = 0xFFFF1234;
constexpr uint32_t variant = 2;

const char* const product_message =
    "Invalid firmware update file (the firmware update file is meant for a different product)";
const char* const variant_message =
    "Invalid firmware update file (the firmware update file is meant for a different product variant)";

// The firmware file held in memory, for the fuzz loop.
class memory_file : public mini_pals::pal_firmware_file_manager {
public:
    explicit memory_file(std::string bytes) : data(std::move(bytes)) {}
    std::string_view file_name() override { return "memory"; }
    // Ignores the path and starts again at the first byte; the return value is the file size, as
    // with the real manager.
    int open(std::string) override {
        at = 0;
        return static_cast<int>(data.size());
    }
    // Reading is sequential, and offset is a place in the caller's buffer, not in the file. When
    // too few bytes are left, those are still copied and the result is false. The position stays
    // within the data, so the subtraction cannot wrap.
    bool read(char* buffer, unsigned length, int offset) override {
        const size_t n = std::min<size_t>(length, data.size() - at);
        std::copy_n(data.data() + at, n, buffer + offset);
        at += n;
        return n == length;
    }

private:
    std::string data;
    size_t at = 0;
};

struct firmware_file_test : ::testing::Test {
    temp_folder folder{"zov_fw"};

    // Goes through a real file, so opening, sizes and path handling are covered along with the
    // parsing.
    firmware_update_file read(const std::string& bytes, uint32_t want_variant = variant,
                              const std::string& name = "device v1.2.3.upd") {
        folder.write(name, bytes);
        auto file = pal_firmware_file_manager_android::make_firmware_file_manager(folder.prefix());
        return read_firmware_update_file(*file, name, want_variant, product);
    }

    // Gives back the message of an exception of type E. Another type passes through and fails the
    // test, so callers check type and text together: std::invalid_argument is not a
    // std::runtime_error, and neither handler takes the other.
    template <class E> std::string failure(const std::string& bytes, uint32_t want_variant = variant) {
        try {
            read(bytes, want_variant);
        } catch (const E& e) {
            return e.what();
        }
        return "(no failure)";
    }

    std::string bad_contents(const std::string& name = "device v1.2.3.upd") {
        return "Firmware update stream (" + folder.prefix() + name + ") - bad file contents";
    }
};

TEST_F(firmware_file_test, SingleSubPayloadIsReadWhole) {
    // Eight bytes are the smallest valid sub payload: a tag word and a length word that counts
    // both.
    const auto f = read(firmware_file(variant, 1830, product, firmware_sub_payload(0xA5, 8)));
    EXPECT_EQ(f.info_word, 1830u);
    EXPECT_EQ(f.payload.size(), 8u);
    ASSERT_EQ(f.sub_payloads.size(), 1u);
    EXPECT_EQ(f.sub_payloads[0].size, 8u);
    EXPECT_EQ(f.sub_payloads[0].tag, 0xA5u);
}

TEST_F(firmware_file_test, MultiPayloadsAreConcatenatedInOrder) {
    const std::string a = firmware_sub_payload(1, 40, 3);
    const std::string b = firmware_sub_payload(2, 9, 4);
    // The size rule is sizes + 4 for the count + 4 per table entry = file size - 12 for the
    // header. Here 49 + 4 + 8 = 61 = 73 - 12.
    const auto f = read(firmware_file_multi(7, product, {a, b}), 4);
    EXPECT_EQ(std::string(f.payload.begin(), f.payload.end()), a + b);
    ASSERT_EQ(f.sub_payloads.size(), 2u);
    EXPECT_EQ(f.sub_payloads[1].size, 9u);
    EXPECT_EQ(f.sub_payloads[1].tag, 2u);

    // No sub payloads at all: 0 + 4 + 0 = 16 - 12.
    const auto empty = read(firmware_file_multi(7, product, {}), 4);
    EXPECT_TRUE(empty.payload.empty());
    EXPECT_TRUE(empty.sub_payloads.empty());
}

TEST_F(firmware_file_test, ShortTruncatedAndOversizedFilesAreBadContents) {
    const std::string good = firmware_file(variant, 1, product, firmware_sub_payload(9, 64));
    // Cut right after the 12-byte header, so there is no body at all.
    EXPECT_EQ(failure<std::runtime_error>(good.substr(0, 12)), bad_contents());
    EXPECT_EQ(failure<std::runtime_error>(""), bad_contents());
    // Variant 4 too short to hold the count, and a size table running past the end.
    EXPECT_EQ(failure<std::runtime_error>(firmware_file(4, 1, product, "\x01\x00"), 4), bad_contents());
    // A count of 3 needs 12 bytes of table, but 4 follow.
    EXPECT_EQ(failure<std::runtime_error>(firmware_file(4, 1, product, le32_bytes(3) + le32_bytes(8)), 4),
              bad_contents());

    // Above the size cap nothing is read: a sparse file costs no disk.
    const std::string big = folder.write("big.upd", good);
    std::filesystem::resize_file(big, max_firmware_file_size + 1);
    auto file = pal_firmware_file_manager_android::make_firmware_file_manager(folder.prefix());
    EXPECT_THROW(
        {
            try {
                read_firmware_update_file(*file, "big.upd", variant, product);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(e.what(), bad_contents("big.upd"));
                // Thrown again so that EXPECT_THROW still sees the exception after its text was
                // compared.
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(firmware_file_test, ProductIsCheckedBeforeVariant) {
    const std::string sub = firmware_sub_payload(1, 16);
    EXPECT_EQ(failure<std::invalid_argument>(firmware_file(variant, 0, product + 1, sub)), product_message);
    // Product and variant are both wrong here, and the product message has to win.
    EXPECT_EQ(failure<std::invalid_argument>(firmware_file(variant + 1, 0, product + 1, sub)),
              product_message);
    EXPECT_EQ(failure<std::invalid_argument>(firmware_file(variant + 1, 0, product, sub)), variant_message);
    // A multi payload file carries variant 4, while the default of 2 is asked for.
    EXPECT_EQ(failure<std::invalid_argument>(firmware_file_multi(0, product, {sub})), variant_message);
}

TEST_F(firmware_file_test, InconsistentSizesAreRefused) {
    const std::string sub = firmware_sub_payload(1, 16);
    // The extra byte makes the body 25 bytes, but the table accounts for 16 + 4 + 4 = 24.
    EXPECT_EQ(failure<std::invalid_argument>(firmware_file_multi(0, product, {sub}) + "x", 4),
              "Invalid firmware update file (sub payload size missmatch)");
    // The length word inside the sub payload disagrees with its size.
    std::string lying = sub;
    // Bytes 4 to 7 hold the length word; it now says 17 for a sub payload of 16 bytes.
    lying.replace(4, 4, le32_bytes(17));
    EXPECT_EQ(failure<std::invalid_argument>(firmware_file(variant, 0, product, lying)),
              "Invalid firmware update file");
    // The total still adds up and the first entry is good, so this fails only if later entries are
    // checked too.
    EXPECT_EQ(failure<std::invalid_argument>(firmware_file_multi(0, product, {sub, lying}), 4),
              "Invalid firmware update file");
    // Too short for a tag and a length: never read past the payload.
    EXPECT_EQ(failure<std::invalid_argument>(firmware_file(variant, 0, product, "1234567")),
              "Invalid firmware update file");
    // Sizes 4 and 12 add up to the 16 bytes present, so the total rule passes. The first entry has
    // a tag but no length word, and its size must be refused before a length is read from the
    // neighbouring entry's bytes.
    const std::string tiny_table =
        le32_bytes(2) + le32_bytes(4) + le32_bytes(12) + "abcd" + sub.substr(0, 12);
    EXPECT_EQ(failure<std::invalid_argument>(firmware_file(4, 0, product, tiny_table), 4),
              "Invalid firmware update file");
}

TEST_F(firmware_file_test, WrappingCountIsRefusedWithoutLargeAllocation) {
    // With 32-bit arithmetic 4 * 0x40000001 wraps to 4 and this size rule holds.
    const std::string sub = firmware_sub_payload(1, 24);
    // Wrapped to 32 bits, the rule would read 24 + 4 + 4 = 32, exactly this body's size, and the
    // reader would go on with over a billion entries.
    const std::string body = le32_bytes(0x40000001) + le32_bytes(24) + sub;
    probe_largest = 0;
    // Armed just around the read. Building and writing the test file count as well, which the 64
    // KiB limit leaves room for.
    probe_armed = true;
    const std::string message = failure<std::runtime_error>(firmware_file(4, 0, product, body), 4);
    probe_armed = false;
    EXPECT_EQ(message, bad_contents());
    EXPECT_LT(probe_largest.load(), 64u * 1024);

    // Large sizes that add up to the right total modulo 2^32 are refused too.
    const std::string wrap = le32_bytes(2) + le32_bytes(0xFFFFFFF0) + le32_bytes(0x28) + sub;
    EXPECT_EQ(failure<std::invalid_argument>(firmware_file(4, 0, product, wrap), 4),
              "Invalid firmware update file (sub payload size missmatch)");
}

TEST_F(firmware_file_test, OpenFailuresNameThePathAndUtf8PathsOpen) {
    auto file = pal_firmware_file_manager_android::make_firmware_file_manager(folder.prefix());
    EXPECT_TRUE(file->file_name().empty());
    try {
        file->open("missing.upd");
        // Without this line, an open() that succeeds would let the test pass unnoticed.
        ADD_FAILURE() << "opened a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Firmware update stream (" + folder.prefix() + "missing.upd) could not be opened");
    }
    const std::string bytes = firmware_file(variant, 5, product, firmware_sub_payload(3, 12));
    const std::string name = "Überträger ✓ v1.0.0.upd";
    folder.write(name, bytes);
    EXPECT_EQ(read(bytes, variant, name).info_word, 5u);

    // A complete path with an empty folder, as a file the user picked.
    auto picked = pal_firmware_file_manager_android::make_firmware_file_manager("");
    // With an empty folder the name is taken as the complete path, and file_name() then reports
    // that path unchanged.
    EXPECT_EQ(picked->open(folder.prefix() + name), static_cast<int>(bytes.size()));
    EXPECT_EQ(picked->file_name(), folder.prefix() + name);
}

TEST(firmware_file_fuzz, RandomHeadersNeverCrash) {
    // A fixed seed lets a failing round be repeated with the same standard library.
    std::mt19937 rng(20261214);
    // The limit is included, so word(3) == 0 holds in one of four draws and word(7) is non-zero in
    // seven of eight.
    auto word = [&](uint32_t limit) { return std::uniform_int_distribution<uint32_t>(0, limit)(rng); };
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        const uint32_t file_variant = word(3) == 0 ? word(0xFFFFFFFF) : (word(1) ? 4 : 2);
        std::string body;
        if (file_variant == 4) {
            const uint32_t n = word(3) == 0 ? word(0xFFFFFFFF) : word(4);
            body += le32_bytes(n);
            // At most five table entries are written even for a huge count, which keeps the input
            // small and leaves the table shorter than the count claims.
            for (uint32_t i = 0; i < std::min<uint32_t>(n, 5); ++i)
                body += le32_bytes(word(3) == 0 ? word(0xFFFFFFFF) : word(40));
        }
        // The limit is drawn anew on each turn, so short bodies are far more frequent than ones
        // near 120 bytes.
        while (body.size() < word(120))
            body.push_back(static_cast<char>(word(255)));
        // Puts a matching length word into a quarter of the longer bodies. A random word would
        // hardly ever match, and almost no variant 2 file would get past the length check.
        if (word(3) == 0 && body.size() >= 8)
            body.replace(4, 4, le32_bytes(static_cast<uint32_t>(body.size())));
        std::string bytes =
            firmware_file(file_variant, word(0xFFFFFFFF), word(7) ? product : word(0xFFFFFFFF), body);
        // Cuts some files short, at times inside the header, but does not lengthen them.
        bytes.resize(std::min<size_t>(bytes.size(), word(150)));

        memory_file file(bytes);
        try {
            // The file's own variant is asked for, so the variant check does not end the round
            // before the sizes are looked at.
            const auto f = read_firmware_update_file(file, "fuzz", file_variant, product);
            ++accepted;
            // Summed in 64 bits so that sizes that wrap cannot match the payload by chance.
            uint64_t total = 0;
            for (const auto& sub : f.sub_payloads) {
                ASSERT_GE(sub.size, 8u);
                total += sub.size;
            }
            ASSERT_EQ(total, f.payload.size());
        } catch (const std::invalid_argument&) {
        } catch (const std::runtime_error&) {
        }
    }
    // Guards the loop itself: if each file were refused, the checks on accepted ones would never
    // run.
    EXPECT_GT(accepted, 0);
}

TEST(firmware_file_name, BaseNameBlankVersionAndExtension) {
    EXPECT_EQ(firmware_update_file_name("SUB 12", version_t(1, 8, 30)), "SUB 12 v1.8.30.upd");
}

} // namespace
} // namespace zov
