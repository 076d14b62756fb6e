#include "platform/gpu/AdapterIdentifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gpu::adapterIdentifier;

TEST(AdapterIdentifier, TextsFitTheirFieldsAndStayTerminated) {
    const gpu::D3DADAPTER_IDENTIFIER9 exact = adapterIdentifier("driver 1.0", "Renderer", "OpenGL");
    EXPECT_STREQ(exact.Driver, "driver 1.0");
    EXPECT_STREQ(exact.Description, "Renderer");
    EXPECT_STREQ(exact.DeviceName, "OpenGL");
    EXPECT_EQ(exact.VendorId, 0u);

    const std::string longText(600, 'x');
    const gpu::D3DADAPTER_IDENTIFIER9 cut = adapterIdentifier(longText, longText, longText);
    EXPECT_EQ(std::string(cut.Driver), std::string(sizeof cut.Driver - 1, 'x'));
    EXPECT_EQ(std::string(cut.Description), std::string(sizeof cut.Description - 1, 'x'));
    EXPECT_EQ(std::string(cut.DeviceName), std::string(sizeof cut.DeviceName - 1, 'x'));
}

} // namespace
