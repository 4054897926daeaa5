#include <gtest/gtest.h>

#include "qml_cpp/base/string_helper.h"

namespace {

using zov3_qml_cpp::string_helper::translate;

TEST(StringHelper, LabelsNumbersPrefixAndUnknownTexts) {
    struct row {
        const char* in;
        const char* out;
    };
    const row rows[] = {
        {"Name", "Name"}, // known label, no translator installed
        {"Number of positions", "Number of positions"},
        {"<NOTR>Living room", "Living room"},
        {"<NOTR>", ""},
        {"42", "42"},
        {"-3", "-3"},
        {"0", "!0!"}, // zero is not passed through
        {"Subwoofer 2", "!Subwoofer 2!"},
        {"", "!!"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(translate(r.in), QString::fromUtf8(r.out)) << r.in;
}

} // namespace
