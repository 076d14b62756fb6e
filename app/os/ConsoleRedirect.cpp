/*
 * Swaps renderers with one walk over the console's channels, replace(), run forwards by the
 * constructor and reapply() and backwards by the destructor.
 */
#include "app/os/ConsoleRedirect.h"

#include "engine/console/Console.h"

namespace tamblo {

ConsoleRedirect::ConsoleRedirect(trelis::ConsoleRenderer* from, trelis::ConsoleRenderer* to)
    : from_(from), to_(to) {
    replace(from_, to_);
    trelis::Console& console = trelis::Console::getInstance();
    // replace() only swaps a default equal to from_, so a console with no default is given one
    // here.
    if (!console.defaultRenderer())
        console.setDefaultRenderer(to_);
}

ConsoleRedirect::~ConsoleRedirect() {
    replace(to_, from_);
}

void ConsoleRedirect::replace(trelis::ConsoleRenderer* from, trelis::ConsoleRenderer* to) {
    trelis::Console& console = trelis::Console::getInstance();
    for (const auto& channel : console.channels())
        if (channel->renderer() == from)
            channel->setRenderer(to);
    if (console.defaultRenderer() == from)
        console.setDefaultRenderer(to);
}

} // namespace tamblo
