#pragma once

namespace trelis {

class CollisionMeshBundle;
class EffectBundle;
class IndexBufferBundle;
class MeshBundle;
class ScriptBundle;
class SharedTextureBundle;
class TextureBundle;
class VertexDeclBundle;

// The engine's resource bundles, each behind its own process-wide pointer:
// made by the engine host's one-time initialisation, destroyed (and set to
// none) by its shutdown.
namespace bundles {

inline TextureBundle* textures = nullptr;
inline MeshBundle* meshes = nullptr;
inline EffectBundle* effects = nullptr;
inline CollisionMeshBundle* collisionMeshes = nullptr;
inline SharedTextureBundle* sharedTextures = nullptr;
inline VertexDeclBundle* vertexDecls = nullptr;
inline IndexBufferBundle* indexBuffers = nullptr;
inline ScriptBundle* scripts = nullptr;

} // namespace bundles
} // namespace trelis
