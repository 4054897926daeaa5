// The microphone selection step as a user meets it: the view over the real
// screen, the capture enumerator (the demonstration microphone, or listed
// USB microphones), the calibration folder and the download controller
// against a loopback HTTP server.

#include <condition_variable>
#include <mutex>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "audio/alsa_capture_enumerator.h"
#include "pals/linux/audio_rec_alsa.h"
#include "qml_cpp/screens/qmicrophone_selection_screen.h"
#include "tests/support/core/held_read.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/pals/synthetic_capture_endpoint.h"
#include "tests/support/qt/access_audit.h"
#include "tests/support/qt/loopback_http_server.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using namespace zov::mini_pals::acap;
using zov::testing::view_rig;

// The vendor ids handed to the real enumerator. The microphones defined below all carry the first
// one, 0x0A12.
constexpr vendor_ids test_ids{0x0A12, 0x2B34};

// Holds the sound system's calls, once closed, until it is opened again: the
// step's job is then under way for as long as the test wants.
struct gate {
    // Guards both flags below. The job's thread and the test's thread meet here.
    std::mutex lock;
    std::condition_variable changed;
    // Open from the start, so a test that does not care about timing never has to touch the gate.
    bool closed = false;
    // True only while a call is really held in pass(). It is a flag and not a count, so it
    // describes one caller at a time.
    bool waiting = false;

    // Called by the backend before it does anything. An open gate lets the call straight through.
    // A closed one records the caller in waiting and then sleeps, which gives up the lock so that
    // set_closed() and held() can still run. The condition is tested again after each wake-up, so
    // a spurious one does not let the call out.
    void pass() {
        std::unique_lock<std::mutex> hold(lock);
        waiting = closed;
        changed.notify_all();
        changed.wait(hold, [&] { return !closed; });
        waiting = false;
    }
    // Closing affects only calls that arrive later. Opening also wakes a call already held.
    void set_closed(bool value) {
        std::lock_guard<std::mutex> hold(lock);
        closed = value;
        changed.notify_all();
    }
    // Meant to be polled: once it is true, the job is known to be inside a sound system call, not
    // merely about to start one.
    bool held() {
        std::lock_guard<std::mutex> hold(lock);
        return waiting;
    }
};

// What the sound system lists: the microphones the test has plugged in.
class plugged_backend : public AudioRecEnumerator {
public:
    // With no gate the calls are never held. The gate is borrowed, so it must outlive this
    // backend; the fixture declares its gate first for that reason.
    explicit plugged_backend(std::vector<AudioRecDevice> devices, gate* calls = nullptr)
        : plugged(std::move(devices)), calls_(calls) {}
    // Adds to the caller's list and leaves what is already in it. The gate comes first, so nothing
    // is listed until it opens.
    void enumerate(std::vector<AudioRecDevice>& devices) override {
        if (calls_)
            calls_->pass();
        devices.insert(devices.end(), plugged.begin(), plugged.end());
    }
    // Passes the same gate as listing, so a test can hold an opening too. The device name "busy"
    // then fails the way a microphone in use by another program would; any other name gets a real
    // AudioRecAlsa over a synthetic endpoint, so no hardware is needed.
    std::unique_ptr<AudioRec> open_by_name(const AudioRecDevice& device) override {
        if (calls_)
            calls_->pass();
        if (device.device == "busy")
            throw std::runtime_error("Device or resource busy: " + device.device);
        auto endpoint = std::make_shared<zov::test_support::synthetic_capture_endpoint>();
        return std::make_unique<AudioRecAlsa>(device, endpoint, endpoint->open_pcm(), endpoint->open_mixer());
    }
    std::vector<AudioRecDevice> plugged;

private:
    // Not owned, and null when calls are not to be held.
    gate* calls_;
};

// Selecting this one opens the serial number area, as it needs a calibration file before the step
// can complete.
const AudioRecDevice classic{"Corvith Room Mic", 0x0A12, 0x1000, "hw:CARD=Mic,DEV=0"};
// Same vendor, another product: selecting it completes the step without a calibration file.
const AudioRecDevice basic{"Dalvren Mic", 0x0A12, 0x1006, "hw:CARD=Basic,DEV=0"};
// Listed exactly like the basic microphone, but its device name is the one open_by_name() refuses,
// so it can be chosen and not opened.
const AudioRecDevice held_elsewhere{"Dalvren Mic", 0x0A12, 0x1006, "busy"};

