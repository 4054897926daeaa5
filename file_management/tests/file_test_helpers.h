#pragma once
// Small file helpers shared by the file layer's tests.

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/atomic_file_writer.h"

namespace zov::testing {

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// A file that claims `size` bytes without taking them from the disk.
inline bool make_sparse_file(const std::string& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::ftruncate(fd, size) == 0;
    ::close(fd);
    return ok;
}

// Kills a write of `contents` to `path` as it begins to copy them into the file: the file torn.
inline void kill_write_in_place(const std::string& path, const std::string& contents) {
    const pid_t child = ::fork();
    if (child == 0) {
        zov::set_write_step_observer([](zov::write_step step, const std::string& target) {
            if (step != zov::write_step::copy_made)
                return;
            // The first part of the copy, as a small file never reaches a second.
            const int fd = ::open(target.c_str(), O_WRONLY);
            (void)!::pwrite(fd, "{\"torn", 6, 0);
            ::kill(::getpid(), SIGKILL);
        });
        (void)zov::write_file_atomically(path, contents);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

} // namespace zov::testing
