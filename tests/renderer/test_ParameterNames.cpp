#include "renderer/ParameterNames.h"

#include <gtest/gtest.h>

namespace {

using trelis::ParameterNames;

// Names are known by their address: the same literal keeps its number, another address gets
// its own even with the same text, and every number gives back its name.
TEST(ParameterNames, EachAddressKeepsOneNumberThatGivesItBack) {
    static const char first[] = "mWorld";
    static const char sameText[] = "mWorld";
    static const char other[] = "vColor";
    const std::uint32_t number = ParameterNames::number(first);
    EXPECT_EQ(ParameterNames::number(first), number);
    EXPECT_NE(ParameterNames::number(sameText), number);
    EXPECT_NE(ParameterNames::number(other), number);
    EXPECT_EQ(ParameterNames::name(number), first);
    EXPECT_EQ(ParameterNames::name(ParameterNames::number(other)), other);
    EXPECT_EQ(ParameterNames::name(ParameterNames::number(sameText)), sameText);
}

} // namespace
