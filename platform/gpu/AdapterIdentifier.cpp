/*
 * Builds an adapter identifier from three strings, cutting each to its fixed-size field.
 */
#include "platform/gpu/AdapterIdentifier.h"

#include <algorithm>
#include <cstring>

namespace gpu {

namespace {

template <std::size_t N> void copyText(char (&target)[N], const std::string& text) {
    // One byte is kept for the terminator: a field of 32 takes at most 31 characters. An empty
    // text leaves just the terminator.
    const std::size_t length = std::min(text.size(), N - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

} // namespace

D3DADAPTER_IDENTIFIER9 adapterIdentifier(const std::string& driver, const std::string& description,
                                         const std::string& deviceName) {
    D3DADAPTER_IDENTIFIER9 identifier;
    copyText(identifier.Driver, driver);
    copyText(identifier.Description, description);
    copyText(identifier.DeviceName, deviceName);
    return identifier;
}

} // namespace gpu
