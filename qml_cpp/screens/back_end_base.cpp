/*
 * Stores references to the context and the pool without owning either.
 */
#include "qml_cpp/screens/back_end_base.h"

namespace zov3_qml_cpp {

back_end_base::back_end_base(context& gui, zov::worker_threadpool& pool) : gui_(gui), pool_(pool) {}

back_end_base::~back_end_base() = default;

} // namespace zov3_qml_cpp
