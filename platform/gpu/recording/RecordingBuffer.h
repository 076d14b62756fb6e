/*
 * Implements vertex and index buffers with one template: calls are logged and may fail by plan,
 * then Lock and Unlock go to a BufferStore made with the described size. The device reads the same
 * store when it checks indices.
 */
#pragma once

#include "platform/gpu/IndexBuffer.h"
#include "platform/gpu/VertexBuffer.h"
#include "platform/gpu/recording/BufferStore.h"
#include "platform/gpu/recording/DeviceChildObject.h"

namespace gpu::recording {

// A vertex or index buffer with real memory that Lock hands out.
template <class Interface, class Desc, D3DRESOURCETYPE Type>
class RecordingBuffer final : public DeviceChildObject<Interface> {
public:
    // The label kind follows from the Type argument, so both aliases at the end share this
    // constructor.
    RecordingBuffer(RecordingDevice& device, const Desc& desc)
        : DeviceChildObject<Interface>(device, Type == D3DRTYPE_VERTEXBUFFER ? "VertexBuffer"
                                                                             : "IndexBuffer"),
          desc_(desc), store_(desc.Size) {}

    D3DRESOURCETYPE GetType() override {
        // Cannot fail, so it is noted with the type value in the place of a result.
        this->note("GetType", Type);
        return Type;
    }

    HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data,
                 std::uint32_t flags) override {
        auto call = this->begin("Lock", offset, size, Hex{flags});
        if (call.injected()) {
            // A failed Lock hands out null, so the caller is not left with an old pointer.
            if (data) {
                *data = nullptr;
            }
            return call.injectedResult();
        }
        // The flags reach only the log; the store is not told of them.
        return call.finish(store_.lock(offset, size, data));
    }

    HRESULT Unlock() override {
        auto call = this->begin("Unlock");
        if (call.injected()) {
            return call.injectedResult();
        }
        return call.finish(store_.unlock());
    }

    HRESULT GetDesc(Desc* desc) override {
        auto call = this->begin("GetDesc");
        if (call.injected()) {
            return call.injectedResult();
        }
        if (!desc) {
            return call.finish(D3DERR_INVALIDCALL);
        }
        *desc = desc_;
        return call.finish(D3D_OK);
    }

    const Desc& desc() const { return desc_; }
    // The buffer's bytes, for tests to read what callers wrote.
    BufferStore& store() { return store_; }

    // Other pools never block a reset, nor does a buffer without references or one of another
    // device.
    bool blocksReset(const RecordingDevice& device) const override {
        return &this->device() == &device && desc_.Pool == D3DPOOL_DEFAULT &&
               this->references() > 0;
    }

private:
    Desc desc_;
    BufferStore store_;
};

using RecordingVertexBuffer =
    RecordingBuffer<gpu::VertexBuffer, D3DVERTEXBUFFER_DESC, D3DRTYPE_VERTEXBUFFER>;
using RecordingIndexBuffer =
    RecordingBuffer<gpu::IndexBuffer, D3DINDEXBUFFER_DESC, D3DRTYPE_INDEXBUFFER>;

} // namespace gpu::recording
