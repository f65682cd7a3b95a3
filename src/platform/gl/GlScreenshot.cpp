/*
 * Reads back the bound framebuffer as tightly packed RGBA bytes, which can then be turned grey in
 * place and written out as a PNG.
 */
#include "platform/gl/GlScreenshot.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

#include "platform/gl/GlApi.hpp"

GlScreenshot GlScreenshot::Capture(int width, int height) {
    GlScreenshot shot;
    shot.width = std::max(width, 0);
    shot.height = std::max(height, 0);
    const size_t row = static_cast<size_t>(shot.width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(shot.height));
    // Rows must follow each other without padding, because the copy below steps by exactly `row`
    // bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    shot.rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so rows are copied in reverse: for a 3x2 image, row 0 comes
    // from byte 12.
    for (int y = 0; y < shot.height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(shot.height - 1 - y)), row,
                    shot.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    return shot;
}

void GlScreenshot::ToGreyscale() {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const float y = 0.2126f * rgba[i] + 0.7152f * rgba[i + 1] + 0.0722f * rgba[i + 2];
        // Adding 0.5 rounds to nearest: pure yellow (255, 255, 0) gives 236.6 and is stored as
        // 237.
        rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<uint8_t>(std::min(255.0f, y + 0.5f));
    }
}

void GlScreenshot::SavePng(const std::string& path) const {
    // An empty image is turned down before the library is called.
    if (width <= 0 || height <= 0 || !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error(path + ": cannot write the screenshot");
}
