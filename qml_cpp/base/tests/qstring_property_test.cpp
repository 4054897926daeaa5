/*
 * Checks that setting a stored list of QStrings reports a change only when an element differs by
 * value.
 */
#include <vector>

#include <QString>
#include <gtest/gtest.h>

#include "core/basic_property.h"

namespace zov {
namespace {

TEST(BasicProperty, QStringListsCompareElementwise) {
    stored_basic_property<std::vector<QString>> q({QString("x")});
    EXPECT_FALSE(q.set({QString("x")}));
    EXPECT_TRUE(q.set({QString("y")}));
}

} // namespace
} // namespace zov
