/*
 * Turns SIGTERM, SIGINT and SIGHUP into data read from a descriptor, so that they can be handled
 * in an ordinary loop instead of a signal handler.
 */
#include "pals/common/termination_signals.h"

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace zov::mini_pals {

int watch_termination_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    const int fd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0)
        return -1;
    // Blocking keeps the default action from ending the process. The mask covers this thread and
    // those it starts later, so other threads should be started after this call.
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int read_termination_signal(int fd) {
    signalfd_siginfo info{};
    if (read(fd, &info, sizeof info) != static_cast<ssize_t>(sizeof info))
        return 0;
    return static_cast<int>(info.ssi_signo);
}

} // namespace zov::mini_pals
