#pragma once

#include <filesystem>
#include <istream>
#include <ostream>

namespace tamblo {

// The palette's thumbnail renderer: the editor run with "--render-thumbnails FOLDER" in a
// process of its own, so drawing never holds up the window and a class that breaks the
// engine cannot take the editor with it. It starts the engine on a headless OpenGL context
// of the thumbnail size, on the data folder already chosen, and reads one class a line,
// "static|thing<TAB>NAME<TAB>KEY"; it writes each class's picture to FOLDER/KEY.png (through
// a temporary file, so the folder never holds half a picture) and answers with a line,
// "done<TAB>KIND<TAB>NAME" or "failed<TAB>KIND<TAB>NAME<TAB>WHY", as soon as it is drawn.
// Returns 0, or 1 when the engine could not start (said on a line "stopped<TAB>WHY").
int renderThumbnails(std::istream& in, std::ostream& out, const std::filesystem::path& folder);

// The thumbnails' size in pixels, square.
inline constexpr int kThumbnailPixels = 96;

} // namespace tamblo
