// Every inotify descriptor of the program is opened non-blocking.
//
// Qt 5's file-system watcher, behind every file dialog, reads its inotify
// descriptor whenever the event loop reports it readable, without asking first
// whether an event waits. A nested event loop (a modal question, a wait for the
// next frame) that ran inside the outer loop's dispatch may have read the events
// already, and the outer loop then reports the descriptor on the readiness its
// last poll saw. On a blocking descriptor that read stops the GUI thread until
// the watched folder next changes, the end of the program included; on a
// non-blocking one it returns at once and the watcher reads nothing.
//
// Defined in the executable, these take the place of the C library's for Qt.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int inotify_init1(int flags) {
    return static_cast<int>(syscall(SYS_inotify_init1, flags | O_NONBLOCK));
}

extern "C" int inotify_init() {
    return inotify_init1(0);
}
