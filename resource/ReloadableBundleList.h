#pragma once

#include "resource/PointerList.h"
#include "resource/ReloadableBundle.h"

namespace trelis {

// The bundles reloaded together on request (not owned), in list order.
class ReloadableBundleList : public PointerList<ReloadableBundle> {
public:
    // reload() on every listed bundle; a reload that raises stops the pass.
    void reloadAll();
};

} // namespace trelis
