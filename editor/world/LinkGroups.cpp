#include "editor/world/LinkGroups.h"

namespace trelis {

std::size_t LinkGroups::indexOf(const std::string& name) {
    const auto [entry, added] = indices_.try_emplace(name, names_.size());
    if (added) {
        names_.push_back(name);
        parents_.push_back(entry->second);
    }
    return entry->second;
}

std::size_t LinkGroups::root(std::size_t index) {
    while (parents_[index] != index) {
        // Halving the path keeps later walks short.
        parents_[index] = parents_[parents_[index]];
        index = parents_[index];
    }
    return index;
}

void LinkGroups::join(const std::string& first, const std::string& second) {
    const std::size_t anchor = root(indexOf(first));
    parents_[root(indexOf(second))] = anchor;
}

std::vector<std::string> LinkGroups::anchors() const {
    std::vector<std::string> anchors;
    for (std::size_t i = 0; i < parents_.size(); ++i) {
        if (parents_[i] == i)
            anchors.push_back(names_[i]);
    }
    return anchors;
}

} // namespace trelis
