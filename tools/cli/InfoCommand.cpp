/*
 * Starts the engine on a headless window and reports the devices it found, the settings it chose
 * and its statistics. Control runs straight down from run: the catalog is walked from adapters to
 * format combinations, then the settings are printed, then frames are rendered so that the frame
 * statistics have something to measure. The print functions only format what the host gives them
 * and share no state beyond the output stream. The host must stay alive throughout, because the
 * catalog and settings are read from it by reference.
 */
#include "tools/cli/SubcommandRegistry.h"

#include "engine/catalog/DeviceCatalog.h"
#include "engine/catalog/DeviceNames.h"
#include "engine/framework/FrameTimer.h"
#include "host/OffscreenHost.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <memory>
#include <string>

namespace tamblo::cli {

namespace {

using namespace trelis;

// The raw string needs its own delimiter: the text contains "(none)" in quotes, and its closing
// parenthesis and quote would end a plain raw string there.
const char* const infoHelp =
    R"help(Starts the engine host on a headless 640x480 OpenGL window and prints what
the device framework found and chose:

  adapter ORDINAL "DESCRIPTION"
    mode WIDTHxHEIGHT RATE Hz FORMAT            (each full-screen display mode)
    device TYPE                                 (each device type)
      combination adapter FORMAT backbuffer FORMAT windowed|fullscreen
        depth/stencil FORMAT ...
        multisample TYPE (QUALITY LEVELS), ...
        conflicts DEPTHFORMAT/TYPE, ...
        vertex processing TYPE, ...
        present intervals INTERVAL, ...
  settings windowed|fullscreen
    adapter ORDINAL, device TYPE
    display mode WIDTHxHEIGHT RATE Hz FORMAT
    back buffer FORMAT, depth/stencil FORMAT
    multisample TYPE quality N, vertex processing TYPE, present interval INTERVAL
  device statistics TEXT
  frame statistics TEXT

An empty list reads "(none)".
Formats are shown without their D3DFMT_ prefix. The frame statistics are
taken after about a second of frames. Exits with status 1 when no headless
OpenGL context can be made or the host does not start.
)help";

// Puts the separator before each name once the text has content, so none leads or trails: A and B
// with ", " give "A, B". An empty list gives "(none)", which keeps a label from standing alone on
// its line.
std::string joined(const std::vector<std::string>& names, const char* separator) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : separator) + name;
    return text.empty() ? "(none)" : text;
}

// Gives text such as "640x480 60 Hz X8R8G8B8". The false passed to formatName leaves out the
// D3DFMT_ prefix, as the help promises; the other callers pass it for the same reason.
std::string modeText(const gpu::D3DDISPLAYMODE& mode) {
    return std::to_string(mode.Width) + "x" + std::to_string(mode.Height) + " " +
           std::to_string(mode.RefreshRate) + " Hz " + formatName(mode.Format, false);
}

// Prints one heading line and five list lines in the order the help shows. The names vector is
// reused, so it must be cleared before each new list, or the earlier entries would show up again.
void printCombination(const FormatCombination& combination, std::ostream& out) {
    out << "    combination adapter " << formatName(combination.adapterFormat, false)
        << " backbuffer " << formatName(combination.backBufferFormat, false)
        << (combination.windowed ? " windowed" : " fullscreen") << '\n';
    std::vector<std::string> names;
    for (const gpu::D3DFORMAT format : combination.depthStencilFormats)
        names.push_back(formatName(format, false));
    out << "      depth/stencil " << joined(names, " ") << '\n';
    names.clear();
    // Types and qualities are parallel lists: the entry at an index in one belongs to the same
    // index in the other, so both must have the same length. A quality count of 3 is printed as
    // "(3)" after its type.
    for (std::size_t index = 0; index < combination.multiSampleTypes.size(); ++index)
        names.push_back(multiSampleName(combination.multiSampleTypes[index]) + " (" +
                        std::to_string(combination.multiSampleQualities[index]) + ")");
    out << "      multisample " << joined(names, ", ") << '\n';
    names.clear();
    // Each conflict names a depth format and a multisample type that do not go together, written
    // as FORMAT/TYPE.
    for (const FormatCombination::Conflict& conflict : combination.conflicts)
        names.push_back(formatName(conflict.depthStencilFormat, false) + "/" +
                        multiSampleName(conflict.multiSampleType));
    out << "      conflicts " << joined(names, ", ") << '\n';
    names.clear();
    for (const std::uint32_t type : combination.vertexProcessingTypes)
        names.push_back(vertexProcessingName(type));
    out << "      vertex processing " << joined(names, ", ") << '\n';
    names.clear();
    for (const std::uint32_t interval : combination.presentIntervals)
        names.push_back(presentIntervalName(interval));
    out << "      present intervals " << joined(names, ", ") << '\n';
}

