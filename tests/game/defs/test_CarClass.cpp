/*
 * Checks the fixed layout of a car class: one body and four wheels, with a tag on the body and one
 * on the wheel for each corner.
 */
#include "game/defs/CarClass.h"

#include <gtest/gtest.h>

TEST(CarClass, NamesItsFivePartsAndTagsAfterTheCar) {
    trelis::CarClass car("buggy");
    EXPECT_EQ(car.name(), "buggy");
    EXPECT_EQ(car.body().name(), "car_buggy/body");
    // Index 0 to 3 means fr, fl, br, bl, for wheels and both kinds of tag alike.
    const char* wheels[] = {"car_buggy/wheel_fr", "car_buggy/wheel_fl", "car_buggy/wheel_br",
                            "car_buggy/wheel_bl"};
    const char* corners[] = {"tag_fr", "tag_fl", "tag_br", "tag_bl"};
    for (int i = 0; i < trelis::CarClass::wheelCount; ++i) {
        EXPECT_EQ(car.wheel(i).name(), wheels[i]);
        EXPECT_EQ(car.bodyTag(i).name, corners[i]);
        EXPECT_EQ(car.bodyTag(i).matrix, math::matrixIdentity());
        EXPECT_EQ(car.wheelTag(i).name, "wheel");
        EXPECT_EQ(car.wheelTag(i).matrix, math::matrixIdentity());
    }
    EXPECT_TRUE(car.body().parts().empty());
    EXPECT_EQ(car.body().mass().mass, 0);
}

TEST(CarClass, FindsPartsByPartNameAndBothTagsByCornerTagName) {
    trelis::CarClass car("buggy");
    EXPECT_EQ(car.findPart("body"), &car.body());
    EXPECT_EQ(car.findPart("wheel_br"), &car.wheel(2));
    EXPECT_EQ(car.findPart("tag_br"), nullptr);
    // Parts are looked up by the short name, without the car_buggy/ prefix of their full name.
    EXPECT_EQ(car.findPart("car_buggy/body"), nullptr);

    EXPECT_EQ(car.findBodyTag("tag_fl"), &car.bodyTag(1));
    EXPECT_EQ(car.findBodyTag("wheel_fl"), nullptr);
    EXPECT_EQ(car.findWheelTag("tag_fl"), &car.wheelTag(1));
    EXPECT_EQ(car.findWheelTag("wheel_fl"), nullptr);
    // All four wheel tags are named wheel, so that name cannot pick one; tag_fl gives index 1.
    EXPECT_EQ(car.findWheelTag("wheel"), nullptr);
}
