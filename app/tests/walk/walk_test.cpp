// The random walk of the real program. The test command runs a few fixed seeds
// side by side under the sanitizers, each playing a few roads first (the
// review, an upload, a PDF report, the curve viewer, a Save As, a reopened
// document), so that together they reach every step of the wizard; before a
// release, a long run with a seed of its own, or the replay of a failed run,
// is asked for on the command line (see the README's testing notes):
//
//   zov_app_walk_tests --gtest_filter=random_walk.chosen --seed 7 --minutes 30
//   zov_app_walk_tests --gtest_filter=random_walk.chosen --replay <test-artefacts>/walk/seed_7.actions
//
// Every run leaves its actions in <build>/test-artefacts/walk/seed_<seed>.actions and prints what
// it reached.

#include <iostream>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "app/tests/walk/random_walk.h"
#include "app/tests/walk/walk_files.h"
#include "app/tests/walk/walker.h"
#include "calculations/persisted_file.h"
#include "dsp/engine/crc32.h"
#include "file_management/document_json.h"
#include "file_management/json_file.h"
#include "profiles/registry_blocks.h"
#include "tests/support/app/uploaded_values.h"
#include "tests/support/qt/test_artefacts.h"

namespace zov3_app::walk {
namespace {

using namespace std::chrono_literals;

// What the program prints or does on purpose that a check would take for a fault: a run notes them
// and walks on. Each entry is a part of the finding's text and why it is listed; a fault is mended,
// never listed here.
const std::vector<expected_finding> known_faults = {
    {QStringLiteral("(the end gave up on a hung write)"),
     QStringLiteral(
         "an end that gives up on a hung write at its bound ends the process on purpose without the "
         "program's tear-down, as a kill does, so a write it had let go as the end was asked for (a PDF "
         "report being exported) leaves its temporary beside the file; the next write of that file "
         "removes it")},
    {QStringLiteral("Failure: qt language not loaded \"en\""),
     QStringLiteral("Qt's English translation holds no messages, so Qt refuses to install it and the program "
                    "logs the failure it is asked to log at every English start; nothing is lost")},
};

// The value after `flag` on the command line, or empty.
QString argument(const char* flag) {
    const QStringList arguments = QCoreApplication::arguments();
    const int at = arguments.indexOf(QLatin1String(flag));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

walk_result walk_and_report(walk_options options) {
    options.expected = known_faults;
    const walk_result result = run_walk(options);
    const QString record = zov::testing::artefact_path(
        QStringLiteral("walk/seed_%1%2.actions").arg(options.seed).arg(options.replay ? "_replayed" : ""));
    QDir().mkpath(QFileInfo(record).absolutePath());
    QFile out(record);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream stream(&out);
        stream << "# seed " << options.seed << "\n" << result.actions.join(QLatin1Char('\n')) << "\n";
    }
    std::cout << "walk seed " << options.seed << ": " << result.actions.size() << " actions in "
              << result.seconds << " s, " << result.restarts << " starts; "
              << (result.quick_seconds > 0 ? result.quick_actions / result.quick_seconds : 0)
              << " actions/s while no step was busy (waits, starts and kills aside)\n"
              << coverage_table(result.coverage).toStdString() << "wizard steps reached: "
              << steps_reached(result.coverage).join(QStringLiteral(", ")).toStdString() << "\n";
    for (const QString& met : result.expected_met)
        std::cout << "expected finding: " << met.toStdString() << "\n";
    if (!result.inexact.empty()) {
        std::cout
            << "not exact: the replay met other controls than recorded (in the recorded windows and views) "
               "before actions";
        for (const int action : result.inexact)
            std::cout << " " << action;
        std::cout << "\n";
    }
    if (!result.program_log.isEmpty()) {
        QFile log(record.chopped(8) + QStringLiteral(".log")); // in place of ".actions"
        if (log.open(QIODevice::WriteOnly | QIODevice::Text))
            log.write(result.program_log.toUtf8());
    }
    if (!result.failure.isEmpty())
        ADD_FAILURE() << "the walk with seed " << options.seed << " failed after " << result.actions.size()
                      << " actions: " << result.failure.toStdString() << "\nits actions (also in "
                      << record.toStdString() << "):\n"
                      << result.actions.join(QLatin1Char('\n')).toStdString()
                      << "\nthe program's output and log: " << record.chopped(8).toStdString() << ".log"
                      << "\nreplay: zov_app_walk_tests --gtest_filter=random_walk.chosen --replay "
                      << record.toStdString();
    return result;
}

// Seeds picked once, each with the roads it plays first, its language and its window's size:
// together they reach every step of the wizard (the customization steps in Professional Mode, the
// file's opening and reconnecting on a reopen, the phase adjustment with the processor and one
// subwoofer), the review, an upload, a PDF report and the curve viewer, and the moments the checks
// of what outlives the program are after (an edit before a signal or a kill, a Preferences switch
// before a signal, an upload left by Home). Each must reach every step its roads lead through. Six
// minutes each under the sanitizers, side by side beside the unit tests.
struct fixed_walk {
    int seed;
    bool professional;
    const char* roads;
    const char* language; // as the settings store it; empty: English
    QSize window_size;
};

const fixed_walk fixed_walks[] = {
    {1, false, "upload,export,hand over,upload then home", "", {1280, 720}},
    {2, false, "curve viewer,reopen,phase,preferences then signal", "de", {1280, 690}},
    {3, true, "customize,save as,edit then signal,edit then kill", "jv", {1280, 720}},
};

class fixed_seed : public ::testing::TestWithParam<fixed_walk> {};

TEST_P(fixed_seed, every_check_holds) {
    walk_options options;
    options.seed = std::uint64_t(GetParam().seed);
    options.duration = 6min;
    options.professional_first = GetParam().professional;
    options.roads = QString::fromLatin1(GetParam().roads).split(QLatin1Char(','));
    options.language = QString::fromLatin1(GetParam().language);
    options.window_size = GetParam().window_size;
    const walk_result result = walk_and_report(options);
    const QString missed = steps_missed(options.roads, result.coverage);
    EXPECT_TRUE(missed.isEmpty()) << "seed " << options.seed << " " << missed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(random_walk, fixed_seed, ::testing::ValuesIn(fixed_walks));

TEST(random_walk, chosen) {
    const QString seed = argument("--seed");
    const QString replay = argument("--replay");
    if (seed.isEmpty() && replay.isEmpty())
        GTEST_SKIP()
            << "asked for on the command line: --seed N [--minutes M] [--roads a,b] [--professional] "
               "[--language de] [--size 1280x690], or --replay FILE";
    walk_options options;
    options.seed = seed.toULongLong();
    const QString minutes = argument("--minutes");
    options.duration = std::chrono::minutes(minutes.isEmpty() ? 10 : minutes.toInt());
    const QString roads = argument("--roads");
    if (!roads.isEmpty())
        options.roads = roads.split(QLatin1Char(','));
    options.professional_first = QCoreApplication::arguments().contains(QStringLiteral("--professional"));
    options.language = argument("--language");
    const QStringList size = argument("--size").split(QLatin1Char('x'));
    if (size.size() == 2)
        options.window_size = QSize(size[0].toInt(), size[1].toInt());
    if (!replay.isEmpty()) {
        QFile in(replay);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << replay.toStdString();
        const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        if (seed.isEmpty() && !lines.isEmpty() && lines.front().startsWith(QLatin1String("# seed ")))
            options.seed = lines.front().mid(7).toULongLong();
        options.replay = QStringList();
        for (const QString& line : lines)
            if (parse_action(line))
                options.replay->push_back(line);
    }
    walk_and_report(options);
}

// A program made to lose what a check of what outlives it is for (a fault it commits only under
// the test hook), led along a road to the moment it loses it: the check fails and says so.
struct losing_program {
    const char* fault;
    const char* road; // roads, comma-separated
    bool professional;
    const char* said;
};

const losing_program losing_programs[] = {
    {"drop_edits_on_signal", "edit then signal", true,
     "after the termination signal the recovered work recovered_"},
    {"forget_preferences", "preferences then signal", false,
     "after the program ended by a termination signal its settings file does not hold what Preferences "
     "were last given: beta_update"},
    {"leave_device_invalid", "upload then home", false, "holds no valid correction"},
    {"drop_edits_on_kill", "edit then kill", true, "after the kill the "},
    // Applied wrong in the program's own copy as well, which the auto-save writes: the comparison
    // with that copy passes (it runs first), the levels the user saw do not, in the profile shown
    // or (with one profile, none marked) in any.
    {"misapply_levels", "edit then kill", true, "does not hold what its Levels step showed before it: "},
    {"upload_level_wrong", "upload then home", false,
     "does not hold what the uploaded document asks of it (1 of "},
    {"upload_filter_wrong", "upload then home", false,
     "'s filters do not give what the Curve Viewer showed of the uploaded document"},
    {"keep_old_copies", "preferences then signal", false,
     ": a kept copy of what a file held before a write, and nothing tells"},
    // The second upload road goes to the amplifier, whose first filter section arrives unstable.
    {"upload_section_wrong", "upload then home,upload then home", false,
     "Profile 1, Front Left correction filters (__coefficient_image): the device holds section 1 unstable"},
};

class lost_on_purpose : public ::testing::TestWithParam<losing_program> {};

TEST_P(lost_on_purpose, fails_the_check) {
    walk_options options;
    options.seed = 11;
    options.duration = 12min;
    options.roads = QString::fromLatin1(GetParam().road).split(QLatin1Char(','));
    options.roads_only = true;
    options.professional_first = GetParam().professional;
    options.test_fault = QString::fromLatin1(GetParam().fault);
    options.expected = known_faults;
    const walk_result result = run_walk(options);
    std::cout << "with " << GetParam().fault
              << " the walk ended with: " << result.failure.left(1000).toStdString() << "\n";
    EXPECT_TRUE(result.failure.contains(QLatin1String(GetParam().said)))
        << "the walk with " << GetParam().fault << " ended with \"" << result.failure.toStdString()
        << "\" after:\n"
        << result.actions.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(random_walk, lost_on_purpose, ::testing::ValuesIn(losing_programs));

TEST(random_walk, an_action_line_reads_back_as_the_action_with_its_record) {
    const QJsonArray actions[] = {
        {QStringLiteral("type"), QStringLiteral("mainWindow"), QStringLiteral("commandLine"), 2,
         QStringLiteral("a \"quoted\" text, Ünïcødé\n")},
        {QStringLiteral("dialog"), QStringLiteral("Please choose a file to open"),
         QStringLiteral("$WALK/a b.zov3")},
        {QStringLiteral("start"), true},
        {QStringLiteral("click"), QStringLiteral("mainWindow"), QStringLiteral("continue"), 0,
         QJsonObject{{QStringLiteral("view"), QStringLiteral("loader_3/Measure")},
                     {QStringLiteral("seen"), QStringLiteral("0123456789ab")},
                     {QStringLiteral("reply"), QStringLiteral("the control named continue is disabled")}}},
    };
    for (const QJsonArray& action : actions) {
        const QString line = action_line(action);
        EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << line.toStdString();
        EXPECT_EQ(parse_action(line), action) << line.toStdString();
    }
    for (const char* other : {"", "# seed 7", "{}", "[]", "[3]", "not json"})
        EXPECT_FALSE(parse_action(QString::fromUtf8(other))) << other;
}

// A replay stops at the first action whose program shows another view than recorded, or answers
// otherwise, and says which action it was and what differed.
TEST(random_walk, a_replay_that_meets_another_view_or_answer_stops_and_says_where) {
    const struct {
        const char* second; // the second recorded action, after the start
        const char* said;
    } cases[] = {
        {R"(["click","mainWindow","noSuchControl",-1,{"reply":"ok"}])", "where the record says \"ok\""},
        {R"(["wait",100,{"view":"loader_3/Review","frame":"0123456789ab","seen":"0123456789ab","reply":"ok"}])",
         "it was chosen over loader_3/Review"},
    };
    for (const auto& c : cases) {
        walk_options options;
        options.expected = known_faults;
        options.replay_patience = 3s;
        options.replay =
            QStringList{QStringLiteral(R"(["start",false,{"reply":"ok"}])"), QString::fromUtf8(c.second)};
        const walk_result result = run_walk(options);
        EXPECT_TRUE(result.failure.startsWith(QLatin1String("the replay diverged at action 2 ")))
            << result.failure.toStdString();
        EXPECT_TRUE(result.failure.contains(QLatin1String(c.said))) << result.failure.toStdString();
    }
}

// Clicks recorded over a busy step (connecting) that the replayed program has already left are
// taken as waiting for the view the next action over another view was chosen in; recorded over a
// step at rest, the replay stops there.
TEST(random_walk, a_replay_passes_a_click_over_a_busy_step_the_program_has_left) {
    // The view the program settles on once started (its release notes), as a walk that only waits
    // records it.
    walk_options first;
    first.expected = known_faults;
    first.replay = QStringList{QStringLiteral(R"(["start",false])")};
    for (int i = 0; i < 8; ++i)
        first.replay->push_back(QStringLiteral(R"(["wait",500])"));
    const walk_result walked = run_walk(first);
    ASSERT_GE(walked.actions.size(), 9) << walked.failure.toStdString();
    const QJsonObject shown = record_of(*parse_action(walked.actions[8]));
    ASSERT_FALSE(shown.value(QStringLiteral("seen")).toString().isEmpty());
    const QJsonArray next{QStringLiteral("wait"), 100, shown};
    for (const bool busy : {true, false}) {
        QJsonObject connecting{{QStringLiteral("view"), QStringLiteral("loader_3/Connecting")},
                               {QStringLiteral("frame"), QStringLiteral("0123456789ab")},
                               {QStringLiteral("seen"), QStringLiteral("0123456789ab")},
                               {QStringLiteral("reply"), QStringLiteral("ok")}};
        if (busy)
            connecting.insert(QStringLiteral("busy"), true);
        walk_options options;
        options.expected = known_faults;
        options.replay_patience = 10s;
        // Two clicks recorded over the step, as a step that took long records them.
        const QString click = action_line(
            {QStringLiteral("click"), main_window, QStringLiteral("continueButton"), 0, connecting});
        options.replay =
            QStringList{QStringLiteral(R"(["start",false,{"reply":"ok"}])"), click, click, action_line(next)};
        const walk_result result = run_walk(options);
        if (busy) {
            EXPECT_EQ(result.failure.toStdString(), "");
            EXPECT_EQ(result.inexact, (std::vector<int>{2, 3}));
        } else {
            EXPECT_TRUE(result.failure.startsWith(QLatin1String("the replay diverged at action 2 ")))
                << result.failure.toStdString();
        }
    }
}

TEST(random_walk, the_corpus_holds_a_document_the_reader_takes_and_ones_it_refuses) {
    zov::install_profile_blocks();
    QTemporaryDir folder;
    const QStringList names = write_corpus(folder.path());
    ASSERT_EQ(names.size(), 5);
    const auto reads = [&](const char* name) {
        return zov::read<zov::persisted_file>(QDir(folder.path()).filePath(QLatin1String(name)).toStdString())
            .has_value();
    };
    EXPECT_TRUE(reads("valid.zov3"));
    EXPECT_FALSE(reads("truncated.zov3"));
    EXPECT_FALSE(reads("unknown-model.zov3"));
    EXPECT_FALSE(reads("empty.zov3"));
}

// What the checks read: a report a PDF reader opens, or one cut short; the positions a document
// measured, over every profile and speaker; the devices' correction-valid keys by their names.
TEST(random_walk, the_files_after_the_program_are_read_as_a_user_would_meet_them) {
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("report.pdf"));
    {
        QPdfWriter writer(report);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Level Settings"));
    }
    EXPECT_EQ(report_unreadable(report), QString());
    QFile whole(report);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString cut = folder.filePath(QStringLiteral("cut.pdf"));
    QFile cut_short(cut);
    ASSERT_TRUE(cut_short.open(QIODevice::WriteOnly));
    cut_short.write(bytes.left(bytes.size() / 2));
    cut_short.close();
    EXPECT_NE(report_unreadable(cut), QString());

    const QString document = folder.filePath(QStringLiteral("measured.zov3"));
    QFile out(document);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(R"({"measurements":[
        {"key":"a","value":[{"key":"FL","value":[{"key":"0","value":1},{"key":"1","value":1}]},
                            {"key":"FR","value":[{"key":"0","value":1}]}]},
        {"key":"b","value":[{"key":"SW","value":[{"key":"2","value":1}]}]}]})");
    out.close();
    EXPECT_EQ(measured_positions(document), 3);
    EXPECT_EQ(measured_positions(cut), -1);

