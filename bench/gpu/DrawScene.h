#pragma once

#include "platform/gpu/Device.h"
#include "platform/gpu/IndexBuffer.h"
#include "platform/gpu/Program.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/VertexBuffer.h"
#include "platform/gpu/VertexDeclaration.h"

namespace gpu::bench {

// What one mesh subset draw needs, made on any device: a small quad (position and
// colour) in managed buffers, its declaration and a colour program.
class DrawScene {
public:
    explicit DrawScene(Device& device);
    bool ready() const { return ready_; }

    // One renderable's submission, as an effect pass and a mesh draw make it: the
    // pass's cull state, the declaration, program, stream, indices, one indexed draw.
    HRESULT submit(std::uint32_t cullMode);
    // The program's row-vector matrix mTransform, as a renderable's world matrix is set.
    HRESULT setTransform(const float* matrix);

private:
    Device& device_;
    Ref<VertexBuffer> vertices_;
    Ref<IndexBuffer> indices_;
    Ref<VertexDeclaration> declaration_;
    Ref<Program> program_;
    int transform_ = -1;
    bool ready_ = false;
};

} // namespace gpu::bench
