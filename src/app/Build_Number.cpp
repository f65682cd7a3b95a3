/*
 * Fills the label once, on Awake; an object without a UIText is left unchanged.
 */
#include "app/Build_Number.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UIText.hpp"

void Build_Number::Awake() {
    if (auto* label = GetComponent<UIText>()) label->text = "v" + Application::version();
}
