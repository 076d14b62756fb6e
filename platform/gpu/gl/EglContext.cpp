/*
 * Makes OpenGL contexts that need no window, on one display shared by the whole process. create
 * opens that display on first use and asks for a 3.3 core context, and makeCurrent binds it
 * without any surface. Each switch made here is counted in ContextSwitches, so that a device
 * relying on an earlier check looks again.
 */
#include "platform/gpu/gl/EglContext.h"

#include "platform/gpu/gl/ContextSwitches.h"

// epoxy's GL header must come before its EGL header.
#include <epoxy/gl.h>

#include <epoxy/egl.h>

namespace gpu::gl {

namespace {

// The surfaceless display, initialised once and kept for the life of the process
// (terminating it would pull it from under other contexts still in use).
EGLDisplay surfacelessDisplay() {
    // A failed set-up is remembered as well: later calls get EGL_NO_DISPLAY without another
    // attempt.
    static const EGLDisplay display = [] {
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
            return EGL_NO_DISPLAY;
        EGLDisplay d =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr))
            return EGL_NO_DISPLAY;
        // The context is made current without surfaces and created without a config, and each
        // needs its extension.
        if (!epoxy_has_egl_extension(d, "EGL_KHR_surfaceless_context") ||
            !epoxy_has_egl_extension(d, "EGL_KHR_no_config_context"))
            return EGL_NO_DISPLAY;
        return d;
    }();
    return display;
}

} // namespace

std::unique_ptr<EglContext> EglContext::create() {
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_API))
        return nullptr;
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    return std::unique_ptr<EglContext>(new EglContext(context));
}

EglContext::~EglContext() {
    EGLDisplay display = surfacelessDisplay();
    // EGL puts off destroying a context that is still current, so it is released from this thread
    // first.
    if (isCurrent()) {
        ContextSwitches::note();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display, static_cast<EGLContext>(context_));
}

bool EglContext::makeCurrent() {
    // Counted before the attempt, so even a failed switch makes devices check their context again.
    ContextSwitches::note();
    return eglMakeCurrent(surfacelessDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

bool EglContext::isCurrent() const {
    return eglGetCurrentContext() == context_;
}

} // namespace gpu::gl
