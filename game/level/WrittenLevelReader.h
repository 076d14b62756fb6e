#pragma once

#include "game/level/LevelRecords.h"

#include <optional>
#include <stop_token>
#include <string_view>

namespace trelis {

// Reads the text of a level file written in the form LevelWriter writes, without running it:
//   levelStatics = { { name=S, clazz=S, pos=P, flipCull=N, rot=R }, ... }
//   levelThings = { { name=S, clazz=S, static=S, pos=P, rot=R }, ... }
//   levelStaticLinks = { { e1name=S, e2name=S, tag1name=S, tag2name=S, flips1=P, flips2=P }, ... }
// each table once, in any order; each record's fields in this order; every record followed by a
// comma (optional after the last); Lua's whitespace between tokens. S is a string in single
// quotes with the writer's escapes (\\ \' \n \r \t \ddd), N a number as the writer writes it
// (a decimal with an optional minus and exponent, or 1/0, -1/0, 0/0), P three numbers and R nine
// in braces, separated by commas. The records are those readLevel reads from Lua's run of the
// same text, number for number and byte for byte, in a small part of the time (no Lua table is
// made). Any other text (a comment, another global, a field more or less, another form of number
// or string) gives nothing, and so does a stop request: the file is then Lua's to run.
std::optional<LevelRecords> readWrittenLevel(std::string_view text, const std::stop_token& stop);

} // namespace trelis
