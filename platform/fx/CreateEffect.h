#pragma once

#include "platform/fx/Buffer.h"
#include "platform/fx/Effect.h"
#include "platform/fx/EffectPool.h"
#include "platform/gpu/Result.h"

namespace gpu {
class Device;
}

namespace fx {

// A new, empty effect pool with one reference.
gpu::HRESULT createEffectPool(EffectPool** pool);

// Reads and compiles an effect file (docs/effect-language.md) for the device,
// into the pool when one is given (its shared parameters then come from the
// pool). On success *effect holds the effect with one reference. When messages
// is not null it receives a buffer of compiler messages whenever there are any,
// also on success (warnings), else null; the caller releases it.
// Results: D3DERR_INVALIDCALL for a null device or effect output;
// D3DERR_NOTFOUND when the file cannot be read; E_FAIL when it does not
// compile (the messages say where: "file(line): error: text").
gpu::HRESULT createEffectFromFile(gpu::Device* device, const char* path, EffectPool* pool,
                                  Effect** effect, Buffer** messages);

} // namespace fx
