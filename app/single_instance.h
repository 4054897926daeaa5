#pragma once
// One running program per configuration folder. The first start holds a lock
// on "instance.lock" in that folder (flock: the system lets it go however the
// program ends, so a killed program never blocks the next start; it works on a
// lock of any owner, opened for reading) and listens on a local socket for its
// own user only, named from a hash of the folder's real path in the user's
// runtime folder (or a private folder in /tmp), so that a folder of any length
// has one. The lock's file says where that socket is: a later start that names
// the folder otherwise, or runs in another session with another runtime folder,
// still finds it; where the socket it names does not answer as this program
// does (another program took the name since), the start asks its own session's
// socket as well. A later start that finds the lock held writes nothing of the
// folder: it hands the file it was given (if any) to the running program over
// that socket and ends.
//
// A start that cannot tell (the lock file cannot be opened, the file system
// has no locks) runs as before, and says so in the log.
//
// One request a connection, one line of JSON each way, and once taken the
// later start's word that it read the answer:
//   {"open":"<absolute path, or empty>"}   →   {"taken":true|false}
//   {"read":true}
// The running program acts on the file only after that word: a later start
// that gave up waiting has told its user the file was not opened, and it is not.
// A file taken (none when the start named none) gets a final word, said in the
// answer as {"taken":true,"tells":true}: {"opened":true} once the program begins
// to open it, or {"taken":false,"ending":true} when the program's end came first
// (as a connection that closes without a word says), keeping the connection as
// below; the later start then opens the file itself once the program has gone.
// A start that does not wait for the word closes its end: the program still
// opens the file when it can.
// A program on its way out takes no file: it answers {"taken":false,"ending":true}
// and keeps the connection until it lets its lock go, so the later start knows
// it is still there (its end may wait for its user); once its loop has ended it
// no longer listens. The later start then waits for the lock to go with it and
// runs itself, opening its own file.
//
// GUI thread only.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "qml_cpp/back_end/handed_answer.h"

class QLocalServer;
class QLocalSocket;
class QSocketNotifier;

namespace zov3_app {

class single_instance : public QObject {
public:
    // Takes the folder's lock, and once it holds it listens on the folder's socket, whose
    // requests wait until `serve`.
    explicit single_instance(const QString& configuration_folder);
    ~single_instance() override;
    single_instance(const single_instance&) = delete;
    single_instance& operator=(const single_instance&) = delete;

    // False when another program runs on the folder: this start must end.
    bool runs() const { return runs_; }
    // Whether a later start can reach this one.
    bool listening() const;

    // The running program answers later starts from here on: `arrived` gets each one's file
    // (empty when it named none) and says whether the program takes it; `take` acts on a file
    // taken, once the later start has read that answer, and tells `told` what became of it
    // (handed_answer.h; none for no file).
    void serve(std::function<bool(const QString& file)> arrived,
               std::function<void(const QString& file, zov3_qml_cpp::handed_answer told)> take);
    // While `ending` holds, later starts are answered that this program is on its way out.
    void answer_ending_while(std::function<bool()> ending) { ending_ = std::move(ending); }
    // Later starts can no longer reach this program: its loop has ended.
    void stop_serving();
    // Lets the lock and the socket go, from any thread, for a program that ends without its
    // destructors (std::_Exit): a later start runs at once.
    void release();

    // unreachable: nobody listens (a program on its way out, or one that could not listen).
    enum class handed { taken, refused, unanswered, ending, unreachable };
    // A later start: gives `file` (absolute, or empty) to the running program and waits at most
    // `limit` for its answer; an answer read is confirmed, so the program acts on it. A file taken
    // keeps the connection for the final word (final_word_owed). Any thread.
    handed hand_over(const QString& file, std::chrono::milliseconds limit);
    // A later start that ends while a `hand_over` runs on another thread: from here on no answer is
    // confirmed, so the running program takes no file. Whether one was confirmed already (the program
    // has it). Any thread; waits at most for the confirmation being sent.
    bool stop_handing_over();
    // The file was taken, and the running program tells what became of it.
    bool final_word_owed() const { return final_word_fd_ >= 0; }
    // Whether the program that answered `ending` is still there: it keeps that connection until it
    // lets its lock go. Not while a `hand_over` runs.
    bool ending_program_there();
    // Whether a program listens that `hand_over` had no answer from yet: another than the one that
    // answered last (each program makes the socket anew as it takes the lock). Not while a
    // `hand_over` runs.
    bool unasked_listener() const;
    // Calls `told` once with the final word, on this object's thread: true once the program began
    // to open the file, false once its end came first (its connection closed without the word).
    void on_final_word(std::function<void(bool opened)> told);
    // A later start whose running program is ending: waits at most `limit` for its lock, and
    // once it holds it runs as the first start does. Whether it now runs.
    bool wait_to_run(std::chrono::milliseconds limit);

    // The hand-over socket of the programs on `configuration_folder` (absolute) in this session.
    static QString socket_path_for(const QString& configuration_folder);
    // The socket of the program that holds the lock, as it said in the lock's file when that names
    // a socket of this user; else this session's own.
    QString running_socket() const;

    const QString lock_path;
    // Where this program listens once it holds the lock.
    const QString socket_path;

    // A socket as the program listening on it made it.
    struct listener {
        std::uint64_t device = 0;
        std::uint64_t node = 0;
        std::int64_t made_ns = 0;
        bool operator==(const listener&) const = default;
    };

private:
    // Tries the lock once; holding it, listens on the socket. False when another program holds it.
    bool take_lock(const QString& configuration_folder);
    void accept();
    void answer(QLocalSocket* peer);

    void read_final_word();
    void settle(bool opened);

    // hand_over at one socket.
    handed ask(const QString& running, const QString& file, std::chrono::milliseconds limit);
    bool stopped();
    // Says in the lock's file where this program listens.
    void record_socket(int lock_fd) const;
    // Keeps a later start's connection, answered `ending`, until the lock goes.
    void keep_until_released(QLocalSocket* peer);
    // Closes the connections kept so.
    void close_kept();

    const QString folder_;
    const QByteArray socket_bytes_;
    std::atomic<int> lock_fd_{-1};
    bool runs_ = true;
    std::unique_ptr<QLocalServer> server_;
    std::function<bool(const QString&)> arrived_;
    std::function<void(const QString&, zov3_qml_cpp::handed_answer)> take_;
    std::function<bool()> ending_;
    // A later start's connection that owes the final word, what arrived of it, and who is told.
    int final_word_fd_ = -1;
    QByteArray final_word_;
    std::unique_ptr<QSocketNotifier> final_word_watch_;
    std::function<void(bool)> told_;
    // The listener whose answer `hand_over` heard last.
    std::optional<listener> answered_;
    // The socket the lock named that did not answer as this program does, while this session's own did.
    std::optional<listener> passed_over_;
    // The connection to a program that answered `ending`.
    int ending_fd_ = -1;
    // The connections of later starts answered `ending`, closed as the lock goes (release may run
    // on another thread).
    std::mutex kept_mutex_;
    std::vector<int> kept_;
    // Whether this start still confirms answers, and whether it confirmed a file taken.
    std::mutex confirm_mutex_;
    bool stopped_ = false;
    bool confirmed_ = false;
};

} // namespace zov3_app
