#pragma once
// Steps the driver tests (and the benchmarks that drive the program) share: the launch page, the demo
// receiver connected, its configuration, the microphone, the five measuring positions, the Levels step
// reached from the review, the upload, what the device then holds and what the Curve Viewer shows.

#include <chrono>
#include <optional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>

#include "tests/support/app/program_driver.h"
#include "tests/support/app/uploaded_filters.h"
#include "tests/support/app/uploaded_values.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app::driver_steps {

// Waits until the text of the control named `name` starts with `start`.
inline bool wait_text_starting(zov::testing::program_driver& program, const QString& name,
                               const QString& start, std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (program.property(name, QStringLiteral("text")).toString().startsWith(start))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// Shortens how long the end waits for a write, where the full bound was shown once already.
inline bool shorten_write_bound(zov::testing::program_driver& program,
                                std::chrono::milliseconds bound = std::chrono::seconds(2)) {
    return program
        .request({{QStringLiteral("op"), QStringLiteral("write_bound")},
                  {QStringLiteral("ms"), int(bound.count())}})
        .value(QStringLiteral("ok"))
        .toBool();
}

// Holds the program's save writes (true), as a disk that stops answering, or lets them go (false).
inline bool hold_saves(zov::testing::program_driver& program, bool hold) {
    return program
        .request({{QStringLiteral("op"), QStringLiteral("hold_saves")}, {QStringLiteral("hold"), hold}})
        .value(QStringLiteral("ok"))
        .toBool();
}

// Ctrl+S with the save's write held: the window shows that it saves.
inline void save_held(zov::testing::program_driver& program) {
    ASSERT_TRUE(hold_saves(program, true));
    ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
    ASSERT_TRUE(program.wait_for(QStringLiteral("savingIndicator")));
}

// Holds the writes a hold op of the UI driver stops ("hold_auto_save", "hold_recovered") before they
// start, or lets them go; how many are held now, -1 when the program does not answer.
inline int hold_writes(zov::testing::program_driver& program, const QString& op, std::optional<bool> hold) {
    QJsonObject request{{QStringLiteral("op"), op}};
    if (hold)
        request.insert(QStringLiteral("hold"), *hold);
    const QJsonObject reply = program.request(request);
    return reply.value(QStringLiteral("ok")).toBool() ? reply.value(QStringLiteral("held")).toInt() : -1;
}

// Holds every auto-save write before it starts, or lets them go (hold_writes).
inline int hold_auto_saves(zov::testing::program_driver& program, std::optional<bool> hold = std::nullopt) {
    return hold_writes(program, QStringLiteral("hold_auto_save"), hold);
}

// Holds every move and removal of recovered work before it starts, or lets them go (hold_writes).
inline int hold_recovered_work(zov::testing::program_driver& program,
                               std::optional<bool> hold = std::nullopt) {
    return hold_writes(program, QStringLiteral("hold_recovered"), hold);
}

// What the measuring view says once position `position` (1 to 5) is measured.
inline QString after_position(int position) {
    return position < 5 ? QStringLiteral("Measuring from position %1").arg(position + 1)
                        : QStringLiteral("Measurements Complete");
}

// Past the release notes, at the launch page.
inline void open_launch_page(zov::testing::program_driver& program) {
    ASSERT_TRUE(program.click(QStringLiteral("releaseNotesClose")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));
    program.screenshot(QStringLiteral("launch"));
}

// Picks the simulated receiver (or `device`, named as its row reads: friendly name, brand and
// model) in the wizard's discovery and goes past its connection.
inline void
connect_to_the_demo_receiver(zov::testing::program_driver& program,
                             const QString& device = QStringLiteral("Demo_VLTjc, Corvith VLT jc")) {
    ASSERT_TRUE(program.wait_for(device, std::chrono::seconds(60)));
    program.screenshot(QStringLiteral("discovery"));
    ASSERT_TRUE(program.click(device));
    // "Connection Complete", or "Connection complete" where nothing had to be asked of the device.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!program.property(QStringLiteral("message"), QStringLiteral("text"))
                .toString()
                .startsWith(QStringLiteral("Connection complete"), Qt::CaseInsensitive) &&
           std::chrono::steady_clock::now() < until)
        QThread::msleep(100);
    ASSERT_TRUE(program.property(QStringLiteral("message"), QStringLiteral("text"))
                    .toString()
                    .startsWith(QStringLiteral("Connection complete"), Qt::CaseInsensitive));
    program.screenshot(QStringLiteral("connecting"));
    ASSERT_TRUE(program.click(QStringLiteral("continueButton")));
}

