/*
 * Runs download_controller against a loopback HTTP server and a temporary configuration folder,
 * and checks what its callbacks report, what ends up on the disk and which requests reached the
 * server. Most tests set a route, start a download that reports into an outcome, run the event
 * loop until it is done, then look at the destination and for leftover temporary files. Others
 * hold or limit the file writing to force failures and delays. The environment variables and the
 * default TLS configuration are shared by the whole process, so tests that change them put them
 * back.
 */
#include "qml_cpp/shell/download_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/file_writer.h"
#include "qml_cpp/shell/download_service.h"
#include "qml_cpp/shell/file_controller.h"
#include "qml_cpp/shell/tests/wait_until.h"
#include "tests/support/core/file_size_limit.h"
#include "tests/support/core/held_write.h"
#include "tests/support/qt/loopback_http_server.h"
#include "tests/support/qt/qt_message_log.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::canned_response;
using zov::testing::loopback_http_server;
using zov::testing::wait_until;

// A file that cannot be opened reads as empty, so a test that expects no file must ask
// QFile::exists as well.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files beside `destination` that are named after it: its temporary files.
QStringList temporary_files_beside(const QString& destination) {
    const QFileInfo info(destination);
    // The pattern needs a dot after the full name: "version.json.abc" matches, "version.json"
    // itself does not. The check holds only while temporary files are named this way; with another
    // naming scheme the list would be empty whatever was left behind.
    return info.dir().entryList({info.fileName() + ".*"}, QDir::Files | QDir::Hidden);
}

// Makes the folders first, since file_controller's constructor makes none. A failed ASSERT here
// leaves this helper but not the test that called it.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What one download reported through its callbacks.
struct outcome {
    QString finished_path;
    int errors = 0;
    // Stays at -1 until progress is reported, which tells "no report" from a report of 0 bytes.
    qint64 progress = -1;
    // Either ending counts, so a wait on it does not run to its time limit when a download fails.
    bool done() const { return errors > 0 || !finished_path.isEmpty(); }
};

// The members depend on their order: files needs the path of config, and downloads keeps a pointer
// to files, so it must be made after files and destroyed before it.
struct download_fixture : ::testing::Test {
    QTemporaryDir config;
    file_controller files{nullptr, config.path()};
    download_controller downloads{nullptr, &files};
    loopback_http_server server;

    // Installs callbacks that report into `o`, then starts the download.
    void start(outcome& o, const QString& path, const QString& destination) {
        // The callbacks hold `o` by reference, so it must outlive the download. Nothing resets it:
        // a second start into the same outcome adds to its error count.
        downloads.finished_callback = [&o](QString p) { o.finished_path = p; };
        downloads.progress_callback = [&o](qint64 received, qint64) { o.progress = received; };
        downloads.error_callback = [&o] { ++o.errors; };
        downloads.download(server.url(path), destination);
    }

    outcome fetch(const QString& path, const QString& destination) {
        outcome o;
        start(o, path, destination);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and cannot be
        // used in a function that returns an outcome.
        EXPECT_TRUE(wait_until([&] { return o.done(); }));
        return o;
    }
};

TEST_F(download_fixture, AVersionFileArrivesIntoTheTemporaryFolder) {
    server.routes["/downloads/current.php?build=current"] = {200, "1.11.10\n", {}};
    // The server's port is known only at run time, so the base address is passed through the
    // environment. It is unset before the wait, which relies on the address being built inside the
    // call below.
    qputenv("ZOV_DOWNLOAD_HOST", server.base().toUtf8());
    outcome o;
    downloads.download_version_file(
        false, [&o](QString p) { o.finished_path = p; }, [&o](qint64 r, qint64) { o.progress = r; },
        [&o] { ++o.errors; });
    qunsetenv("ZOV_DOWNLOAD_HOST");
    ASSERT_TRUE(wait_until([&] { return o.done(); }));
    EXPECT_EQ(o.errors, 0);
    EXPECT_EQ(o.finished_path, config.path() + "/temp/version.json");
    EXPECT_EQ(read_all(o.finished_path), "1.11.10\n");
    // "1.11.10" is seven characters and the line feed is the eighth.
    EXPECT_EQ(o.progress, 8);
    EXPECT_EQ(temporary_files_beside(o.finished_path), QStringList());
}

