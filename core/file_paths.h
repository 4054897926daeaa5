#pragma once
// Opening, testing and removing files by their paths. Paths are bytes: UTF-8
// text, or names as the file system gives them. A path that is not valid
// UTF-8 is used only where each part that is not valid text names an entry
// that exists, so the program never makes a name that is not text.

#include <cstddef>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace zov {

// A file stream over a descriptor this program opened with O_CLOEXEC, so no
// file leaks into a child program. Movable; one that is not open fails every
// operation.
template <class Stream> class cloexec_stream : public Stream {
public:
    using buffer = __gnu_cxx::stdio_filebuf<char>;

    cloexec_stream() : Stream(nullptr) {}
    explicit cloexec_stream(std::unique_ptr<buffer> b) : Stream(b.get()), buffer_(std::move(b)) {}
    cloexec_stream(cloexec_stream&& o) noexcept : Stream(std::move(o)), buffer_(std::move(o.buffer_)) {
        this->set_rdbuf(buffer_.get());
        o.set_rdbuf(nullptr);
    }
    cloexec_stream& operator=(cloexec_stream&& o) noexcept {
        Stream::operator=(std::move(o)); // swaps the states, not the buffers
        buffer_.swap(o.buffer_);
        this->set_rdbuf(buffer_.get());
        o.set_rdbuf(o.buffer_.get());
        return *this;
    }
    ~cloexec_stream() override = default;

    bool is_open() const { return buffer_ && buffer_->is_open(); }
    // Flushes and closes the file; the stream then fails every operation.
    void close() {
        if (buffer_ && !buffer_->close())
            this->setstate(std::ios_base::failbit);
        buffer_.reset();
        this->set_rdbuf(nullptr);
    }

private:
    std::unique_ptr<buffer> buffer_;
};

using utf8_ifstream = cloexec_stream<std::istream>;
using utf8_ofstream = cloexec_stream<std::ostream>;

// Whether a path may be used: valid UTF-8, or bytes whose parts that are not
// valid UTF-8 all name entries that exist.
bool is_usable_path(std::string_view path);

// The path as a user reads it: every byte that is not part of valid UTF-8
// becomes U+FFFD, as the user interface shows such a name.
std::string shown_path(std::string_view path);

// The path a shown path stands for: `shown` itself when something is there;
// else each part that holds U+FFFD and is not there is taken to be the one
// entry of its folder that shows as that part. `shown` unchanged when no
// entry or more than one does.
std::string resolve_shown_path(const std::string& shown);

// Streams on a path; a path that may not be used (above) gives a stream that is not open.
utf8_ifstream open_ifstream_utf8(const std::string& path);
// `mode` adds binary (no effect here) or ate (start at the end) to reading.
utf8_ifstream open_ifstream_utf8_mode(const std::string& path, std::ios_base::openmode mode);
// Truncates an existing file.
utf8_ofstream open_ofstream_utf8(const std::string& path);

namespace mini_pals {

// Throws std::system_error(std::errc::illegal_byte_sequence) for a path that
// may not be used (is_usable_path).
std::filesystem::path utf8_to_path(const std::string& text);

// Whether anything (file, folder, link) is at the path; false when the status
// cannot be read. Throws as utf8_to_path.
bool file_exists(const std::string& path);

// Whether a file (not a folder) was removed; failures give false. Throws as
// utf8_to_path.
bool remove_file(const std::string& path);

} // namespace mini_pals

} // namespace zov
