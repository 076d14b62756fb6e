/*
 * Checks that a rotation survives the trip into ODE and back, although the two sides store it
 * transposed, and that the handle can be found again from its raw geom.
 */
#include "game/collision/GeomHandle.h"

#include "platform/math/Matrix.h"
#include "resource/OdeRuntime.h"

#include <gtest/gtest.h>

TEST(GeomHandle, SetRotationTurnsTheMatrixRowsIntoOdeColumnsAndGetRotationReturnsThem) {
    trelis::ensureOdeInitialised();
    trelis::GeomHandle handle(dCreateBox(nullptr, 1, 1, 1));
    EXPECT_EQ(trelis::GeomHandle::of(handle.geom()), &handle);

    // A turn about an oblique axis: no entry equals its mirror across the diagonal.
    math::Matrix m =
        math::matrixRotationQuaternion({0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f});
    // The position row is filled to show that it is dropped: reading back gives zeros there.
    m.setRow3(3, {5, 6, 7});
    handle.setRotation(m);

    const dReal* r = dGeomGetRotation(handle.geom());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // ODE keeps three rows of four values, so r[1] is row 0, column 1 and must equal m(1,
            // 0).
            EXPECT_FLOAT_EQ(static_cast<float>(r[i * 4 + j]), m(j, i)) << i << "," << j;
        }
    }
    math::Matrix expected = m;
    expected.setRow3(3, {0, 0, 0});
    const math::Matrix back = handle.getRotation();
    for (int k = 0; k < 16; ++k) {
        EXPECT_FLOAT_EQ(back.values[k], expected.values[k]) << k;
    }
}
