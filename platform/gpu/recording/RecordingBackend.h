#pragma once

// The recording backend: the device API without a GPU, for tests.
//
// Setting up
//   gpu::recording::RecordingBackend backend;             // Catalog::standard(): one adapter,
//                                                         // HAL and REF, the usual formats
//   backend.catalog().adapters[0].description = "Example";
//   backend.catalog().adapters[0].find(gpu::D3DDEVTYPE_HAL)->caps.MaxTextureWidth = 512;
//   gpu::System* system = backend.createSystem();          // one reference, as a backend
//                                                         // factory gives it
//   gpu::recording::RecordingWindow window(800, 600);      // an os::Window without GL
// Catalog (Catalog.h) lists adapters with their modes and desktop mode, and per device
// type its caps, back-buffer formats, resource formats with usages, multisample types
// with quality counts, depth-stencil matches, shading-language version, missing GLSL
// features and whether it is a null-reference device. Queries read it when they run.
//
// Reading the log (CallLog.h): every call, in order, with its arguments and result.
// System and device calls read "SetRenderState(D3DRS_CULLMODE, 2)", calls on other
// objects "Texture#1.LockRect(0, null, 0x2000)"; objects are labelled by kind and
// creation order ("Texture#1", "Surface#3", "Program#2"; a device's back buffer and
// automatic depth-stencil buffer are the first surfaces it makes).
//   backend.log().texts()                                 // every call as text
//   backend.log().containsInOrder({"BeginScene()", "DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2)",
//                                  "EndScene()"})
//   backend.log().count("Release"); backend.log().callsNamed("Texture.LockRect")
//   backend.log().clear();                                // start a fresh sequence
//
// Injecting failures (FailurePlan.h): a failing call returns the code and does nothing
// else (outputs null), except that a failed Reset leaves the device needing a reset.
//   backend.failures().failCall("CreateTexture", gpu::E_OUTOFMEMORY);       // the next one
//   backend.failures().failCall("Texture.LockRect", gpu::E_FAIL, 3);        // the 3rd from now
//   backend.failures().failEveryCall("Present", gpu::D3DERR_DRIVERINTERNALERROR);
//
// Losing devices: backend.loseDevices() makes every device's Present report
// D3DERR_DEVICELOST; TestCooperativeLevel then gives D3DERR_DEVICELOST (once, or
// lostChecks times), then D3DERR_DEVICENOTRESET until a Reset succeeds. Reset fails
// with D3DERR_INVALIDCALL while callers hold default-pool resources, state blocks, or
// the back buffer or depth-stencil buffer they got.
//
// Checking for leaks (ObjectTracker.h): every system, device and object they made is
// listed until it is destroyed.
//   system->Release();
//   EXPECT_EQ(backend.objects().liveCount(), 0u) << backend.objects().describe();
//
// Looking inside: dynamic_cast an interface pointer to its recording class to read
// what callers left there: RecordingDevice (states, bound objects, present parameters),
// RecordingTexture and RecordingSurface (pixel memory), RecordingVertexBuffer and
// RecordingIndexBuffer (bytes), RecordingProgram (sources, uniform values).
//
// Programs: CreateProgram succeeds unless ProgramCheck refuses the sources (no or too
// high "#version", an "#error" line, a missing feature word); every uniform the
// sources declare gets a location in declaration order.
//
// Drawing checks what a debug runtime would: inside BeginScene/EndScene, a vertex
// layout and stream 0 set, vertex and index ranges inside the buffers, and every index
// inside the declared vertex range; otherwise D3DERR_INVALIDCALL.

#include "platform/gpu/System.h"
#include "platform/gpu/recording/CallLog.h"
#include "platform/gpu/recording/Catalog.h"
#include "platform/gpu/recording/FailurePlan.h"
#include "platform/gpu/recording/ObjectTracker.h"
#include "platform/gpu/recording/RecordingDevice.h"
#include "platform/gpu/recording/RecordingProgram.h"
#include "platform/gpu/recording/RecordingStateBlock.h"
#include "platform/gpu/recording/RecordingSystem.h"
#include "platform/gpu/recording/RecordingWindow.h"

#include <cstdint>
#include <memory>

namespace gpu::recording {

// One recording backend: its catalog, call log, failure plan and live objects, shared
// by every system made from it. Objects still alive when the backend goes keep that
// shared part alive.
class RecordingBackend {
public:
    explicit RecordingBackend(Catalog catalog = Catalog::standard());

    // A new system with one reference.
    gpu::System* createSystem();

    Catalog& catalog() { return recorder_->catalog(); }
    CallLog& log() { return recorder_->log(); }
    FailurePlan& failures() { return recorder_->failures(); }
    ObjectTracker& objects() { return recorder_->objects(); }

    // Loses every device made so far (see above).
    void loseDevices(std::uint32_t lostChecks = 1);

private:
    std::shared_ptr<Recorder> recorder_;
};

} // namespace gpu::recording
