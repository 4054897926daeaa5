#pragma once
// A disk that takes no more bytes, as a full one does, for the length of a
// scope: the process's file size limit, with its signal ignored so that a
// write past the limit fails (EFBIG) instead of ending the process. The limit
// holds for every thread of the process while it lasts.

#include <signal.h>
#include <sys/resource.h>

namespace zov::testing {

class file_size_limit {
public:
    explicit file_size_limit(rlim_t bytes) {
        previous_signal_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~file_size_limit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previous_signal_);
    }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

private:
    rlimit previous_{};
    sighandler_t previous_signal_;
};

} // namespace zov::testing
