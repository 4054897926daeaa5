// One running program per settings folder: a later start on a folder in use
// learns so and hands its file to the running one, which answers whether it
// takes it, and acts on it only once the later start has read that answer; the
// lock goes with its holder; a socket left by a killed run, a
// start that came before the first was serving and a malformed request stop
// nothing; a folder of any length and a lock of another owner keep working.

#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/single_instance.h"

namespace zov3_app {
namespace {

using namespace std::chrono_literals;
using handed = single_instance::handed;

// Hands `file` over from a thread of its own, as a later start does from its process, while this
// thread's event loop lets the running program answer.
handed hand_over_answered(single_instance& later, const QString& file,
                          std::chrono::milliseconds limit = 30s) {
    auto result = std::async(std::launch::async, [&] { return later.hand_over(file, limit); });
    while (result.wait_for(0s) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result.get();
}

// Turns this thread's event loop until `done` holds, for at most a minute.
template <class F> bool settle_until(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The line the running program answers a peer with, while this thread's event loop lets it answer;
// empty when the peer was cut off.
QByteArray answer_to(QLocalSocket& peer) {
    for (int i = 0; i < 3000 && !peer.canReadLine() && peer.state() == QLocalSocket::ConnectedState; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        peer.waitForReadyRead(10);
    }
    return peer.canReadLine() ? peer.readLine() : QByteArray();
}

// Sends raw bytes as a peer would; the line answered, or empty.
QByteArray raw_request(const QString& socket_path, const QByteArray& bytes) {
    QLocalSocket peer;
    peer.connectToServer(socket_path);
    if (!peer.waitForConnected(30000))
        return {};
    peer.write(bytes);
    peer.waitForBytesWritten(30000);
    return answer_to(peer);
}

// The running program takes every file: `arrived` gets each one asked for, `taken` each one acted on.
void serve_taking_all(single_instance& first, QStringList& arrived, QStringList& taken) {
    first.serve(
        [&arrived](const QString& file) {
            arrived << file;
            return true;
        },
        [&taken](const QString& file, zov3_qml_cpp::handed_answer) { taken << file; });
}

TEST(single_instance, a_later_start_on_a_folder_in_use_hands_its_file_to_the_running_program) {
    QTemporaryDir folder;
    single_instance first(folder.path());
    ASSERT_TRUE(first.runs());
    ASSERT_TRUE(first.listening());
    single_instance later(folder.path());
    EXPECT_FALSE(later.runs());
    EXPECT_FALSE(later.listening());

    QStringList arrived, taken;
    first.serve(
        [&](const QString& file) {
            arrived << file;
            return !file.endsWith(QLatin1String("busy.zov3"));
        },
        [&](const QString& file, zov3_qml_cpp::handed_answer) { taken << file; });
    const struct {
        QString file;
        handed answer;
    } cases[] = {
        {QStringLiteral("/home/u/room.zov3"), handed::taken},
        {QStringLiteral("/home/u/busy.zov3"), handed::refused},
        {QString(), handed::taken},
        {QStringLiteral("/home/u/Wohnzimmer \u00fcber \"Eck\"\n.zov3"), handed::taken},
    };
    QStringList expected, expected_taken;
    for (const auto& c : cases) {
        EXPECT_EQ(hand_over_answered(later, c.file), c.answer) << c.file.toStdString();
        // A file taken is followed by a word on what became of it; no file, nothing to follow.
        EXPECT_EQ(later.final_word_owed(), c.answer == handed::taken && !c.file.isEmpty())
            << c.file.toStdString();
        expected << c.file;
        if (c.answer == handed::taken)
            expected_taken << c.file;
    }
    EXPECT_EQ(arrived, expected);
    // The later start confirmed each answer it read; the program acted on those it took.
    ASSERT_TRUE(settle_until([&] { return taken.size() == expected_taken.size(); }));
    EXPECT_EQ(taken, expected_taken);
}

// A later start that gave up waiting has told its user that the file was not opened: the running
// program, which reads the request only afterwards, answers it but never takes the file.
TEST(single_instance, a_file_whose_start_gave_up_waiting_is_never_taken) {
    QTemporaryDir folder;
    single_instance first(folder.path());
    ASSERT_TRUE(first.listening());
    QStringList arrived, taken;
    serve_taking_all(first, arrived, taken);
    single_instance later(folder.path());
    // This thread turns the first's event loop only once the later start has given up.
    EXPECT_EQ(later.hand_over(QStringLiteral("/late.zov3"), 300ms), handed::unanswered);
    ASSERT_TRUE(settle_until([&] { return !arrived.isEmpty(); }));
    EXPECT_EQ(arrived, QStringList{QStringLiteral("/late.zov3")});
    // A start that waits is served after it: once its file is taken, the earlier one never was.
    EXPECT_EQ(hand_over_answered(later, QStringLiteral("/b.zov3")), handed::taken);
    ASSERT_TRUE(settle_until([&] { return !taken.isEmpty(); }));
    EXPECT_EQ(taken, QStringList{QStringLiteral("/b.zov3")});
}

// A later start that ends while it asks (the system's request) confirms no answer from then on, so
// the program never takes the file it tells its user was not opened; one it confirmed before is the
// program's, and the start says so.
TEST(single_instance, a_start_that_stopped_handing_over_confirms_nothing_more) {
    QTemporaryDir folder;
    single_instance first(folder.path());
    QStringList arrived, taken;
    serve_taking_all(first, arrived, taken);
    single_instance confirmed(folder.path());
    EXPECT_EQ(hand_over_answered(confirmed, QStringLiteral("/a.zov3")), handed::taken);
    EXPECT_TRUE(confirmed.stop_handing_over());
    single_instance stopped(folder.path());
    EXPECT_FALSE(stopped.stop_handing_over());
    EXPECT_EQ(hand_over_answered(stopped, QStringLiteral("/b.zov3")), handed::unanswered);
    // A start that confirms is served after it: once its file is taken, the stopped one's never was.
    single_instance next(folder.path());
    EXPECT_EQ(hand_over_answered(next, QStringLiteral("/c.zov3")), handed::taken);
    ASSERT_TRUE(settle_until([&] { return taken.size() == 2; }));
    EXPECT_EQ(arrived,
              (QStringList{QStringLiteral("/a.zov3"), QStringLiteral("/b.zov3"), QStringLiteral("/c.zov3")}));
    EXPECT_EQ(taken, (QStringList{QStringLiteral("/a.zov3"), QStringLiteral("/c.zov3")}));
}

// A later start that waits for the program to end asks again only a program that has not answered
// it: not the one that answered, while it ends, but one that did not answer in time, and the next
// program to hold the lock.
TEST(single_instance, a_later_start_asks_again_only_a_program_that_has_not_answered_it) {
    QTemporaryDir folder;
    auto first = std::make_unique<single_instance>(folder.path());
    first->serve([](const QString&) { return true; }, [](const QString&, zov3_qml_cpp::handed_answer) {});
    single_instance later(folder.path());
    EXPECT_TRUE(later.unasked_listener());
    // This thread turns the first's event loop only once the later start has given up.
    EXPECT_EQ(later.hand_over(QStringLiteral("/a.zov3"), 300ms), handed::unanswered);
    EXPECT_TRUE(later.unasked_listener());
    EXPECT_EQ(hand_over_answered(later, QStringLiteral("/a.zov3")), handed::taken);
    EXPECT_FALSE(later.unasked_listener());

    first.reset();
    EXPECT_FALSE(later.unasked_listener());
    // The next holder listens on the same name, made anew.
    single_instance next(folder.path());
    ASSERT_TRUE(next.listening());
    EXPECT_TRUE(later.unasked_listener());
    next.serve([](const QString&) { return false; }, [](const QString&, zov3_qml_cpp::handed_answer) {});
    EXPECT_EQ(hand_over_answered(later, QStringLiteral("/a.zov3")), handed::refused);
    EXPECT_FALSE(later.unasked_listener());
}

// A program on its way out takes no file: the later start is told so, and once the program stops
// listening and lets its lock go (as the end does, without its destructors), the later start runs
// in its place and serves the next one.
TEST(single_instance, a_program_that_ends_takes_no_file_and_the_later_start_runs_once_it_has_gone) {
    QTemporaryDir folder;
    auto first = std::make_unique<single_instance>(folder.path());
    ASSERT_TRUE(first->listening());
    bool ending = false;
    QStringList arrived;
    first->answer_ending_while([&] { return ending; });
    first->serve(
        [&](const QString& file) {
            arrived << file;
            return true;
        },
        [](const QString&, zov3_qml_cpp::handed_answer) {});
    single_instance later(folder.path());
    ASSERT_FALSE(later.runs());
    EXPECT_EQ(hand_over_answered(later, QStringLiteral("/a.zov3")), handed::taken);
    ending = true;
    EXPECT_EQ(hand_over_answered(later, QStringLiteral("/b.zov3")), handed::ending);
    EXPECT_EQ(arrived, QStringList{QStringLiteral("/a.zov3")});
    EXPECT_TRUE(later.ending_program_there());

    // Still held: the later start waits its bound and does not run.
    EXPECT_FALSE(later.wait_to_run(300ms));
    first->stop_serving();
    single_instance another(folder.path());
    EXPECT_EQ(another.hand_over(QStringLiteral("/c.zov3"), 30s), handed::unreachable);
    // Past its loop the program is still there for the start it answered, until its lock goes.
    EXPECT_TRUE(later.ending_program_there());
    first->release();
    EXPECT_FALSE(later.ending_program_there());
    ASSERT_TRUE(later.wait_to_run(30s));
    EXPECT_TRUE(later.listening());
    first.reset(); // its descriptor already went: the later start's lock stays

    single_instance third(folder.path());
    EXPECT_FALSE(third.runs());
    QStringList served;
    later.serve([](const QString&) { return true; },
                [&](const QString& file, zov3_qml_cpp::handed_answer) { served << file; });
    EXPECT_EQ(hand_over_answered(third, QStringLiteral("/d.zov3")), handed::taken);
    ASSERT_TRUE(settle_until([&] { return !served.isEmpty(); }));
    EXPECT_EQ(served, QStringList{QStringLiteral("/d.zov3")});
}

// Once the program knows what became of a file it took, the later start hears it: opened as it
// begins to open; not taken when the program's end came first (the start takes the file back), when
// the program dropped it untold, or when it went without a word. A program that gave the file back
// is there for the start until it lets its lock go, as one that answered `ending` at once.
TEST(single_instance, a_later_start_hears_whether_a_file_taken_was_opened_or_given_back) {
    enum class then { opens, ends, drops, goes };
    const struct {
        then what;
        bool opened;
        bool there;
    } cases[] = {{then::opens, true, false},
                 {then::ends, false, true},
                 {then::drops, false, true},
                 {then::goes, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.what));
        QTemporaryDir folder;
        auto first = std::make_unique<single_instance>(folder.path());
        zov3_qml_cpp::handed_answer held;
        first->serve([](const QString&) { return true; },
                     [&](const QString&, zov3_qml_cpp::handed_answer told) { held = std::move(told); });
        single_instance later(folder.path());
        ASSERT_EQ(hand_over_answered(later, QStringLiteral("/a.zov3")), handed::taken);
        ASSERT_TRUE(later.final_word_owed());
        std::optional<bool> word;
        later.on_final_word([&](bool opened) { word = opened; });
        ASSERT_TRUE(settle_until([&] { return bool(held); }));
        switch (c.what) {
        case then::opens:
            EXPECT_TRUE(held(true));
            break;
        case then::ends:
            EXPECT_TRUE(held(false));
            break;
        case then::drops:
            held = nullptr;
            break;
        case then::goes:
            first.reset();
            break;
        }
        ASSERT_TRUE(settle_until([&] { return word.has_value(); }));
        EXPECT_EQ(*word, c.opened);
        EXPECT_FALSE(later.final_word_owed());
        // Said once: the file is not given back after it began to open, nor twice.
        if (held)
            EXPECT_FALSE(held(false));
        EXPECT_EQ(later.ending_program_there(), c.there);
        if (first) {
            first->stop_serving();
            EXPECT_EQ(later.ending_program_there(), c.there);
            first->release();
        }
        EXPECT_FALSE(later.ending_program_there());
    }
}

// A later start that went before the final word (the system ended it) cannot take the file back:
// the program keeps it.
TEST(single_instance, a_file_whose_start_has_gone_stays_with_the_program) {
    QTemporaryDir folder;
    single_instance first(folder.path());
    zov3_qml_cpp::handed_answer held;
    first.serve([](const QString&) { return true; },
                [&](const QString&, zov3_qml_cpp::handed_answer told) { held = std::move(told); });
    {
        single_instance later(folder.path());
        ASSERT_EQ(hand_over_answered(later, QStringLiteral("/a.zov3")), handed::taken);
        ASSERT_TRUE(settle_until([&] { return bool(held); }));
    }
    EXPECT_FALSE(held(false));
    // A start that serves no longer: its words go nowhere, and later ones are answered as before.
    single_instance next(folder.path());
    EXPECT_EQ(hand_over_answered(next, QStringLiteral("/b.zov3")), handed::taken);
}

TEST(single_instance, the_lock_goes_with_its_holder_and_a_socket_left_behind_is_replaced) {
    QTemporaryDir folder;
    // What a killed run leaves: its socket's file.
    QFile left(single_instance::socket_path_for(folder.path()));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    {
        single_instance first(folder.path());
        ASSERT_TRUE(first.runs());
        EXPECT_TRUE(first.listening());
    }
    single_instance next(folder.path());
    EXPECT_TRUE(next.runs());
    EXPECT_TRUE(next.listening());
}

TEST(single_instance, a_start_before_the_first_serves_is_answered_then_and_bad_requests_are_cut_off) {
    QTemporaryDir folder;
    single_instance first(folder.path());
    ASSERT_TRUE(first.listening());
    QStringList arrived;

    // Asked while the first is still starting: answered once it serves.
    QLocalSocket early;
    early.connectToServer(first.socket_path);
    ASSERT_TRUE(early.waitForConnected(30000));
    early.write("{\"open\":\"/a.zov3\"}\n");
    ASSERT_TRUE(early.waitForBytesWritten(30000));
    QStringList taken;
    first.serve(
        [&](const QString& file) {
            arrived << file;
            return true;
        },
        [&](const QString& file, zov3_qml_cpp::handed_answer) { taken << file; });
    EXPECT_EQ(answer_to(early), QByteArray("{\"taken\":true,\"tells\":true}\n"));
    early.write("{\"read\":true}\n");
    ASSERT_TRUE(early.waitForBytesWritten(30000));
    ASSERT_TRUE(settle_until([&] { return !taken.isEmpty(); }));
    EXPECT_EQ(taken, QStringList{QStringLiteral("/a.zov3")});

    for (const QByteArray& bad : {QByteArray("not json\n"), QByteArray("{\"open\":3}\n"), QByteArray("[]\n"),
                                  QByteArray(70 * 1024, 'x')})
        EXPECT_TRUE(raw_request(first.socket_path, bad).isEmpty()) << bad.left(20).toStdString();
    EXPECT_EQ(arrived, QStringList{QStringLiteral("/a.zov3")});

    // Still serving; and a later start that cannot reach it is told so.
    single_instance later(folder.path());
    EXPECT_EQ(hand_over_answered(later, QStringLiteral("/b.zov3")), handed::taken);
    ASSERT_TRUE(QFile::remove(first.socket_path));
    EXPECT_EQ(hand_over_answered(later, QStringLiteral("/c.zov3")), handed::unreachable);
    EXPECT_EQ(arrived, (QStringList{QStringLiteral("/a.zov3"), QStringLiteral("/b.zov3")}));
    ASSERT_TRUE(settle_until([&] { return taken.size() == 2; }));
    EXPECT_EQ(taken, (QStringList{QStringLiteral("/a.zov3"), QStringLiteral("/b.zov3")}));
}

TEST(single_instance, a_settings_folder_of_any_length_is_reached_through_a_socket_of_its_own_user) {
    QTemporaryDir base;
    const QString folder = base.filePath(QString(120 - base.path().size() - 1, QLatin1Char('s')));
    ASSERT_EQ(QFile::encodeName(folder).size(), 120);
    ASSERT_TRUE(QDir().mkpath(folder));
    single_instance first(folder);
    ASSERT_TRUE(first.listening());
    EXPECT_LT(QFile::encodeName(first.socket_path).size(), 108);
    EXPECT_NE(first.socket_path, single_instance::socket_path_for(base.path()));
    // Neither the socket nor its folder lets anyone else in.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFile::permissions(first.socket_path) & others);
    EXPECT_FALSE(QFile::permissions(QFileInfo(first.socket_path).path()) & others);
    first.serve([](const QString&) { return true; }, [](const QString&, zov3_qml_cpp::handed_answer) {});
    single_instance later(folder);
    EXPECT_FALSE(later.runs());
    EXPECT_EQ(hand_over_answered(later, QStringLiteral("/home/u/room.zov3")), handed::taken);
}

// Sets an environment variable for its life.
class environment_set {
public:
    environment_set(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~environment_set() {
        if (had_)
            qputenv(name_, before_);
        else
            qunsetenv(name_);
    }
    environment_set(const environment_set&) = delete;
    environment_set& operator=(const environment_set&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray before_;
};

// A private folder as a session's runtime folder is.
QString private_folder(const QTemporaryDir& base, const QString& name) {
    const QString path = base.filePath(name);
    if (!QDir().mkpath(path) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return path;
}

// A later start from another session (another runtime folder) or naming the folder through a link
// finds the running program where its lock says it listens; a lock that names anything but a socket
// of this user is not followed.
TEST(single_instance, a_start_from_another_session_or_through_a_link_reaches_the_running_program) {
    QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("settings"));
    const QString linked = base.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(folder, linked));
    const QString first_runtime = private_folder(base, QStringLiteral("first-runtime"));
    const QString later_runtime = private_folder(base, QStringLiteral("later-runtime"));
    ASSERT_FALSE(first_runtime.isEmpty());
    ASSERT_FALSE(later_runtime.isEmpty());

    std::unique_ptr<single_instance> first;
    {
        const environment_set runtime("XDG_RUNTIME_DIR", QFile::encodeName(first_runtime));
        first = std::make_unique<single_instance>(folder);
    }
    ASSERT_TRUE(first->listening());
    EXPECT_TRUE(first->socket_path.startsWith(first_runtime + QLatin1Char('/')));
    QStringList taken;
    first->serve([](const QString&) { return true; },
                 [&](const QString& file, zov3_qml_cpp::handed_answer) { taken << file; });

    const struct {
        const char* how;
        QString runtime;
        QString folder;
    } starts[] = {
        {"same session, through the link", first_runtime, linked},
        {"another session", later_runtime, folder},
        {"another session, through the link", later_runtime, linked},
    };
    QStringList expected;
    for (const auto& start : starts) {
        SCOPED_TRACE(start.how);
        const environment_set runtime("XDG_RUNTIME_DIR", QFile::encodeName(start.runtime));
        single_instance later(start.folder);
        EXPECT_FALSE(later.runs());
        EXPECT_EQ(later.running_socket(), first->socket_path);
        const QString file = QStringLiteral("/home/u/%1.zov3").arg(QString::fromLatin1(start.how));
        EXPECT_EQ(hand_over_answered(later, file), handed::taken);
        expected << file;
    }
    ASSERT_TRUE(settle_until([&] { return taken.size() == expected.size(); }));
    EXPECT_EQ(taken, expected);

    // What else the lock's file may say: the later start keeps to its own session's socket.
    QFile plain(base.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const environment_set runtime("XDG_RUNTIME_DIR", QFile::encodeName(later_runtime));
    single_instance later(folder);
    for (const QByteArray& said :
         {QFile::encodeName(plain.fileName()) + '\n', QFile::encodeName(first->socket_path),
          QByteArray("relative.sock\n"), QByteArray("/nowhere/zov.sock\n"), QByteArray(300, '/') + '\n',
          QByteArray()}) {
        QFile lock(first->lock_path);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(lock.write(said), said.size());
        lock.close();
        EXPECT_EQ(later.running_socket(), later.socket_path) << said.toStdString();
    }
}

// The lock's line names a socket of this user that another program listens on (it took the name
// since): a later start that gets no answer there as this program gives asks its own session's
// socket, reaches the running program there, and asks neither again.
TEST(single_instance, a_lock_that_names_another_programs_socket_leaves_the_start_its_own_sessions) {
    QTemporaryDir folder;
    single_instance first(folder.path());
    ASSERT_TRUE(first.listening());
    QStringList taken;
    first.serve([](const QString&) { return true; },
                [&](const QString& file, zov3_qml_cpp::handed_answer) { taken << file; });
    const struct {
        const char* how;
        QByteArray says;
    } others[] = {{"answers nothing", {}}, {"answers otherwise", "HTTP/1.1 400 Bad Request\r\n\r\n"}};
    QStringList expected;
    for (const auto& other : others) {
        SCOPED_TRACE(other.how);
        const QString name = folder.filePath(QStringLiteral("other.sock"));
        QLocalServer::removeServer(name);
        QLocalServer listening;
        ASSERT_TRUE(listening.listen(name));
        QObject::connect(&listening, &QLocalServer::newConnection, [&] {
            while (QLocalSocket* peer = listening.nextPendingConnection())
                peer->write(other.says);
        });
        QFile lock(first.lock_path);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray line = QFile::encodeName(listening.fullServerName()) + '\n';
        ASSERT_EQ(lock.write(line), line.size());
        lock.close();

        single_instance later(folder.path());
        ASSERT_EQ(later.running_socket(), listening.fullServerName());
        const QString file = QStringLiteral("/home/u/%1.zov3").arg(QString::fromLatin1(other.how));
        // Half the time is the other's.
        EXPECT_EQ(hand_over_answered(later, file, 8s), handed::taken);
        expected << file;
        EXPECT_FALSE(later.unasked_listener());
    }
    ASSERT_TRUE(settle_until([&] { return taken.size() == expected.size(); }));
    EXPECT_EQ(taken, expected);
}

TEST(single_instance, a_lock_that_root_left_keeps_the_guard_for_an_ordinary_user) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a lock of another user";
    // The lock as a run as root made it, unreadable for others, or readable.
    for (const mode_t mode : {mode_t{0600}, mode_t{0644}}) {
        QTemporaryDir folder;
        const QByteArray path = QFile::encodeName(folder.path());
        const QByteArray lock = path + "/instance.lock";
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
        ASSERT_GE(fd, 0);
        ::fchmod(fd, mode);
        ::close(fd);
        ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);

        // As nobody, in a process of its own: the first start runs and guards, the second is told.
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(100);
            single_instance first(folder.path());
            single_instance later(folder.path());
            ::_exit(first.runs() && first.listening() && !later.runs() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << std::oct << mode;
        struct stat st {};
        ASSERT_EQ(::stat(lock.constData(), &st), 0);
        // A lock it could read stays root's; one it could not is its own now.
        EXPECT_EQ(st.st_uid, mode == 0644 ? 0u : 65534u) << std::oct << mode;
    }
}

} // namespace
} // namespace zov3_app
