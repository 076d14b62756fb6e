#pragma once

#include <filesystem>

namespace kitgen {

// Writes the whole sample kit below `root`: script/ (definitions and the buggy's folder),
// mesh/ (class meshes, collision meshes, mesh/car_buggy/, "tripod.x"), tex/ and fx/.
// The same every run. Throws std::runtime_error when a file cannot be written.
void writeKit(const std::filesystem::path& root);

} // namespace kitgen
