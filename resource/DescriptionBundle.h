#pragma once

#include "resource/DeviceResource.h"
#include "resource/ResourceProxy.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace trelis {

// Base of the bundles whose device objects are made from a description rather
// than a file (shared textures, vertex declarations, index buffers). They never
// make anything on request: `add` registers a name with its description, and
// the device notifications make and release the objects. The derived bundle
// chooses which notifications those are by calling createObjects and
// releaseObjects from them.
template <class Description, class Object> class DescriptionBundle : public DeviceResource {
public:
    using Proxy = ResourceProxy<Object>;

    DescriptionBundle() = default;
    DescriptionBundle(const DescriptionBundle&) = delete;
    DescriptionBundle& operator=(const DescriptionBundle&) = delete;

    // Frees the proxies. The device notifications have released the objects
    // before; any still held are released here so none outlives the bundle.
    ~DescriptionBundle() override {
        for (auto& [name, entry] : entries_) {
            releaseObject(*entry.proxy);
            destroyProxy(entry.proxy);
        }
    }

    // The proxy registered under the name, or null.
    Proxy* getResource(const std::string& name) const {
        const auto found = entries_.find(name);
        return found == entries_.end() ? nullptr : found->second.proxy;
    }

    // Registers the name with a fresh proxy and, while this bundle's objects
    // exist (between its creating and releasing notifications), makes the
    // object at once. A failed creation raises its error and registers
    // nothing. A name already registered keeps its description and proxy,
    // which is returned.
    Proxy* add(const std::string& name, Description description) {
        if (Proxy* held = getResource(name)) {
            return held;
        }
        auto proxy = std::make_unique<Proxy>();
        const auto [added, inserted] =
            entries_.emplace(name, Entry{std::move(description), proxy.get()});
        (void)inserted;
        Proxy* registered = proxy.release();
        if (objectsExist_) {
            try {
                createObject(added->second.description, *registered);
            } catch (...) {
                releaseObject(*registered);
                destroyProxy(registered);
                entries_.erase(added);
                throw;
            }
        }
        return registered;
    }

protected:
    // Makes the object of a description into the proxy, or writes the
    // failure line and raises trelis::EDXError leaving the proxy null.
    virtual void createObject(const Description& description, Proxy& proxy) = 0;

    // Makes the object of every entry whose proxy holds null, in name order.
    // A failure stops the pass there and passes out.
    void createObjects() {
        objectsExist_ = true;
        for (auto& [name, entry] : entries_) {
            if (!entry.proxy->object) {
                createObject(entry.description, *entry.proxy);
            }
        }
    }

    // Releases every object; each proxy then holds null.
    void releaseObjects() noexcept {
        objectsExist_ = false;
        for (auto& [name, entry] : entries_) {
            releaseObject(*entry.proxy);
        }
    }

    static void destroyProxy(Proxy* proxy) noexcept { delete proxy; }

private:
    struct Entry {
        Description description;
        Proxy* proxy;
    };

    std::map<std::string, Entry> entries_;
    bool objectsExist_ = false;
};

} // namespace trelis
