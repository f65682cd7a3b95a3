#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The pixels of the framebuffer bound for reading, top row first (as image files store them).
struct GlScreenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    static GlScreenshot Capture(int width, int height);
    // Each pixel turned to its luminance (Rec. 709 weights), alpha kept: shows what
    // tells apart without colour.
    void ToGreyscale();
    // Throws std::runtime_error naming the file when it cannot be written.
    void SavePng(const std::string& path) const;
};
