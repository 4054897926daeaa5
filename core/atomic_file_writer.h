#pragma once
// Writes that never leave a half-written file behind: the text goes to a
// temporary file beside the target, which then replaces it by a rename.
// Every file the program writes for the user or for itself goes this way,
// and each is written where and as the user's file is: links are followed,
// mode, owner and group kept, a read-only file refused.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zov {

// Causes of a failed write that the system has no code for.
enum class write_error {
    // The file may not be changed (no write permission for anyone, or none for
    // this user): it is never replaced without the user's say.
    read_only_file = 1,
    // Another program kept writing the file in place longer than a write waits for it.
    in_use = 2,
    // The file did not hold what was written once the write ended: another program wrote it meanwhile.
    changed_meanwhile = 3,
};
const std::error_category& write_error_category();
std::error_code make_error_code(write_error error);

// A file written in parts into a temporary file beside `path` and put in
// place whole by commit(): until then the path keeps what it held, and a file
// never committed is removed with this object. A symbolic link at the path is
// followed: the file it points to is written and the link stays. A replaced
// file keeps its mode, owner and group; a new one gets 0666 less the umask.
// A file that cannot be replaced as it is (other hard links to it, an owner
// this user cannot give) is written in place instead, its old content kept
// beside it in a copy of its own (kept_copy_path) with its mode, and its owner
// where the system allows, until the new content is whole on the disk. A copy
// that cannot be made beside the file fails the write, which then leaves the
// file as it was; so does a folder that takes no new file. Temporary files
// that an ended program left beside the file go once it is written; kept
// copies never do. One thread at a time.
//
// A write in place holds a lock on the file's range (an open-file-description
// lock, which no other descriptor's close drops) from before its kept copy is
// taken until the new content is whole in the file, so that two writes of one
// shared file never mix; a write that finds the file locked waits for a short
// while (lock_wait), then fails with write_error::in_use. The locks are
// advisory: only writers that take them (this program's) are kept apart.
class atomic_file {
public:
    // Creates the temporary file; is_open() and error() tell how that went.
    explicit atomic_file(std::string path);
    ~atomic_file();
    atomic_file(const atomic_file&) = delete;
    atomic_file& operator=(const atomic_file&) = delete;

    bool is_open() const { return fd_ >= 0; }
    // Appends `data`. False from the first failure on; error() keeps its cause.
    bool write(std::string_view data);
    // Bytes written so far.
    std::uint64_t size() const { return written_; }
    // Flushes the file to the disk and checks that it holds every byte written.
    bool finish();
    // The last `count` bytes of the file as the disk gives them back; empty on failure.
    std::string tail(std::size_t count);
    // Finishes the file unless done, then renames it over the path.
    bool commit();
    // The first failure's cause; empty while every step succeeded.
    std::error_code error() const { return error_; }
    const std::string& temporary_path() const { return temporary_; }

private:
    bool fail(int code);

    bool commit_in_place();

    std::string path_;
    // The file the path names once its links are followed.
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    std::uint64_t written_ = 0;
    bool finished_ = false;
    bool committed_ = false;
    bool in_place_ = false;
    std::error_code error_;
};

// The boundaries between the steps of a write, in the order they come.
enum class write_step {
    temporary_created, // the file for the new content exists (in place: without a name)
    synced,            // the new content is whole on the disk in that file
    locked_out,        // in place: another write holds the file; this one waits for it
    copy_made,         // in place: the old content is whole on the disk in its kept copy
    copying_in,        // in place: part of the new content is in the file, more follows
    copied_in,         // in place: the new content is whole on the disk in the file
    renamed,           // by rename: the new file has the path
    done,              // written; the kept copy and leftover temporaries are gone
};

// For tests, which hold a write between its steps: called on the writing
// thread at each boundary of every write in this process, with the file
// written (links followed). Empty to stop.
using write_step_observer = std::function<void(write_step, const std::string& target)>;
void set_write_step_observer(write_step_observer observer);

// How long a write in place waits for another write of the same file, and a
// read (read_lock) for a write in place to end.
inline constexpr int lock_wait_milliseconds = 5000;

// Takes a shared lock of the whole of the file open at `fd` for reading, so that
// no write in place (above) changes it while it is read; waits for one running
// for up to lock_wait_milliseconds. The lock goes with the descriptor's close.
// False when a write still holds it then.
bool read_lock(int fd);

// Where a write in place keeps the old content of `path` (no links followed):
// beside it, the name with ".before-save-<number>" before its extension
// ("room.zov3" gives "room.before-save-1.zov3"), the name cut when the folder
// takes no longer one.
std::string kept_copy_path(const std::string& path, unsigned number);

// The kept copies of the file at `path` (links followed; under any of its
// names) that writes which never ended left behind, the newest first: what the
// file held before. Only copies the program recorded (kept_copy_records.h):
// a file that merely has such a name is the user's.
std::vector<std::string> kept_copies(const std::string& path);

// The file a chain of symbolic links at `path` ends at, as a write follows
// them: what the user means by the path. A link to nothing yet names the file
// to make; `path` itself when the links cannot be followed.
std::string followed_path(const std::string& path);

// Replaces the file at `path` with `contents`. False when anything failed
// (`error` then says why); the previous file is then left as it was.
bool write_file_atomically(const std::string& path, std::string_view contents, std::error_code& error);
bool write_file_atomically(const std::string& path, std::string_view contents);

// Writes all of `contents` to `fd`, retrying after signals. False on an error
// or a write that makes no progress.
bool write_all(int fd, std::string_view contents);

// The name of the temporary file for `path` before its marker "~" and five
// random letters: the path and a ".", with the file's name cut (at a character
// boundary) so that the whole name stays within `name_max` bytes. The user's
// own name is never cut; only the temporary one is.
std::string temporary_name_stem(const std::string& path, std::size_t name_max);

// Whether `name` (no folder) is one of the writer's temporary names after
// `stem` (no folder).
bool is_temporary_name(std::string_view name, std::string_view stem);

// Removes the temporary files for `path` that nobody writes any more (left by
// a program that was killed): only this user's regular files with exactly the
// writer's names, and none that a running write holds.
void remove_leftover_temporaries(const std::string& path);

// Removes the temporary files of this process's writes that have not ended (their content never
// replaced a file), for a process that ends without waiting for those writes: left, they would be
// junk beside the files. The files themselves and kept copies stay. A disk that stops answering
// holds the caller: call it where that is bounded. Any thread.
void remove_unfinished_temporaries();

} // namespace zov

namespace std {
template <> struct is_error_code_enum<zov::write_error> : true_type {};
} // namespace std
