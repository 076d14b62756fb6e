#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace trelis {

// Base of the bundles that load a resource the first time its name is asked
// for and keep it for the bundle's life. Names are compared byte-wise and
// case-sensitively; a resource's file is the bundle's directory followed by
// the name, character for character. Resource is the proxy or record the
// bundle hands out; the bundle owns it and its address never changes.
template <class Resource> class ResourceBundle {
public:
    ResourceBundle(const ResourceBundle&) = delete;
    ResourceBundle& operator=(const ResourceBundle&) = delete;

    virtual ~ResourceBundle() {
        for (auto& [name, resource] : entries_) {
            destroyProxy(resource);
        }
    }

    // The resource of that name, loaded now when the bundle does not hold it.
    // A failed load raises its error and stores nothing, so a later request
    // tries again.
    virtual Resource* getResource(const std::string& name) {
        if (const auto found = entries_.find(name); found != entries_.end()) {
            return found->second;
        }
        std::unique_ptr<Resource> loaded = loadResource(name);
        Resource* resource = loaded.get();
        entries_.emplace(name, resource);
        loaded.release();
        return resource;
    }

    const std::string& directory() const noexcept { return directory_; }

    // The file a name is read from: the directory followed by the name.
    std::string filePath(const std::string& name) const { return directory_ + name; }

protected:
    explicit ResourceBundle(std::string directory) : directory_(std::move(directory)) {}

    // A new proxy or record holding the named resource; raises on failure.
    virtual std::unique_ptr<Resource> loadResource(const std::string& name) = 0;

    // Frees a proxy or record of this bundle together with what it owns.
    static void destroyProxy(Resource* resource) noexcept { delete resource; }

    // The entries in name order.
    const std::map<std::string, Resource*>& entries() const noexcept { return entries_; }

private:
    const std::string directory_;
    std::map<std::string, Resource*> entries_;
};

} // namespace trelis
