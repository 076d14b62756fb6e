/*
 * Builds one small coloured quad with its buffers, vertex declaration and program, then draws it
 * on demand. The constructor makes everything in turn and stops at the first failure, leaving
 * ready_ false, so callers check ready() before they call submit or setTransform. The matrix lives
 * in the program rather than in submit, so a draw uses whichever one was set last.
 */
#include "bench/gpu/DrawScene.h"

#include "tests/support/ColorProgram.h"

#include <cstring>

namespace gpu::bench {

namespace {

// ELEMENTS describes this layout by byte offset: three 4-byte floats put color at 12, and the
// 16-byte size is the stride submit passes. Change them together.
struct Vertex {
    float x, y, z;
    D3DCOLOR color;
};

// A quad of a few pixels, so the benchmark measures submission, not filling.
const Vertex QUAD[] = {
    {-0.02f, 0.02f, 0.5f, 0xFFFF0000u},
    {0.02f, 0.02f, 0.5f, 0xFF00FF00u},
    {-0.02f, -0.02f, 0.5f, 0xFF0000FFu},
    {0.02f, -0.02f, 0.5f, 0xFFFFFFFFu},
};
// Both triangles wind clockwise on screen, so D3DCULL_CCW keeps the quad and D3DCULL_CW drops it
// whole.
const std::uint16_t QUAD_INDICES[] = {0, 1, 2, 2, 1, 3};

const D3DVERTEXELEMENT9 ELEMENTS[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    D3DDECL_END(),
};

// Positions as they are: the program's mTransform is the identity.
const float IDENTITY[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool fill(Device& device, Ref<VertexBuffer>& vertices, Ref<IndexBuffer>& indices) {
    if (FAILED(device.CreateVertexBuffer(sizeof QUAD, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED,
                                         vertices.put())) ||
        FAILED(device.CreateIndexBuffer(sizeof QUAD_INDICES, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                        D3DPOOL_MANAGED, indices.put())))
        return false;
    void* data = nullptr;
    if (FAILED(vertices->Lock(0, 0, &data, 0)))
        return false;
    std::memcpy(data, QUAD, sizeof QUAD);
    vertices->Unlock();
    if (FAILED(indices->Lock(0, 0, &data, 0)))
        return false;
    std::memcpy(data, QUAD_INDICES, sizeof QUAD_INDICES);
    indices->Unlock();
    return true;
}

} // namespace

DrawScene::DrawScene(Device& device) : device_(device) {
    std::string log;
    if (!fill(device, vertices_, indices_) ||
        FAILED(device.CreateVertexDeclaration(ELEMENTS, declaration_.put())) ||
        FAILED(device.CreateProgram(testsupport::COLOR_VERTEX_SHADER,
                                    testsupport::COLOR_FRAGMENT_SHADER, program_.put(), &log)))
        return;
    transform_ = program_->GetUniformLocation("mTransform");
    // A negative location means the program has no such uniform. The test comes first, so
    // setTransform runs only with a usable transform_.
    ready_ = transform_ >= 0 && SUCCEEDED(setTransform(IDENTITY));
}

HRESULT DrawScene::setTransform(const float* matrix) {
    return program_->SetFloats(transform_, matrix, 16);
}

HRESULT DrawScene::submit(std::uint32_t cullMode) {
    device_.SetRenderState(D3DRS_CULLMODE, cullMode);
    device_.SetVertexDeclaration(declaration_.get());
    device_.SetProgram(program_.get());
    device_.SetStreamSource(0, vertices_.get(), 0, sizeof(Vertex));
    device_.SetIndices(indices_.get());
    // Four vertices, and two triangles that read all six indices.
    return device_.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
}

} // namespace gpu::bench
