/*
 * Checks that a Direct3D error keeps its message, source location and result code, whether built
 * directly or raised through the helper.
 */
#include "engine/console/EDXError.h"

#include <gtest/gtest.h>

#include <string>

namespace trelis {
namespace {

TEST(EDXError, CarriesMessageLocationLineAndResult) {
    const EDXError error(static_cast<std::int32_t>(0x8876086C), "failed to lock vertex buffer",
                         "renderer/VertexBuffer.cpp", 70);
    // Read through both base types, to show that handlers for either can catch the error and get
    // at its details.
    const EBaseError& base = error;
    const std::runtime_error& runtime = error;
    EXPECT_STREQ(runtime.what(), "failed to lock vertex buffer");
    EXPECT_EQ(base.locationText(), "file: renderer/VertexBuffer.cpp");
    EXPECT_EQ(base.file(), "renderer/VertexBuffer.cpp");
    EXPECT_EQ(base.line(), 70);
    EXPECT_EQ(error.result(), static_cast<std::int32_t>(0x8876086C));
}

TEST(EDXError, ThrowHelperLocatesTheRaise) {
    // The offset must lead to the throwing call; adding a line in between breaks the test. The
    // error must carry the caller's position, not the helper's.
    const int expectedLine = __LINE__ + 2;
    try {
        throwDXError(-2147467259, "failed to create IB");
        FAIL() << "nothing thrown";
    } catch (const EDXError& error) {
        EXPECT_STREQ(error.what(), "failed to create IB");
        EXPECT_EQ(error.result(), -2147467259);
        EXPECT_EQ(error.line(), expectedLine);
        EXPECT_EQ(error.file(), __FILE__);
        EXPECT_EQ(error.locationText(), std::string("file: ") + __FILE__);
    }
}

} // namespace
} // namespace trelis
