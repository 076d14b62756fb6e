#pragma once

#include <memory>

namespace gpu::gl {

// An OpenGL 3.3 (or later) core context on Mesa's EGL surfaceless platform, drawn
// with framebuffer objects only. Works without a display server.
class EglContext {
public:
    // Null when EGL, the surfaceless platform or a core context is not available.
    static std::unique_ptr<EglContext> create();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Counted in ContextSwitches.
    bool makeCurrent();
    bool isCurrent() const;

private:
    explicit EglContext(void* context) : context_(context) {}
    void* context_;
};

} // namespace gpu::gl
