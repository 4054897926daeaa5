#include "core/piecewise_file.h"

#include <optional>
#include <utility>

#include "core/atomic_file_writer.h"
#include "core/file_paths.h"

namespace zov {

// What the lane's steps share: the file once made, and the first failure. Touched only on the lane.
struct piecewise_file::sink {
    std::optional<atomic_file> file;
    std::error_code error;

    // The file, made by the first step that needs it; null after a failure.
    atomic_file* opened(const std::string& path) {
        if (error)
            return nullptr;
        if (!file) {
            // A path as the user was shown it names the file it stands for.
            file.emplace(resolve_shown_path(path));
            if (!file->is_open())
                return failed(file->error());
        }
        return &*file;
    }
    atomic_file* failed(std::error_code cause) {
        error = cause ? cause : std::make_error_code(std::errc::io_error);
        // The temporary file goes now, on the lane.
        file.reset();
        return nullptr;
    }
    bool told_failure(std::error_code& told) {
        told = error;
        return false;
    }
};

piecewise_file::piecewise_file(std::string path, write_kind kind, file_writer& writer)
    : path_(std::move(path)), kind_(kind), writer_(writer), sink_(std::make_shared<sink>()) {}

piecewise_file::~piecewise_file() {
    if (!ended_)
        discard();
}

void piecewise_file::queue(std::function<bool(sink&, std::error_code&)> step, file_writer::outcome told) {
    queued_ = true;
    writer_.append(
        path_, kind_,
        [s = sink_, path = path_, step = std::move(step)](std::error_code& error) {
            if (!s->opened(path))
                return s->told_failure(error);
            return step(*s, error);
        },
        std::move(told));
}

void piecewise_file::open(file_writer::outcome told) {
    queue([](sink&, std::error_code&) { return true; }, std::move(told));
}

void piecewise_file::write(std::string data, file_writer::outcome told) {
    queue(
        [data = std::move(data)](sink& s, std::error_code& error) {
            if (s.file->write(data))
                return true;
            s.failed(s.file->error());
            return s.told_failure(error);
        },
        std::move(told));
}

void piecewise_file::commit(file_writer::outcome told, check whole) {
    ended_ = true;
    queue(
        [whole = std::move(whole)](sink& s, std::error_code& error) {
            atomic_file& file = *s.file;
            std::error_code refused;
            if (!file.finish() || (whole && !whole(file, refused)) || !file.commit()) {
                s.failed(file.error() ? file.error() : refused);
                return s.told_failure(error);
            }
            s.file.reset();
            return true;
        },
        std::move(told));
}

void piecewise_file::discard(file_writer::outcome told) {
    ended_ = true;
    // Nothing made, nothing to remove.
    if (!queued_) {
        if (told)
            told(true, {});
        return;
    }
    writer_.append(
        path_, kind_,
        [s = sink_](std::error_code&) {
            s->file.reset();
            return true;
        },
        std::move(told));
}

} // namespace zov
