#pragma once

#include "game/level/LevelValues.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace trelis {

// Level file text gathered in memory: records written as a level file holds them (see
// LevelWriter, which writes its records through one), for a whole table or a run of one.
class LevelText {
public:
    // Makes room for about bytes of text, so that gathering that much copies nothing.
    void reserve(std::size_t bytes);

    void writeStatic(const std::string& name, const std::string& clazz, const LevelMatrix& matrix,
                     bool flipCull);
    void writeThing(const std::string& name, const std::string& clazz,
                    const std::string& staticName, const LevelMatrix& matrix);
    void writeLink(const std::string& e1name, const std::string& e2name,
                   const std::string& tag1name, const std::string& tag2name,
                   const LevelFlips& flips1, const LevelFlips& flips2);
    // Text as it is.
    void write(std::string_view text);

    std::string_view text() const { return {buffer_.get(), used_}; }
    void clear() { used_ = 0; }

private:
    // Room for bytes more text at the end; commit keeps what was written there.
    char* room(std::size_t bytes);
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

} // namespace trelis