// Filler of an exact size. The tests that use it turn on length or on the file being there, not on
// the content.
QByteArray bytes(int n) {
    return QByteArray(n, 'c');
}

// Joins the real screen, controllers and view to a scripted connection, plugged_backend and a
// loopback server. A test calls enter() or select_classic(), acts through the rig or straight on
// the screen, then reads the outcome from owner.moves, owner.prompt() and microphone. Members are
// destroyed in reverse order, so the view goes first, then the screen, and only later the
// controllers, the owner and the gate they were given.
class MicrophoneSelection : public ::testing::Test {
protected:
    // Runs before the first fixture of a suite is built. MicrophoneCancel inherits it, so it runs
    // once more for that suite.
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    // The server is a member and so already exists here, and its address is in place before
    // enter() builds the screen.
    void SetUp() override { qputenv("ZOV_DOWNLOAD_HOST", server.base().toUtf8()); }
    // Otherwise a later test could be sent to the address of a server that has gone.
    void TearDown() override { qunsetenv("ZOV_DOWNLOAD_HOST"); }

    // Builds the screen and its view, and enters the step; unless the sound system is held, waits
    // until the microphones are listed.
    void enter(bool demo, std::vector<AudioRecDevice> plugged = {}, bool quick_measurement = false) {
        connection = zov::make_connection_holder(
            zov::connection_helper(std::make_shared<zov::testing::scripted_connection>()));
        // Set before the step is shown, since showing it starts the listing, and the listing
        // depends on this flag.
        connection->is_demo = demo;
        // Through the owner's current enumerators, as the back end hands them over.
        microphone_selection_links links{
            &connection, &microphone, &files, &downloads, {}, [this, plugged] {
                return zov::microphone_enumerator_proc_impl::enumerator_factory(
                    [this, plugged](std::vector<std::string> words) {
                        // Every call makes a new enumerator over the same list, so Refresh finds
                        // the same microphones again. All of them share the one gate.
                        return std::make_unique<alsa_capture_enumerator>(
                            std::make_unique<plugged_backend>(plugged, &sound_system), std::move(words),
                            test_ids);
                    });
            }};
        // The tag picks the constructor for the quick measurement flow. The two screens differ in
        // where a completed step leads: "next" here is "QUICK_MEASURE_STATE.QUICK_MEASURE" there.
        if (quick_measurement)
            screen = std::make_unique<qmicrophone_selection_screen>(
                owner, links, qmicrophone_selection_screen::quick_measurement_t{});
        else
            screen = std::make_unique<qmicrophone_selection_screen>(owner, links);
        // Stands in for the back end the view calls to open a web page: it only records each
        // address. The push changes the array in place without a change signal, so a test reads
        // opened after the click and does not wait for a notification.
        QQmlComponent stand_in(&rig.engine());
        stand_in.setData("import QtQml 2.15\nQtObject { property var opened: []\n"
                         "function open_website(url) { opened.push(url) } }",
                         QUrl());
        back_end.reset(stand_in.create());
        rig.set_context_property(QStringLiteral("back_end_singleton"), back_end.get());
        // Loaded after the context property is set, so the view finds it, and before the step is
        // shown. A failed ASSERT in a helper like this one leaves the helper only; the test that
        // called it goes on.
        ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/shared/MicrophoneSelection.qml"),
                             {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen.get())}}));
        // Showing the state is what starts the step's work, and it must match the constructor
        // chosen above.
        if (quick_measurement)
            owner.show(QUICK_MEASURE_STATE::MICROPHONE_SELECTION);
        else
            owner.show(RUN_ZOV_STATE::MICROPHONE_SELECTION);
        // Listing cannot end while the gate is closed, so the wait below would only time out. The
        // flag is read without the lock because this same thread is the only one that changes it.
        if (sound_system.closed)
            return;
        // Paused means the listing has ended and the step now waits for the user's choice.
        ASSERT_TRUE(view_rig::wait_until([&] { return screen->work_state() == qsub_screen::paused; }));
        // The list makes its cards when the window next lays out, later on a loaded machine.
        ASSERT_TRUE(view_rig::wait_until([&] {
            // An empty list makes no card, so there is nothing more to wait for.
            return screen->microphones()->rowCount() == 0 || rig.find(QStringLiteral("selectMicrophone_0"));
        }));
        view_rig::settle();
    }

    // An item that does not exist counts as not shown, so this also answers for a row that has
    // been removed from the list. A misspelt name gives false as well: back an expected false with
    // an expected true elsewhere.
    bool shown(const char* name) const {
        QQuickItem* item = rig.find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    // The temporary byte array lives until the call returns, so the pointer into it stays good for
    // that long.
    bool shown(const QString& name) const { return shown(name.toLatin1().constData()); }

    // What a screen reader hears as the description of the control named `name`.
    QString description(const QString& name) const {
        QQuickItem* item = rig.find(name);
        QAccessibleInterface* heard = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        // A control not made yet, or one with no accessible interface, gives an empty text, so a
        // test can poll this until the words appear.
        return heard ? heard->text(QAccessible::Description) : QString();
    }

    // Whether the window's thread answers: a timer set now fires while the test waits.
    static bool window_answers() {
        bool fired = false;
        // A zero timer fires only when this thread's event loop goes round, which a thread stuck
        // on a disk read could not do.
        QTimer::singleShot(0, [&fired] { fired = true; });
        return view_rig::wait_until([&] { return fired; });
    }

    void type_serial(const QString& digits) {
        // The click gives the field the keyboard focus; the keys typed next go wherever that is.
        ASSERT_TRUE(rig.click(QStringLiteral("serialNumber")));
        rig.type(digits);
    }

    // Plugs the classic microphone in and selects it.
    void select_classic() {
        // The only microphone plugged in, so its card is number 0. Selecting it does not complete
        // the step, which stays here for the calibration file.
        enter(false, {classic});
        ASSERT_TRUE(rig.click(QStringLiteral("selectMicrophone_0")));
        view_rig::settle();
    }

    // One file per serial number, named after it: "123456" gives 123456.cal in the controller's
    // folder.
    QString calibration(const QString& serial) const { return files.directory + "/" + serial + ".cal"; }
    void write(const QString& path, const QByteArray& content) {
        // Makes the missing parent folders. Some tests rely on it: writing to 333333.cal/inside
        // leaves a folder, not a file, under the name 333333.cal.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is flushed and closed when f goes out of scope, so it is complete before the
        // screen can read it.
        f.write(content);
    }

    // Declared first and so destroyed last, after everything that may still make sound system
    // calls through it.
    gate sound_system;
    zov::testing::test_owner owner;
    // Removed with all its content at the end of each test, so no calibration file carries over to
    // the next.
    QTemporaryDir config;
    file_controller files{nullptr, config.path()};
    download_controller downloads{nullptr, &files};
    zov::testing::loopback_http_server server;
    std::shared_ptr<zov::connection_holder> connection;
    // The screen is given this pointer's address and puts the opened microphone in it. While it is
    // null, no choice has been completed.
    std::shared_ptr<zov::microphone_handle> microphone;
    std::unique_ptr<qmicrophone_selection_screen> screen;
    std::unique_ptr<QObject> back_end;
    view_rig rig;
};

