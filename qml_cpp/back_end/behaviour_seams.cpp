/*
 * Builds the set on first use and hands out a mutable reference.
 */
#include "qml_cpp/back_end/behaviour_seams.h"

namespace zov3_qml_cpp {

behaviour_seams& seams() {
    static behaviour_seams installed;
    return installed;
}

} // namespace zov3_qml_cpp
