/*
 * Fills a call log by hand and checks how its entries read as text, and how names, object labels
 * and order pick entries out of it.
 */
#include "platform/gpu/recording/CallLog.h"

#include <gtest/gtest.h>

namespace gpu::recording {
namespace {

TEST(CallLog, TextsQueriesAndOrder) {
    CallLog log;
    log.append({"Device#1", "SetRenderState", {"D3DRS_CULLMODE", "2"}, D3D_OK, false});
    log.append({"Texture#1", "LockRect", {"0", "null", "0"}, D3D_OK, false});
    log.append({"Device#1", "BeginScene", {}, D3DERR_INVALIDCALL, false});
    log.append({"Texture#2", "LockRect", {"1", "null", "0x10"}, E_FAIL, true});

    // Device calls are printed without their label, while calls on other objects keep theirs as a
    // prefix.
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"SetRenderState(D3DRS_CULLMODE, 2)",
                                        "Texture#1.LockRect(0, null, 0)", "BeginScene()",
                                        "Texture#2.LockRect(1, null, 0x10)"}));
    EXPECT_EQ(log.count("LockRect"), 2u);
    EXPECT_EQ(log.texts("Texture#2.LockRect"),
              (std::vector<std::string>{"Texture#2.LockRect(1, null, 0x10)"}));
    // The kind without a number matches both textures, so index 1 is the Texture#2 call, the one
    // appended as injected.
    EXPECT_TRUE(log.callsNamed("Texture.LockRect")[1].injected);
    EXPECT_TRUE(log.contains("BeginScene()"));
    EXPECT_TRUE(log.containsInOrder({"SetRenderState(D3DRS_CULLMODE, 2)", "BeginScene()"}));
    EXPECT_FALSE(log.containsInOrder({"BeginScene()", "SetRenderState(D3DRS_CULLMODE, 2)"}));
}

} // namespace
} // namespace gpu::recording
