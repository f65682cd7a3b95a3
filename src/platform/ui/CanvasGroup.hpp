#pragma once
#include "platform/core/Component.hpp"

class GameObject;

// Fades and gates a UI subtree. The effective values of an element combine
// every enabled group on its object and its ancestors: alphas multiply,
// interactable and blocksRaycasts are true only if true in every group (a
// group with ignoreParentGroups stops the walk upwards after itself).
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float EffectiveAlpha(const GameObject& element);
    static bool EffectiveInteractable(const GameObject& element);
    static bool EffectiveBlocksRaycasts(const GameObject& element);
};
