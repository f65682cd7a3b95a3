/*
 * Opens a GLFW window with a GL context and passes its events on to the object's std::function
 * members. The constructor starts GLFW, sets the hints, creates the window and makes the context
 * current on the calling thread. GLFW's callbacks are plain functions, so they find the object
 * through the window's user pointer, skip a handler that is empty, and convert pointer positions
 * to framebuffer pixels first. The destructor shuts down GLFW as a whole, so only one such object
 * may live at a time.
 */
#include "platform/gl/GlfwWindow.hpp"

#include <stdexcept>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {
std::string LastGlfwError() {
    // The browser's GLFW is 3.2, which keeps no error text.
#if GLFW_VERSION_MAJOR > 3 || (GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR >= 3)
    const char* text = nullptr;
    // Reading the error also clears it, so a second call would find no text.
    glfwGetError(&text);
    return text ? text : "unknown GLFW error";
#else
    return "GLFW error";
#endif
}
}  // namespace

GlfwWindow::Api GlfwWindow::NativeApi() {
#ifdef __EMSCRIPTEN__
    return Api::Es30;
#else
    return Api::DesktopCore33;
#endif
}

GlfwWindow::GlfwWindow(const Options& options) {
    // A failed glfwInit cleans up after itself, so there is nothing to terminate here.
    if (!glfwInit()) throw std::runtime_error("cannot start GLFW: " + LastGlfwError());
    // Hints persist from one window creation to the next; the reset keeps earlier ones from
    // leaking in. All hints must be set before glfwCreateWindow, which reads them.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
#ifdef GLFW_SCALE_TO_MONITOR
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
    if (options.api == Api::Es30) {
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    } else {
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        // macOS gives a 3.3 core context only when it is also forward compatible.
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    }
    _window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!_window) {
#ifdef __EMSCRIPTEN__
        // The window is the page's canvas: only its WebGL 2 context can fail.
        const std::string why = "this browser draws no WebGL 2 (switched off, or no graphics driver for it)";
#else
        const std::string why = "cannot open a window: " + LastGlfwError();
#endif
        // The destructor does not run for a constructor that throws, so GLFW is shut down here,
        // after the error text has been read.
        glfwTerminate();
        throw std::runtime_error(why);
    }
    // Must be set before an event can arrive, since From dereferences it unchecked. It holds this
    // object's address, which is why the object must stay where it is.
    glfwSetWindowUserPointer(_window, this);
    glfwMakeContextCurrent(_window);
    // Applies to the current context, so it has to follow glfwMakeContextCurrent.
    glfwSwapInterval(options.vsync ? 1 : 0);

    glfwSetCursorPosCallback(_window, [](GLFWwindow* w, double sx, double sy) {
        GlfwWindow& self = From(w);
        if (!self.onPointerMove) return;
        float x = 0, y = 0;
        self.PointerPosition(sx, sy, x, y);
        self.onPointerMove(x, y);
    });
    glfwSetMouseButtonCallback(_window, [](GLFWwindow* w, int button, int action, int /*mods*/) {
        GlfwWindow& self = From(w);
        if (button != GLFW_MOUSE_BUTTON_LEFT || !self.onPrimaryButton) return;
        double sx = 0, sy = 0;
        // GLFW's button event carries no position, so the cursor is asked for it.
        glfwGetCursorPos(w, &sx, &sy);
        float x = 0, y = 0;
        self.PointerPosition(sx, sy, x, y);
        self.onPrimaryButton(x, y, action == GLFW_PRESS);
    });
    glfwSetKeyCallback(_window, [](GLFWwindow* w, int key, int /*scancode*/, int action, int /*mods*/) {
        GlfwWindow& self = From(w);
        // Lets both press and repeat through, so a held arrow key keeps reporting.
        if (action == GLFW_RELEASE || !self.onKey) return;
        switch (key) {
            case GLFW_KEY_UP:
                return self.onKey(Key::Up);
            case GLFW_KEY_DOWN:
                return self.onKey(Key::Down);
            case GLFW_KEY_PAGE_UP:
                return self.onKey(Key::PageUp);
            case GLFW_KEY_PAGE_DOWN:
                return self.onKey(Key::PageDown);
            case GLFW_KEY_ENTER:
            case GLFW_KEY_KP_ENTER:
                return self.onKey(Key::Enter);
            case GLFW_KEY_ESCAPE:
                return self.onKey(Key::Escape);
            default:
                return;
        }
    });
    glfwSetWindowFocusCallback(_window, [](GLFWwindow* w, int focused) {
        GlfwWindow& self = From(w);
        if (self.onFocus) self.onFocus(focused == GLFW_TRUE);
    });
    glfwSetWindowIconifyCallback(_window, [](GLFWwindow* w, int iconified) {
        GlfwWindow& self = From(w);
        if (self.onIconify) self.onIconify(iconified == GLFW_TRUE);
    });
}

GlfwWindow::~GlfwWindow() {
    glfwDestroyWindow(_window);
    glfwTerminate();
}

GlfwWindow& GlfwWindow::From(GLFWwindow* w) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w)); }

// Scales by the ratio of framebuffer to window size, then flips y. With a 540x960 window and a
// 1080x1920 framebuffer, the cursor at (100, 200) becomes x = 200 and y = 1920 - 400 = 1520.
void GlfwWindow::PointerPosition(double sx, double sy, float& x, float& y) const {
    // Cursor positions come in screen units from the top left; the game works in
    // framebuffer pixels from the bottom left.
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(_window, &ww, &wh);
    glfwGetFramebufferSize(_window, &fw, &fh);
    // A window size of zero falls back to a scale of 1 instead of dividing by zero.
    double kx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
    double ky = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
    x = static_cast<float>(sx * kx);
    y = static_cast<float>(static_cast<double>(fh) - sy * ky);
}

void GlfwWindow::PollEvents() { glfwPollEvents(); }
void GlfwWindow::SwapBuffers() { glfwSwapBuffers(_window); }
bool GlfwWindow::closeRequested() const { return glfwWindowShouldClose(_window) == GLFW_TRUE; }
void GlfwWindow::RequestClose() { glfwSetWindowShouldClose(_window, GLFW_TRUE); }
double GlfwWindow::time() const { return glfwGetTime(); }

int GlfwWindow::framebufferWidth() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(_window, &w, &h);
    return w;
}

int GlfwWindow::framebufferHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(_window, &w, &h);
    return h;
}
