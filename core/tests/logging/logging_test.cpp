/*
 * Follows the process-wide logging set-up from before it happens to the written log file, and
 * separately checks how a tracer id is read from process status text. Loggers take their sinks
 * from the shared set when they are first used, so the order of logging calls and set-up calls
 * decides what reaches the file. Because that state can be set only once, the first test is one
 * long sequence, and the failing set-up runs in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <spdlog/sinks/sink.h>

#include "core/log_helper.h"
#include "core/named_logger.h"

namespace fs = std::filesystem;

namespace {

ZOV_DEFINE_LOGGER(early_log, "EARLY");
// Two definitions with the same name, as two source files would have; both must end up with the
// same logger object.
ZOV_DEFINE_LOGGER(upload_a, "UPLOAD");
ZOV_DEFINE_LOGGER(upload_b, "UPLOAD");
ZOV_DEFINE_LOGGER(logging_test_log, "CURVE");

std::string read_all(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Stepping on by one position after each hit means overlapping matches are counted too.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

// One process-wide set-up, so the whole story is told in order in one test.
TEST(Logging, SetUpOnceTruncatesAndSharesSinks) {
    auto base = fs::temp_directory_path() / ("zov_log_test_" + std::to_string(::getpid()));
    fs::create_directories(base / "first");
    fs::create_directories(base / "second");
    {
        // The old line serves two checks: it must survive a set-up call that is ignored, and must
        // be gone after the real one.
        std::ofstream old(base / "first" / "ZovLog.txt");
        old << "line from an earlier run\n";
    }

    // A logger used before set-up has no sinks and stays silent for good.
    ZOV_INFO(early_log, "before set-up");
    EXPECT_TRUE(early_log.get()->sinks().empty());

    // A folder that cannot hold the log never stops the program: the log goes
    // to the console alone, and why is kept to be told (in a process of its
    // own, as logging is set up once a process).
    std::ofstream(base / "not_a_folder") << "a file";
    // The child exits with 0 only if the error and the wanted folder are both kept, two sinks
    // exist, and a second call with a good folder changes nothing: still two sinks, and the old
    // log line is not truncated away.
    EXPECT_EXIT(
        {
            const std::string folder = (base / "not_a_folder" / "logs").string();
            zov::logging_early_initialize(folder);
            using zov::mini_pals::logging::LogHelper;
            const bool told = LogHelper::LogFileError() == std::errc::not_a_directory &&
                              LogHelper::GetLogDirectory() == folder && zov::shared_sinks().size() == 2;
            zov::logging_early_initialize((base / "first").string());
            std::exit(told && zov::shared_sinks().size() == 2 &&
                              read_all(base / "first" / "ZovLog.txt").find("earlier run") != std::string::npos
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The parent is untouched by what the child did: it has no log folder and no sinks yet.
    EXPECT_EQ(zov::mini_pals::logging::LogHelper::GetLogFilePath("demo.json"), "");
    EXPECT_TRUE(zov::shared_sinks().empty());

    zov::logging_early_initialize((base / "first").string());
    // The second call must have no effect; the check on the "second" folder below shows that no
    // log file is made there.
    zov::logging_early_initialize((base / "second").string());

    // Set-up has now happened, but this logger was created without sinks and does not pick up the
    // new ones.
    ZOV_INFO(early_log, "still silent");
    ZOV_INFO(upload_a, "from unit a");
    ZOV_INFO(upload_b, "from unit b");
    ZOV_DEBUG(logging_test_log, "debug text never written");
    ZOV_INFO(logging_test_log, "info text written");

    EXPECT_FALSE(zov::mini_pals::logging::LogHelper::LogFileError());
    EXPECT_EQ(upload_a.get(), upload_b.get());
    // The log file adds a third sink to the two that the child had without it.
    EXPECT_EQ(upload_a.get()->sinks().size(), 3u);

    // Sinks may buffer, so they are flushed before the file is read back.
    for (auto& s : zov::shared_sinks())
        s->flush();

    EXPECT_FALSE(fs::exists(base / "second" / "ZovLog.txt"));
    auto text = read_all(base / "first" / "ZovLog.txt");
    EXPECT_EQ(text.find("earlier run"), std::string::npos);
    // Exactly one occurrence also shows that the ignored second call logged no start-up line of
    // its own.
    EXPECT_EQ(count(text, "First time init of logging"), 1u);
    EXPECT_EQ(count(text, "logfile is "), 1u);
    EXPECT_EQ(count(text, "from unit a"), 1u);
    EXPECT_EQ(count(text, "from unit b"), 1u);
    EXPECT_EQ(count(text, "info text written"), 1u);
    EXPECT_EQ(text.find("debug text"), std::string::npos);
    EXPECT_EQ(text.find("[debug]"), std::string::npos);
    EXPECT_EQ(text.find("still silent"), std::string::npos);
    EXPECT_EQ(text.find("before set-up"), std::string::npos);

    EXPECT_EQ(zov::mini_pals::logging::LogHelper::GetLogFilePath("demo.json"),
              (base / "first").string() + "/demo.json");
    fs::remove_all(base);
}

TEST(Logging, TracerCheckReadsOnlyAWellFormedPid) {
    using zov::mini_pals::logging::LogHelper;
    struct row {
        const char* status;
        bool traced;
    };
    // Only a nonzero number after the label counts as traced, with or without a line end after it.
    // No digits, letters, or a number too large to hold all read as not traced.
    const row rows[] = {
        {"Name:\tzov\nTracerPid:\t0\n", false},
        {"Name:\tzov\nTracerPid:\t4242\nUid:\t1000\n", true},
        {"TracerPid:\t17", true},
        {"TracerPid:\t\n", false},
        {"TracerPid:\tgdb\n", false},
        {"TracerPid:\t99999999999999999999999999\n", false},
        {"TracerPid:", false},
        {"", false},
        {"Name:\ttracer\n", false},
    };
    for (const row& r : rows)
        EXPECT_EQ(LogHelper::TracerPidIsSet(r.status), r.traced) << r.status;
}

} // namespace
