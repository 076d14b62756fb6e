#include "resource/ReloadableBundleList.h"

namespace trelis {

void ReloadableBundleList::reloadAll() {
    for (ReloadableBundle* bundle : items()) {
        bundle->reload();
    }
}

} // namespace trelis
