/*
 * Turns an effect file on disk into a compiled effect: the text is read whole, parsed, then handed
 * with the device and pool to CompiledEffect::create. Error and warning lines gather in one list,
 * which becomes a single message buffer at the end, whether or not the effect was made.
 */
#include "platform/fx/CreateEffect.h"

#include "platform/fx/CompiledEffect.h"
#include "platform/fx/EffectParser.h"
#include "platform/fx/ParseError.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fx {

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

gpu::HRESULT createEffectPool(EffectPool** pool) {
    if (!pool)
        return gpu::D3DERR_INVALIDCALL;
    *pool = new EffectPool();
    return gpu::D3D_OK;
}

gpu::HRESULT createEffectFromFile(gpu::Device* device, const char* path, EffectPool* pool,
                                  Effect** effect, Buffer** messages) {
    // Cleared before the argument check, so the caller gets null messages even when the call is
    // rejected.
    if (messages)
        *messages = nullptr;
    if (!effect || !device || !path)
        return gpu::D3DERR_INVALIDCALL;
    *effect = nullptr;

    std::vector<std::string> lines;
    gpu::HRESULT hr = gpu::D3D_OK;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    std::error_code statusError;
    // The error_code overload does not throw when the lookup fails; the type test turns away
    // directories, which some platforms let a stream open.
    if (!std::filesystem::is_regular_file(path, statusError) || !file) {
        lines.push_back(std::string(path) + ": error: cannot read the file");
        hr = gpu::D3DERR_NOTFOUND;
    } else {
        text << file.rdbuf(); // leaves the text empty for an empty file
        try {
            CompiledEffect* compiled = nullptr;
            // Parsing runs while the arguments are evaluated, so a ParseError leaves before create
            // starts and *effect stays null.
            hr = CompiledEffect::create(device, path, EffectParser::parse(text.str()), pool,
                                        &compiled, lines);
            *effect = compiled;
        } catch (const ParseError& error) {
            lines.push_back(std::string(path) + "(" + std::to_string(error.line()) +
                            "): error: " + error.what());
            hr = gpu::E_FAIL;
        }
    }
    if (messages && !lines.empty())
        *messages = Buffer::fromText(joined(lines));
    return hr;
}

} // namespace fx
