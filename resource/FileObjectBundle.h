#pragma once

#include "resource/DeviceResource.h"
#include "resource/ReloadableBundle.h"
#include "resource/ResourceBundle.h"
#include "resource/ResourceProxy.h"

#include <exception>
#include <memory>
#include <string>

namespace trelis {

// A bundle of device objects loaded from files (textures, meshes, effects).
// Its proxies follow the device: every object is released on device deletion
// and read from its file again on device creation, into the same proxy.
// A reload reads every file again while the device lives, keeping an entry's
// previous object when its file no longer loads.
template <class Object>
class FileObjectBundle : public ResourceBundle<ResourceProxy<Object>>,
                         public DeviceResource,
                         public ReloadableBundle {
public:
    using Proxy = ResourceProxy<Object>;

    // The device's deletion has released the objects before; any still held
    // are released here so none outlives the bundle.
    ~FileObjectBundle() override {
        for (const auto& [name, proxy] : this->entries()) {
            releaseObject(*proxy);
        }
    }

    // Loads every entry again from its file, in name order. A failure stops
    // the pass: earlier entries hold their new objects, the failing entry's
    // proxy holds null, later entries are not visited; the error passes out.
    void onDeviceCreated() override {
        for (const auto& [name, proxy] : this->entries()) {
            releaseObject(*proxy);
            proxy->object = loadObject(name);
        }
    }

    void onDeviceRestored() override {}
    void onDeviceInvalidated() override {}

    // Releases every object; each proxy then holds null.
    void onDeviceDeleted() override {
        for (const auto& [name, proxy] : this->entries()) {
            releaseObject(*proxy);
        }
    }

    // Reads every entry's file again, in name order; an entry takes its new
    // object only once that has loaded, so one whose file fails keeps the
    // previous object (and its failure line is written). Every entry is tried;
    // then the first failure passes out.
    void reload() override {
        std::exception_ptr failure;
        for (const auto& [name, proxy] : this->entries()) {
            try {
                Object* fresh = loadObject(name);
                releaseObject(*proxy);
                proxy->object = fresh;
            } catch (const std::exception&) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    }

protected:
    explicit FileObjectBundle(std::string directory)
        : ResourceBundle<Proxy>(std::move(directory)) {}

    // Reads the named file into a new object, writing the bundle's "loaded"
    // line, or writes the failure line and raises trelis::EDXError.
    virtual Object* loadObject(const std::string& name) = 0;

    std::unique_ptr<Proxy> loadResource(const std::string& name) override {
        auto proxy = std::make_unique<Proxy>();
        proxy->object = loadObject(name);
        return proxy;
    }
};

} // namespace trelis
