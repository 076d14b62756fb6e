/*
 * Turns a result code into the English text of a message box through a single switch that keeps no
 * state. The framework's own codes share the switch with a few platform and device codes. A code
 * without a case still gets a text, so the caller never receives an empty string.
 */
#include "engine/framework/DeviceAppError.h"

namespace trelis {

std::string deviceAppErrorMessage(gpu::HRESULT code) {
    switch (code) {
    case D3DAPPERR_NODIRECT3D:
        // Adjacent literals are joined into one string, so only \n breaks a line on screen; the
        // end of a source line does not. That is why a piece that ends between two words must
        // carry the space itself, as in "DirectX is " before "correctly installed".
        return "Could not initialize Direct3D. You may\nwant to check that the latest version "
               "of\nDirectX is "
               "correctly installed on your\nsystem.  Also make sure that this program\nwas "
               "compiled with header "
               "files that match\nthe installed DirectX DLLs.";
    case D3DAPPERR_NOCOMPATIBLEDEVICES:
        return "Could not find any compatible Direct3D\ndevices.";
    case D3DAPPERR_NOWINDOWABLEDEVICES:
        return "This program cannot run in a desktop\nwindow with the current display "
               "settings.\nPlease change your "
               "desktop settings to a\n16- or 32-bit display mode and re-run this\nprogram.";
    case D3DAPPERR_NOHARDWAREDEVICE:
        return "No hardware-accelerated Direct3D devices\nwere found.";
    case D3DAPPERR_HALNOTCOMPATIBLE:
        return "This program requires functionality that is\nnot available on your Direct3D "
               "hardware\naccelerator.";
    case D3DAPPERR_NOWINDOWEDHAL:
        return "Your Direct3D hardware accelerator cannot\nrender into a window.\nPress F2 while "
               "the app is running "
               "to see a\nlist of available devices and modes.";
    case D3DAPPERR_NODESKTOPHAL:
        return "Your Direct3D hardware accelerator cannot\nrender into a window with the "
               "current\ndesktop display "
               "settings.\nPress F2 while the app is running to see a\nlist of available devices "
               "and modes.";
    case D3DAPPERR_NOHALTHISMODE:
        return "This program requires functionality that is\nnot available on your Direct3D "
               "hardware\naccelerator "
               "with the current desktop display\nsettings.\nPress F2 while the app is running to "
               "see a\nlist of "
               "available devices and modes.";
    case D3DAPPERR_NONZEROREFCOUNT:
        return "A D3D object has a non-zero reference\ncount (meaning things were not "
               "properly\ncleaned up).";
    case D3DAPPERR_MEDIANOTFOUND:
    // The platform's own result shares this text, so a failed file open can be passed on without
    // first being converted to the framework's code.
    case FILE_NOT_FOUND_RESULT:
        return "Could not load required media.";
    case D3DAPPERR_RESETFAILED:
        return "Could not reset the Direct3D device.";
    // Worded as a warning rather than a failure. It is the only text that ends with a line break,
    // so anything appended to it starts on a new line.
    case D3DAPPERR_NULLREFDEVICE:
        return "Warning: Nothing will be rendered.\nThe reference rendering device was selected, "
               "but your\ncomputer "
               "only has a reduced-functionality reference device\ninstalled.  Install the DirectX "
               "SDK to get the "
               "full\nreference device.\n";
    case gpu::E_OUTOFMEMORY:
        return "Not enough memory.";
    case gpu::D3DERR_OUTOFVIDEOMEMORY:
        return "Not enough video memory.";
    // Catches every value not listed above, including success codes such as 0, so call this only
    // for a result already known to be a failure.
    default:
        return "Generic application error. Enable\ndebug output for detailed information.";
    }
}

} // namespace trelis
