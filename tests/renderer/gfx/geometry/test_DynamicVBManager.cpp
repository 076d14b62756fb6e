#include "renderer/gfx/geometry/DynamicVBManager.h"

#include "engine/console/EDXError.h"
#include "platform/gpu/VertexBuffer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/RecordedDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

template <class Action> void expectDXError(Action action, gpu::HRESULT code, const char* message) {
    try {
        action();
        ADD_FAILURE() << "expected \"" << message << "\"";
    } catch (const trelis::EDXError& error) {
        EXPECT_EQ(error.result(), code);
        EXPECT_STREQ(error.what(), message);
    }
}

class DynamicVBManagerTest : public ::testing::Test {
protected:
    testsupport::RecordedDevice recorded;
    testsupport::ConsoleCapture console{"resource", "error"};
    trelis::DynamicVBManager manager{1024};

    void TearDown() override { manager.onDeviceInvalidated(); }

    gpu::recording::CallLog& calls() { return recorded.backend.log(); }

    std::uint32_t bufferSize() {
        gpu::D3DVERTEXBUFFER_DESC desc;
        EXPECT_EQ(manager.buffer().object->GetDesc(&desc), gpu::D3D_OK);
        return desc.Size;
    }
};

TEST_F(DynamicVBManagerTest, RestoreCreatesTheDynamicBufferOnce) {
    EXPECT_EQ(manager.buffer().object, nullptr);
    manager.onDeviceCreated();
    manager.onDeviceRestored();
    manager.onDeviceRestored();
    EXPECT_THAT(calls().texts(),
                ElementsAre("CreateVertexBuffer(1024, 0x208, 0, D3DPOOL_DEFAULT)"));
    ASSERT_NE(manager.buffer().object, nullptr);
    EXPECT_EQ(bufferSize(), 1024u);
}

TEST_F(DynamicVBManagerTest, LockFlagFollowsTheOffsetOnly) {
    manager.onDeviceRestored();
    calls().clear();
    EXPECT_NE(manager.lock(0, 16), nullptr);
    manager.buffer().object->Unlock();
    EXPECT_NE(manager.lock(16, 1008), nullptr);
    manager.buffer().object->Unlock();
    EXPECT_NE(manager.lock(0, 1024), nullptr);
    manager.buffer().object->Unlock();
    EXPECT_THAT(calls().texts("Lock"), ElementsAre("VertexBuffer#1.Lock(0, 16, 0x2000)",
                                                   "VertexBuffer#1.Lock(16, 1008, 0x1000)",
                                                   "VertexBuffer#1.Lock(0, 1024, 0x2000)"));
}

TEST_F(DynamicVBManagerTest, SizeZeroLockTouchesNothing) {
    EXPECT_EQ(manager.lock(0, 0), nullptr) << "not even without a buffer";
    manager.onDeviceRestored();
    calls().clear();
    EXPECT_EQ(manager.lock(0, 0), nullptr);
    EXPECT_EQ(manager.lock(16, 0), nullptr);
    EXPECT_EQ(calls().size(), 0u);
}

TEST_F(DynamicVBManagerTest, FailuresRaiseWithTheDeviceCodeAndWriteNothing) {
    recorded.backend.failures().failCall("CreateVertexBuffer", gpu::D3DERR_OUTOFVIDEOMEMORY);
    expectDXError([&] { manager.onDeviceRestored(); }, gpu::D3DERR_OUTOFVIDEOMEMORY,
                  "failed to create vertex buffer");
    EXPECT_EQ(manager.buffer().object, nullptr);

    manager.onDeviceRestored();
    recorded.backend.failures().failCall("VertexBuffer.Lock", gpu::D3DERR_INVALIDCALL);
    expectDXError([&] { manager.lock(32, 16); }, gpu::D3DERR_INVALIDCALL,
                  "failed to lock vertex buffer");
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(DynamicVBManagerTest, LockWithoutABufferRaisesInsteadOfCrashing) {
    expectDXError([&] { manager.lock(0, 16); }, gpu::D3DERR_INVALIDCALL,
                  "failed to lock vertex buffer");
}

TEST_F(DynamicVBManagerTest, ResetGivesAFreshBufferAndInvalidatesEarlierChunks) {
    manager.onDeviceRestored();
    const gpu::Ref<trelis::VertexChunk> chunk = manager.takeChunk(64, 16);
    ASSERT_TRUE(chunk);
    EXPECT_EQ(manager.used(), 64);

    manager.onDeviceInvalidated();
    EXPECT_EQ(manager.buffer().object, nullptr);
    EXPECT_EQ(manager.used(), 0);
    EXPECT_EQ(manager.chunkCount(), 0u);
    EXPECT_FALSE(chunk->valid());
    EXPECT_EQ(chunk->buffer(), nullptr);
    EXPECT_EQ(recorded.backend.objects().liveCount("VertexBuffer"), 0u);

    manager.onDeviceRestored();
    EXPECT_EQ(bufferSize(), 1024u);
    EXPECT_EQ(calls().count("CreateVertexBuffer"), 2u);
    EXPECT_THROW(chunk->lock(), trelis::EDXError) << "an invalid chunk is not locked";
    EXPECT_EQ(calls().count("Lock"), 0u);
}

TEST_F(DynamicVBManagerTest, ChunksFillAtStrideAlignedOffsetsAndWrap) {
    EXPECT_FALSE(manager.takeChunk(64, 16)) << "no buffer before restore";
    manager.onDeviceRestored();
    const auto first = manager.takeChunk(100, 16);
    const auto second = manager.takeChunk(120, 12);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->offset(), 0);
    EXPECT_EQ(second->offset(), 108);
    EXPECT_EQ(second->startVertex(), 9);
    EXPECT_EQ(second->vertexCount(), 10);
    EXPECT_EQ(manager.used(), 228);

    const auto full = manager.takeChunk(1024 - 240, 16);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->offset(), 240) << "fits exactly up to the end";
    EXPECT_TRUE(first->valid());

    const auto wrapped = manager.takeChunk(32, 16);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->offset(), 0);
    EXPECT_FALSE(first->valid());
    EXPECT_FALSE(full->valid());
    EXPECT_EQ(manager.chunkCount(), 1u);
    EXPECT_EQ(manager.used(), 32);

    calls().clear();
    ASSERT_NE(wrapped->lock(), nullptr);
    wrapped->unlock();
    const auto next = manager.takeChunk(16, 16);
    ASSERT_NE(next->lock(), nullptr);
    next->unlock();
    EXPECT_THAT(calls().texts(),
                ElementsAre("VertexBuffer#1.Lock(0, 32, 0x2000)", "VertexBuffer#1.Unlock()",
                            "VertexBuffer#1.Lock(32, 16, 0x1000)", "VertexBuffer#1.Unlock()"));

    EXPECT_FALSE(manager.takeChunk(1025, 4)) << "larger than the buffer";
    EXPECT_FALSE(manager.takeChunk(0, 4));
    EXPECT_FALSE(manager.takeChunk(16, 0));
}

TEST_F(DynamicVBManagerTest, ChunksOutliveTheManagerAsInvalid) {
    gpu::Ref<trelis::VertexChunk> held;
    {
        trelis::DynamicVBManager own(256);
        own.onDeviceRestored();
        held = own.takeChunk(64, 16);
        own.onDeviceInvalidated();
        own.onDeviceRestored();
    }
    EXPECT_FALSE(held->valid());
    EXPECT_EQ(held->buffer(), nullptr);
    held->unlock();
    EXPECT_EQ(held.reset(), 0u);
}

} // namespace
