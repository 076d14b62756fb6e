/*
 * Checks, by comparing addresses, that interning gives equal names one shared string and different
 * names separate ones.
 */
#include "renderer/EffectNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EffectNames, EqualNamesShareOneCopyAndOthersKeepTheirOwn) {
    const std::string& road = trelis::EffectNames::intern("road.fx");
    EXPECT_EQ(road, "road.fx");
    // The joined string is a temporary, so the match must come from its text.
    EXPECT_EQ(&trelis::EffectNames::intern(std::string("road") + ".fx"), &road);
    const std::string& textured = trelis::EffectNames::intern("textured.fx");
    EXPECT_EQ(textured, "textured.fx");
    EXPECT_NE(&textured, &road);
    EXPECT_EQ(&trelis::EffectNames::intern(""), &trelis::EffectNames::intern(""));
}

} // namespace
