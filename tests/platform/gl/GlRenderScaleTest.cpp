/*
 * Checks that the render scale chosen from the driver's renderer string is below 1 for software
 * rasterisers and exactly 1 for the rest.
 */
#include <gtest/gtest.h>

#include "platform/gl/GlRenderer.hpp"

TEST(GlRenderScale, SoftwareRasterisersDrawTheSceneSmallerAndRealGpusAtFullSize) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // SwiftShader also appears deep inside an ANGLE string, so matching the start would miss it.
    // An empty string counts as hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        float s = GlRenderer::DriverRenderScale(c.renderer);
        if (c.software)
            EXPECT_LT(s, 1.0f) << c.renderer;
        else
            EXPECT_EQ(s, 1.0f) << c.renderer;
        // The lower bound keeps the software scale from shrinking the picture to nothing.
        EXPECT_GE(s, 0.25f) << c.renderer;
    }
}
