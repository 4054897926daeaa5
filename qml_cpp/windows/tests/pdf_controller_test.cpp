// The report written from a measured and calculated demonstration document,
// read back with poppler-utils: page size and count, the sections' texts with
// the document's own numbers, embedded fonts, and PNG pages for review.

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "core/curve.h"
#include "core/distance_units_table.h"
#include "core/file_writer.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/windows/pdf_controller.h"
#include "tests/support/core/file_size_limit.h"
#include "tests/support/lib/demo_document.h"
#include "tests/support/qt/test_artefacts.h"
#include "tests/support/qt/test_language.h"
#include "tests/support/qt/view_rig.h"

namespace {

using namespace zov3_qml_cpp;
using zov::integration::calculated_demo_document;

// The demonstration document and the number of charts its report holds.
struct report_fixture {
    // Built on the first call and handed out by reference. The struct has no fields, so document()
    // asks calculated_demo_document() afresh at each call.
    static report_fixture& shared() {
        static report_fixture fixture;
        return fixture;
    }
    const zov::persisted_file& document() const { return calculated_demo_document(); }
    // Returns a fresh value each time: export_and_wait takes its args by non-const reference, so a
    // test keeps a copy of its own rather than sharing one.
    zov::calculations::calculator_base_args args() const {
        return zov::integration::document_args(document());
    }
    // One corrected curve stands for one chart, summed over the profiles. A speaker without a
    // corrected curve therefore adds nothing, which the two-profile test relies on.
    size_t chart_count() const {
        size_t charts = 0;
        for (const auto& [profile, curves] : document().corrected_curves)
            charts += curves.size();
        return charts;
    }
};

// How an export went, once the writer has told whether the report reached the disk.
struct written_report {
    // True once the writer has reported success; a successful hand-over alone leaves it false.
    bool written = false;
    bool stopped = false;
    // First the error of the hand-over, then replaced by the writer's own if the export got that
    // far.
    std::error_code error;
    // Stopped and failed both read as false here, so a test that has to tell them apart looks at
    // the fields.
    explicit operator bool() const { return written; }
};

// Exports as the export job does, and waits for the writer's outcome: by then nothing of the export
// is left on the writer (its temporary file is in place or gone).
written_report export_and_wait(pdf_controller& controller, const QUrl& destination,
                               const zov::persisted_file& document, pdf_export_settings flags,
                               zov::calculations::calculator_base_args& args) {
    // Shared, because a promise cannot be copied and a lambda owning one could not be either. It
    // also keeps the promise alive for a callback that comes after the wait below has given up.
    auto told = std::make_shared<std::promise<std::pair<bool, std::error_code>>>();
    auto outcome = told->get_future();
    const pdf_export_result handed = controller.export_to_pdf(destination, document, flags, args,
                                                              [told](bool written, std::error_code error) {
                                                                  told->set_value({written, error});
                                                              });
    // Starts as not written. If the export was not handed to the writer, this is the final answer
    // and the callback is not waited for.
    written_report report{false, handed.stopped, handed.error};
    if (handed.handed) {
        EXPECT_EQ(outcome.wait_for(std::chrono::seconds(120)), std::future_status::ready);
        // Asks again with no waiting time, because get() would block without limit after the first
        // wait ran out. The local pointer still holds the promise, so a dropped callback shows as
        // a timeout and not as an exception.
        if (outcome.valid() && outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            std::tie(report.written, report.error) = outcome.get();
    }
    // Runs even when nothing was handed over. The predicate picks out report entries, so other
    // kinds of write do not count here.
    EXPECT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(120), [](const zov::write_entry& e) {
        return e.kind == zov::write_kind::report;
    }));
    return report;
}

// A tool that is missing, hangs for 60 seconds or exits with an error does not throw: its failure
// becomes the returned text, which then shows up in the message of the expectation that misses its
// own text.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives -1 when pdfinfo printed no page count, as with the failure text of run(), so it cannot
// equal an expected count.
int page_count(const QString& pdf) {
    const auto match = QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of the report, one line per printed line, blanks squeezed.
QStringList text_lines(const QString& pdf) {
    QStringList lines;
    // pdftotext ends a page with a form feed, which then stands in front of the next page's first
    // line. simplified() strips it as a blank, so that line can still be matched as a whole.
    for (QString line : run("pdftotext", {"-layout", pdf, "-"}).split('\n'))
        if (!(line = line.simplified()).isEmpty())
            lines << line;
    return lines;
}

// Passes the length along, since a string_view need not end in a null character.
QString s(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// One word of the report where pdftotext finds it (points, from the page's top left).
struct word {
    // Counted from zero; messages add one.
    int page;
    double left, top, right;
    QString text;
};

std::vector<word> words(const QString& pdf) {
    // Matches either a page's opening tag or a whole word element, so one pass over the output
    // sees both in document order. The groups are left, top, right and text; yMax is matched but
    // not kept.
    static const QRegularExpression tag("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                        "xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>");
    std::vector<word> out;
    // The first page tag raises this to 0 before the first word is read.
    int page = -1;
    for (auto it = tag.globalMatch(run("pdftotext", {"-bbox", pdf, "-"})); it.hasNext();) {
        const auto m = it.next();
        // A page tag fills no group, so its captures are null, while a word has its left edge
        // captured even if its text were empty.
        if (m.captured(4).isNull() && m.captured(1).isNull()) {
            ++page;
            continue;
        }
        out.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4)});
    }
    return out;
}

