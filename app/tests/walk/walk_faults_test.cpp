// The walk's checks shown catching what they are for: the program is asked (through its test hook)
// to have the fault, a short walk goes where it shows, and the check's finding is what fails it.

#include <QJsonObject>
#include <gtest/gtest.h>

#include "app/tests/walk/random_walk.h"

namespace zov3_app::walk {

// What a run notes and walks past (walk_test.cpp).
const std::vector<expected_finding>& walk_known_faults();

namespace {

using namespace std::chrono_literals;

walk_result short_walk(const QStringList& roads, const char* fault, std::chrono::seconds duration) {
    walk_options options;
    options.expected = walk_known_faults();
    options.roads = roads;
    options.duration = duration;
    options.test_fault = QString::fromLatin1(fault);
    return run_walk(options);
}

// A second copy hands the running program a valid document at its launch page: the program opens
// it. One that takes the file and never opens it fails the walk, and its road does not reach the
// step that opens files.
TEST(walk_faults, a_file_handed_over_and_never_opened_fails_the_walk) {
    const struct {
        const char* fault;
        const char* failure;
        const char* missed;
    } cases[] = {
        {"", "", ""},
        {"ignore_handed_files", "but did not open it or say why within 20 s",
         "did not reach the wizard's steps its roads (hand over) lead through: OpenFile"},
    };
    for (const auto& c : cases) {
        const walk_result result = short_walk({QStringLiteral("hand over")}, c.fault, 60s);
        if (*c.failure == 0) {
            EXPECT_EQ(result.failure.toStdString(), "") << result.program_log.toStdString();
            EXPECT_EQ(result.coverage.actions.count(QStringLiteral("handed file opened")), 1U);
        } else {
            EXPECT_TRUE(result.failure.contains(QLatin1String(c.failure))) << result.failure.toStdString();
        }
        EXPECT_EQ(steps_missed({QStringLiteral("hand over")}, result.coverage).toStdString(), c.missed);
    }
}

// A file handed over opens under a turning spinner; a program whose opening step works on while its
// spinner stands still fails the walk.
TEST(walk_faults, a_busy_step_that_shows_no_change_fails_the_walk) {
    const walk_result result = short_walk({QStringLiteral("hand over")}, "freeze_busy_view", 90s);
    EXPECT_TRUE(result.failure.contains(QLatin1String("OpenFile has been busy for 1")) &&
                result.failure.contains(QLatin1String("showing no change")))
        << result.failure.toStdString();
}

} // namespace
} // namespace zov3_app::walk
