/*
 * Checks how canvas groups on a parent and a grandparent combine into the alpha and the two flags
 * that apply to a button with no group of its own. One hierarchy is reused, and a table of cases
 * switches the groups' settings.
 */
#include <gtest/gtest.h>

#include "UIFixture.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace {

TEST_F(UITest, CanvasGroupsMultiplyAlphaAndAndTheirFlagsUpTheHierarchy) {
    GameObject* card = Element("card", {0, 0}, {500, 500});
    GameObject* row = Element("row", {0, 0}, {400, 100}, card);
    GameObject* button = Element("button", {0, 0}, {100, 100}, row);
    auto* cardGroup = card->AddComponent<CanvasGroup>();
    auto* rowGroup = row->AddComponent<CanvasGroup>();
    cardGroup->alpha = 0.5f;
    rowGroup->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*button), 0.25f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(*button));

    // The first four columns are the settings, the last three the expected results. In the last
    // case the row's group is disabled, so its ignoreParentGroups has no effect either and the
    // card alone decides: both flags false, alpha 0.5.
    struct {
        bool cardInteractable, cardBlocks, rowIgnoresParents, rowEnabled;
        bool interactable, blocks;
        float alpha;
    } cases[] = {
        {false, true, false, true, false, true, 0.25f},
        {true, false, false, true, true, false, 0.25f},
        {false, false, true, true, true, true, 0.5f},     // the row ignores the card's group
        {false, false, true, false, false, false, 0.5f},  // a disabled group counts for nothing
    };
    // Each pass sets all four settings again, so no case depends on the one before it.
    for (const auto& c : cases) {
        cardGroup->interactable = c.cardInteractable;
        cardGroup->blocksRaycasts = c.cardBlocks;
        rowGroup->ignoreParentGroups = c.rowIgnoresParents;
        rowGroup->SetEnabled(c.rowEnabled);
        EXPECT_EQ(CanvasGroup::EffectiveInteractable(*button), c.interactable);
        EXPECT_EQ(CanvasGroup::EffectiveBlocksRaycasts(*button), c.blocks);
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*button), c.alpha);
    }
}

}  // namespace
