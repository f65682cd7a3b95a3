/*
 * Checks the arithmetic that links anchors, pivot, anchored position and size to the corners on
 * screen, and the scale a canvas takes from the screen size. The expected numbers rest on a 1080
 * by 1920 reference, which the fixture's canvas shows at scale 1. Tests that resize the screen run
 * a frame before they look, because the canvas picks up the new size then.
 */
#include <gtest/gtest.h>

#include "UIFixture.hpp"
#include "platform/ui/UIService.hpp"

namespace {

TEST_F(UITest, AnchoredPositionIsMeasuredFromTheAnchorsInTheParentRectangle) {
    GameObject* panel = Element("panel", {0, 0}, {400, 200});
    auto* rt = panel->GetComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});  // top right corner; the anchored position is kept
    EXPECT_TRUE(Vector2(rt->anchoredPosition()) == Vector2(0, 0));
    // The anchor is at (1080, 1920), so the pivot, the panel's middle, lands at (880, 1820). Half
    // of 400 by 200 on either side gives corners (680, 1720) and (1080, 1920); index 0 is the
    // bottom left and index 2 the top right.
    rt->SetAnchoredPosition({-200, -100});
    const auto corners = rt->GetWorldCorners();
    EXPECT_TRUE(corners[2] == Vector3(1080, 1920, 0)) << "the panel's top right sits in the screen's, in pixels";
    EXPECT_TRUE(corners[0] == Vector3(680, 1720, 0));

    rt->SetPivot({1, 1});
    EXPECT_TRUE(rt->anchoredPosition() == Vector2(-200, -100)) << "a new pivot keeps the anchored position";
    EXPECT_TRUE(rt->GetWorldCorners()[2] == Vector3(880, 1820, 0)) << "the pivot, now the top right, stays put";
}

TEST_F(UITest, StretchedAnchorsSizeWithTheParentAndSizeCanBeSetKeepingThem) {
    GameObject* bar = Element("bar", {0, 0}, {-40, 100});
    auto* rt = bar->GetComponent<RectTransform>();
    // With the anchors a full parent width apart, the size is added to that width: 1080 - 40 =
    // 1040.
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    EXPECT_FLOAT_EQ(rt->rect().width, 1040);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt->rect().width, 500);
    EXPECT_EQ(rt->anchorMin(), (Vector2{0, 0.5f}));
    // The anchors still span 1080, so a width of 500 is stored as -580.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 500 - 1080);
}

TEST_F(UITest, ScreenCanvasesScaleTheReferenceResolutionAndKeepChildrenAnchored) {
    GameObject* corner = Element("corner", {100, 100}, {50, 50});
    auto* rt = corner->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({100, 100});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);

    engine.Service<RenderWorld>().SetScreenSize(540, 960);
    Frames(1);  // canvases follow the screen at the start of a frame
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_TRUE(rt->anchoredPosition() == Vector2(100, 100));
    EXPECT_TRUE(corner->transform().position() == Vector3(50, 50, 0)) << "100 reference pixels are 50 screen pixels";

    engine.Service<RenderWorld>().SetScreenSize(1080, 1080);  // wider: matched half way
    Frames(1);
    // The width ratio is 1080 / 1080 = 1 and the height ratio 1080 / 1920 = 0.5625; half way
    // between them is their geometric mean, 0.75, not the average 0.78.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(1.0f * 1080.0f / 1920.0f), 1e-5);
    EXPECT_TRUE(rt->anchoredPosition() == Vector2(100, 100));
    const auto r = engine.Service<UIService>().ScreenRect(*corner);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->width, 50 * canvas->scaleFactor(), 1e-3);
}

// An expanding canvas keeps the whole reference rectangle on screen, whichever side is short.
TEST_F(UITest, AnExpandingCanvasFitsTheReferenceOnEveryScreenShape) {
    canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    struct Screen {
        int w, h;
        float scale;
    };
    // The smaller of the two ratios wins. For 1280 by 720 they are about 1.19 and 0.375, so the
    // scale is 0.375; for 1080 by 2400 they are 1 and 1.25, so it stays 1 and the extra height is
    // left over.
    for (const Screen& s : {Screen{540, 960, 0.5f}, Screen{1280, 720, 0.375f}, Screen{1080, 2400, 1.0f}}) {
        engine.Service<RenderWorld>().SetScreenSize(s.w, s.h);
        Frames(1);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), s.scale) << s.w << "x" << s.h;
        EXPECT_LE(1920 * canvas->scaleFactor(), s.h);
        EXPECT_LE(1080 * canvas->scaleFactor(), s.w);
    }
}

}  // namespace