// The names the document gives its device and profiles: shown as they are.
QStringList document_names(const zov::persisted_file& document) {
    // Used to excuse these names when the pseudo-language test looks for untranslated text.
    QStringList names;
    for (const std::string* name : {&document.info.friendly_name, &document.info.model_name,
                                    &document.info.brand_name, &document.info.serial_number})
        names << s(*name);
    for (const auto& [profile, name] : document.speaker_mapping.profile_names)
        names << s(name);
    return names;
}

class pdf_report : public ::testing::Test {
protected:
    QString export_report(const QString& name, pdf_export_settings flags) {
        return export_report(name, flags, fixture.document());
    }
    // Reports a failed export without ending the test and returns the path all the same, so the
    // caller's checks on the file add their own messages. The args are built from the document
    // passed in, which need not be the shared one.
    QString export_report(const QString& name, pdf_export_settings flags,
                          const zov::persisted_file& document) {
        const QString path = folder.filePath(name + ".pdf");
        auto args = zov::integration::document_args(document);
        EXPECT_TRUE(export_and_wait(controller, QUrl::fromLocalFile(path), document, flags, args));
        // Every page as a PNG for a reviewer.
        run("pdftoppm", {"-png", "-r", "48", path, zov::testing::artefact_path("pdf_" + name)});
        return path;
    }

    // The document is shared by the tests, but googletest builds a new fixture object for each
    // test, so the folder and the controller start fresh. A report date set in one test does not
    // reach the next.
    report_fixture& fixture = report_fixture::shared();
    QTemporaryDir folder;
    pdf_controller controller;
};