TEST_F(MicrophoneSelection, DemonstrationModeListsTheDemoMicrophoneAndSelectingItCompletesTheStep) {
    enter(true);
    // Nothing was plugged in: the one row is the demonstration microphone.
    EXPECT_EQ(screen->microphones()->rowCount(), 1);
    EXPECT_FALSE(shown("noMicrophone"));
    rig.screenshot(QStringLiteral("microphone_selection_demo"));
    ASSERT_TRUE(rig.click(QStringLiteral("selectMicrophone_0")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("next")});
    ASSERT_TRUE(microphone);
    EXPECT_EQ(microphone->info().source, source_demo);
    EXPECT_EQ(screen->work_state(), qsub_screen::completed);
}

// Reached by the keyboard, a card's Select presses with Return as with a click.
TEST_F(MicrophoneSelection, ReturnOnTheFocusedSelectButtonSelectsTheMicrophone) {
    enter(true);
    QQuickItem* select = rig.find(QStringLiteral("selectMicrophone_0"));
    ASSERT_NE(select, nullptr);
    rig.window().requestActivate();
    // Key presses and active focus need an active window, so activation is awaited before focus is
    // given.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window()));
    // The Tab reason marks the focus as coming from the keyboard, which Qt Quick Controls treat
    // differently from a click when they show focus.
    select->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view_rig::wait_until([&] { return select->hasActiveFocus(); }));
    // Lets a frame go by, so that the screenshot has the focus drawn in it.
    ASSERT_TRUE(view_rig::at_next_frame(rig.window(), [] {}));
    rig.screenshot(QStringLiteral("microphone_selection_focused_select"));
    rig.key(Qt::Key_Return);
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("next")});
    ASSERT_TRUE(microphone);
    EXPECT_EQ(microphone->info().source, source_demo);
}

