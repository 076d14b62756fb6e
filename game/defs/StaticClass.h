#pragma once

#include "game/defs/ClassTag.h"
#include "game/defs/MeshClass.h"

#include <map>
#include <string>

namespace trelis {

// The class of a static: a mesh class with joint points. The tags are in ascending name
// order, which is the order of a static's tag slots.
class StaticClass : public MeshClass {
public:
    using MeshClass::MeshClass;

    const std::map<std::string, ClassTag>& tags() const { return tags_; }
    // Adds the tag unless the class has one of that name already (the first one stays);
    // returns whether it was added.
    bool addTag(ClassTag tag);

private:
    std::map<std::string, ClassTag> tags_;
};

} // namespace trelis
