/*
 * Creates reference-counted text buffers and deletes each one when its last reference is released.
 */
#include "platform/fx/Buffer.h"

namespace fx {

Buffer* Buffer::fromText(const std::string& text) {
    return new Buffer(text);
}

std::uint32_t Buffer::Release() {
    const std::uint32_t remaining = --references_;
    if (remaining == 0)
        delete this;
    return remaining;
}

} // namespace fx
