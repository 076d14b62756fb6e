#include "platform/os/MessageBoxRecorder.h"
#include "platform/os/MessageBoxService.h"

#include <gtest/gtest.h>

using os::MessageBoxIcon;
using os::MessageBoxService;

TEST(MessageBoxService, HeadlessBoxesGoToStandardError) {
    testing::internal::CaptureStderr();
    MessageBoxService::current().show("Could not reset.\nLine two", "Tamblo",
                                      MessageBoxIcon::Error);
    MessageBoxService::current().show("Careful", "Tamblo", MessageBoxIcon::Warning);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tamblo [error]: Could not reset.\nLine two\nTamblo [warning]: Careful\n");
}

TEST(MessageBoxService, RecorderTakesTheBoxesWhileItLives) {
    {
        os::MessageBoxRecorder recorder;
        EXPECT_EQ(&MessageBoxService::current(), &recorder);
        MessageBoxService::current().show("text", "caption", MessageBoxIcon::Warning);
        ASSERT_EQ(recorder.boxes().size(), 1u);
        EXPECT_EQ(recorder.boxes()[0].text, "text");
        EXPECT_EQ(recorder.boxes()[0].caption, "caption");
        EXPECT_EQ(recorder.boxes()[0].icon, MessageBoxIcon::Warning);
    }
    testing::internal::CaptureStderr();
    MessageBoxService::current().show("after", "Tamblo", MessageBoxIcon::Warning);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tamblo [warning]: after\n");
}