TEST_F(download_fixture, ARedirectIsAnErrorAndIsNotFollowed) {
    server.routes["/moved"] = {302, "", "Location: /elsewhere\r\n"};
    server.routes["/elsewhere"] = {200, "1.12.0", {}};
    const QString destination = files.temporary_directory + "/version.json";
    const outcome o = fetch("/moved", destination);
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(o.finished_path.isEmpty());
    EXPECT_FALSE(QFile::exists(destination));
    EXPECT_EQ(temporary_files_beside(destination), QStringList());
    // The list of requests proves that the redirect was not followed; the error count alone would
    // not, as a followed redirect could fail for another reason.
    EXPECT_EQ(server.requests, QStringList{"/moved"});
}

TEST_F(download_fixture, ANotFoundAnswerIsAnError) {
    const outcome o = fetch("/nothing-here", files.temporary_directory + "/version.json");
    EXPECT_EQ(o.errors, 1);
}

TEST_F(download_fixture, ACalibrationFileOfAtMost500BytesIsRefused) {
    struct size_case {
        int size;
        bool accepted;
    };
    // Both sides of the limit are tried, 500 refused and 501 accepted, and then an empty body.
    for (const size_case c : {size_case{500, false}, size_case{501, true}, size_case{0, false}}) {
        server.routes["/cal"] = {200, QByteArray(c.size, 'c'), {}};
        const QString destination = files.file_path("123456");
        // All cases share one destination, so the file accepted at 501 bytes must go before the
        // case of 0 bytes checks that none exists.
        QFile::remove(destination);
        const outcome o = fetch("/cal", destination);
        EXPECT_EQ(o.errors, c.accepted ? 0 : 1) << c.size;
        EXPECT_EQ(QFile::exists(destination), c.accepted) << c.size;
        EXPECT_EQ(temporary_files_beside(destination), QStringList()) << c.size;
    }
    // The rule is the calibration folder's: a small version file is fine.
    server.routes["/version"] = {200, "1.11.2.00", {}};
    EXPECT_EQ(fetch("/version", files.temporary_directory + "/version.json").errors, 0);
}

TEST_F(download_fixture, AnExistingCalibrationFileSurvivesAFailedDownload) {
    const QString destination = files.file_path("123456");
    const QByteArray earlier(800, 'e');
    write(destination, earlier);
    // Each failure has a single cause. These 900 bytes are long enough for a calibration file, so
    // it is the status 500 that refuses them; the "tiny" answer below has status 200 and fails by
    // its length.
    server.routes["/cal"] = {500, QByteArray(900, 'x'), {}};
    EXPECT_EQ(fetch("/cal", destination).errors, 1);
    EXPECT_EQ(read_all(destination), earlier);
    server.routes["/cal"] = {200, "tiny", {}};
    EXPECT_EQ(fetch("/cal", destination).errors, 1);
    EXPECT_EQ(read_all(destination), earlier);
    // A good download replaces it.
    server.routes["/cal"] = {200, QByteArray(700, 'n'), {}};
    EXPECT_EQ(fetch("/cal", destination).errors, 0);
    EXPECT_EQ(read_all(destination), QByteArray(700, 'n'));
}

TEST_F(download_fixture, OverlappingDownloadsEachKeepTheirOwnFileAndCallbacks) {
    server.routes["/cal"] = {200, QByteArray(600, 'c'), {}};
    server.routes["/version"] = {200, "1.11.10", {}};
    outcome calibration, version;
    start(calibration, "/cal", files.file_path("111111"));
    // This start replaces the controller's three callbacks while the first download is under way.
    // The test passes only if each download goes on reporting to the callbacks that were set when
    // it started.
    start(version, "/version", files.temporary_directory + "/version.json");
    ASSERT_TRUE(wait_until([&] { return calibration.done() && version.done(); }));
    EXPECT_EQ(calibration.errors + version.errors, 0);
    EXPECT_EQ(calibration.finished_path, files.file_path("111111"));
    EXPECT_EQ(version.finished_path, files.temporary_directory + "/version.json");
    EXPECT_EQ(read_all(calibration.finished_path), QByteArray(600, 'c'));
    EXPECT_EQ(read_all(version.finished_path), "1.11.10");
}

TEST_F(download_fixture, TwoDownloadsIntoOneFileLeaveOneOfThemWhole) {
    // The two bodies differ in both length and letter, so a mixture of them, or the longer one's
    // tail left behind the shorter, equals neither. Which of them comes last is left open.
    server.routes["/current"] = {200, QByteArray(3000, 'c'), {}};
    server.routes["/beta"] = {200, QByteArray(2000, 'b'), {}};
    const QString destination = files.temporary_directory + "/version.json";
    outcome current, beta;
    start(current, "/current", destination);
    start(beta, "/beta", destination);
    ASSERT_TRUE(wait_until([&] { return current.done() && beta.done(); }));
    EXPECT_EQ(current.errors + beta.errors, 0);
    const QByteArray held = read_all(destination);
    EXPECT_TRUE(held == QByteArray(3000, 'c') || held == QByteArray(2000, 'b')) << held.size();
    EXPECT_EQ(temporary_files_beside(destination), QStringList());
}

