/*
 * Checks that a console renderer passes its text unchanged to the window it owns, and that it
 * falls back to standard error when given none.
 */
#include "engine/console/ConsoleWindowRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace trelis {
namespace {

// Reports through references to the test's own variables, because the renderer destroys the window
// before the results are read.
class FakeWindow : public os::ConsoleWindow {
public:
    explicit FakeWindow(std::string& sink, bool& closed) : sink_(sink), closed_(closed) {}
    ~FakeWindow() override { closed_ = true; }
    void write(std::string_view bytes) override { sink_.append(bytes); }

private:
    std::string& sink_;
    bool& closed_;
};

TEST(ConsoleWindowRenderer, WritesPiecesToItsWindowAndClosesItWhenDestroyed) {
    std::string sink;
    bool closed = false;
    {
        ConsoleWindowRenderer renderer(std::make_unique<FakeWindow>(sink, closed));
        renderer.write("error> ");
        // The explicit length keeps the embedded zero byte; 7 bytes plus these 3 give the 10
        // expected below.
        renderer.write(std::string("a\0b", 3));
        EXPECT_FALSE(closed);
    }
    EXPECT_EQ(sink, std::string("error> a\0b", 10));
    EXPECT_TRUE(closed);
}

TEST(ConsoleWindowRenderer, DefaultWindowIsStandardError) {
    testing::internal::CaptureStderr();
    {
        ConsoleWindowRenderer renderer;
        renderer.write("resource> mesh loaded 'a.x'\n");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "resource> mesh loaded 'a.x'\n");
}

} // namespace
} // namespace trelis
