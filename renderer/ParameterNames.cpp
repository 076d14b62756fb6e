/*
 * Hands out consecutive numbers for name pointers and turns them back into names. One mutex guards
 * both directions: a map from address to number, and a vector whose index is the number.
 */
#include "renderer/ParameterNames.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace trelis {

namespace {

constexpr std::size_t numberLimit = std::size_t{1} << 24;

struct Table {
    std::mutex guard;
    std::unordered_map<const char*, std::uint32_t> numbers;
    std::vector<const char*> names;
};

Table& table() {
    static Table names;
    return names;
}

} // namespace

std::uint32_t ParameterNames::number(const char* name) {
    Table& names = table();
    const std::lock_guard<std::mutex> lock(names.guard);
    // The map hashes the pointer, not the text, so equal spellings at two addresses get two
    // numbers.
    const auto found = names.numbers.find(name);
    if (found != names.numbers.end()) {
        return found->second;
    }
    if (names.names.size() == numberLimit) {
        throw std::length_error("too many effect parameter names");
    }
    // The size before the push is the new entry's index.
    const auto number = static_cast<std::uint32_t>(names.names.size());
    names.names.push_back(name);
    names.numbers.emplace(name, number);
    return number;
}

const char* ParameterNames::name(std::uint32_t number) {
    Table& names = table();
    const std::lock_guard<std::mutex> lock(names.guard);
    return names.names[number];
}

} // namespace trelis
