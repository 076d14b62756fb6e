#pragma once

#include <functional>
#include <string>

namespace tamblo {

// Why a proposed name cannot be taken, or empty when it can.
using NameRefusal = std::function<std::string(const std::string& proposed)>;
// Asks the user for a new name: name holds the current one and receives the
// answer; an answer the refusal turns down is not given back.
using NameAsker = std::function<void(std::string& name, const NameRefusal& refusal)>;

} // namespace tamblo
