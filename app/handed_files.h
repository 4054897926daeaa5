#pragma once
// The files a start is asked to open: its own, named on the command line, and
// those later starts hand over (single_instance.h). They wait, in order, until a
// back end serves them; from then on each goes to it at once, and the back end
// opens every one once it can show it. GUI thread only.

#include <string>
#include <utility>
#include <vector>

#include "qml_cpp/back_end/handed_answer.h"

namespace zov3_qml_cpp {
class back_end;
}

namespace zov3_app {

class handed_files {
public:
    // A file (bytes, as the system names it) that a later start was told was taken.
    void hand(const std::string& path, zov3_qml_cpp::handed_answer told = {});
    // `back_end` serves from now on (none: the files wait again): `own` first (none when
    // empty), then those handed meanwhile.
    void serve(zov3_qml_cpp::back_end* back_end, const std::string& own);
    std::size_t waiting() const { return waiting_.size(); }

private:
    zov3_qml_cpp::back_end* back_end_ = nullptr;
    std::vector<std::pair<std::string, zov3_qml_cpp::handed_answer>> waiting_;
};

} // namespace zov3_app
