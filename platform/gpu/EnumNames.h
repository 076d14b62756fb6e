#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/RenderStates.h"
#include "platform/gpu/SamplerStates.h"
#include "platform/gpu/TextureStageStates.h"
#include "platform/gpu/VertexFormat.h"

namespace gpu {

// The enumerator name of a value with its customary prefix ("D3DRS_CULLMODE",
// "D3DFMT_X8R8G8B8"), or null for a value without one.
const char* enumName(D3DRENDERSTATETYPE value);
const char* enumName(D3DTEXTURESTAGESTATETYPE value);
const char* enumName(D3DSAMPLERSTATETYPE value);
const char* enumName(D3DFORMAT value);
const char* enumName(D3DPOOL value);
const char* enumName(D3DDEVTYPE value);
const char* enumName(D3DPRIMITIVETYPE value);
const char* enumName(D3DRESOURCETYPE value);
const char* enumName(D3DMULTISAMPLE_TYPE value);
const char* enumName(D3DBACKBUFFER_TYPE value);
const char* enumName(D3DSTATEBLOCKTYPE value);
const char* enumName(D3DDECLTYPE value);
const char* enumName(D3DDECLUSAGE value);

} // namespace gpu
