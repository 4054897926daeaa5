#pragma once
// Holds the reads and removals of files of one name (zov::reaching_disk), as a disk that stops
// answering there, until released or gone. Process-wide while it lives: one at a time. Never
// shipped.
//
//   held_read hold("version.json");
//   ...                          // the file's read is started
//   ASSERT_TRUE(hold.wait_held());
//   ...                          // the window answers meanwhile
//   hold.release();

#include <string>
#include <utility>

#include "core/disk_reads.h"
#include "tests/support/core/held_write.h"

namespace zov::testing {

class held_read : public held_disk {
public:
    explicit held_read(std::string name) {
        set_read_observer([s = state_, name = std::move(name)](const std::string& path) {
            if (names(path, name))
                s->hold();
        });
    }
    ~held_read() {
        release();
        set_read_observer({});
    }
};

} // namespace zov::testing
