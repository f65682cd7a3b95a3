/*
 * Runs a button's listeners in the order added, checking once beforehand that it is interactable,
 * not between listeners.
 */
#include "platform/ui/UIButton.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

bool UIButton::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(*gameObject());
}

void UIButton::Click() {
    if (!IsInteractable()) return;
    const auto listeners = _onClick;
    for (const auto& f : listeners) f();
}
