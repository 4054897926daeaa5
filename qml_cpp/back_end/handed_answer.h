#pragma once
// What the one who handed a file to the program is told once: true as the file begins to open,
// false when the program's end came first. Whether it takes the file back (and opens it itself);
// dropped untold, it says false.

#include <functional>

namespace zov3_qml_cpp {

using handed_answer = std::function<bool(bool opened)>;

} // namespace zov3_qml_cpp
