/*
 * Turns Direct3D enum values into their own identifiers spelled as text, through a set of
 * overloads told apart by parameter type alone. Each overload is a single switch that returns a
 * string literal, so calls share no state, allocate nothing and can run in any order or on several
 * threads. The pointers stay valid for the life of the program and must not be freed. A value with
 * no case gives null instead of a placeholder text, which leaves the fallback, such as printing
 * the number, to the caller.
 */
#include "platform/gpu/EnumNames.h"

namespace gpu {

// The argument's static type picks the overload, so a raw integer has to be cast to the right enum
// first. The number 1 cast to D3DDEVTYPE gives D3DDEVTYPE_HAL, while 1 cast to D3DPRIMITIVETYPE
// gives D3DPT_POINTLIST. This overload names the render state itself, not the value set for it.
const char* enumName(D3DRENDERSTATETYPE value) {
    // Label and text are written separately in each case and the compiler does not tie them
    // together, so a new case needs both spelled alike. Two labels of equal value in one switch do
    // not compile, which rules out adding an enumerator that is an alias of a listed one.
    switch (value) {
    case D3DRS_ZENABLE:
        return "D3DRS_ZENABLE";
    case D3DRS_FILLMODE:
        return "D3DRS_FILLMODE";
    case D3DRS_SHADEMODE:
        return "D3DRS_SHADEMODE";
    case D3DRS_ZWRITEENABLE:
        return "D3DRS_ZWRITEENABLE";
    case D3DRS_ALPHATESTENABLE:
        return "D3DRS_ALPHATESTENABLE";
    case D3DRS_LASTPIXEL:
        return "D3DRS_LASTPIXEL";
    case D3DRS_SRCBLEND:
        return "D3DRS_SRCBLEND";
    case D3DRS_DESTBLEND:
        return "D3DRS_DESTBLEND";
    case D3DRS_CULLMODE:
        return "D3DRS_CULLMODE";
    case D3DRS_ZFUNC:
        return "D3DRS_ZFUNC";
    case D3DRS_ALPHAREF:
        return "D3DRS_ALPHAREF";
    case D3DRS_ALPHAFUNC:
        return "D3DRS_ALPHAFUNC";
    case D3DRS_DITHERENABLE:
        return "D3DRS_DITHERENABLE";
    case D3DRS_ALPHABLENDENABLE:
        return "D3DRS_ALPHABLENDENABLE";
    case D3DRS_FOGENABLE:
        return "D3DRS_FOGENABLE";
    case D3DRS_SPECULARENABLE:
        return "D3DRS_SPECULARENABLE";
    case D3DRS_FOGCOLOR:
        return "D3DRS_FOGCOLOR";
    case D3DRS_FOGTABLEMODE:
        return "D3DRS_FOGTABLEMODE";
    // Direct3D takes fog start, end and density as the bits of a float in a 32-bit value. A log
    // that pairs this name with its value has to convert those bits, or 1.0 shows up as
    // 1065353216.
    case D3DRS_FOGSTART:
        return "D3DRS_FOGSTART";
    case D3DRS_FOGEND:
        return "D3DRS_FOGEND";
    case D3DRS_FOGDENSITY:
        return "D3DRS_FOGDENSITY";
    case D3DRS_RANGEFOGENABLE:
        return "D3DRS_RANGEFOGENABLE";
    case D3DRS_STENCILENABLE:
        return "D3DRS_STENCILENABLE";
    case D3DRS_STENCILFAIL:
        return "D3DRS_STENCILFAIL";
    case D3DRS_STENCILZFAIL:
        return "D3DRS_STENCILZFAIL";
    case D3DRS_STENCILPASS:
        return "D3DRS_STENCILPASS";
    case D3DRS_STENCILFUNC:
        return "D3DRS_STENCILFUNC";
    case D3DRS_STENCILREF:
        return "D3DRS_STENCILREF";
    case D3DRS_STENCILMASK:
        return "D3DRS_STENCILMASK";
    case D3DRS_STENCILWRITEMASK:
        return "D3DRS_STENCILWRITEMASK";
    case D3DRS_TEXTUREFACTOR:
        return "D3DRS_TEXTUREFACTOR";
    // Direct3D numbers the wrap states in two separate runs: 0 to 7 here, and 8 to 15 further down
    // after D3DRS_DEPTHBIAS. WRAP7 is 135 but WRAP8 is 198, so a name cannot be worked out as
    // WRAP0 plus an index over the whole range.
    case D3DRS_WRAP0:
        return "D3DRS_WRAP0";
    case D3DRS_WRAP1:
        return "D3DRS_WRAP1";
    case D3DRS_WRAP2:
        return "D3DRS_WRAP2";
    case D3DRS_WRAP3:
        return "D3DRS_WRAP3";
    case D3DRS_WRAP4:
        return "D3DRS_WRAP4";
    case D3DRS_WRAP5:
        return "D3DRS_WRAP5";
    case D3DRS_WRAP6:
        return "D3DRS_WRAP6";
    case D3DRS_WRAP7:
        return "D3DRS_WRAP7";
    case D3DRS_CLIPPING:
        return "D3DRS_CLIPPING";
    case D3DRS_LIGHTING:
        return "D3DRS_LIGHTING";
    case D3DRS_AMBIENT:
        return "D3DRS_AMBIENT";
    case D3DRS_FOGVERTEXMODE:
        return "D3DRS_FOGVERTEXMODE";
    case D3DRS_COLORVERTEX:
        return "D3DRS_COLORVERTEX";
    case D3DRS_LOCALVIEWER:
        return "D3DRS_LOCALVIEWER";
    case D3DRS_NORMALIZENORMALS:
        return "D3DRS_NORMALIZENORMALS";
    case D3DRS_DIFFUSEMATERIALSOURCE:
        return "D3DRS_DIFFUSEMATERIALSOURCE";
    case D3DRS_SPECULARMATERIALSOURCE:
        return "D3DRS_SPECULARMATERIALSOURCE";
    case D3DRS_AMBIENTMATERIALSOURCE:
        return "D3DRS_AMBIENTMATERIALSOURCE";
    case D3DRS_EMISSIVEMATERIALSOURCE:
        return "D3DRS_EMISSIVEMATERIALSOURCE";
    case D3DRS_VERTEXBLEND:
        return "D3DRS_VERTEXBLEND";
    case D3DRS_CLIPPLANEENABLE:
        return "D3DRS_CLIPPLANEENABLE";
    case D3DRS_POINTSIZE:
        return "D3DRS_POINTSIZE";
    case D3DRS_POINTSIZE_MIN:
        return "D3DRS_POINTSIZE_MIN";
    case D3DRS_POINTSPRITEENABLE:
        return "D3DRS_POINTSPRITEENABLE";
    case D3DRS_POINTSCALEENABLE:
        return "D3DRS_POINTSCALEENABLE";
    case D3DRS_POINTSCALE_A:
        return "D3DRS_POINTSCALE_A";
    case D3DRS_POINTSCALE_B:
        return "D3DRS_POINTSCALE_B";
    case D3DRS_POINTSCALE_C:
        return "D3DRS_POINTSCALE_C";
    case D3DRS_MULTISAMPLEANTIALIAS:
        return "D3DRS_MULTISAMPLEANTIALIAS";
    case D3DRS_MULTISAMPLEMASK:
        return "D3DRS_MULTISAMPLEMASK";
    case D3DRS_PATCHEDGESTYLE:
        return "D3DRS_PATCHEDGESTYLE";
    case D3DRS_DEBUGMONITORTOKEN:
        return "D3DRS_DEBUGMONITORTOKEN";
    case D3DRS_POINTSIZE_MAX:
        return "D3DRS_POINTSIZE_MAX";
    case D3DRS_INDEXEDVERTEXBLENDENABLE:
        return "D3DRS_INDEXEDVERTEXBLENDENABLE";
    // The write mask of render target 0 carries no digit; those of targets 1 to 3 do and come
    // later in the switch. A text search for this name therefore matches all four.
    case D3DRS_COLORWRITEENABLE:
        return "D3DRS_COLORWRITEENABLE";
    case D3DRS_TWEENFACTOR:
        return "D3DRS_TWEENFACTOR";
    case D3DRS_BLENDOP:
        return "D3DRS_BLENDOP";
    case D3DRS_POSITIONDEGREE:
        return "D3DRS_POSITIONDEGREE";
    case D3DRS_NORMALDEGREE:
        return "D3DRS_NORMALDEGREE";
    case D3DRS_SCISSORTESTENABLE:
        return "D3DRS_SCISSORTESTENABLE";
    case D3DRS_SLOPESCALEDEPTHBIAS:
        return "D3DRS_SLOPESCALEDEPTHBIAS";
    case D3DRS_ANTIALIASEDLINEENABLE:
        return "D3DRS_ANTIALIASEDLINEENABLE";
    case D3DRS_MINTESSELLATIONLEVEL:
        return "D3DRS_MINTESSELLATIONLEVEL";
    case D3DRS_MAXTESSELLATIONLEVEL:
        return "D3DRS_MAXTESSELLATIONLEVEL";
    case D3DRS_ADAPTIVETESS_X:
        return "D3DRS_ADAPTIVETESS_X";
    case D3DRS_ADAPTIVETESS_Y:
        return "D3DRS_ADAPTIVETESS_Y";
    case D3DRS_ADAPTIVETESS_Z:
        return "D3DRS_ADAPTIVETESS_Z";
    case D3DRS_ADAPTIVETESS_W:
        return "D3DRS_ADAPTIVETESS_W";
    case D3DRS_ENABLEADAPTIVETESSELLATION:
        return "D3DRS_ENABLEADAPTIVETESSELLATION";
    case D3DRS_TWOSIDEDSTENCILMODE:
        return "D3DRS_TWOSIDEDSTENCILMODE";
    // These four states apply to counter-clockwise faces when two-sided stencil is on; the stencil
    // states without CCW then cover the clockwise ones. The reference and the masks have no CCW
    // twin because both faces share them.
    case D3DRS_CCW_STENCILFAIL:
        return "D3DRS_CCW_STENCILFAIL";
    case D3DRS_CCW_STENCILZFAIL:
        return "D3DRS_CCW_STENCILZFAIL";
    case D3DRS_CCW_STENCILPASS:
        return "D3DRS_CCW_STENCILPASS";
    case D3DRS_CCW_STENCILFUNC:
        return "D3DRS_CCW_STENCILFUNC";
    case D3DRS_COLORWRITEENABLE1:
        return "D3DRS_COLORWRITEENABLE1";
    case D3DRS_COLORWRITEENABLE2:
        return "D3DRS_COLORWRITEENABLE2";
    case D3DRS_COLORWRITEENABLE3:
        return "D3DRS_COLORWRITEENABLE3";
    case D3DRS_BLENDFACTOR:
        return "D3DRS_BLENDFACTOR";
    case D3DRS_SRGBWRITEENABLE:
        return "D3DRS_SRGBWRITEENABLE";
    case D3DRS_DEPTHBIAS:
        return "D3DRS_DEPTHBIAS";
    case D3DRS_WRAP8:
        return "D3DRS_WRAP8";
    case D3DRS_WRAP9:
        return "D3DRS_WRAP9";
    case D3DRS_WRAP10:
        return "D3DRS_WRAP10";
    case D3DRS_WRAP11:
        return "D3DRS_WRAP11";
    case D3DRS_WRAP12:
        return "D3DRS_WRAP12";
    case D3DRS_WRAP13:
        return "D3DRS_WRAP13";
    case D3DRS_WRAP14:
        return "D3DRS_WRAP14";
    case D3DRS_WRAP15:
        return "D3DRS_WRAP15";
    case D3DRS_SEPARATEALPHABLENDENABLE:
        return "D3DRS_SEPARATEALPHABLENDENABLE";
    case D3DRS_SRCBLENDALPHA:
        return "D3DRS_SRCBLENDALPHA";
    case D3DRS_DESTBLENDALPHA:
        return "D3DRS_DESTBLENDALPHA";
    case D3DRS_BLENDOPALPHA:
        return "D3DRS_BLENDOPALPHA";
    // Reached for a number that matches no case, gaps between the states included. Test the result
    // for null before using it as text: building a std::string from null or printing it with %s is
    // undefined. Since a default is present, the usual compiler warning for unhandled enumerators
    // stays quiet, so a state added to the enum without a case here shows up as null at run time.
    default:
        return nullptr;
    }
}

// The stage number is not part of the answer: a colour operation on stage 0 and one on stage 3
// both give D3DTSS_COLOROP, so a message has to print the stage beside the name.
const char* enumName(D3DTEXTURESTAGESTATETYPE value) {
    switch (value) {
    case D3DTSS_COLOROP:
        return "D3DTSS_COLOROP";
    case D3DTSS_COLORARG1:
        return "D3DTSS_COLORARG1";
    case D3DTSS_COLORARG2:
        return "D3DTSS_COLORARG2";
    case D3DTSS_ALPHAOP:
        return "D3DTSS_ALPHAOP";
    case D3DTSS_ALPHAARG1:
        return "D3DTSS_ALPHAARG1";
    case D3DTSS_ALPHAARG2:
        return "D3DTSS_ALPHAARG2";
    // The two digits are indices into a 2x2 matrix, so 01 and 10 are different entries. Their
    // values are float bits, as with the fog distances.
    case D3DTSS_BUMPENVMAT00:
        return "D3DTSS_BUMPENVMAT00";
    case D3DTSS_BUMPENVMAT01:
        return "D3DTSS_BUMPENVMAT01";
    case D3DTSS_BUMPENVMAT10:
        return "D3DTSS_BUMPENVMAT10";
    case D3DTSS_BUMPENVMAT11:
        return "D3DTSS_BUMPENVMAT11";
    case D3DTSS_TEXCOORDINDEX:
        return "D3DTSS_TEXCOORDINDEX";
    case D3DTSS_BUMPENVLSCALE:
        return "D3DTSS_BUMPENVLSCALE";
    case D3DTSS_BUMPENVLOFFSET:
        return "D3DTSS_BUMPENVLOFFSET";
    case D3DTSS_TEXTURETRANSFORMFLAGS:
        return "D3DTSS_TEXTURETRANSFORMFLAGS";
    // This is the extra argument of the three-operand operations, numbered 0 although the usual
    // two are 1 and 2. Direct3D added it with a value well after theirs, which is why it is not
    // listed beside them.
    case D3DTSS_COLORARG0:
        return "D3DTSS_COLORARG0";
    case D3DTSS_ALPHAARG0:
        return "D3DTSS_ALPHAARG0";
    case D3DTSS_RESULTARG:
        return "D3DTSS_RESULTARG";
    case D3DTSS_CONSTANT:
        return "D3DTSS_CONSTANT";
    default:
        return nullptr;
    }
}

// Texture stage and sampler states overlap in number: COLOROP and ADDRESSU are both 1 in Direct3D.
// A value cast to the wrong one of the two enums thus gives a believable but wrong name rather
// than null.
const char* enumName(D3DSAMPLERSTATETYPE value) {
    switch (value) {
    case D3DSAMP_ADDRESSU:
        return "D3DSAMP_ADDRESSU";
    case D3DSAMP_ADDRESSV:
        return "D3DSAMP_ADDRESSV";
    case D3DSAMP_ADDRESSW:
        return "D3DSAMP_ADDRESSW";
    case D3DSAMP_BORDERCOLOR:
        return "D3DSAMP_BORDERCOLOR";
    case D3DSAMP_MAGFILTER:
        return "D3DSAMP_MAGFILTER";
    case D3DSAMP_MINFILTER:
        return "D3DSAMP_MINFILTER";
    case D3DSAMP_MIPFILTER:
        return "D3DSAMP_MIPFILTER";
    case D3DSAMP_MIPMAPLODBIAS:
        return "D3DSAMP_MIPMAPLODBIAS";
    case D3DSAMP_MAXMIPLEVEL:
        return "D3DSAMP_MAXMIPLEVEL";
    case D3DSAMP_MAXANISOTROPY:
        return "D3DSAMP_MAXANISOTROPY";
    case D3DSAMP_SRGBTEXTURE:
        return "D3DSAMP_SRGBTEXTURE";
    case D3DSAMP_ELEMENTINDEX:
        return "D3DSAMP_ELEMENTINDEX";
    case D3DSAMP_DMAPOFFSET:
        return "D3DSAMP_DMAPOFFSET";
    default:
        return nullptr;
    }
}

// Colour, depth, compressed and buffer formats share one enum, so this overload covers them all.
// Some Direct3D formats are numbered by four packed characters instead of a small count: DXT1 is
// 0x31545844, its letters read from the lowest byte up. A switch copes with such scattered values,
// where an array indexed by the value would not.
const char* enumName(D3DFORMAT value) {
    switch (value) {
    // The unknown format is a listed value with a name of its own, so a null result does not mean
    // D3DFMT_UNKNOWN. It means that the number matches no case.
    case D3DFMT_UNKNOWN:
        return "D3DFMT_UNKNOWN";
    case D3DFMT_R8G8B8:
        return "D3DFMT_R8G8B8";
    // Direct3D names channels from the highest bits down. In this format blue is the lowest byte,
    // so little-endian memory holds B, G, R, A, whereas D3DFMT_A8B8G8R8 holds R, G, B, A. Keep
    // this in mind when comparing the text with interfaces that name formats by byte order.
    case D3DFMT_A8R8G8B8:
        return "D3DFMT_A8R8G8B8";
    case D3DFMT_X8R8G8B8:
        return "D3DFMT_X8R8G8B8";
    case D3DFMT_R5G6B5:
        return "D3DFMT_R5G6B5";
    case D3DFMT_X1R5G5B5:
        return "D3DFMT_X1R5G5B5";
    case D3DFMT_A1R5G5B5:
        return "D3DFMT_A1R5G5B5";
    case D3DFMT_A4R4G4B4:
        return "D3DFMT_A4R4G4B4";
    case D3DFMT_R3G3B2:
        return "D3DFMT_R3G3B2";
    case D3DFMT_A8:
        return "D3DFMT_A8";
    case D3DFMT_A8R3G3B2:
        return "D3DFMT_A8R3G3B2";
    case D3DFMT_X4R4G4B4:
        return "D3DFMT_X4R4G4B4";
    case D3DFMT_A2B10G10R10:
        return "D3DFMT_A2B10G10R10";
    case D3DFMT_A8B8G8R8:
        return "D3DFMT_A8B8G8R8";
    case D3DFMT_X8B8G8R8:
        return "D3DFMT_X8B8G8R8";
    case D3DFMT_G16R16:
        return "D3DFMT_G16R16";
    case D3DFMT_A2R10G10B10:
        return "D3DFMT_A2R10G10B10";
    case D3DFMT_A16B16G16R16:
        return "D3DFMT_A16B16G16R16";
    case D3DFMT_A8P8:
        return "D3DFMT_A8P8";
    case D3DFMT_P8:
        return "D3DFMT_P8";
    case D3DFMT_L8:
        return "D3DFMT_L8";
    case D3DFMT_A8L8:
        return "D3DFMT_A8L8";
    case D3DFMT_A4L4:
        return "D3DFMT_A4L4";
    case D3DFMT_V8U8:
        return "D3DFMT_V8U8";
    case D3DFMT_L6V5U5:
        return "D3DFMT_L6V5U5";
    case D3DFMT_X8L8V8U8:
        return "D3DFMT_X8L8V8U8";
    case D3DFMT_Q8W8V8U8:
        return "D3DFMT_Q8W8V8U8";
    case D3DFMT_V16U16:
        return "D3DFMT_V16U16";
    case D3DFMT_A2W10V10U10:
        return "D3DFMT_A2W10V10U10";
    case D3DFMT_UYVY:
        return "D3DFMT_UYVY";
    case D3DFMT_R8G8_B8G8:
        return "D3DFMT_R8G8_B8G8";
    case D3DFMT_YUY2:
        return "D3DFMT_YUY2";
    case D3DFMT_G8R8_G8B8:
        return "D3DFMT_G8R8_G8B8";
    case D3DFMT_DXT1:
        return "D3DFMT_DXT1";
    // DXT2 has the same block layout as DXT3 but its colours are premultiplied by alpha; DXT4 and
    // DXT5 differ in the same way. They are distinct values, so the text keeps that difference.
    case D3DFMT_DXT2:
        return "D3DFMT_DXT2";
    case D3DFMT_DXT3:
        return "D3DFMT_DXT3";
    case D3DFMT_DXT4:
        return "D3DFMT_DXT4";
    case D3DFMT_DXT5:
        return "D3DFMT_DXT5";
    // A distinct value from D3DFMT_D16 below, with the same 16 depth bits; the suffix marks the
    // one an application can lock.
    case D3DFMT_D16_LOCKABLE:
        return "D3DFMT_D16_LOCKABLE";
    case D3DFMT_D32:
        return "D3DFMT_D32";
    case D3DFMT_D15S1:
        return "D3DFMT_D15S1";
    case D3DFMT_D24S8:
        return "D3DFMT_D24S8";
    case D3DFMT_D24X8:
        return "D3DFMT_D24X8";
    case D3DFMT_D24X4S4:
        return "D3DFMT_D24X4S4";
    case D3DFMT_D16:
        return "D3DFMT_D16";
    case D3DFMT_L16:
        return "D3DFMT_L16";
    case D3DFMT_D32F_LOCKABLE:
        return "D3DFMT_D32F_LOCKABLE";
    case D3DFMT_D24FS8:
        return "D3DFMT_D24FS8";
    case D3DFMT_VERTEXDATA:
        return "D3DFMT_VERTEXDATA";
    case D3DFMT_INDEX16:
        return "D3DFMT_INDEX16";
    case D3DFMT_INDEX32:
        return "D3DFMT_INDEX32";
    case D3DFMT_Q16W16V16U16:
        return "D3DFMT_Q16W16V16U16";
    case D3DFMT_MULTI2_ARGB8:
        return "D3DFMT_MULTI2_ARGB8";
    case D3DFMT_R16F:
        return "D3DFMT_R16F";
    case D3DFMT_G16R16F:
        return "D3DFMT_G16R16F";
    case D3DFMT_A16B16G16R16F:
        return "D3DFMT_A16B16G16R16F";
    case D3DFMT_R32F:
        return "D3DFMT_R32F";
    case D3DFMT_G32R32F:
        return "D3DFMT_G32R32F";
    case D3DFMT_A32B32G32R32F:
        return "D3DFMT_A32B32G32R32F";
    // The lower-case x belongs to the identifier, so a case-sensitive search for an all-capitals
    // spelling misses it.
    case D3DFMT_CxV8U8:
        return "D3DFMT_CxV8U8";
    // Formats that a driver offers under a four-character code not listed above end here. Printing
    // the number in hexadecimal lets the characters be read back from its bytes.
    default:
        return nullptr;
    }
}

// D3DPOOL_DEFAULT is a real pool and is 0 in Direct3D, so a zeroed pool value prints as that pool
// and not as something unset.
const char* enumName(D3DPOOL value) {
    switch (value) {
    case D3DPOOL_DEFAULT:
        return "D3DPOOL_DEFAULT";
    case D3DPOOL_MANAGED:
        return "D3DPOOL_MANAGED";
    case D3DPOOL_SYSTEMMEM:
        return "D3DPOOL_SYSTEMMEM";
    case D3DPOOL_SCRATCH:
        return "D3DPOOL_SCRATCH";
    default:
        return nullptr;
    }
}

// The values run from 1 to 4: 2 gives D3DDEVTYPE_REF, while 0 and 5 give null. A variable that was
// merely zeroed therefore has no name.
const char* enumName(D3DDEVTYPE value) {
    switch (value) {
    case D3DDEVTYPE_HAL:
        return "D3DDEVTYPE_HAL";
    case D3DDEVTYPE_REF:
        return "D3DDEVTYPE_REF";
    case D3DDEVTYPE_SW:
        return "D3DDEVTYPE_SW";
    case D3DDEVTYPE_NULLREF:
        return "D3DDEVTYPE_NULLREF";
    default:
        return nullptr;
    }
}

// The enum has a fixed 32-bit underlying type, so a primitive type that a draw check would refuse
// can still be passed here for a message. 4 gives D3DPT_TRIANGLELIST; 0 and 7 give null.
const char* enumName(D3DPRIMITIVETYPE value) {
    switch (value) {
    case D3DPT_POINTLIST:
        return "D3DPT_POINTLIST";
    case D3DPT_LINELIST:
        return "D3DPT_LINELIST";
    case D3DPT_LINESTRIP:
        return "D3DPT_LINESTRIP";
    case D3DPT_TRIANGLELIST:
        return "D3DPT_TRIANGLELIST";
    case D3DPT_TRIANGLESTRIP:
        return "D3DPT_TRIANGLESTRIP";
    case D3DPT_TRIANGLEFAN:
        return "D3DPT_TRIANGLEFAN";
    default:
        return nullptr;
    }
}

// In Direct3D a level of a texture or a cube face is itself a surface, and a level of a volume
// texture is a volume. The name for a level therefore differs from the name for the texture that
// contains it.
const char* enumName(D3DRESOURCETYPE value) {
    switch (value) {
    case D3DRTYPE_SURFACE:
        return "D3DRTYPE_SURFACE";
    case D3DRTYPE_VOLUME:
        return "D3DRTYPE_VOLUME";
    case D3DRTYPE_TEXTURE:
        return "D3DRTYPE_TEXTURE";
    case D3DRTYPE_VOLUMETEXTURE:
        return "D3DRTYPE_VOLUMETEXTURE";
    case D3DRTYPE_CUBETEXTURE:
        return "D3DRTYPE_CUBETEXTURE";
    case D3DRTYPE_VERTEXBUFFER:
        return "D3DRTYPE_VERTEXBUFFER";
    case D3DRTYPE_INDEXBUFFER:
        return "D3DRTYPE_INDEXBUFFER";
    default:
        return nullptr;
    }
}

// From two samples up, Direct3D gives each member its sample count as value, so 4 gives
// D3DMULTISAMPLE_4_SAMPLES. The value 1 breaks that pattern: it is D3DMULTISAMPLE_NONMASKABLE and
// not a single sample, so the text cannot be made by just formatting the number.
const char* enumName(D3DMULTISAMPLE_TYPE value) {
    switch (value) {
    case D3DMULTISAMPLE_NONE:
        return "D3DMULTISAMPLE_NONE";
    case D3DMULTISAMPLE_NONMASKABLE:
        return "D3DMULTISAMPLE_NONMASKABLE";
    case D3DMULTISAMPLE_2_SAMPLES:
        return "D3DMULTISAMPLE_2_SAMPLES";
    case D3DMULTISAMPLE_3_SAMPLES:
        return "D3DMULTISAMPLE_3_SAMPLES";
    case D3DMULTISAMPLE_4_SAMPLES:
        return "D3DMULTISAMPLE_4_SAMPLES";
    case D3DMULTISAMPLE_5_SAMPLES:
        return "D3DMULTISAMPLE_5_SAMPLES";
    case D3DMULTISAMPLE_6_SAMPLES:
        return "D3DMULTISAMPLE_6_SAMPLES";
    case D3DMULTISAMPLE_7_SAMPLES:
        return "D3DMULTISAMPLE_7_SAMPLES";
    case D3DMULTISAMPLE_8_SAMPLES:
        return "D3DMULTISAMPLE_8_SAMPLES";
    case D3DMULTISAMPLE_9_SAMPLES:
        return "D3DMULTISAMPLE_9_SAMPLES";
    case D3DMULTISAMPLE_10_SAMPLES:
        return "D3DMULTISAMPLE_10_SAMPLES";
    case D3DMULTISAMPLE_11_SAMPLES:
        return "D3DMULTISAMPLE_11_SAMPLES";
    case D3DMULTISAMPLE_12_SAMPLES:
        return "D3DMULTISAMPLE_12_SAMPLES";
    case D3DMULTISAMPLE_13_SAMPLES:
        return "D3DMULTISAMPLE_13_SAMPLES";
    case D3DMULTISAMPLE_14_SAMPLES:
        return "D3DMULTISAMPLE_14_SAMPLES";
    case D3DMULTISAMPLE_15_SAMPLES:
        return "D3DMULTISAMPLE_15_SAMPLES";
    case D3DMULTISAMPLE_16_SAMPLES:
        return "D3DMULTISAMPLE_16_SAMPLES";
    default:
        return nullptr;
    }
}

// Zero is a named value in this enum, unlike in the device and primitive types: 0 gives
// D3DBACKBUFFER_TYPE_MONO, and null starts at 3.
const char* enumName(D3DBACKBUFFER_TYPE value) {
    switch (value) {
    case D3DBACKBUFFER_TYPE_MONO:
        return "D3DBACKBUFFER_TYPE_MONO";
    case D3DBACKBUFFER_TYPE_LEFT:
        return "D3DBACKBUFFER_TYPE_LEFT";
    case D3DBACKBUFFER_TYPE_RIGHT:
        return "D3DBACKBUFFER_TYPE_RIGHT";
    default:
        return nullptr;
    }
}

// Named values run from 1 to 3, so 0 and 4 both give null.
const char* enumName(D3DSTATEBLOCKTYPE value) {
    switch (value) {
    case D3DSBT_ALL:
        return "D3DSBT_ALL";
    case D3DSBT_PIXELSTATE:
        return "D3DSBT_PIXELSTATE";
    case D3DSBT_VERTEXSTATE:
        return "D3DSBT_VERTEXSTATE";
    default:
        return nullptr;
    }
}

// A trailing N marks a normalised type. A SHORT2N component of 32767 reaches the shader as 1.0,
// while in SHORT2 it arrives as 32767.0, so dropping that letter from a text would change its
// meaning.
const char* enumName(D3DDECLTYPE value) {
    switch (value) {
    case D3DDECLTYPE_FLOAT1:
        return "D3DDECLTYPE_FLOAT1";
    case D3DDECLTYPE_FLOAT2:
        return "D3DDECLTYPE_FLOAT2";
    case D3DDECLTYPE_FLOAT3:
        return "D3DDECLTYPE_FLOAT3";
    case D3DDECLTYPE_FLOAT4:
        return "D3DDECLTYPE_FLOAT4";
    case D3DDECLTYPE_D3DCOLOR:
        return "D3DDECLTYPE_D3DCOLOR";
    case D3DDECLTYPE_UBYTE4:
        return "D3DDECLTYPE_UBYTE4";
    case D3DDECLTYPE_SHORT2:
        return "D3DDECLTYPE_SHORT2";
    case D3DDECLTYPE_SHORT4:
        return "D3DDECLTYPE_SHORT4";
    case D3DDECLTYPE_UBYTE4N:
        return "D3DDECLTYPE_UBYTE4N";
    case D3DDECLTYPE_SHORT2N:
        return "D3DDECLTYPE_SHORT2N";
    case D3DDECLTYPE_SHORT4N:
        return "D3DDECLTYPE_SHORT4N";
    case D3DDECLTYPE_USHORT2N:
        return "D3DDECLTYPE_USHORT2N";
    case D3DDECLTYPE_USHORT4N:
        return "D3DDECLTYPE_USHORT4N";
    case D3DDECLTYPE_UDEC3:
        return "D3DDECLTYPE_UDEC3";
    case D3DDECLTYPE_DEC3N:
        return "D3DDECLTYPE_DEC3N";
    case D3DDECLTYPE_FLOAT16_2:
        return "D3DDECLTYPE_FLOAT16_2";
    case D3DDECLTYPE_FLOAT16_4:
        return "D3DDECLTYPE_FLOAT16_4";
    // This is the type carried by the D3DDECL_END() marker. It has a name, so a loop that prints a
    // declaration must stop at the marker itself and not wait for a null result.
    case D3DDECLTYPE_UNUSED:
        return "D3DDECLTYPE_UNUSED";
    default:
        return nullptr;
    }
}

// The usage index is separate from the usage: the first and second texture coordinate sets both
// give D3DDECLUSAGE_TEXCOORD, so print the index as well to tell them apart.
const char* enumName(D3DDECLUSAGE value) {
    switch (value) {
    case D3DDECLUSAGE_POSITION:
        return "D3DDECLUSAGE_POSITION";
    case D3DDECLUSAGE_BLENDWEIGHT:
        return "D3DDECLUSAGE_BLENDWEIGHT";
    case D3DDECLUSAGE_BLENDINDICES:
        return "D3DDECLUSAGE_BLENDINDICES";
    case D3DDECLUSAGE_NORMAL:
        return "D3DDECLUSAGE_NORMAL";
    case D3DDECLUSAGE_PSIZE:
        return "D3DDECLUSAGE_PSIZE";
    case D3DDECLUSAGE_TEXCOORD:
        return "D3DDECLUSAGE_TEXCOORD";
    case D3DDECLUSAGE_TANGENT:
        return "D3DDECLUSAGE_TANGENT";
    case D3DDECLUSAGE_BINORMAL:
        return "D3DDECLUSAGE_BINORMAL";
    case D3DDECLUSAGE_TESSFACTOR:
        return "D3DDECLUSAGE_TESSFACTOR";
    // Marks positions already transformed to screen space, which skip vertex processing. It
    // differs from D3DDECLUSAGE_POSITION by its last letter alone, so compare the whole text and
    // not a prefix.
    case D3DDECLUSAGE_POSITIONT:
        return "D3DDECLUSAGE_POSITIONT";
    case D3DDECLUSAGE_COLOR:
        return "D3DDECLUSAGE_COLOR";
    case D3DDECLUSAGE_FOG:
        return "D3DDECLUSAGE_FOG";
    case D3DDECLUSAGE_DEPTH:
        return "D3DDECLUSAGE_DEPTH";
    case D3DDECLUSAGE_SAMPLE:
        return "D3DDECLUSAGE_SAMPLE";
    default:
        return nullptr;
    }
}

} // namespace gpu
