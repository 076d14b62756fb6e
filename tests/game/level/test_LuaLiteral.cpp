#include "game/level/LuaLiteral.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace trelis {
namespace {

TEST(LuaLiteral, NumbersMatchPrintfG) {
    for (const double number :
         {0.0, -0.0, 1.0, -1.0, 0.5, 1.0 / 3.0, 2.0 / 3.0, 123456.0, 1234567.0, 1e-5, 1.5e-7,
          -98765.4321, 100000.0, 999999.5, 1e21, static_cast<double>(1.0f / 3.0f),
          std::numeric_limits<double>::denorm_min()}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", number);
        EXPECT_EQ(formatLuaNumber(number), expected) << number;
    }
}

} // namespace
} // namespace trelis
