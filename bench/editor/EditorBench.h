#pragma once

#include "editor/controller/EditorController.h"
#include "editor/world/Level.h"
#include "host/EngineHost.h"
#include "platform/gpu/gl/OffscreenWindow.h"
#include "platform/os/MessageBoxRecorder.h"
#include "tests/engine/catalog/RecordingMachine.h"
#include "tests/engine/framework/FakeWindow.h"
#include "tests/engine/framework/ManualClock.h"

#include <memory>
#include <string>

namespace trelis::bench {

// The editor as the document runs it, with the bundled kit, on a 640 x 480 viewport: an engine
// host whose frame step is an attached controller in create mode, on the recording backend (its
// call log off) or on headless OpenGL. The camera looks down along the first road chain of a
// generated level from above its start.
class EditorBench {
public:
    enum class Backend { recording, gl };

    explicit EditorBench(Backend backend);
    EditorBench(const EditorBench&) = delete;
    EditorBench& operator=(const EditorBench&) = delete;
    // The level, then the controller, then the engine.
    ~EditorBench();

    // False when the host could not start (no headless OpenGL).
    bool ready() const { return host_ && host_->active(); }

    // Drops the level and the controller and makes a fresh controller on an empty level, as
    // the document does before it opens a file.
    void reset();
    // Reads the level file into the level and draws the first frame.
    void open(const std::string& path);
    // One displayed frame: the controller's step, the collision pass, visibility, rendering.
    void frame();
    // Puts the mouse over a world point and renders the two frames after which what lies
    // there is hovered.
    void hover(const math::Vector3& point);

    EditorController& controller() { return *controller_; }
    Level& level();

private:
    void placeCamera();

    RecordingMachine machine_;
    FakeWindow fakeWindow_{640, 480};
    std::unique_ptr<gpu::gl::OffscreenWindow> glWindow_;
    ManualClock clock_;
    os::MessageBoxRecorder boxes_;
    std::unique_ptr<EngineHost> host_;
    std::unique_ptr<EditorController> controller_;
};

} // namespace trelis::bench
