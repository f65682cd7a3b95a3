/*
 * Checks what UI elements end up showing: text that follows a localised string, and the items the
 * UI service collects for drawing. A change to the string reaches bound labels at once, with no
 * frame in between. Collect walks the hierarchy, parents before children, and folds group alpha
 * and the dimming of switched-off buttons into each item's colour.
 */
#include <gtest/gtest.h>

#include "UIFixture.hpp"
#include "platform/loc/Localization.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/render/TextLabel3D.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIService.hpp"
#include "platform/ui/UIText.hpp"

namespace {

TEST_F(UITest, LabelsFollowTheirLocalisedStringUntilTheyAreGone) {
    Localization loc(std::string(TORVANE_ASSETS_DIR) + "/strings", {"MenuTable"});
    auto title = std::make_shared<LocalizedString>(loc, "MenuTable", "level_1");
    auto* label = Element("name", {0, 0}, {400, 80})->AddComponent<UIText>();
    // Binding also writes the current text straight away; the label does not wait for the next
    // change.
    label->BindLocalized(title);
    EXPECT_EQ(label->text, loc.GetText("MenuTable", "level_1"));
    title->SetEntry("MenuTable", "level_2");
    EXPECT_EQ(label->text, loc.GetText("MenuTable", "level_2"));

    auto* floating = Make("notice")->AddComponent<TextLabel3D>();
    floating->BindLocalized(title);
    EXPECT_EQ(floating->text, label->text);

    Object::Destroy(label->gameObject());
    Object::Destroy(floating->gameObject());
    // Destruction takes effect as the frame runs, so the labels must not be tested as gone before
    // it.
    Frames(1);
    title->SetEntry("MenuTable", "level_3");  // nobody left to write to
    // Only the test's own pointer is left, so the destroyed labels have given up their shares of
    // the string; a label that kept one would show up here as a higher count.
    EXPECT_EQ(title.use_count(), 1);
}

TEST_F(UITest, DrawItemsComeInHierarchyOrderWithGroupAlphaAppliedAndInvisibleOnesLeftOut) {
    GameObject* card = Element("card", {0, 0}, {600, 400});
    card->AddComponent<UIImage>()->shape = UIImage::Shape::RoundedRect;
    auto* group = card->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto* star = Element("star", {0, 0}, {100, 100}, card)->AddComponent<UIImage>();
    star->shape = UIImage::Shape::Star;
    star->fillAmount = 2;  // clamped for drawing
    auto* text = Element("text", {0, 100}, {300, 60}, card)->AddComponent<UIText>();
    text->text = "Score";
    text->color = {1, 1, 1, 0};  // faded out: nothing to draw

    const auto items = engine.Service<UIService>().Collect();
    // Three elements carry graphics, but the text has alpha 0 and is dropped, which leaves the
    // card and the star.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].shape, UIImage::Shape::RoundedRect);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_EQ(items[1].shape, UIImage::Shape::Star);
    EXPECT_FLOAT_EQ(items[1].fillAmount, 1);
    // A 100 by 100 star centred at (540, 960) has its bottom left corner 50 pixels away on both
    // axes.
    EXPECT_TRUE(items[1].corners[0] == Vector3(490, 910, 0));
}

TEST_F(UITest, AButtonSwitchedOffLooksGreyedButAGroupHoldingTouchesDoesNot) {
    GameObject* panel = Element("panel", {0, 0}, {600, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* arrow = Element("arrow", {0, 0}, {120, 120}, panel);
    arrow->AddComponent<UIImage>();
    auto* button = arrow->AddComponent<UIButton>();
    Element("icon", {0, 0}, {80, 80}, arrow)->AddComponent<UIImage>()->shape = UIImage::Shape::Icon;
    // Collects anew on each call, so the result reflects the settings at that moment; the arrow
    // comes first, its icon second.
    auto alphas = [&] {
        std::vector<float> a;
        for (const auto& item : engine.Service<UIService>().Collect()) a.push_back(item.color.a);
        return a;
    };
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1}));
    group->interactable = false;  // a panel fading: touches held, looks unchanged
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1}));
    // The group is switched back on so that any dimming below comes from the button alone.
    group->interactable = true;
    button->interactable = false;
    const auto off = alphas();
    ASSERT_EQ(off.size(), 2u);
    EXPECT_LT(off[0], 0.5f) << "the button and everything on it dim together";
    EXPECT_FLOAT_EQ(off[1], off[0]);
}

}  // namespace