// As a screen-reader user meets the page: its title and sections heard as headings, its scroll bars
// named, every control named and reached.
TEST_F(MicrophoneSelection, AScreenReaderHearsThePagesHeadingsAndControls) {
    // With the classic microphone selected the serial number area is open too, so its controls are
    // part of the audit.
    select_classic();
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("serialArea"); }));
    for (const char* heading : {"Microphone Selection", "Select a microphone"}) {
        QQuickItem* item = rig.find(QString::fromLatin1(heading));
        ASSERT_NE(item, nullptr) << heading;
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(item);
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->role(), QAccessible::Heading) << heading;
    }
    const QStringList findings = zov::testing::audit_access(rig.window());
    EXPECT_TRUE(findings.isEmpty()) << findings.join("\n").toStdString();
}

TEST_F(MicrophoneSelection, WithNoMicrophoneTheViewSaysSoAndTheWorkWaits) {
    enter(false);
    EXPECT_TRUE(shown("noMicrophone"));
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    // An empty list is a normal state told by the view, not an error to be answered.
    EXPECT_FALSE(owner.prompt().active());
}

TEST_F(MicrophoneSelection, OnlyAClassicMicrophoneAsksForItsCalibrationFile) {
    // Cards are numbered in the order plugged: basic is 0 and classic is 1.
    enter(false, {basic, classic});
    ASSERT_EQ(screen->microphones()->rowCount(), 2);
    ASSERT_TRUE(rig.click(QStringLiteral("selectMicrophone_1")));
    view_rig::settle();
    EXPECT_TRUE(shown("serialArea"));
    // Awaited, since the folder is read on another thread and the area can open before the answer
    // is there.
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("noSerialNumbers"); }));
    EXPECT_FALSE(shown("readingSerialNumbers"));
    EXPECT_EQ(screen->selected_index(), 1);
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    // Selecting alone opens nothing: the microphone is handed over only when a calibration file
    // has been chosen.
    EXPECT_FALSE(microphone);

    // Refresh hides the area again and forgets the selection.
    ASSERT_TRUE(rig.click(QStringLiteral("refreshMics")));
    view_rig::settle();
    EXPECT_FALSE(shown("serialArea"));
    EXPECT_EQ(screen->selected_index(), -1);
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("selectMicrophone_0"); }));
    ASSERT_TRUE(rig.click(QStringLiteral("selectMicrophone_0")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("next")});
    ASSERT_TRUE(microphone);
    EXPECT_NE(microphone->rec(), nullptr);
    // For a microphone with a calibration file this holds the file's path; the basic one has none.
    EXPECT_TRUE(microphone->device_name().empty());
}

TEST_F(MicrophoneSelection, ADownloadOfFiveHundredBytesIsNotACalibrationFile) {
    // The reply is a successful 200, so the refusal rests on its size: 500 bytes are refused here
    // and 501 are accepted in the next test.
    server.routes["/downloads/cal.php?serial=654321"] = {200, bytes(500), {}};
    select_classic();
    type_serial(QStringLiteral("654321"));
    rig.key(Qt::Key_Return); // Return in the field submits
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::seconds(10)));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Calibration file not found"));
    EXPECT_EQ(owner.prompt().message(), QStringLiteral("Error: Unable to download calibration file"));
    // A refused download leaves no file and no row, and the button is ready for another try.
    EXPECT_FALSE(QFile::exists(calibration("654321")));
    EXPECT_EQ(screen->serial_numbers()->rowCount(), 0);
    EXPECT_TRUE(screen->submit_button()->enabled());
    EXPECT_FALSE(screen->submit_button()->loading());
    EXPECT_FALSE(microphone);
}

