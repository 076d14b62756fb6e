/*
 * Checks that the console's own list holds the resource channel with no renderer, and that
 * resourceChannel() gives that same object.
 */
#include "resource/ResourceLog.h"

#include "engine/console/Console.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ResourceLog, ResourceChannelExistsFromStaticInitialisationWithoutARenderer) {
    const auto& channels = trelis::Console::getInstance().channels();
    // The list is searched directly because getChannel would make a missing channel.
    const auto found = std::find_if(channels.begin(), channels.end(), [](const auto& channel) {
        return channel->name() == "resource";
    });
    ASSERT_NE(found, channels.end()) << "made before main, not on first use";
    EXPECT_EQ((*found)->renderer(), nullptr);
    EXPECT_EQ(&trelis::resourceChannel(), found->get());
}

} // namespace
