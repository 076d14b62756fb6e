#include "game/level/LuaLiteral.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace trelis {
namespace {

std::string luaNumber(float number) {
    char text[maxLuaNumberLength];
    return std::string(text, writeLuaNumber(text, number));
}

std::string printfG(float number) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(number));
    return text;
}

TEST(LuaLiteral, NumbersMatchPrintfG) {
    // Signed zeros, roundings that carry into a new digit or across the switch between fixed
    // and exponent form, exact halves (rounded to even), the ends of the float range and the
    // values below 1e-26 that take the general conversion.
    for (const float number : {0.0f,
                               -0.0f,
                               1.0f,
                               -1.0f,
                               0.5f,
                               1.0f / 3.0f,
                               2.0f / 3.0f,
                               123456.0f,
                               1234565.0f,
                               1234575.0f,
                               999999.0f,
                               999999.5f,
                               1e6f,
                               99999.95f,
                               9.999995e-5f,
                               1e-4f,
                               0.00010000001f,
                               -98765.4321f,
                               100000.0f,
                               -4.37113883e-8f,
                               1.5e-7f,
                               1e21f,
                               3.0e9f,
                               1e-26f,
                               9.99e-27f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min()})
        EXPECT_EQ(luaNumber(number), printfG(number)) << printfG(number);

    // Finite floats spread over every exponent and sign.
    for (std::uint64_t bits = 0; bits < (std::uint64_t(1) << 32); bits += 16411) {
        const float number = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (std::isfinite(number)) {
            ASSERT_EQ(luaNumber(number), printfG(number)) << "bits " << bits;
        }
    }
}

} // namespace
} // namespace trelis