// From the launch page to the first measuring position, by clicks, with the simulated receiver or
// `device`: connected, configured, the microphone chosen.
inline void start_measuring_with(zov::testing::program_driver& program,
                                 const QString& device = QStringLiteral("Demo_VLTjc, Corvith VLT jc")) {
    ASSERT_TRUE(program.click(QStringLiteral("startButton")));
    ASSERT_NO_FATAL_FAILURE(connect_to_the_demo_receiver(program, device));

    ASSERT_TRUE(program.wait_property(QStringLiteral("title"), QStringLiteral("text"),
                                      QStringLiteral("Configuration")));
    program.screenshot(QStringLiteral("configuration"));
    ASSERT_TRUE(program.click(QStringLiteral("continue")));

    ASSERT_TRUE(program.wait_for(QStringLiteral("selectMicrophone_0")));
    program.screenshot(QStringLiteral("microphone_selection"));
    ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0")));
}

// From the launch page through the five measuring positions, by clicks, with the simulated
// receiver or `device`.
inline void
measure_with_the_demo_receiver(zov::testing::program_driver& program,
                               const QString& device = QStringLiteral("Demo_VLTjc, Corvith VLT jc")) {
    ASSERT_NO_FATAL_FAILURE(start_measuring_with(program, device));
    for (int position = 1; position <= 5; ++position) {
        ASSERT_TRUE(program.click(QStringLiteral("continue")));
        ASSERT_TRUE(wait_text_starting(program, QStringLiteral("measureStatus"), after_position(position)))
            << "position " << position;
        program.screenshot(QStringLiteral("measured_position_%1").arg(position));
    }
}

// From the release notes: the simulated receiver measured at its five positions, the review's offer
// of the upload answered with "Review", then the Levels step through the header, drawn.
inline void measure_then_open_levels(zov::testing::program_driver& program) {
    ASSERT_NO_FATAL_FAILURE(open_launch_page(program));
    ASSERT_NO_FATAL_FAILURE(measure_with_the_demo_receiver(program));
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), std::chrono::seconds(240)));
    ASSERT_TRUE(user_steps::wait_text(program, QStringLiteral("promptTitle"),
                                      QStringLiteral("Upload Available"), std::chrono::seconds(60)));
    ASSERT_TRUE(program.click(QStringLiteral("Review")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    ASSERT_TRUE(program.click(QStringLiteral("headerMain_2")));
    ASSERT_TRUE(
        user_steps::header_to(program, QStringLiteral("headerCustomization_2"), QStringLiteral("Levels")));
}

// From the review's Continue until the upload reports "Upload Completed".
inline void upload_from_the_review(zov::testing::program_driver& program) {
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("uploadHeading")));
    program.screenshot(QStringLiteral("upload"));
    ASSERT_TRUE(program.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                      QStringLiteral("Upload Completed"), std::chrono::seconds(180)));
    program.screenshot(QStringLiteral("upload_completed"));
}

// The open work as a save would write it now: what an upload of it is to leave on the device.
inline QJsonObject uploaded_document(zov::testing::program_driver& program) {
    const QJsonObject reply = program.request({{QStringLiteral("op"), QStringLiteral("document")}});
    EXPECT_TRUE(reply.value(QStringLiteral("work_open")).toBool()) << "no work open after the upload";
    return QJsonDocument::fromJson(reply.value(QStringLiteral("text")).toString().toUtf8()).object();
}

