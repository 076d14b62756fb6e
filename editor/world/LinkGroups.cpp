/*
 * A disjoint-set forest kept in two arrays that grow together: an index whose parent is itself is
 * a root, and its name is the group's anchor.
 */
#include "editor/world/LinkGroups.h"

namespace trelis {

void LinkGroups::reserve(std::size_t names) {
    indices_.reserve(names);
    names_.reserve(names);
    parents_.reserve(names);
}

std::size_t LinkGroups::indexOf(std::string_view name) {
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

void LinkGroups::join(std::string_view first, std::string_view second) {
    const std::size_t anchor = root(indexOf(first));
    // The second root always goes under the first, whatever the group sizes, because the root is
    // the anchor: join(a, b) then join(c, a) leaves c. Within one group the root is rewritten to
    // itself.
    parents_[root(indexOf(second))] = anchor;
}

std::vector<std::string> LinkGroups::anchors() const {
    std::vector<std::string> anchors;
    for (std::size_t i = 0; i < parents_.size(); ++i) {
        if (parents_[i] == i)
            anchors.emplace_back(names_[i]);
    }
    return anchors;
}

} // namespace trelis
