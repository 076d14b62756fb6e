#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trelis {

// The groups of statics that links join, by name, each with its anchor: the static that linking
// the group link by link (each second static moved onto the first) leaves where it was. Joining
// two statics keeps the anchor of the first one's group. Each join takes near constant time. The
// groups keep views of the names they are given, so the names must outlive them.
class LinkGroups {
public:
    // Room for this many names without growing.
    void reserve(std::size_t names);
    // Joins the second static's group to the first's.
    void join(std::string_view first, std::string_view second);
    // One anchor per group, in the order the groups' statics were first named.
    std::vector<std::string> anchors() const;

private:
    // The index of the name, added as a group of its own when it is new.
    std::size_t indexOf(std::string_view name);
    std::size_t root(std::size_t index);

    std::unordered_map<std::string_view, std::size_t> indices_;
    std::vector<std::string_view> names_;
    std::vector<std::size_t> parents_;
};

} // namespace trelis
