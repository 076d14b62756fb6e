/*
 * Transposes rotations between row-vector matrices and ODE's rows of four numbers: m(0, 1) lands
 * in r[4].
 */
#include "game/collision/OdeRotation.h"

namespace trelis {

void toOdeRotation(const math::Matrix& m, dMatrix3 r) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i * 4 + j] = m(j, i);
        }
        r[i * 4 + 3] = 0;
    }
}

math::Matrix fromOdeRotation(const dReal* r) {
    // Starts as the identity, which supplies the cells the loops skip.
    math::Matrix m;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m(j, i) = static_cast<float>(r[i * 4 + j]);
        }
    }
    return m;
}

} // namespace trelis