// The review shows a correction card, titled by the speaker, for every speaker of the shown
// profile whose level the document holds and the upload sends.
inline void expect_review_shows(zov::testing::program_driver& program, const QJsonObject& document) {
    const QJsonArray levels = document.value(QStringLiteral("levels")).toArray();
    ASSERT_FALSE(levels.isEmpty()) << "the document holds no levels";
    const QJsonArray speakers = levels.first()
                                    .toObject()
                                    .value(QStringLiteral("value"))
                                    .toObject()
                                    .value(QStringLiteral("speaker_level"))
                                    .toArray();
    EXPECT_FALSE(speakers.isEmpty());
    for (const QJsonValue& speaker : speakers) {
        const QString name = speaker.toObject().value(QStringLiteral("key")).toString();
        EXPECT_TRUE(program.find(name).value(QStringLiteral("found")).toBool())
            << "the review shows no card for " << name.toStdString();
    }
}

// Once the program has let the device go (it saves its state then): the simulated device the
// document names against what the document asks of it; not_compared says why when there is none.
inline zov::testing::upload_comparison device_comparison(zov::testing::program_driver& program,
                                                         const QJsonObject& document) {
    const QString device =
        document.value(QStringLiteral("info")).toObject().value(QStringLiteral("friendly_name")).toString();
    // The amplifier and the subwoofers share the name "Demo": the model tells them apart.
    const QString model = document.value(QStringLiteral("measurement_metadata"))
                              .toObject()
                              .value(QStringLiteral("model_name"))
                              .toString();
    const QJsonObject state =
        zov::testing::simulated_device_state(program.home() + QStringLiteral("/data"), device, model);
    if (state.isEmpty()) {
        zov::testing::upload_comparison none;
        none.not_compared =
            QStringLiteral("no state file of the simulated device %1 (%2)").arg(device, model);
        return none;
    }
    return zov::testing::compare_upload(document, state);
}

// The simulated device the document names holds the levels, crossovers, distances and correction
// filters the document asks of it.
inline void expect_device_holds(zov::testing::program_driver& program, const QJsonObject& document) {
    const zov::testing::upload_comparison compared = device_comparison(program, document);
    ASSERT_EQ(compared.not_compared.toStdString(), "");
    EXPECT_GT(compared.compared, 0);
    EXPECT_TRUE(compared.differences.isEmpty()) << compared.differences.join(QLatin1Char('\n')).toStdString();
}

// From the review: the correction the Curve Viewer shows for every profile and speaker, read as a
// user reads it (the program runs in English).
inline zov::testing::shown_corrections read_curve_viewer(zov::testing::program_driver& program) {
    QString failure;
    zov::testing::shown_corrections shown =
        zov::testing::read_curve_viewer([&](const QJsonObject& message) { return program.request(message); },
                                        [&](const QString& what, const std::function<bool()>& done) {
                                            return program.wait_until(what, done, std::chrono::seconds(60));
                                        },
                                        [](const QString& text) { return text; }, failure);
    EXPECT_EQ(failure.toStdString(), "");
    EXPECT_FALSE(shown.empty()) << "the Curve Viewer showed no correction";
    return shown;
}

// Once the program has let the device go: the correction filters the simulated device the document
// names keeps give, speaker by speaker and rate by rate, the correction the Curve Viewer showed; a
// speaker it showed none for holds a flat filter.
inline void expect_device_filters(zov::testing::program_driver& program, const QJsonObject& document,
                                  const zov::testing::shown_corrections& shown) {
    const QString device =
        document.value(QStringLiteral("info")).toObject().value(QStringLiteral("friendly_name")).toString();
    const QJsonObject state =
        zov::testing::simulated_device_state(program.home() + QStringLiteral("/data"), device);
    ASSERT_FALSE(state.isEmpty()) << "no state file of the simulated device " << device.toStdString();
    const zov::testing::filter_comparison compared = zov::testing::compare_filters(state, document, shown);
    EXPECT_EQ(compared.not_compared.toStdString(), "");
    EXPECT_GT(compared.compared, 0);
    EXPECT_TRUE(compared.differences.isEmpty())
        << device.toStdString() << ": " << compared.differences.size() << " differ:\n"
        << compared.differences.mid(0, 20).join(QLatin1Char('\n')).toStdString();
}

} // namespace zov3_app::driver_steps