    const QString devices = folder.filePath(QStringLiteral("data/ZOV Solvane"));
    ASSERT_TRUE(QDir().mkpath(devices));
    const std::pair<const char*, const char*> states[] = {
        {"VLT_jc_demo.json", R"({"__friendly_name":"Demo_VLTjc","ZOVVAL":"0"})"},
        {"VLT_kc_demo.json", R"({"__friendly_name":"Demo_HUXpb","Z1ZOVVAL":"1"})"},
        {"broken_demo.json", "{"},
    };
    for (const auto& [name, text] : states) {
        QFile state(QDir(devices).filePath(QLatin1String(name)));
        ASSERT_TRUE(state.open(QIODevice::WriteOnly));
        state.write(text);
    }
    const std::map<QString, QString> expected{{QStringLiteral("Demo_VLTjc/ZOVVAL"), QStringLiteral("0")},
                                              {QStringLiteral("Demo_HUXpb/Z1ZOVVAL"), QStringLiteral("1")}};
    EXPECT_EQ(device_validity(folder.filePath(QStringLiteral("data"))), expected);
}

// What a simulated receiver holds after an upload is judged by the device protocol's arithmetic: the
// levels rounded and limited as each generation sends them, a disabled profile given the first one's
// values, the subwoofers lowered by their number, the distances in device steps.
TEST(random_walk, a_device_is_held_to_what_the_uploaded_document_asks) {
    const QJsonObject document = QJsonDocument::fromJson(R"({
        "measurement_metadata": {"measurement_context": {"values": {"units": 1, "profiles": [
            {"key": "Profile 1", "value": {"front_left_distance": 300}}]}}},
        "speaker_mapping": {"profile_enables": [{"key": "Profile 1", "value": true},
                                                {"key": "Profile 2", "value": false}]},
        "levels": [{"key": "Profile 1", "value": {"speaker_level": [
            {"key": "Front Left", "value": {"db_offset": -3.26, "db_spl": 75}},
            {"key": "Subwoofer", "value": {"db_offset": 0.5, "db_spl": 75}},
            {"key": "Subwoofer 1", "value": {"db_offset": 0.5, "db_spl": 75}},
            {"key": "Center", "value": {"db_offset": 14.0, "db_spl": 75}}]}}],
        "delays_ms": [{"key": "Profile 1", "value": [{"key": "Front Left", "value": 2.0}]}],
        "target_customizations_map": [{"key": "Profile 1", "value": {
            "room_curve": {"room_gain_level": 2.5},
            "speaker_combination_infos": [{"key": "Fronts", "value": {"fx": 80, "high_pass_order_ordinal": 0}},
                                          {"key": "Centers", "value": {"fx": 100, "high_pass_order_ordinal": 2}}],
            "subwoofer_combination_infos": [{"key": "Subwoofer 1", "value": {"fx": 120}},
                                            {"key": "Subwoofer 2", "value": {"fx": 120}}]}}]})")
                                     .object();
    const auto state = [](const char* text) { return QJsonDocument::fromJson(text).object(); };
    // Generation 2: whole dB, Profile 2 as Profile 1, the centre limited to 12 and full range.
    const QJsonObject generation_2 =
        state(R"({"Z1ZOV": "0", "ZOVSLS00": "-3", "ZOVSLS01": "12", "ZOVSLS07": "3",
        "ZOVSLS10": "-3", "ZOVSLS11": "12", "ZOVSLS17": "3", "ZOVXOS00": "080", "ZOVXOS01": "000",
        "ZOVXOS10": "080", "ZOVXOS11": "?00"})");
    // Generation 3: half dB, the subwoofer 4 dB lower for two, the front left 3 m away as 60 steps of
    // 5 cm (or 59 of 2 inches).
    const QJsonObject generation_3 =
        state(R"({"Z1ZOVVAL": "1", "LCSP10": "0.0", "LCSP15": "-3.5", "LCSP11": "-1.0",
        "LCSP19": "12.0", "LPSP15": "60", "BMSP15": "80", "BMSP17": "30", "BMSP10": "120",
        "LCSP25": "-3.5", "LCSP21": "-1.0", "LCSP29": "12.0", "LPSP25": "60", "BMSP25": "80"})");
    const struct {
        QJsonObject device;
        const char* key;
        const char* other;
        int compared;
    } cases[] = {{generation_2, "ZOVSLS10", "-2", 10},
                 {generation_2, "ZOVXOS00", "070", 10},
                 {generation_3, "LCSP11", "3.0", 12},
                 {generation_3, "LPSP15", "18", 12},
                 {generation_3, "BMSP17", "100", 12}};
    for (const auto& c : cases) {
        const zov::testing::upload_comparison held = zov::testing::compare_upload(document, c.device);
        EXPECT_EQ(held.differences.join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(held.compared, c.compared) << c.key;
        QJsonObject changed = c.device;
        changed.insert(QLatin1String(c.key), QLatin1String(c.other));
        const QStringList differ = zov::testing::compare_upload(document, changed).differences;
        ASSERT_EQ(differ.size(), 1) << c.key;
        EXPECT_TRUE(differ.front().contains(QStringLiteral("(%1): the device holds %2").arg(c.key, c.other)))
            << differ.front().toStdString();
    }
    EXPECT_NE(zov::testing::compare_upload(document, state(R"({"ZOVVAL": "1", "TSS": "0"})")).not_compared,
              QString());
}

