#include "platform/web/WebPage.hpp"

#include "platform/core/Engine.hpp"
#include "platform/gl/GlfwWindow.hpp"

extern "C" {
// Defined by WebPage.js.
void torvane_page_listen();
void torvane_page_stop();
void torvane_folders_keep(const char* folder);
void torvane_folders_load();
int torvane_folders_loaded();
void torvane_folders_write();
int torvane_page_activated();
// The canvas's displayed size in device pixels, at most `ratio` per CSS pixel and `pixels` in all.
void torvane_page_canvas_size(double ratio, double pixels, int* width, int* height);
// Draws the canvas at that size from the next frame on.
void torvane_page_resize(int width, int height);
// The next hidden (1) or shown (0) notice, or -1 when there is none.
int torvane_page_take_visibility();
void torvane_page_ready();

// Called by WebPage.js inside the player's first touch, click or key press.
__attribute__((used)) void torvane_page_gesture() { WebPage::Activate(); }
}

WebPage* WebPage::_current = nullptr;

WebPage::WebPage(const Options& options) : _options(options) {
    _current = this;
    torvane_page_listen();
}

WebPage::~WebPage() {
    torvane_page_stop();
    _current = nullptr;
}

void WebPage::Activate() {
    if (_current && _current->_options.onActivated) _current->_options.onActivated();
}

void WebPage::KeepFolders(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders)
        if (!folder.empty()) torvane_folders_keep(folder.c_str());
    torvane_folders_load();
}

bool WebPage::FoldersLoaded() { return torvane_folders_loaded() != 0; }

void WebPage::WriteFolders() { torvane_folders_write(); }

bool WebPage::Activated() { return torvane_page_activated() != 0; }

void WebPage::BeforeFrame(Engine& engine, GlfwWindow& window) {
    for (int hidden = torvane_page_take_visibility(); hidden >= 0; hidden = torvane_page_take_visibility())
        engine.SendApplicationPause(hidden != 0);
    int width = 0, height = 0;
    torvane_page_canvas_size(_options.largestPixelRatio, _options.largestPixels, &width, &height);
    if (width > 0 && height > 0 && (width != window.framebufferWidth() || height != window.framebufferHeight()))
        torvane_page_resize(width, height);
}

void WebPage::FrameShown() {
    if (_shown) return;
    _shown = true;
    torvane_page_ready();
}