TEST_F(download_fixture, AnOversizedVersionFileIsAbortedAndRemoved) {
    // One byte over the limit, the smallest body that must be refused.
    server.routes["/version"] = {200, QByteArray(download_controller::other_size_limit + 1, '1'), {}};
    const QString destination = files.temporary_directory + "/version.json";
    EXPECT_EQ(fetch("/version", destination).errors, 1);
    EXPECT_FALSE(QFile::exists(destination));
    EXPECT_EQ(temporary_files_beside(destination), QStringList());
}

TEST_F(download_fixture, AWriteThatDoesNotFitFailsLeavesNoTemporaryFileAndKeepsTheEarlierFile) {
    const QString calibration = files.file_path("123456");
    const QString version = files.temporary_directory + "/version.json";
    // Both folders are tried because the calibration folder has a size rule of its own. The 3000
    // bytes satisfy that rule, so it is the failed write that ends the download.
    for (const QString& destination : {calibration, version}) {
        SCOPED_TRACE(destination.toStdString());
        const QByteArray earlier(800, 'e');
        write(destination, earlier);
        server.routes["/body"] = {200, QByteArray(3000, 'n'), {}};
        outcome o;
        {
            // The limit lies between the earlier file's 800 bytes and the body's 3000. Its scope
            // covers the fetch alone, so the earlier file is written before it and the checks run
            // after it.
            const zov::testing::file_size_limit limit(1000);
            o = fetch("/body", destination);
        }
        EXPECT_EQ(o.errors, 1);
        EXPECT_TRUE(o.finished_path.isEmpty());
        EXPECT_EQ(read_all(destination), earlier);
        EXPECT_EQ(temporary_files_beside(destination), QStringList());
    }
}

TEST_F(download_fixture, AnUnwritableDestinationFailsWithoutARequest) {
    const QString read_only = files.file_path("123456");
    write(read_only, QByteArray(800, 'e'));
    ASSERT_TRUE(QFile::setPermissions(read_only, QFileDevice::ReadOwner));
    outcome o;
    // The outcome is shared by the three downloads and its errors add up, so the wait expects 1,
    // then 2, then 3. A download that reported its error twice would push the count past the
    // number awaited.
    int asked = 0;
    // Three kinds of bad destination: a folder that is neither of the controller's own and so is
    // not made, an empty path, and an existing file without write permission.
    for (const QString& destination :
         {config.path() + "/no-such-folder/version.json", QString(), read_only}) {
        SCOPED_TRACE(destination.toStdString());
        start(o, "/version", destination);
        ++asked;
        EXPECT_TRUE(wait_until([&] { return o.errors == asked; }));
    }
    EXPECT_TRUE(o.finished_path.isEmpty());
    EXPECT_EQ(read_all(read_only), QByteArray(800, 'e'));
    EXPECT_EQ(temporary_files_beside(read_only), QStringList());
    // The server has no route for "/version" and would answer with an error too, so the empty
    // request list is what shows that each download failed before it asked.
    EXPECT_TRUE(server.requests.isEmpty());
}

// The file is written off the window's thread: while the disk hangs in a download's write, the
// window's thread goes on (these waits run its event loop), another download is written whole, and
// the destination keeps what it held; once the disk answers the download is told as it ends.
TEST_F(download_fixture, AHungWriteHoldsOnlyItsOwnDownloadAndItsEndIsToldWhenTheDiskAnswers) {
    struct held_case {
        const char* step_name;
        zov::write_step step;
        bool requested_meanwhile; // the request goes once the file is made
    };
    // The two steps lie on either side of the request: at temporary_created nothing has been asked
    // of the server yet, while at synced the request has been made and the destination still holds
    // its old text.
    for (const held_case c : {held_case{"temporary_created", zov::write_step::temporary_created, false},
                              held_case{"synced", zov::write_step::synced, true}}) {
        SCOPED_TRACE(c.step_name);
        // The second round starts from the same state: no recorded requests, the old version text
        // back in place and no calibration file from the first round.
        server.requests.clear();
        server.routes["/version"] = {200, "1.12.0", {}};
        server.routes["/cal"] = {200, QByteArray(600, 'c'), {}};
        const QString version = files.temporary_directory + "/version.json";
        write(version, "1.11.2");
        QFile::remove(files.file_path("111111"));
        // Declared outside the block below, because the held download still reports into its
        // outcome after the hold has ended.
        outcome held, other;
        {
            // The hold names version.json, so the calibration file's write passes. It ends with
            // this block, which lets the waiting write go on.
            zov::testing::held_write hold(c.step, "version.json");
            start(held, "/version", version);
            ASSERT_TRUE(wait_until([&] { return hold.held(); }));
            start(other, "/cal", files.file_path("111111"));
            ASSERT_TRUE(wait_until([&] { return other.done(); }));
            EXPECT_EQ(other.finished_path, files.file_path("111111"));
            EXPECT_EQ(read_all(other.finished_path), QByteArray(600, 'c'));
            EXPECT_FALSE(held.done());
            // The old text is still whole at either step, so a reader of the destination does not
            // see a half-written version.
            EXPECT_EQ(read_all(version), "1.11.2");
            EXPECT_EQ(server.requests.contains("/version"), c.requested_meanwhile);
        }
        ASSERT_TRUE(wait_until([&] { return held.done(); }));
        EXPECT_EQ(held.errors, 0);
        EXPECT_EQ(held.finished_path, version);
        EXPECT_EQ(read_all(version), "1.12.0");
        EXPECT_EQ(temporary_files_beside(version), QStringList());
    }
}