TEST_F(pdf_report, each_flag_set_gives_its_sections_on_a4_pages) {
    // The six flags stand in the order graphs, title, profile settings, levels, enabled speakers,
    // targets, as the rows below show by setting one at a time. A default-built value, used for
    // the row "all", turns on all six.
    const pdf_export_settings none{false, false, false, false, false, false};
    const size_t charts = fixture.chart_count();
    // With fewer than two charts, the rows that expect more than one page would have little to
    // show.
    ASSERT_GE(charts, 2u);
    struct row {
        const char* name;
        pdf_export_settings flags;
        int pages; // -1: more than one, checked by the section texts
        QStringList present;
        QStringList absent;
    };
    const QString friendly = s(fixture.document().info.friendly_name);
    const row rows[] = {
        {"none", none, 1, {}, {"Speaker Profile Settings", friendly, "Frequency (Hz)"}},
        {"title_only", {false, true, false, false, false, false}, 2, {friendly}, {"Level Settings"}},
        {"profile_settings",
         {false, false, true, false, false, false},
         1,
         {"Speaker Profile Settings"},
         {"Level Settings"}},
        {"levels",
         {false, false, false, true, false, false},
         -1,
         {"Level Settings", "Profile Wide Level:"},
         {"Target Settings"}},
        {"speakers_enabled",
         {false, false, false, false, true, false},
         -1,
         {"List of Speakers Enabled"},
         {"Level Settings"}},
        {"targets",
         {false, false, false, false, false, true},
         -1,
         {"Target Settings", "Room Gain:"},
         {"Frequency (Hz)"}},
        {"graphs",
         {true, false, false, false, false, false},
         -1,
         {"Frequency (Hz)", "Level (dB)", "Target", "Result"},
         {"Target Settings", "EQ Curve"}},
        {"all",
         pdf_export_settings{},
         -1,
         {friendly, "Frequency (Hz)", "Speaker Profile Settings", "List of Speakers Enabled",
          "Level Settings", "Target Settings"},
         {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString pdf = export_report(r.name, r.flags);
        const QString info = run("pdfinfo", {pdf});
        // A4 is 210 by 297 mm, which is 595.276 by 841.89 points. Any size that pdfinfo itself
        // labels as A4 is accepted too.
        EXPECT_TRUE(info.contains("595.276 x 841.89 pts (A4)") || info.contains("(A4)"))
            << info.toStdString();
        if (r.pages > 0) {
            EXPECT_EQ(page_count(pdf), r.pages);
        }
        // Joined with line breaks, so a searched text has to stand within one printed line; one
        // that wrapped would not be found.
        const QString text = text_lines(pdf).join('\n');
        for (const QString& p : r.present)
            EXPECT_TRUE(text.contains(p)) << p.toStdString();
        for (const QString& a : r.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString();
        // Every font the report uses travels inside it.
        const QStringList fonts = run("pdffonts", {pdf}).split('\n').mid(2);
        // pdffonts prints two header lines, which mid(2) has dropped, and its closing newline
        // leaves an empty last part, which the trim check skips.
        for (const QString& font : fonts)
            if (!font.trimmed().isEmpty()) {
                EXPECT_TRUE(font.contains(" yes ")) << font.toStdString();
            }
        // The logo's lettering is drawn as outlines; every text item uses the shipped font.
        if (!(r.flags == none)) {
            EXPECT_TRUE(run("pdffonts", {pdf}).contains("Inter"));
        }
    }
}

TEST_F(pdf_report, charts_come_two_to_a_page_and_the_text_sections_start_on_a_new_page) {
    const QString pdf = export_report("graphs_and_levels", {true, false, false, true, false, false});
    const size_t charts = fixture.chart_count();
    // Rounded up by the integer division below: 2 charts give 1 + 1/2 = 1 page, 3 give 2 and 13
    // give 1 + 12/2 = 7. With several profiles each starts a page of its own, so the total no
    // longer fixes the page count and -1 turns those checks off.
    const size_t profiles = fixture.document().profile_progress.size();
    // Page one holds the logo and two charts; each later page two more.
    const int chart_pages = profiles == 1 ? int(1 + (charts - 1) / 2) : -1;
    // Splitting at the form feeds gives one entry a page, counted from zero; the empty part after
    // the last one is dropped.
    const QStringList pages = run("pdftotext", {"-layout", pdf, "-"}).split('\f', Qt::SkipEmptyParts);
    if (chart_pages > 0) {
        ASSERT_GT(pages.size(), chart_pages);
    }
    // Keeps the last page that has the heading. That the page before lacks it and still shows a
    // chart proves that the section began right behind the charts.
    int level_page = -1;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains("Level Settings"))
            level_page = i;
    ASSERT_GE(level_page, 1);
    EXPECT_FALSE(pages[level_page - 1].contains("Level Settings"));
    EXPECT_TRUE(pages[level_page - 1].contains("Frequency (Hz)"));
    if (chart_pages > 0) {
        // Pages count from zero, so 7 chart pages are 0 to 6 and the levels have to start on page
        // 7.
        EXPECT_EQ(level_page, chart_pages);
    }
}

TEST_F(pdf_report, the_levels_and_targets_print_the_documents_own_numbers) {
    const QString pdf = export_report("levels_and_targets", {false, false, true, true, true, true});
    const QStringList lines = text_lines(pdf);
    const auto& document = fixture.document();
    const auto args = fixture.args();
    // Built from the document with the same helpers that name things in the program, then compared
    // with whole lines: "Profile Wide Level: 5 dB" is not satisfied by a line reading "Profile
    // Wide Level: 5.5 dB".
    QStringList expected;
    for (const auto& [profile, stage] : document.profile_progress) {
        expected << string_helper::profile_name_text(*profile,
                                                     document.speaker_mapping.profile_names.at(profile)) +
                        ":";
        const auto& levels = document.levels.at(profile);
        // Format 'g' with 6 keeps six significant digits and drops trailing zeros: 3.0 prints as
        // "3" and -1.50 as "-1.5".
        expected << QString("Profile Wide Level: %1 dB").arg(levels.reference_level.db_offset, 0, 'g', 6);
        // Null when the profile has no distances at all. Its speakers are then expected with their
        // level alone.
        const auto* distances = document.speaker_distances.try_get(profile);
        for (const auto& [speaker, level] : levels.speaker_level) {
            QString line = string_helper::speaker_text(*speaker) + ": " +
                           QString::number(level.db_offset, 'g', 6) + " dB";
            // A speaker without a distance ends its line after "dB". With one, the units of the
            // settings and those of the document both go into the text.
            if (const double* d = distances ? distances->try_get(speaker) : nullptr)
                line += ", " + QString::fromStdString(zov::format_distance(args.settings->distance_units, *d,
                                                                           document.distance_units));
            expected << line;
        }
        // Combinations that are switched off are left out of the expectation; this test does not
        // check that they are missing from the report.
        for (const auto& [combination, enabled] : document.speaker_mapping.spkr_enables.at(profile))
            if (enabled)
                expected << QString::fromUtf8("\u00b7 ") +
                                string_helper::speaker_combination_text(*combination);
    }
    for (const auto& [profile, customization] : document.target_customizations_map) {
        expected
            << QString("Room Gain Center Frequency: %1 Hz").arg(customization.room_curve.room_gain_f_mid.hz);
        for (const auto& [combination, info] : customization.speaker_combination_infos)
            expected << QString("Crossover Frequency: %1 Hz").arg(info.fx.hz)
                     << QString("Maximum Correction Frequency: %1 Hz").arg(info.max_eq_fs.hz);
        // A subwoofer combination is headed by its name in capitals, so the expected line is
        // upper-cased as well.
        for (const auto& [combination, info] : customization.subwoofer_combination_infos)
            expected << string_helper::speaker_combination_text(*combination).toUpper()
                     << QString("High-Pass Frequency: %1 Hz").arg(info.high_pass_freq.hz);
    }
    // Without distances the loop above would expect none, and the test would pass without having
    // checked them.
    ASSERT_FALSE(document.speaker_distances.empty());
    for (const QString& line : expected)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in\n" << lines.join('\n').toStdString();
}

TEST_F(pdf_report,
       each_further_profile_starts_a_page_with_its_name_and_speakers_without_a_result_get_no_chart) {
    // The document lives inside what this returns, so grown has to stay alive as long as the
    // reference below is used.
    const auto grown = zov::integration::two_profile_document();
    zov::persisted_file& document = grown->document;
    // The last entry is the second profile; the front one serves as the first further down.
    const auto* second = document.profile_progress.items.back().first;
    // One speaker of the second profile has no corrected result.
    auto& results = document.corrected_curves.at(second);
    // Takes the profile's first curve away while the speaker stays in the rest of the document, so
    // the missing chart can come from the missing result alone.
    results.items.erase(results.items.begin());
    auto args = zov::integration::document_args(document);
    const QString path = folder.filePath("two_profiles.pdf");
    ASSERT_TRUE(export_and_wait(controller, QUrl::fromLocalFile(path), document,
                                {true, false, false, false, false, false}, args));
    // Two pages are enough for a look at the charts, so the rest are not rendered.
    run("pdftoppm",
        {"-png", "-r", "48", "-f", "1", "-l", "2", path, zov::testing::artefact_path("pdf_two_profiles")});
    const QStringList pages = run("pdftotext", {"-layout", path, "-"}).split('\f', Qt::SkipEmptyParts);
    const QString first_name =
        s(document.speaker_mapping.profile_names.at(document.profile_progress.items.front().first));
    const QString second_name = s(document.speaker_mapping.profile_names.at(second));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pages.front().count("Frequency (Hz)") > 0, true);
    EXPECT_TRUE(pages.front().contains(first_name));
    int second_page = -1;
    int charts = 0;
    for (int i = 0; i < pages.size(); ++i) {
        charts += pages[i].count("Frequency (Hz)");
        const QStringList lines = pages[i].split('\n', Qt::SkipEmptyParts);
        // The name has to be the whole first line of the page. A name that merely occurs further
        // down, or as part of a longer line, does not count as the start of the profile.
        if (!lines.isEmpty() && lines.front().simplified() == second_name)
            second_page = i;
    }
    // The axis title appears once a chart, so counting it counts charts: 13 for the first profile
    // and 12 for the second, which lost one above.
    EXPECT_EQ(charts, 13 + 12);
    // Stops the test here if the page was not found, since the next line indexes the page before
    // it.
    ASSERT_GT(second_page, 0);
    EXPECT_FALSE(pages[second_page - 1].contains(second_name));
}

TEST_F(pdf_report, an_unwritable_destination_fails_and_leaves_no_file) {
    auto args = fixture.args();
    // /proc takes no new file even from root, so the first case holds whoever runs the tests. The
    // second fails because the parent folders do not exist, and an export must not create them.
    for (const QString& path :
         {QString("/proc/zov-report.pdf"), folder.filePath("missing/folder/report.pdf")}) {
        EXPECT_FALSE(export_and_wait(controller, QUrl::fromLocalFile(path), fixture.document(), {}, args));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    // A web address names no local file, so there is no path to look for afterwards, just the
    // failure to check.
    EXPECT_FALSE(export_and_wait(controller, QUrl("https://example.invalid/report.pdf"), fixture.document(),
                                 {}, args));
}

TEST_F(pdf_report, a_document_missing_a_profiles_levels_fails_without_a_file) {
    // A copy, because the demonstration document is shared with the other tests. The profiles stay
    // listed while their levels are gone, which is the gap the export has to notice.
    zov::persisted_file broken = fixture.document();
    broken.levels.clear();
    auto args = fixture.args();
    const QString path = folder.filePath("broken.pdf");
    EXPECT_FALSE(export_and_wait(controller, QUrl::fromLocalFile(path), broken, {}, args));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(pdf_report, an_export_from_another_thread_builds_its_charts_on_the_gui_thread) {
    const QString path = folder.filePath("threaded.pdf");
    auto args = fixture.args();
    // A plain bool is enough: it is read after join(), which orders it behind the worker's write.
    // The flag polled while the worker runs has to be atomic.
    bool written = false;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        written = export_and_wait(controller, QUrl::fromLocalFile(path), fixture.document(),
                                  {true, false, false, false, false, false}, args)
                      .written;
        done = true;
    });
    // The worker depends on this thread for its charts, so this thread waits here instead of going
    // straight to join(), which would leave the two waiting for each other.
    EXPECT_TRUE(zov::testing::view_rig::wait_until([&] { return done.load(); }, std::chrono::seconds(120)));
    worker.join();
    EXPECT_TRUE(written);
    EXPECT_TRUE(text_lines(path).join('\n').contains("Frequency (Hz)"));
}

// The files in the folder: the report and never a temporary file beside it.
QStringList files_in(const QTemporaryDir& folder) {
    // Hidden files are listed too, so a temporary file whose name starts with a dot is seen. The
    // entries are bare names, which lets the tests compare them with "report.pdf".
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
}

TEST_F(pdf_report, a_stopped_export_writes_nothing_and_keeps_the_earlier_report) {
    const QString path = folder.filePath("report.pdf");
    auto args = fixture.args();
    // The earlier report has to exist first: it is what a stopped export must leave alone, and it
    // counts as the first file in the loop below.
    ASSERT_TRUE(export_and_wait(controller, QUrl::fromLocalFile(path), fixture.document(), {}, args));
    const QString earlier = text_lines(path).join('\n');

    // Stopped while it waits for the GUI thread, which does not serve it meanwhile.
    pdf_controller stopping;
    written_report result;
    std::atomic<bool> done{false};
    // Asks for the charts alone, the part that needs the GUI thread, so the export cannot finish
    // while this thread is busy in the loop below.
    std::thread worker([&] {
        result = export_and_wait(stopping, QUrl::fromLocalFile(path), fixture.document(),
                                 {true, false, false, false, false, false}, args);
        done = true;
    });
    // Once its temporary file is there, the export has begun.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // One file is the earlier report, so a second means that the new export has opened its own. An
    // export that ends early sets done and breaks the loop, and the time limit covers one that
    // never begins.
    while (files_in(folder).size() < 2 && !done && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // This thread goes directly into join() and serves nothing, so stop() itself has to release
    // the worker from its wait.
    stopping.stop();
    worker.join();
    // Tells a stop from a failure, since both leave written false.
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(files_in(folder), QStringList{"report.pdf"});
    EXPECT_EQ(text_lines(path).join('\n'), earlier);
    // The charts it had built go with it, on this thread.
    stopping.serve_gui_thread();
    // A stop lasts: the same controller refuses a later export as well, which is why this test
    // stops one of its own and not the fixture's.
    EXPECT_FALSE(export_and_wait(stopping, QUrl::fromLocalFile(path), fixture.document(), {}, args));
}

TEST_F(pdf_report, a_report_the_disk_cannot_take_is_not_written_and_the_earlier_one_stays) {
    const QString path = folder.filePath("report.pdf");
    auto args = fixture.args();
    ASSERT_TRUE(export_and_wait(controller, QUrl::fromLocalFile(path), fixture.document(), {}, args));
    const QString earlier = text_lines(path).join('\n');
    written_report result;
    {
        // Limits files to 8192 bytes for this one export; the scope ends the limit before the
        // results are read. The test rests on the full report being larger than that.
        zov::testing::file_size_limit limit(8192);
        result = export_and_wait(controller, QUrl::fromLocalFile(path), fixture.document(), {}, args);
    }
    EXPECT_FALSE(result.written);
    // The writer's own error has to come through the callback unchanged. Comparing with std::errc
    // goes by the portable condition, not by a platform's number.
    EXPECT_EQ(result.error, std::errc::file_too_large) << result.error.message();
    EXPECT_EQ(files_in(folder), QStringList{"report.pdf"});
    EXPECT_EQ(text_lines(path).join('\n'), earlier);
}

TEST_F(pdf_report, the_frequency_labels_of_every_chart_stand_apart) {
    const QString pdf = export_report("axis_labels", {true, false, false, false, false, false});
    const QStringList labels = {"15", "20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"};
    // Catches labels printed without a gap, which pdftotext reads as one word, such as "10k20k". A
    // single label does not match, because at least two are required and none of them is made up
    // of two others.
    static const QRegularExpression run_together("^(?:15|20|50|100|200|500|1k|2k|5k|10k|20k){2,}$");
    // The top is rounded, so words of one line whose positions differ by a small fraction normally
    // share a key: 78.3 and 78.4 both give 78.
    std::map<std::pair<int, int>, std::vector<word>> rows; // (page, top) → the labels on that line
    for (const word& w : words(pdf)) {
        EXPECT_FALSE(run_together.match(w.text).hasMatch()) << w.text.toStdString();
        if (labels.contains(w.text))
            rows[{w.page, qRound(w.top)}].push_back(w);
    }
    size_t axes = 0;
    for (auto& [line, row] : rows) {
        // Some numbers of the level axis, such as 50, look like frequency labels and were
        // collected too, but they make short rows.
        if (row.size() < 5) // the level axis's numbers stand in a column, one a line
            continue;
        ++axes;
        // Sorted by position, so the comparison of neighbours does not depend on the order in
        // which pdftotext lists the words.
        std::sort(row.begin(), row.end(), [](const word& a, const word& b) { return a.left < b.left; });
        // The two ends are required by name. Labels between them may be missing, as long as the
        // row keeps at least five.
        EXPECT_EQ(row.front().text, "15");
        EXPECT_EQ(row.back().text, "20k");
        // Touching is still allowed: a label that ends at 120.0 may be followed by one that starts
        // at 120.0, but not at 119.9.
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_GE(row[i].left, row[i - 1].right)
                << row[i - 1].text.toStdString() << " and " << row[i].text.toStdString() << " on page "
                << line.first + 1;
    }
    EXPECT_EQ(axes, fixture.chart_count());
}

TEST_F(pdf_report, the_title_page_is_dated_as_the_language_writes_a_date_in_full) {
    // Language and locale are separate columns because they do separate work: the first picks the
    // translations, the second gives the date its form.
    const struct {
        const char* language;
        const char* locale;
        const char* date;
    } rows[] = {
        {"en", "en_US", "Wednesday, December 16, 2026"},
        {"de", "de_DE", "Mittwoch, 16. Dezember 2026"},
        {"jv", "ja_JP", "2026年12月16日水曜日"},
    };
    // A fixed day keeps the expected texts constant; otherwise they would change with the day of
    // the run.
    controller.set_report_date(QDate(2026, 12, 16));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        // Holds for one round of the loop, so the export and the reading both have to happen
        // inside it.
        zov::testing::installed_language language(row.language, row.locale);
        const QString title = text_lines(export_report(QStringLiteral("title_%1").arg(row.language),
                                                       {false, true, false, false, false, false}))
                                  .join('\n');
        EXPECT_TRUE(title.contains(QString::fromUtf8(row.date))) << row.date << " in\n"
                                                                 << title.toStdString();
    }
}

// What a reader copies or searches for is what the report shows: in Japanese and in German the text
// layer holds the characters drawn (月, 日 and 水 themselves, not look-alike radicals), and the
// document is titled.
TEST_F(pdf_report, the_text_layer_holds_the_texts_drawn_in_japanese_and_german) {
    const struct {
        const char* language;
        const char* locale;
        const char* date;
    } rows[] = {
        {"jv", "ja_JP", "2026年12月16日水曜日"},
        {"de", "de_DE", "Mittwoch, 16. Dezember 2026"},
    };
    controller.set_report_date(QDate(2026, 12, 16));
    const auto& document = fixture.document();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        zov::testing::installed_language language(row.language, row.locale);
        // The context has to be spelled exactly as the report's own texts use it, or the lookup
        // finds nothing and returns the English source.
        const auto pdf_tr = [](const char* text) {
            return QCoreApplication::translate("zov3_qml_cpp::pdf_controller", text);
        };
        // The order matters in one place: entry 2, the translated "Speaker Profile Settings", is
        // looked up by index below. A new text belongs behind it.
        QStringList expected{QString::fromUtf8(row.date),
                             s(document.info.friendly_name),
                             pdf_tr("Speaker Profile Settings"),
                             pdf_tr("List of Speakers Enabled"),
                             pdf_tr("Level Settings"),
                             pdf_tr("Target Settings"),
                             pdf_tr("Frequency (Hz)"),
                             pdf_tr("Level (dB)"),
                             QCoreApplication::translate("zov3_qml_cpp::LegendTr", "Target"),
                             QCoreApplication::translate("zov3_qml_cpp::LegendTr", "Result")};
        // The export has all sections on, so the profile names and the speakers that have a chart
        // must be found as well.
        for (const auto& [profile, stage] : document.profile_progress) {
            expected << string_helper::profile_name_text(*profile,
                                                         document.speaker_mapping.profile_names.at(profile));
            for (const auto& [speaker, curve] : document.corrected_curves.at(profile))
                expected << string_helper::speaker_text(*speaker);
        }
        // translate() returns its source text when it has no translation. Without this check a
        // missing catalogue would let the test compare English with English.
        ASSERT_NE(expected[2], "Speaker Profile Settings") << "the language is not installed";
        const QString pdf =
            export_report(QStringLiteral("text_layer_%1").arg(row.language), pdf_export_settings{});
        // Line breaks and blanks aside, every text is there as drawn.
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        // Blanks are removed on both sides, so a text that wrapped as "Level" and "Settings" on
        // two lines still equals "LevelSettings".
        const QString text = run("pdftotext", {pdf, "-"}).remove(blanks);
        for (const QString& t : expected)
            EXPECT_TRUE(text.contains(QString(t).remove(blanks))) << t.toStdString();
        // The range covers the two Unicode blocks of CJK and Kangxi radicals. They look like the
        // ideographs in print, but a search for the ordinary character would miss them.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\u2e80-\u2fdf]"))))
            << "radicals in place of the characters drawn";

        const QString info = run("pdfinfo", {pdf});
        // The device's name is escaped because it may hold characters with a meaning in a pattern,
        // such as dots or brackets.
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("Title:\\s+ZOV Solvane: ") +
                                             QRegularExpression::escape(s(document.info.friendly_name)))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+ZOV Solvane"))))
            << info.toStdString();
    }
}