TEST_F(MicrophoneSelection, ADownloadedSerialNumberIsListedAndSelectingItConfiguresTheMicrophone) {
    server.routes["/downloads/cal.php?serial=123456"] = {200, bytes(501), {}};
    select_classic();
    type_serial(QStringLiteral("123456"));
    // A loopback download can finish within the click, so record the button's states rather than sample one.
    bool disabled_while_downloading = false;
    QObject watch; // ends the connection with this test's locals
    QObject::connect(screen->submit_button(), &qbutton::enabled_changed, &watch,
                     [&] { disabled_while_downloading |= !screen->submit_button()->enabled(); });
    ASSERT_TRUE(rig.click(QStringLiteral("download")));
    // The flag stays set once the button has been disabled, so this holds even if the download has
    // already finished and enabled it again.
    ASSERT_TRUE(view_rig::wait_until([&] { return disabled_while_downloading; }));
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("serial_123456"); }, std::chrono::seconds(10)));
    EXPECT_TRUE(screen->submit_button()->enabled());
    EXPECT_FALSE(owner.prompt().active());
    rig.screenshot(QStringLiteral("microphone_selection_serial_area"));

    ASSERT_TRUE(rig.click(QStringLiteral("serial_123456")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("next")});
    ASSERT_TRUE(microphone);
    // The name is the full path of the calibration file, and the id is only its last part.
    EXPECT_EQ(microphone->device_name(), calibration("123456").toStdString());
    EXPECT_EQ(microphone->device_id(), "123456.cal");
}

TEST_F(MicrophoneSelection, SerialNumbersFromOutsideAreRefusedAndDeletingRemovesOnlyThatFile) {
    write(calibration("111111"), bytes(600));
    write(calibration("222222"), bytes(600));
    // Where "../x" would lead from a calibration folder directly under config, if the serial
    // number were joined to the path unchecked.
    const QString outside = config.path() + "/x.cal";
    write(outside, bytes(600));
    select_classic();
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("serial_111111") && shown("serial_222222"); }));

    // One that climbs out of the folder, one with a letter, and one of seven digits. They go
    // straight to the screen because the field would not let them be typed, so the screen's own
    // check is what is tested.
    for (const QString& refused :
         {QStringLiteral("../x"), QStringLiteral("12345a"), QStringLiteral("1234567")})
        screen->on_submit_serial_number(refused);
    screen->on_delete_serial_number(QStringLiteral("../x"));
    screen->on_serial_number_selected(QStringLiteral("../x"));
    view_rig::settle();
    // Refused before any download was tried, not after a failed one.
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(screen->submit_button()->enabled());
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    // Still the two files written above: nothing was added and nothing removed.
    EXPECT_EQ(QDir(files.directory).entryList(QDir::Files).size(), 2);

    // The field takes digits only, six at most.
    type_serial(QStringLiteral("12ab345678"));
    EXPECT_EQ(rig.find(QStringLiteral("serialNumber"))->property("text").toString(),
              QStringLiteral("123456"));

    ASSERT_TRUE(rig.click(QStringLiteral("deleteSerial_111111")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !shown("serial_111111"); }));
    EXPECT_FALSE(QFile::exists(calibration("111111")));
    EXPECT_TRUE(QFile::exists(calibration("222222")));
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_FALSE(shown("serial_111111"));
    EXPECT_TRUE(shown("serial_222222"));
}

// The calibration folder is read off the window's thread: while its disk does not answer, the step
// says it is reading it (never that there is no file) and the window answers; then the files show.
TEST_F(MicrophoneSelection, WhileTheCalibrationFolderIsReadTheStepSaysSoAndThenShowsItsFiles) {
    write(calibration("111111"), bytes(600));
    // In place before the step is entered, so that the first read of the folder is caught.
    zov::testing::held_read hold("calibration_files");
    select_classic();
    // Both are needed: the read has really begun and is stuck, and the area is open.
    ASSERT_TRUE(view_rig::wait_until([&] { return hold.held() && shown("serialArea"); }));
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("readingSerialNumbers"); }));
    EXPECT_FALSE(shown("noSerialNumbers"));
    EXPECT_FALSE(shown("serialNumbersUnread"));
    EXPECT_TRUE(window_answers());
    // The page answers the user meanwhile.
    ASSERT_TRUE(rig.click(QStringLiteral("webDownload")));
    EXPECT_EQ(back_end->property("opened").toList().size(), 1);
    // The pointer leaves the link, so that its hint covers nothing in the picture of the page.
    QTest::mouseMove(&rig.window(), QPoint(2, 2));
    view_rig::settle();
    rig.screenshot(QStringLiteral("microphone_selection_reading_calibration_files"));

    hold.release();
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("serial_111111"); }));
    EXPECT_FALSE(shown("readingSerialNumbers"));
    EXPECT_FALSE(shown("noSerialNumbers"));
}

