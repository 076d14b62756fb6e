#include "resource/ReloadableBundleList.h"

#include "engine/console/EBaseError.h"

#include <exception>

namespace trelis {

void ReloadableBundleList::reloadAll() {
    std::exception_ptr failure;
    for (ReloadableBundle* bundle : items()) {
        try {
            bundle->reload();
        } catch (const EBaseError&) {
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
