/*
 * Checks which button a screen point reaches, and when a press turns into a click. HitTest yields
 * the button that would take the tap, or null when nothing is there or when something on top
 * swallows it. Canvas groups, raycast flags, sibling order and canvas sorting order decide between
 * overlapping elements. Tap, PointerDown and PointerUp then act on that choice, and listeners
 * count the clicks.
 */
#include <gtest/gtest.h>

#include "UIFixture.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIService.hpp"
#include "platform/ui/UIText.hpp"

namespace {

class HitTest : public UITest {
protected:
    // Middle of the 1080 by 1920 screen, where elements placed at {0, 0} are centred.
    const Vector2 centre{540, 960};
    UIService& ui() { return engine.Service<UIService>(); }
    // Makes a 200 by 100 image with a button on it. The listener keeps the clicks pointer, so the
    // counter must outlive the clicks made in the test.
    UIButton* Button(const std::string& name, Vector2 pos = {0, 0}, GameObject* parent = nullptr,
                     int* clicks = nullptr) {
        GameObject* o = Element(name, pos, {200, 100}, parent);
        o->AddComponent<UIImage>();
        auto* b = o->AddComponent<UIButton>();
        if (clicks) b->AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(HitTest, AButtonUnderACanvasGroupThatIsNotInteractableIsNotHit) {
    GameObject* panel = Element("panel", {0, 0}, {1000, 1000});
    auto* group = panel->AddComponent<CanvasGroup>();
    int clicks = 0;
    UIButton* b = Button("play", {0, 0}, panel, &clicks);
    EXPECT_EQ(ui().HitTest(centre), b);
    group->interactable = false;
    EXPECT_EQ(ui().HitTest(centre), nullptr);
    ui().Tap(centre);
    b->Click();
    EXPECT_EQ(clicks, 0) << "neither a tap nor a direct click presses it";
    EXPECT_TRUE(ui().IsPointerOverUI(centre)) << "it still blocks what lies beneath";
}

TEST_F(HitTest, TheTopmostTargetTakesTheTapAndGroupsThatDoNotBlockLetItThrough) {
    int lowerClicks = 0;
    UIButton* lower = Button("lower", {0, 0}, nullptr, &lowerClicks);
    GameObject* overlay = Element("overlay", {0, 0}, {1080, 1920});
    overlay->AddComponent<UIImage>();
    auto* overlayGroup = overlay->AddComponent<CanvasGroup>();
    EXPECT_EQ(ui().HitTest(centre), nullptr) << "a plain image drawn on top swallows the tap";
    overlayGroup->blocksRaycasts = false;
    EXPECT_EQ(ui().HitTest(centre), lower);
    overlay->GetComponent<UIImage>()->raycastTarget = false;
    // Blocking is switched back on so that the raycast flag alone explains why the tap gets
    // through.
    overlayGroup->blocksRaycasts = true;
    EXPECT_EQ(ui().HitTest(centre), lower) << "an image that is no raycast target is ignored";

    UIButton* upper = Button("upper");  // a later sibling draws over an earlier one
    EXPECT_EQ(ui().HitTest(centre), upper);
    upper->gameObject()->SetActive(false);
    EXPECT_EQ(ui().HitTest(centre), lower);
    upper->gameObject()->SetActive(true);
    // Being switched off is not the same as being absent: the upper button still covers the lower
    // one and takes the tap without result, whereas an inactive object lets it pass.
    upper->interactable = false;
    EXPECT_EQ(ui().HitTest(centre), nullptr);
    EXPECT_EQ(ui().HitTest({10, 10}), nullptr) << "nothing there";
}

// The label lies over the point and is drawn above the button, so the hit has to be resolved
// upwards to the parent.
TEST_F(HitTest, ALabelOnAButtonPassesTheTapToItsButton) {
    UIButton* b = Button("button");
    GameObject* label = Element("label", {0, 0}, {180, 80}, b->gameObject());
    label->AddComponent<UIText>()->text = "Play";
    EXPECT_EQ(ui().HitTest(centre), b);
}

TEST_F(HitTest, CanvasesOfHigherSortingOrderAreHitFirst) {
    UIButton* low = Button("low");
    GameObject* topCanvasObject = Make("TopCanvas");
    auto* topCanvas = topCanvasObject->AddComponent<Canvas>();
    UIButton* high = Button("high", {0, 0}, topCanvasObject);
    // Both orders are tried on the same canvas, so the result cannot come from which canvas was
    // created first.
    topCanvas->sortingOrder = -1;
    EXPECT_EQ(ui().HitTest(centre), low);
    topCanvas->sortingOrder = 1;
    EXPECT_EQ(ui().HitTest(centre), high);
}

TEST_F(HitTest, APressClicksWhenReleasedOverTheSameButton) {
    int clicks = 0;
    Button("button", {0, 0}, nullptr, &clicks);
    ui().PointerDown(0, centre);
    // The release is 50 by 20 pixels off centre, still inside the button's half size of 100 by 50,
    // so a finger may drift within the button.
    ui().PointerUp(0, centre + Vector2{50, 20});
    EXPECT_EQ(clicks, 1);
    ui().PointerDown(1, centre);
    ui().PointerUp(1, {10, 10});
    EXPECT_EQ(clicks, 1) << "released elsewhere: no click";
    // Pointer 2 never went down; presses are matched to releases by pointer id.
    ui().PointerUp(2, centre);
    EXPECT_EQ(clicks, 1) << "a release without a press does nothing";
}

TEST_F(HitTest, AListenerMayRebindItsButtonDuringAClick) {
    int first = 0, added = 0;
    UIButton* b = Button("button");
    b->AddListener([&] {
        ++first;
        // Removes the listener that is running now, which goes on to use its captures on the next
        // line. Click must therefore keep it alive until it returns.
        b->RemoveAllListeners();
        b->AddListener([&] { ++added; });
    });
    b->Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0) << "listeners added during a click wait for the next one";
    b->Click();
    EXPECT_EQ(added, 1);
}

TEST_F(HitTest, WorldSpaceCanvasesAreHitThroughTheirCamera) {
    GameObject* camObj = Make("cam");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 0, -10});
    // The size is half the height, so one unit is 1920 / 20 = 96 pixels. The sign, 2 units wide,
    // reaches 96 pixels from the centre, and a point 200 pixels away misses it.
    camObj->AddComponent<Camera>()->orthographicSize = 10;  // 20 units tall over 1920 pixels
    GameObject* worldObj = Make("WorldCanvas");
    auto* world = worldObj->AddComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::WorldSpace;
    worldObj->transform().SetPosition({0, 0, 0});  // a world canvas stands where its builder puts it
    worldObj->GetComponent<RectTransform>()->SetSizeDelta({4, 4});
    GameObject* sign = Element("sign", {0, 0}, {2, 2}, worldObj);
    sign->AddComponent<UIButton>();
    const auto r = ui().ScreenRect(*sign);
    // Stops the test here if there is no rectangle, since the next line dereferences it.
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->width, 192, 0.5) << "2 units of 20 over 1920 pixels";
    EXPECT_EQ(ui().HitTest(centre), sign->GetComponent<UIButton>());
    EXPECT_EQ(ui().HitTest(centre + Vector2{200, 0}), nullptr) << "200 pixels is about 2 units: outside";
}

}  // namespace
