/*
 * Reloads the listed bundles in turn, holding back the first std::exception until the end; an
 * exception of another type is not caught and ends the pass.
 */
#include "resource/ReloadableBundleList.h"

#include <exception>

namespace trelis {

void ReloadableBundleList::reloadAll() {
    std::exception_ptr failure;
    for (ReloadableBundle* bundle : items()) {
        try {
            bundle->reload();
        } catch (const std::exception&) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace trelis
