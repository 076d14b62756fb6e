/*
 * Reads drawing jobs line by line, draws each class on one offscreen host shared by the whole run,
 * and saves the picture before answering, so a "done" line means the file is already in place. A
 * class that reports an error is answered as failed and the loop goes on; the end of the input
 * ends the run.
 */
#include "app/palette/ThumbnailRendering.h"

#include "editor/picture/ClassThumbnail.h"
#include "engine/console/Console.h"
#include "host/OffscreenHost.h"

#include <string>
#include <system_error>
#include <vector>

namespace tamblo {

namespace {

using Kind = trelis::ClassThumbnail::Kind;

// The line's fields between tabs.
std::vector<std::string> fieldsOf(const std::string& line) {
    // Starts with one empty field, so an empty line gives one field and two tabs in a row give an
    // empty one between them: "static", tab, tab, "k" makes three.
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Writes the picture as FOLDER/KEY.png; the reason when it cannot.
std::string savePicture(const gpu::Image& picture, const std::filesystem::path& folder,
                        const std::string& key) {
    const std::filesystem::path done = folder / (key + ".png");
    // The partial file lies in the same folder as the final one, so the rename stays within one
    // file system and replaces an older picture in one step.
    const std::filesystem::path partial = folder / (key + ".png.part");
    if (!picture.savePng(partial.string()))
        return partial.string() + " cannot be written";
    std::error_code error;
    std::filesystem::rename(partial, done, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return done.string() + " cannot be written";
    }
    return {};
}

// Single line answers: tabs and line ends in a reason become spaces.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

} // namespace

int renderThumbnails(std::istream& in, std::ostream& out, const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::string failure;
    auto offscreen = trelis::OffscreenHost::start(kThumbnailPixels, kThumbnailPixels, failure);
    if (!offscreen) {
        out << "stopped\t" << oneLine(failure) << std::endl;
        return 1;
    }
    // Loads are not news here; failures still reach "error" (standard error).
    trelis::Console::getInstance().getChannel("resource").setRenderer(nullptr);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = fieldsOf(line);
        if (fields.size() != 3 || (fields[0] != "static" && fields[0] != "thing"))
            continue;
        const Kind kind = fields[0] == "static" ? Kind::staticClass : Kind::thingClass;
        const trelis::ClassThumbnail thumbnail(*offscreen, kind, fields[1]);
        std::string why = thumbnail.error();
        if (why.empty())
            why = savePicture(thumbnail.picture(), folder, fields[2]);
        // std::endl flushes as well as ending the line; through a pipe the answers would otherwise
        // sit in the buffer, and a crash would lose those already earned.
        if (why.empty())
            out << "done\t" << fields[0] << '\t' << fields[1] << std::endl;
        else
            out << "failed\t" << fields[0] << '\t' << fields[1] << '\t' << oneLine(why)
                << std::endl;
    }
    return 0;
}

} // namespace tamblo