// A removal whose disk does not answer leaves the row where it is, marked as being removed and not
// to be chosen, until the file is gone; the window answers meanwhile.
TEST_F(MicrophoneSelection, ARemovalThatHangsLeavesItsRowMarkedUntilTheFileIsGone) {
    write(calibration("111111"), bytes(600));
    write(calibration("222222"), bytes(600));
    select_classic();
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("serial_111111") && shown("serial_222222"); }));
    // Set only once both rows are listed, so it catches the removal of this one file and not the
    // reading of the folder.
    zov::testing::held_read hold("111111.cal");
    ASSERT_TRUE(rig.click(QStringLiteral("deleteSerial_111111")));
    ASSERT_TRUE(view_rig::wait_until([&] { return hold.held(); }));
    EXPECT_TRUE(window_answers());
    EXPECT_TRUE(shown("serial_111111"));
    EXPECT_TRUE(QFile::exists(calibration("111111")));
    ASSERT_TRUE(view_rig::wait_until([&] { return description("Delete 111111") == "Being removed"; }));
    EXPECT_TRUE(shown("removing_111111"));
    EXPECT_FALSE(shown("removing_222222"));
    // Neither a second removal nor a choice of the file is offered while it is going, yet the
    // other row below stays usable.
    EXPECT_FALSE(rig.find(QStringLiteral("deleteSerial_111111"))->isEnabled());
    EXPECT_FALSE(rig.find(QStringLiteral("serial_111111"))->isEnabled());
    // Chosen all the same (an assistive technology's press): not taken.
    screen->on_serial_number_selected(QStringLiteral("111111"));
    view_rig::settle();
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    EXPECT_TRUE(rig.find(QStringLiteral("deleteSerial_222222"))->isEnabled());
    rig.screenshot(QStringLiteral("microphone_selection_removing_calibration_file"));

    hold.release();
    ASSERT_TRUE(view_rig::wait_until([&] { return !shown("serial_111111"); }));
    EXPECT_FALSE(QFile::exists(calibration("111111")));
    EXPECT_TRUE(shown("serial_222222"));
    EXPECT_FALSE(owner.prompt().active());
}

// A folder that cannot be read is said so, not shown as holding no file.
TEST_F(MicrophoneSelection, AFolderThatCannotBeReadIsSaidSo) {
    // A plain file where the folder should be, written before the step is entered, while the path
    // is still free.
    write(files.directory, "not a folder");
    select_classic();
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("serialNumbersUnread"); }));
    EXPECT_FALSE(shown("noSerialNumbers"));
    EXPECT_FALSE(shown("readingSerialNumbers"));
    rig.screenshot(QStringLiteral("microphone_selection_calibration_folder_unread"));
}

TEST_F(MicrophoneSelection, AFileThatCannotBeRemovedIsSaidSoAndKeepsItsRow) {
    // A folder in the file's place (the tests run with every right): listed, not removed as a file.
    write(calibration("333333") + "/inside", bytes(10));
    select_classic();
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("serial_333333"); }));
    EXPECT_FALSE(shown("serialNumbersUnread"));
    ASSERT_TRUE(rig.click(QStringLiteral("deleteSerial_333333")));
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Calibration file not removed"));
    EXPECT_EQ(owner.prompt().message(),
              QStringLiteral("The calibration file of serial number 333333 could not be removed from this "
                             "computer: its folder may not be writable."));
    // Awaited, as the row may come back only after the failed removal has been dealt with.
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("serial_333333"); }));
    EXPECT_TRUE(rig.find(QStringLiteral("deleteSerial_333333"))->isEnabled());
}