// The amplifier is held to its modes, crossovers, levels and distances (from its reference, in the
// unit it holds), a disabled profile and a
// lone subwoofer's second channel given the first profile's and the first channel's values; its
// coefficient image to its length, CRC, stable sections and layout.
TEST(random_walk, the_amplifier_is_held_to_what_the_uploaded_document_asks) {
    const QJsonObject document = QJsonDocument::fromJson(R"({
        "measurement_metadata": {"measurement_context": {"units": 1, "profiles": [
            {"key": "Profile 1", "value": {"centers": 2, "front_left_distance": 300}}]}},
        "speaker_mapping": {"profile_enables": [{"key": "Profile 1", "value": true}]},
        "levels": [{"key": "Profile 1", "value": {"speaker_level": [
            {"key": "Front Left", "value": {"db_offset": -3.26}},
            {"key": "Subwoofer 1", "value": {"db_offset": 0.5}}]}}],
        "delays_ms": [{"key": "Profile 1", "value": [{"key": "Front Left", "value": 0.0},
            {"key": "Front Right", "value": 2.0}, {"key": "Subwoofer 1", "value": -9.0}]}],
        "target_customizations_map": [{"key": "Profile 1", "value": {
            "room_curve": {"room_gain_level": 2.5},
            "speaker_combination_infos": [{"key": "Fronts", "value": {"fx": 80, "high_pass_order_ordinal": 0}}]}}]})")
                                     .object();
    // Four profiles of two fronts (15 sections) and two subwoofers (10), pass-through sections of six
    // words: 2^30 for b0 at shift 0, the rest 0; after a header of the image's CRC, length and 2.
    QByteArray image;
    const auto word = [](QByteArray& bytes, uint32_t w) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((w >> (8 * i)) & 0xFF));
    };
    for (int channel = 0; channel < 16; ++channel)
        for (int section = 0; section < (channel % 4 < 2 ? 15 : 10); ++section)
            for (const uint32_t w : {1u << 30, 0u, 0u, 0u, 0u, 0u})
                word(image, w);
    const auto with_header = [&](const QByteArray& payload) {
        QByteArray header;
        word(header, zov::crc32_buffer(payload.constData(), std::size_t(payload.size())));
        word(header, uint32_t(payload.size() + 12));
        word(header, 2);
        return QString::fromLatin1((header + payload).toHex().toUpper());
    };
    QJsonObject held = QJsonDocument::fromJson(R"({"__model_name": "QLNIA100", "ZOVSUMS": "1",
        "ZOVSM0": "2", "ZOVSM1": "2", "ZOVXOS00": "80", "ZOVXOS10": "80", "ZOVXOS11": "0",
        "ZOVSLS00": "-3.5", "ZOVSLS01": "0.0", "ZOVSLS02": "-1.0", "ZOVSLS03": "-1.5", "ZOVSDS00": "62", "ZOVSDS01": "76", "ZOVSDS02": "0",
        "ZOVSLS10": "0.0", "ZOVSLS12": "-1.5", "ZOVSLS13": "-1.5"})")
                           .object();
    held.insert(QStringLiteral("__coefficient_image"), with_header(image));
    const zov::testing::upload_comparison same = zov::testing::compare_upload(document, held);
    EXPECT_EQ(same.differences.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(same.compared, 15 + 2 + 16);
    // The same distances kept in inches: 122, 150 and 0 counted in steps of two.
    QJsonObject inches = held;
    for (const auto& [key, value] : {std::pair{"ZOVSUMS", "0"}, {"ZOVSDS00", "61"}, {"ZOVSDS01", "75"}})
        inches.insert(QLatin1String(key), QLatin1String(value));
    EXPECT_EQ(
        zov::testing::compare_upload(document, inches).differences.join(QLatin1Char('\n')).toStdString(), "");

    // A profile's section other than its source's, an unstable section, a level off by half a dB.
    QByteArray other = image;
    other[1200 * 2 + 16] = 1; // Profile 3's front left, its first section's a1
    QByteArray unstable = image;
    for (int i = 0; i < 4; ++i)
        unstable[16 + i] = char(i == 3 ? 0x80 : 0); // Profile 1's front left, a1 = 2
    const struct {
        QString key, value, said;
    } cases[] = {
        // The front left 3 m away, then all moved 10 cm for the subwoofer standing nearer.
        {QStringLiteral("ZOVSDS00"), QStringLiteral("0"),
         QStringLiteral("Profile 1, Front Left distance (ZOVSDS00): the device holds 0, the document asks")},
        {QStringLiteral("ZOVSDS02"), QStringLiteral("2"),
         QStringLiteral("Profile 1, Subwoofer 1 distance (ZOVSDS02): the device holds 2")},
        {QStringLiteral("ZOVSUMS"), QStringLiteral("2"),
         QStringLiteral("Distance units (ZOVSUMS): the device holds 2, the document asks 0 or 1")},
        {QStringLiteral("ZOVSLS02"), QStringLiteral("-0.5"),
         QStringLiteral(
             "Profile 1, Subwoofer 1 level (ZOVSLS02): the device holds -0.5, the document asks -1")},
        {QStringLiteral("__coefficient_image"), with_header(other),
         QStringLiteral(
             "Profile 3, Front Left correction filters (__coefficient_image): the device holds other "
             "sections, the document asks those of Profile 1, Front Left")},
        {QStringLiteral("__coefficient_image"), with_header(unstable),
         QStringLiteral(
             "Profile 1, Front Left correction filters (__coefficient_image): the device holds section "
             "1 unstable")},
        {QStringLiteral("__coefficient_image"), with_header(image).left(200),
         QStringLiteral("coefficient image (__coefficient_image): the device holds 100 bytes")},
    };
    for (const auto& c : cases) {
        QJsonObject changed = held;
        changed.insert(c.key, c.value);
        const QStringList differ = zov::testing::compare_upload(document, changed).differences;
        EXPECT_TRUE(differ.join(QLatin1Char('\n')).contains(c.said))
            << differ.join(QLatin1Char('\n')).toStdString();
    }
    // A header whose CRC is not the sections'.
    QJsonObject torn = held;
    torn.insert(QStringLiteral("__coefficient_image"), QStringLiteral("00") + with_header(image).mid(2));
    EXPECT_TRUE(zov::testing::compare_upload(document, torn)
                    .differences.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("coefficient image header")));
}

} // namespace

const std::vector<expected_finding>& walk_known_faults() {
    return known_faults;
}

} // namespace zov3_app::walk
