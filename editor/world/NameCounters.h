#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace trelis {

// The serial numbers of new entity names, one counter per class name (statics and things
// share the map). A counter only grows: deleting or renaming entities never lowers it.
class NameCounters {
public:
    // The class name followed by the class's next serial, at least three digits
    // ("%s%03i": rock000, rock001, ..., rock1000). Does not check whether the name is free.
    std::string newName(const std::string& className);

    // Takes note of an existing name: when it begins with the class name, the number after
    // that prefix (read as atoi does: leading digits, optional sign, none gives 0) raises the
    // class's counter past it. Numbers beyond the 32-bit range count as the largest one.
    void noteName(const std::string& name, const std::string& className);

private:
    std::map<std::string, std::int32_t> counters_;
};

} // namespace trelis