TEST_F(pdf_report, in_german_numbers_take_a_decimal_comma) {
    zov::testing::installed_language german("de", "de_DE");
    const QStringList lines = text_lines(export_report("german", {false, false, true, true, true, true}));
    const QString heading = QCoreApplication::translate("zov3_qml_cpp::pdf_controller", "Level Settings");
    // Equal texts would mean that no German was installed, and the checks below would then say
    // nothing about it.
    EXPECT_NE(heading, "Level Settings");
    EXPECT_TRUE(lines.contains(heading));
    // A decimal point between digits, not part of a dotted run such as an address.
    static const QRegularExpression point("(?<![\\d.])\\d+\\.\\d+(?![\\d.])");
    // Counts the decimal commas, so a report without any fraction cannot pass by default. The
    // pattern above finds "1.5" but not "1.2.3": there "1.2" is followed by a point and "2.3" is
    // preceded by one.
    int fractions = 0;
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(point)) << line.toStdString();
        fractions += line.count(QRegularExpression("\\d,\\d"));
    }
    EXPECT_GT(fractions, 0);
}

// A document keeps the name the program gave a profile as "Profile1"; the report reads it in the
// user's language, as the program shows it, and a name the user gave as it is.
TEST_F(pdf_report, profile_names_the_program_made_read_in_the_users_language) {
    const auto grown = zov::integration::two_profile_document();
    zov::persisted_file& document = grown->document;
    auto& names = document.speaker_mapping.profile_names;
    // The second entry is reached by stepping the iterator below, which needs two profiles to be
    // there.
    ASSERT_GE(document.profile_progress.size(), 2u);
    auto profile = document.profile_progress.begin();
    const zov::speaker_profile* made = profile->first;
    // Gives the profile the name the program itself would store, cut to 8 characters, the length
    // of "Profile1".
    names.at(made) = zov::shorten_name(std::string(made->name()), 8);
    // Steps on to the second profile and gives it a name that is not the program's, which has to
    // come through unchanged.
    names.at((++profile)->first) = "Heimkino";
    zov::testing::installed_language german("de", "de_DE");
    const QString shown = string_helper::profile_name_text(*made, names.at(made));
    // Makes sure that the helper did translate; otherwise the searches below would look for the
    // stored name.
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Profil "))) << shown.toStdString();
    const QString text =
        text_lines(export_report("german_profile_names", {false, false, true, true, false, false}, document))
            .join('\n');
    EXPECT_TRUE(text.contains(shown + " verwendet ")) << text.toStdString();
    EXPECT_TRUE(text.contains(shown + ":")) << text.toStdString();
    EXPECT_TRUE(text.contains("Heimkino verwendet ")) << text.toStdString();
    // The German word has no final e, so "Profile" anywhere in these sections would be a name left
    // as it was stored.
    EXPECT_FALSE(text.contains(QStringLiteral("Profile"))) << text.toStdString();
}

