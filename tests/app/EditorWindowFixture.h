/*
 * Starts a complete editor for each test and destroys it afterwards. SetUp skips the test when
 * there is no Qt application, otherwise it starts the editor, waits for its window and checks that
 * the engine and the editor port are there. The accessors dereference what those checks
 * established, so they are for use after SetUp has succeeded.
 */
#pragma once

#include "QtTestApplication.h"

#include "app/CTambloApp.h"
#include "app/frame/CMainFrame.h"
#include "app/view/CTambloView.h"
#include "app/view/EditorPort.h"
#include "editor/world/GameDatabase.h"
#include "host/EngineHost.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/os/MessageBoxRecorder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The editor started as the program starts it, on the bundled data, its frame shown and the
// engine running on its viewport; message boxes are recorded, files go to the test output.
class EditorWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qtTestApplication())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        output_ = std::filesystem::path(TAMBLO_TEST_OUTPUT_DIR) / "app";
        std::filesystem::create_directories(output_);
        app_ = std::make_unique<tamblo::CTambloApp>(
            [](std::uint32_t version) { return gpu::gl::createSystem(version); });
        app_->initInstance(QString());
        // A failed ASSERT returns from SetUp, so the host is known to be non-null before active()
        // is called on it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
        ASSERT_NE(app_->document().engineHost(), nullptr);
        ASSERT_TRUE(app_->document().engineHost()->active());
        ASSERT_NE(app_->document().editor(), nullptr);
    }
    // Also runs after a skipped or failed SetUp, when app_ may still be null; reset then does
    // nothing.
    void TearDown() override { app_.reset(); }

    tamblo::CMainFrame& frame() { return app_->frame(); }
    tamblo::CTambloView& view() { return frame().view(); }
    tamblo::EditorPort& editor() { return *app_->document().editor(); }
    trelis::Level& level() { return trelis::GameDatabase::instance().level(); }
    std::string outputFile(const char* name) const { return (output_ / name).string(); }

    os::MessageBoxRecorder boxes_;
    std::filesystem::path output_;
    std::unique_ptr<tamblo::CTambloApp> app_;
};