// The indentation follows the nesting: adapters at the margin, modes and devices two spaces in,
// combinations four, and their lists six. Modes belong to the adapter, so they are printed once,
// before its devices.
void printCatalog(const DeviceCatalog& catalog, std::ostream& out) {
    for (const auto& adapter : catalog.adapters()) {
        out << "adapter " << adapter->adapterOrdinal << " \"" << adapter->identifier.Description
            << "\"\n";
        for (const gpu::D3DDISPLAYMODE& mode : adapter->displayModes)
            out << "  mode " << modeText(mode) << '\n';
        for (const auto& device : adapter->deviceRecords) {
            out << "  device " << deviceTypeName(device->deviceType) << '\n';
            for (const auto& combination : device->formatCombinations)
                printCombination(*combination, out);
        }
    }
}

// Prints only the block that current() selects. Its adapter, device and combination are followed
// without a test, so this needs a host that has already chosen its settings.
void printSettings(const DeviceSettings& settings, std::ostream& out) {
    const DeviceModeSettings& block = settings.current();
    out << "settings "
        << (settings.fullscreenIndex == DeviceSettings::kFullscreen ? "fullscreen" : "windowed")
        << '\n'
        << "  adapter " << block.adapter->adapterOrdinal << ", device "
        << deviceTypeName(block.device->deviceType) << '\n'
        << "  display mode " << modeText(block.displayMode) << '\n'
        << "  back buffer " << formatName(block.combination->backBufferFormat, false)
        << ", depth/stencil " << formatName(block.depthStencilFormat, false) << '\n'
        << "  multisample " << multiSampleName(block.multiSampleType) << " quality "
        << block.multiSampleQuality << ", vertex processing "
        << vertexProcessingName(block.vertexProcessing) << ", present interval "
        << presentIntervalName(block.presentInterval) << '\n';
}

// Renders frames for a little over a second, so the frame statistics cover one.
void renderForASecond(EngineHost& host) {
    FrameTimer& timer = FrameTimer::instance();
    const double start = timer.execute(FrameTimer::Command::AbsoluteTime);
    // The time is tested before each frame, so a frame begun at 1.0 seconds is still finished, and
    // a single frame longer than 1.1 seconds ends the loop.
    while (timer.execute(FrameTimer::Command::AbsoluteTime) - start < 1.1)
        host.renderFrame();
}

class InfoCommand : public Subcommand {
public:
    // There is nothing to configure, so the command takes no arguments.
    void define(CLI::App&) override {}

    int run(std::ostream& out, std::ostream& err) override {
        std::string failure;
        // Declared outside the try block, so the host outlives every use below and is released on
        // each way out of run.
        const auto offscreen = OffscreenHost::start(640, 480, failure);
        if (!offscreen) {
            err << "tamblo-cli: " << failure << '\n';
            return 1;
        }
        try {
            EngineHost& host = offscreen->host();
            // Output goes out as it is gathered, so if a later step throws, the lines already
            // printed stay and the status is 1.
            printCatalog(host.catalog(), out);
            printSettings(host.settings(), out);
            out << "device statistics " << host.deviceStats() << '\n';
            // This first frame is rendered before the clock in renderForASecond starts, so its
            // cost does not use up the measured time.
            host.renderFrame();
            renderForASecond(host);
            out << "frame statistics " << host.frameStats() << '\n';
        } catch (const std::exception& error) {
            err << "tamblo-cli: " << error.what() << '\n';
            return 1;
        }
        return 0;
    }
};

// The help is stored with the entry, and the command line shows it as the footer of this command's
// --help.
[[maybe_unused]] const bool registered = SubcommandRegistry::add(
    {"info",
     "Start the engine headlessly and print the devices, the chosen settings and statistics.",
     infoHelp, [] { return std::make_unique<InfoCommand>(); }});

} // namespace

} // namespace tamblo::cli