TEST_F(pdf_report, every_text_of_the_report_passes_through_the_translations) {
    // Pairs the invented language with a real locale, so the date comes out in German while the
    // other texts come from the pseudo-translations.
    zov::testing::installed_language pseudo("pseudo", "de_DE");
    const QString pdf = export_report("pseudo_language", pdf_export_settings{});
    // The device's and profiles' own names, and the date, which the locale names.
    QStringList supplied = document_names(fixture.document());
    // Takes the default locale at the moment it is built, so it has to come after the language is
    // installed; its month and day names are then those of the printed date.
    const QLocale locale;
    // Full and short forms are both excused. Qt counts months from 1 to 12 and days from 1,
    // Monday, to 7.
    for (int i = 1; i <= 12; ++i)
        supplied << locale.monthName(i) << locale.monthName(i, QLocale::ShortFormat);
    for (int i = 1; i <= 7; ++i)
        supplied << locale.dayName(i) << locale.dayName(i, QLocale::ShortFormat);
    const QString text = run("pdftotext", {pdf, "-"});
    // This bracket marks the pseudo-translations. Checking for it first separates a language that
    // did not load from a text that was left out of the translations.
    EXPECT_TRUE(text.contains(QStringLiteral("\u27e6"))) << "the pseudo-language is not installed";
    EXPECT_EQ(zov::testing::untranslated_part(text, supplied), QString());
}

