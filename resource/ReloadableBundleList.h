#pragma once

#include "resource/PointerList.h"
#include "resource/ReloadableBundle.h"

namespace trelis {

// The bundles reloaded together on request (not owned), in list order.
class ReloadableBundleList : public PointerList<ReloadableBundle> {
public:
    // reload() on every listed bundle, each whatever the others did; then the
    // first failure passes out.
    void reloadAll();
};

} // namespace trelis
