#pragma once
#include <functional>
#include <string>

#include "platform/input/Keyboard.hpp"

struct GLFWwindow;

// The desktop window and its GL context. Portrait by default, resizable; sizes in
// framebuffer pixels, so HiDPI screens draw at full resolution.
class GlfwWindow {
public:
    enum class Api { DesktopCore33, Es30 };
    // GL 3.3 core on the desktop, GLES 3 (WebGL 2) in the browser.
    static Api NativeApi();
    struct Options {
        int width = 540;  // window size in screen units
        int height = 960;
        std::string title = "Torvane";
        Api api = NativeApi();
        bool vsync = true;
    };
    // Throws std::runtime_error with GLFW's reason when no window or context can be made.
    explicit GlfwWindow(const Options& options);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    void PollEvents();
    void SwapBuffers();
    bool closeRequested() const;
    void RequestClose();
    int framebufferWidth() const;
    int framebufferHeight() const;
    double time() const;  // seconds since the window opened

    // Window events, in framebuffer pixels with the origin at the bottom left.
    std::function<void(float x, float y)> onPointerMove;
    std::function<void(float x, float y, bool pressed)> onPrimaryButton;
    std::function<void(Key key)> onKey;  // the keys the game answers to, on press and repeat
    std::function<void(bool focused)> onFocus;
    std::function<void(bool iconified)> onIconify;

private:
    void PointerPosition(double sx, double sy, float& x, float& y) const;
    static GlfwWindow& From(GLFWwindow* w);

    GLFWwindow* _window = nullptr;
};
