/*
 * Exercises the path of a console line: a channel obtained by name passes its text to a filter, if
 * it has one, and then to its renderer as separate pieces. The console hands its default renderer
 * and filter to channels, while a channel may also be given its own renderer. Renderers and
 * filters are local objects passed by address, so the console must not delete them. Most cases use
 * a local console; the last one reads the shared instance.
 */
#include "engine/console/Console.h"
#include "engine/console/ConsoleFilter.h"
#include "engine/console/ConsoleRenderer.h"
#include "engine/console/StandardChannels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

namespace trelis {
namespace {

// Keeps each piece as it was written, so tests can check where the pieces are split; text() joins
// them when only the output matters.
class CollectingRenderer : public ConsoleRenderer {
public:
    void write(const std::string& piece) override { pieces.push_back(piece); }
    std::string text() const {
        std::string all;
        for (const auto& piece : pieces)
            all += piece;
        return all;
    }
    std::vector<std::string> pieces;
};

// Refuses every line but remembers the last channel and text it was shown, which proves that it
// was consulted.
class RejectingFilter : public ConsoleFilter {
public:
    bool accept(const ConsoleChannel& channel, const std::string& text) override {
        seenChannel = &channel;
        seenText = text;
        return false;
    }
    const ConsoleChannel* seenChannel = nullptr;
    std::string seenText;
};

TEST(Console, GetChannelFindsExactNameOrAppendsWithCurrentDefaults) {
    Console console;
    CollectingRenderer renderer;
    // Held across the creation of a second channel: its address must stay the same when the
    // channel list grows.
    ConsoleChannel& early = console.getChannel("error");
    console.setDefaultRenderer(&renderer);
    // Names are case-sensitive, so this creates a new channel, which takes the default renderer
    // set just before.
    ConsoleChannel& late = console.getChannel("Error");

    EXPECT_EQ(&console.getChannel("error"), &early);
    EXPECT_NE(&late, &early);
    ASSERT_EQ(console.channels().size(), 2u);
    EXPECT_EQ(console.channels()[1].get(), &late);
    EXPECT_EQ(late.renderer(), &renderer);
    EXPECT_EQ(&late.owner(), &console);
    EXPECT_TRUE(late.showName());
    EXPECT_FALSE(late.showTime());
}

TEST(Console, DefaultRendererFillsOnlyChannelsWithoutOne) {
    Console console;
    CollectingRenderer own;
    CollectingRenderer window;
    ConsoleChannel& plain = console.getChannel("warning");
    ConsoleChannel& system = console.getChannel("system");
    system.setRenderer(&own);

    // Reaches back to channels that already exist, but leaves alone the one that has its own
    // renderer.
    console.setDefaultRenderer(&window);
    plain.write("low fuel");
    system.write("fps 60");

    EXPECT_EQ(window.text(), "warning> low fuel\n");
    EXPECT_EQ(own.text(), "system> fps 60\n");
}

// The line is lost, not buffered: a renderer that is set later receives nothing.
TEST(Console, ChannelWithoutRendererDropsTheLine) {
    Console console;
    ConsoleChannel& channel = console.getChannel("resource");
    channel.write("mesh loaded 'a.x'");
    CollectingRenderer renderer;
    console.setDefaultRenderer(&renderer);
    EXPECT_TRUE(renderer.pieces.empty());
}

TEST(Console, LineIsSeparatePiecesAndCollectorHoldsWholeLines) {
    Console console;
    CollectingRenderer renderer;
    console.setDefaultRenderer(&renderer);
    ConsoleChannel& channel = console.getChannel("resource");
    channel.write("mesh loaded 'road.x'");
    // The leading number selects another overload and does not appear in the output.
    channel.write(3, "fx loaded 'sky.fx'");

    EXPECT_EQ(renderer.pieces,
              (std::vector<std::string>{"resource> ", "mesh loaded 'road.x'", "\n", "resource> ",
                                        "fx loaded 'sky.fx'", "\n"}));
    channel.setShowName(false);
    channel.write("bare");
    EXPECT_EQ(renderer.text().substr(renderer.text().size() - 5), "bare\n");
}

TEST(Console, TimePieceComesBeforeNamePiece) {
    Console console;
    CollectingRenderer renderer;
    console.setDefaultRenderer(&renderer);
    ConsoleChannel& channel = console.getChannel("resource");
    channel.setShowTime(true);
    channel.write("x");

    ASSERT_EQ(renderer.pieces.size(), 4u);
    // The clock cannot be predicted, so only the shape is checked: one or two digits per field and
    // a closing space.
    EXPECT_TRUE(
        std::regex_match(renderer.pieces[0], std::regex("[0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2} ")))
        << renderer.pieces[0];
    EXPECT_EQ(renderer.pieces[1], "resource> ");
}

// Uses a fixed time instead of the clock. Single digits stay unpadded, and midnight hours and
// minutes still print as 0.
TEST(Console, TimeOfDayHasNoLeadingZeros) {
    std::tm time{};
    time.tm_hour = 13;
    time.tm_min = 7;
    time.tm_sec = 42;
    EXPECT_EQ(ConsoleChannel::formatTimeOfDay(time), "13:7:42 ");
    time.tm_hour = 0;
    time.tm_min = 0;
    time.tm_sec = 5;
    EXPECT_EQ(ConsoleChannel::formatTimeOfDay(time), "0:0:5 ");
}

// The filter is asked before any piece is written, so not even the name reaches the renderer. It
// sees the bare text without the name prefix.
TEST(Console, RejectingFilterDropsTheLineAndSeesChannelAndText) {
    Console console;
    CollectingRenderer renderer;
    RejectingFilter filter;
    console.setDefaultRenderer(&renderer);
    console.setDefaultFilter(&filter);
    ConsoleChannel& channel = console.getChannel("error");
    channel.write("failed to load mesh 'a.x'");

    EXPECT_TRUE(renderer.pieces.empty());
    EXPECT_EQ(filter.seenChannel, &channel);
    EXPECT_EQ(filter.seenText, "failed to load mesh 'a.x'");
}

TEST(Console, CloseRemovesTheChannel) {
    Console console;
    ConsoleChannel& first = console.getChannel("a");
    console.getChannel("b");
    // Removes the channel from its owner, so the reference must not be used afterwards.
    first.close();
    ASSERT_EQ(console.channels().size(), 1u);
    EXPECT_EQ(console.channels()[0]->name(), "b");
    console.removeChannel(*console.channels()[0]);
    EXPECT_TRUE(console.channels().empty());
}

TEST(Console, StandardChannelsExistBeforeMainWithoutRenderer) {
    const auto& channels = Console::getInstance().channels();
    std::vector<std::string> names;
    for (const auto& channel : channels) {
        names.push_back(channel->name());
        EXPECT_EQ(channel->renderer(), nullptr);
    }
    // Searched before the getChannel() call below, which would create a missing channel and so
    // hide its absence.
    EXPECT_NE(std::find(names.begin(), names.end(), "warning"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "error"), names.end());
    EXPECT_EQ(&errorChannel(), &Console::getInstance().getChannel("error"));
}

} // namespace
} // namespace trelis