// A download whose controller goes while its file hangs tells nobody, and leaves the destination
// as it was once the disk answers.
TEST_F(download_fixture, AControllerThatGoesWhileItsDownloadHangsLeavesTheEarlierFile) {
    server.routes["/version"] = {200, "1.12.0", {}};
    const QString version = files.temporary_directory + "/version.json";
    write(version, "1.11.2");
    outcome o;
    {
        // The hold must outlive the controller: the inner block destroys the controller first,
        // while the write is still held, and only then does the hold end.
        zov::testing::held_write hold(zov::write_step::temporary_created, "version.json");
        {
            download_controller going{nullptr, &files};
            going.finished_callback = [&o](QString p) { o.finished_path = p; };
            going.progress_callback = [](qint64, qint64) {};
            going.error_callback = [&o] { ++o.errors; };
            going.download(server.url("/version"), version);
            ASSERT_TRUE(wait_until([&] { return hold.held(); }));
        }
    }
    // The next checks are about things that must not happen, so the work has to be over first: the
    // writer is waited for until it is idle, then the event loop delivers whatever was posted.
    // Without both steps they could pass merely because nothing had happened yet.
    ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(60)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(o.done());
    EXPECT_EQ(read_all(version), "1.11.2");
    EXPECT_EQ(temporary_files_beside(version), QStringList());
    // The write was held at temporary_created, before the request, so a controller destroyed there
    // must not ask the server afterwards.
    EXPECT_TRUE(server.requests.isEmpty());
}

// A calibration file asked for where no download service is named fails the step that asked, at
// once; an address the program refuses is still an error.
TEST_F(download_fixture, WithoutAServiceADownloadFailsWithoutAnErrorAndARefusedAddressIsOne) {
    const zov::testing::qt_message_log log;
    outcome o;
    downloads.error_callback = [&o] { ++o.errors; };
    // With no host configured this URL is empty. The test therefore needs ZOV_DOWNLOAD_HOST unset,
    // as the tests that set it leave it.
    downloads.download(download_service::calibration_file_url(QStringLiteral("123456")),
                       files.file_path(QStringLiteral("123456")));
    // Checked without a wait: the error has to be reported before download() returns.
    EXPECT_EQ(o.errors, 1);
    EXPECT_FALSE(log.contains(QtWarningMsg, QStringLiteral("ERROR")))
        << log.messages().join('\n').toStdString();
    // Plain http to a host that is not loopback, which is_allowed_transport turns down. Unlike the
    // empty address it must leave a warning in the log, and the second error shows that the caller
    // is told as well.
    downloads.download(QUrl(QStringLiteral("http://downloads.example.com/cal.php")),
                       files.file_path(QStringLiteral("123456")));
    EXPECT_EQ(o.errors, 2);
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("ERROR: refused download address")));
    EXPECT_FALSE(QFile::exists(files.file_path(QStringLiteral("123456"))));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(download_transport, HttpsAnywhereAndPlainHttpOnlyToLoopback) {
    using download_service::is_allowed_transport;
    EXPECT_TRUE(is_allowed_transport(QUrl("https://downloads.example.com/x")));
    EXPECT_TRUE(is_allowed_transport(QUrl("http://127.0.0.1:8080/x")));
    EXPECT_TRUE(is_allowed_transport(QUrl("http://localhost/x")));
    EXPECT_FALSE(is_allowed_transport(QUrl("http://downloads.example.com/x")));
    EXPECT_FALSE(is_allowed_transport(QUrl("file:///etc/passwd")));
    // A loopback host excuses http and no other scheme.
    EXPECT_FALSE(is_allowed_transport(QUrl("ftp://127.0.0.1/x")));
}

