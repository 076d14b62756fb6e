/*
 * Builds the recording device on first use and hands the same one to every later caller.
 */
#include "fuzz/support/FuzzDevice.h"

#include <stdexcept>

namespace fuzzsupport {

FuzzDevice& FuzzDevice::instance() {
    static FuzzDevice device;
    return device;
}

// The system comes from backend_, which must therefore stay declared before system_ in the class.
FuzzDevice::FuzzDevice() : system_(gpu::Ref<gpu::System>::adopt(backend_.createSystem())) {
    gpu::D3DPRESENT_PARAMETERS parameters;
    if (gpu::FAILED(system_->CreateDevice(0, gpu::D3DDEVTYPE_HAL, &window_,
                                          gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters,
                                          device_.put())))
        throw std::runtime_error("the recording device cannot be made");
}

} // namespace fuzzsupport
