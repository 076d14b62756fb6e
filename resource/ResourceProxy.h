#pragma once

namespace trelis {

// The handle a bundle gives out for one device object. The bundle owns the
// proxy and keeps its address for its whole life, refilling `object` whenever
// the device is created or destroyed or the resource is reloaded, so users
// hold the proxy and read `object` each time they use it. `object` is null
// while the device does not exist or after the object was released.
template <class Object> struct ResourceProxy { Object* object = nullptr; };

// Releases the object a proxy holds (one Release()) and clears the proxy.
template <class Object> void releaseObject(ResourceProxy<Object>& proxy) noexcept {
    if (proxy.object) {
        proxy.object->Release();
        proxy.object = nullptr;
    }
}

} // namespace trelis