// A removal that fails once the user has left the step is still said, over what is shown then
// (the step lives on with the back end), and the file is listed again when the step is next shown.
TEST_F(MicrophoneSelection, ARemovalThatFailsAfterTheStepWasLeftIsStillSaid) {
    write(calibration("333333") + "/inside", bytes(10));
    select_classic();
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("serial_333333"); }));
    // Held after the listing, so that the removal is still unfinished when the user leaves.
    zov::testing::held_read hold("333333.cal");
    ASSERT_TRUE(rig.click(QStringLiteral("deleteSerial_333333")));
    ASSERT_TRUE(view_rig::wait_until([&] { return hold.held(); }));
    owner.set_current_state(APP_STATE::LAUNCH, {}); // Home
    view_rig::settle();
    // Leaving says nothing by itself: the removal has not failed yet.
    EXPECT_FALSE(owner.prompt().active());

    hold.release();
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Calibration file not removed"));
    EXPECT_EQ(owner.prompt().message(),
              QStringLiteral("The calibration file of serial number 333333 could not be removed from this "
                             "computer: its folder may not be writable."));
    owner.prompt().close();

    owner.show(RUN_ZOV_STATE::MICROPHONE_SELECTION);
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->work_state() == qsub_screen::paused; }));
    // The step has listed its microphones anew, so the classic one is selected again to open the
    // serial number area.
    ASSERT_TRUE(rig.click(QStringLiteral("selectMicrophone_0")));
    ASSERT_TRUE(view_rig::wait_until([&] { return shown("serial_333333"); }));
    // The failed removal has ended, so the row is no longer marked and can be deleted again.
    EXPECT_FALSE(shown("removing_333333"));
    EXPECT_TRUE(rig.find(QStringLiteral("deleteSerial_333333"))->isEnabled());
}

TEST_F(MicrophoneSelection, WebDownloadOpensTheMakersPageAndBrowseOpensTheFileDialog) {
    select_classic();
    ASSERT_TRUE(rig.click(QStringLiteral("webDownload")));
    const QVariantList opened = back_end->property("opened").toList();
    ASSERT_EQ(opened.size(), 1);
    // The link is built on the same host as the downloads, here the loopback server.
    EXPECT_EQ(opened[0].toString(), server.base() + "/downloads/calibration.php");

    ASSERT_TRUE(rig.click(QStringLiteral("browse")));
    // Looked up as a plain object under the root, because a dialog is not an item that the rig's
    // search for items would return.
    QObject* dialog = rig.root()->findChild<QObject*>(QStringLiteral("calibrationFileDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("title").toString(),
              QStringLiteral("Please choose a calibration file to open"));
    // Closed by name, as the dialog's type is known only to QML, so that it is not left open when
    // the view goes.
    QMetaObject::invokeMethod(dialog, "close");
}

TEST_F(MicrophoneSelection, AChosenCalibrationFileConfiguresTheClassicMicrophone) {
    // The space matters: the choice arrives as a URL, and the path taken from it must have a plain
    // space and not %20.
    const QString path = config.path() + "/my mic.cal";
    write(path, bytes(600));
    select_classic();
    // Called directly with what the file dialog would give, so the test does not depend on the
    // platform's dialog.
    screen->go_to_open_calibration_file(QUrl::fromLocalFile(path));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    ASSERT_TRUE(microphone);
    EXPECT_EQ(microphone->device_name(), path.toStdString());
    EXPECT_EQ(microphone->device_id(), "my mic.cal");
}

TEST_F(MicrophoneSelection, TheQuickMeasurementStepMovesOnToMeasuring) {
    enter(true, {}, true);
    ASSERT_TRUE(rig.click(QStringLiteral("selectMicrophone_0")));
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("QUICK_MEASURE_STATE.QUICK_MEASURE")});
    EXPECT_TRUE(microphone);
}

TEST_F(MicrophoneSelection, AMicrophoneThatCannotBeOpenedKeepsThePreviousOneAndWaitsForAnotherChoice) {
    auto previous = std::make_shared<zov::microphone_handle>(
        nullptr, microphone_info{source_demo, 1, 0, 0, 0}, std::string(), std::string());
    // In place before the step is entered, as if an earlier visit had already configured a
    // microphone.
    microphone = previous;
    enter(false, {held_elsewhere});
    ASSERT_TRUE(rig.click(QStringLiteral("selectMicrophone_0")));
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Microphone Error"));
    EXPECT_TRUE(owner.prompt().message().startsWith(
        QStringLiteral("Microphone Selection was unable to configure your selected microphone.")));
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    // Compares the pointers: it is the very same handle, not a new one with equal content.
    EXPECT_EQ(microphone, previous);
    EXPECT_TRUE(owner.moves.isEmpty());
}