// An item that records where it was painted.
struct recorded_item : pdf_item {
    // Keeps references to the log and the page counter, so both have to outlive the item.
    recorded_item(double height, int where, std::vector<std::pair<int, int>>& log, int& page,
                  bool brk = false, bool keep = false)
        : log_(log), page_(page) {
        // The layout is tested by height alone; the width stays 0.
        rect = QRectF(0, 0, 0, height);
        placement = where;
        is_page_break = brk;
        keep_with_next = keep;
    }
    // Notes the page current at the time of painting, so the layout has to report a new page
    // before it paints the first item there.
    void paint(QPainter&, int y) override { log_.emplace_back(page_, y); }
    std::vector<std::pair<int, int>>& log_;
    int& page_;
};

// The page is 100 high. Items follow one another while they fit: heights 40.9 and 50 end at 90.9,
// and the second is painted at 40, cut down to a whole number and not rounded to 41. Heights 60
// and 50 would reach 110, so the second goes to the top of the next page. An item of 150 fits
// nowhere and still gets a page to itself.
TEST(pdf_layout, items_flow_down_pages_and_bottom_items_stack_up_and_headings_keep_with_what_follows) {
    struct row {
        const char* name;
        // A page break is itself an item as high as the page and is recorded at 0 whatever came
        // before it. The flow then stands at 100, so an item of height 10 or 5 opens the next
        // page, while one of height 0 still fits exactly and lands at 100.
        std::vector<std::tuple<double, int, bool, bool>>
            items;                                // height, placement, page break, kept with next
        // In the order of painting, which is the order of the items, for those at the bottom as
        // well.
        std::vector<std::pair<int, int>> painted; // page, y
    };
    // Such items stack upwards from the page's end and leave the flow alone: heights 20 and 30
    // land at 80 and 50, and the ordinary item after them still starts at 0.
    const int bottom = pdf_item::page_bottom;
    // A kept item moves on with what follows: after 60, a heading of 10 and a text of 35 would
    // reach 105, so both go to the next page, at 0 and 10. With 50, 10 and 30 they end at 90 and
    // stay. Moving is pointless when the heading is already at the top, or when heading and text
    // exceed a page together, as 10 and 95 do; the text then goes on alone. Before a page break
    // the heading stays as well.
    const row rows[] = {
        {"fits", {{40.9, 0, false, false}, {50, 0, false, false}}, {{0, 0}, {0, 40}}},
        {"overflow", {{60, 0, false, false}, {50, 0, false, false}}, {{0, 0}, {1, 0}}},
        {"taller than a page",
         {{10, 0, false, false}, {150, 0, false, false}, {10, 0, false, false}},
         {{0, 0}, {1, 0}, {2, 0}}},
        {"break then item",
         {{10, 0, false, false}, {100, 0, true, false}, {10, 0, false, false}},
         {{0, 0}, {0, 0}, {1, 0}}},
        {"bottom items",
         {{20, bottom, false, false}, {30, bottom, false, false}, {10, 0, false, false}},
         {{0, 80}, {0, 50}, {0, 0}}},
        {"break at start",
         {{100, 0, true, false}, {0, 0, false, false}, {5, 0, false, false}},
         {{0, 0}, {0, 100}, {1, 0}}},
        {"a heading goes on with the text it heads",
         {{60, 0, false, false}, {10, 0, false, true}, {35, 0, false, false}},
         {{0, 0}, {1, 0}, {1, 10}}},
        {"and with the spacing before that text",
         {{60, 0, false, false}, {10, 0, false, true}, {10, 0, false, true}, {25, 0, false, false}},
         {{0, 0}, {1, 0}, {1, 10}, {1, 20}}},
        {"a heading that fits with its text stays",
         {{50, 0, false, false}, {10, 0, false, true}, {30, 0, false, false}},
         {{0, 0}, {0, 50}, {0, 60}}},
        {"a heading at the top of a page stays",
         {{10, 0, false, true}, {150, 0, false, false}},
         {{0, 0}, {1, 0}}},
        {"a heading whose text needs a page of its own stays",
         {{50, 0, false, false}, {10, 0, false, true}, {95, 0, false, false}},
         {{0, 0}, {0, 50}, {1, 0}}},
        {"a heading before a page break stays",
         {{85, 0, false, false}, {10, 0, false, true}, {100, 0, true, false}, {10, 0, false, false}},
         {{0, 0}, {0, 85}, {0, 0}, {1, 0}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<std::pair<int, int>> log;
        // Declared before the items, which refer to it and to the log, and raised by the callback
        // below. The first page is 0 without a call.
        int page = 0;
        pdf_controller::items_t items;
        for (const auto& [h, where, brk, keep] : r.items)
            items.push_back(std::make_shared<recorded_item>(h, where, log, page, brk, keep));
        // The layout needs a painter but these items draw nothing, so a tiny image will do. It is
        // declared before the painter, which must end before its device does.
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter painter(&image);
        pdf_controller::place_and_paint(items, 100, painter, [&page] { ++page; });
        EXPECT_EQ(log, r.painted);
    }
}

TEST(pdf_layout, the_chart_top_follows_the_reference_level) {
    // The rows fit one rule: add level and offset, round down to a multiple of ten and add 20. 75
    // gives 70 + 20 = 90, 69.9 gives 80, and 75 with 6 is 81 and gives 100. Below zero it still
    // rounds down: -25 goes to -30 and gives -10, where cutting off the fraction would give 0.
    const std::pair<zov::level_entry, double> rows[] = {{{75, 0}, 90},  {{70, 0}, 90},  {{69.9, 0}, 80},
                                                        {{75, 6}, 100}, {{80, -6}, 90}, {{-25, 0}, -10}};
    for (const auto& [reference, top] : rows) {
        zov::levels_t levels;
        levels.reference_level = reference;
        EXPECT_EQ(pdf_controller::chart_top(levels), top) << reference.db_spl << " " << reference.db_offset;
    }
}

TEST(pdf_items, a_glyph_named_by_a_radical_is_named_by_its_ideograph_in_place) {
    // The opening by which a character map is recognised. The rows are put behind it, and the last
    // check leaves it out to show that other data is returned untouched.
    const QByteArray head = "/CIDInit /ProcSet findresource begin\n";
    struct row {
        const char* what;
        QByteArray in, out;
    };
    // A line gives the first glyph, the last glyph and the character of the first. With a list,
    // each glyph has its own character and can be renamed alone. A run counts upwards from its
    // first character, so renaming 2F49 to 6708 would turn the second glyph from 2F4A into 6709, a
    // different character; such a line is left as it is.
    const row rows[] = {
        {"one glyph", "<0005> <0005> <2F49>\n", "<0005> <0005> <6708>\n"},
        {"a list", "<0006> <0008> [<2F47> <0041> <2F54> ]\n", "<0006> <0008> [<65E5> <0041> <6C34> ]\n"},
        {"a run of characters, left whole", "<0009> <000A> <2F49>\n", "<0009> <000A> <2F49>\n"},
        {"other characters", "<000B> <000B> <6708>\n", "<000B> <000B> <6708>\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // A replaced code has four digits like the one before it, so the length of the data stays
        // the same.
        EXPECT_EQ(with_ideographs(head + r.in), head + r.out);
    }
    // Anything but such a map passes as it is.
    EXPECT_EQ(with_ideographs("<0005> <0005> <2F49>"), "<0005> <0005> <2F49>");
}

TEST(pdf_items, texts_wrap_and_grow_and_missing_pictures_are_empty) {
    // Comes first because the heights below depend on the font the texts are measured with.
    install_report_font();
    const pdf_text short_text("Level", 600);
    const pdf_text long_text(QString("Level Settings ").repeated(40), 600);
    // Asks for roughly two lines or more, with 10 units of leeway: a short text 30 high would
    // require more than 50.
    EXPECT_GT(long_text.rect.height(), 2 * short_text.rect.height() - 10);
    const pdf_img missing(":/imgs/devices/device_no_such_model.png", 680, 500);
    // An empty rectangle takes no room in the layout, so a device without a picture leaves no gap.
    EXPECT_EQ(missing.rect.width(), 0);
    EXPECT_EQ(missing.rect.height(), 0);
    const pdf_svg logo(":/imgs/zov_solvane.svg", 680);
    EXPECT_GT(logo.rect.height(), 0);
    // The width passed in is the room available, but the height is capped at 70, which can leave
    // the logo narrower. It is then centred: a width of 280 in 680 starts at 200.
    EXPECT_LE(logo.rect.height(), 70);
    EXPECT_EQ(logo.rect.x(), (680 - logo.rect.width()) / 2);
}

} // namespace
