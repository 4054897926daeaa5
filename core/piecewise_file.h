#pragma once
// A file written piece by piece off the caller's thread, on the file's lane of the program's writer
// (file_writer), as the user's file is written (atomic_file): links followed, mode and owner kept, a
// read-only file refused, and the path holding what it held until the whole new file replaces it.
// Each step is a piece of the lane, run after every step given before it; a disk that hangs holds
// only this file's lane, never the caller.
//
//   zov::piecewise_file report(path, zov::write_kind::report);
//   report.write(first);                 // any number of pieces, in order
//   report.write(second);
//   report.commit([gui](bool written, std::error_code error) { gui->post(...); });
//
// The first failure is kept: later pieces are not written and the commit tells that failure. Steps
// may be given from any thread, one at a time; outcomes are told on the lane's thread (they post).

#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "core/file_writer.h"

namespace zov {

class atomic_file;

class piecewise_file {
public:
    // A check of the whole file (flushed to the disk) before it replaces the path: false refuses it,
    // with `error` saying why.
    using check = std::function<bool(atomic_file& file, std::error_code& error)>;

    piecewise_file(std::string path, write_kind kind, file_writer& writer = file_writer::shared());
    // Discards the file unless it was committed or discarded.
    ~piecewise_file();
    piecewise_file(const piecewise_file&) = delete;
    piecewise_file& operator=(const piecewise_file&) = delete;

    // Makes the temporary file beside the path (the first piece does so otherwise); `told` whether
    // it was made, else why not.
    void open(file_writer::outcome told = {});
    // Appends `data`; `told` whether it was written.
    void write(std::string data, file_writer::outcome told = {});
    // Flushes the file, checks it (`whole`) and puts it in place of the path; `told` whether the
    // path now holds it, else the first failure's cause. The last step.
    void commit(file_writer::outcome told, check whole = {});
    // Leaves the path as it was: the temporary file goes on the lane, then `told` (at once where
    // nothing was made). The last step.
    void discard(file_writer::outcome told = {});

    const std::string& path() const { return path_; }

    struct sink;

private:
    void queue(std::function<bool(sink&, std::error_code&)> step, file_writer::outcome told);

    std::string path_;
    write_kind kind_;
    file_writer& writer_;
    std::shared_ptr<sink> sink_;
    bool queued_ = false;
    bool ended_ = false;
};

} // namespace zov