// Cancel while the step lists the microphones or opens the chosen one: the
// job's end completes the cancel, the step leaves, and a microphone opened
// meanwhile is not taken.
class MicrophoneCancel : public MicrophoneSelection, public ::testing::WithParamInterface<bool> {};

TEST_P(MicrophoneCancel, CancelWhileAJobRunsLeavesOnceItEnds) {
    const bool listing = GetParam();
    // To hold the listing, the gate must be closed before enter(), since showing the step starts
    // it; enter() then returns without waiting.
    sound_system.set_closed(listing);
    enter(false, {basic});
    if (!listing) {
        // To hold the opening, the microphones are first listed through an open gate. It closes
        // just before the click, so the opening is the next call to meet it.
        sound_system.set_closed(true);
        ASSERT_TRUE(rig.click(QStringLiteral("selectMicrophone_0")));
    }
    // Without this wait the cancel could come before the job had reached the sound system, and the
    // case would not be tested.
    ASSERT_TRUE(view_rig::wait_until([&] { return sound_system.held(); }));
    ASSERT_EQ(screen->work_state(), qsub_screen::working);
    screen->cancel_button()->invoke_action();
    // Cancelling cannot interrupt a call that is stuck, so the step stays busy until the call
    // returns.
    EXPECT_TRUE(screen->busy());
    sound_system.set_closed(false);
    EXPECT_TRUE(view_rig::wait_until([&] { return !screen->busy(); }))
        << "work state " << screen->work_state();
    EXPECT_EQ(screen->work_state(), qsub_screen::cancelled);
    EXPECT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("back")});
    // In the opening case the held call does go on to open a microphone, and the cancelled step
    // drops it.
    EXPECT_FALSE(microphone);
    EXPECT_FALSE(owner.prompt().active()) << owner.prompt().title().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Jobs, MicrophoneCancel, ::testing::Bool(), [](const auto& info) {
    // Names the two cases in the test's title, in place of a bare parameter value.
    return info.param ? std::string("Listing") : std::string("Opening");
});

TEST_F(MicrophoneSelection, ListingThatFailsSaysSoAndHelpExplainsTheStep) {
    // Builds its own screen, since enter() always wires an enumerator that works. No view is
    // loaded: the owner's prompt tells enough.
    connection = zov::make_connection_holder(
        zov::connection_helper(std::make_shared<zov::testing::scripted_connection>()));
    // Here the fixed enumerator factory is filled in and the one that hands over factories is left
    // empty, the other way round from enter().
    microphone_selection_links links{&connection,
                                     &microphone,
                                     &files,
                                     &downloads,
                                     [](std::vector<std::string>) -> std::unique_ptr<capture_enumerator> {
                                         // Fails before there is any enumerator, so the error
                                         // comes from making it and not from listing.
                                         throw std::runtime_error("no sound system");
                                     },
                                     {}};
    // A local, destroyed before the fixture's members whose addresses it holds.
    qmicrophone_selection_screen failing(owner, links);
    owner.show(RUN_ZOV_STATE::MICROPHONE_SELECTION);
    // A failed listing does not end the step: it waits, with an empty list, for the user to act.
    ASSERT_TRUE(view_rig::wait_until([&] { return failing.work_state() == qsub_screen::paused; }));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Microphone Error"));
    // Compared letter for letter, so a change to the screen's wording has to be made here as well.
    EXPECT_TRUE(owner.prompt().message().startsWith(
        QStringLiteral("Microphone Selection was unable to enumerate avaialble micrphones.")));
    EXPECT_EQ(failing.microphones()->rowCount(), 0);

    failing.show_help();
    // The help comes once the error has been answered.
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Microphone Error"));
    // Answering the error brings up the help that was waiting behind it.
    owner.prompt().primary_button()->invoke_action();
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Microphone Selection Help"));
    EXPECT_TRUE(owner.prompt().message().contains(QStringLiteral("\n\nSome microphones feature a 6-digit")));
}

} // namespace
} // namespace zov3_qml_cpp