TEST(download_addresses, AreBuiltOnTheConfiguredHostWithEncodedQueries) {
    // The closing "/" is there on purpose: the addresses expected below have a single slash after
    // the host.
    qputenv("ZOV_DOWNLOAD_HOST", "https://dl.example.com/");
    qputenv("ZOV_DOWNLOAD_OS", "linux");
    EXPECT_EQ(download_service::version_file_url(false).toString(),
              "https://dl.example.com/downloads/current.php?build=current");
    EXPECT_EQ(download_service::version_file_url(true).toString(),
              "https://dl.example.com/downloads/current.php?build=beta");
    EXPECT_EQ(download_service::download_page_url(true).toString(),
              "https://dl.example.com/downloads/current.php?build=beta&os=linux");
    EXPECT_EQ(download_service::calibration_file_url("123456").toString(),
              "https://dl.example.com/downloads/cal.php?serial=123456");
    // Unencoded, the "&" would end the serial and add a second parameter x. Encoded as %26 and
    // %3D, the whole text stays the value of serial.
    EXPECT_EQ(download_service::calibration_file_url("1&x=2").query(QUrl::FullyEncoded), "serial=1%26x%3D2");
    // The checks above are EXPECTs, which do not leave the test when they fail, so both variables
    // are unset either way.
    qunsetenv("ZOV_DOWNLOAD_OS");
    qunsetenv("ZOV_DOWNLOAD_HOST");
}

// A self-signed certificate for 127.0.0.1, made for this run.
struct test_certificate {
    QSslCertificate certificate;
    QSslKey key;
};

// Runs the openssl program to write a key and a certificate into `folder`, then loads both. If it
// does not start, fails or takes over 30 seconds, the result holds a null certificate and a null
// key, which the caller must test for.
test_certificate make_certificate(const QTemporaryDir& folder) {
    QProcess openssl;
    // "-nodes" leaves the key without a passphrase, so it can be loaded without one. The address
    // is also given as a subjectAltName, since the host being connected to is matched against the
    // certificate.
    openssl.start(QStringLiteral(ZOV_OPENSSL),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-keyout", folder.filePath("key.pem"), "-out", folder.filePath("cert.pem"), "-days", "2",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return test_certificate();
    test_certificate made;
    made.certificate = QSslCertificate(read_all(folder.filePath("cert.pem")));
    // QSslKey has to be told the algorithm; it must agree with the "-newkey ec" above, or the key
    // loads as null.
    made.key = QSslKey(read_all(folder.filePath("key.pem")), QSsl::Ec);
    return made;
}

TEST_F(download_fixture, AnUntrustedCertificateFailsTheDownloadAndATrustedOneServes) {
    const test_certificate made = make_certificate(config);
    ASSERT_FALSE(made.certificate.isNull());
    ASSERT_FALSE(made.key.isNull());
    server.use_tls(made.certificate, made.key);
    server.routes["/version"] = {200, "1.11.10", {}};
    const QString destination = files.temporary_directory + "/version.json";

    // The refusal comes first, while the default configuration does not know the certificate.
    // Server, route and destination stay the same for the second try, so trust is what changes the
    // result.
    const outcome refused = fetch("/version", destination);
    EXPECT_EQ(refused.errors, 1);
    EXPECT_FALSE(QFile::exists(destination));

    // The default configuration belongs to the whole process, so it is kept here to be put back at
    // the end.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = before;
    trusting.addCaCertificate(made.certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    // A new controller, made after the default configuration has changed, so it starts with
    // nothing from the refused connection.
    download_controller trusting_downloads{nullptr, &files};
    outcome served;
    trusting_downloads.finished_callback = [&served](QString p) { served.finished_path = p; };
    trusting_downloads.progress_callback = [](qint64, qint64) {};
    trusting_downloads.error_callback = [&served] { ++served.errors; };
    trusting_downloads.download(server.url("/version"), destination);
    // EXPECT and not ASSERT: a wait that fails must still reach the next line, or later tests
    // would go on trusting this certificate.
    EXPECT_TRUE(wait_until([&] { return served.done(); }));
    QSslConfiguration::setDefaultConfiguration(before);
    EXPECT_EQ(served.errors, 0);
    EXPECT_EQ(read_all(destination), "1.11.10");
}

} // namespace
} // namespace zov3_qml_cpp
