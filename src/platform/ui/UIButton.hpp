#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.hpp"

// A tappable UI element bound to operations. Its hit area is its object's
// RectTransform.
class UIButton : public Component {
public:
    bool interactable = true;

    void AddListener(std::function<void()> onClick) { _onClick.push_back(std::move(onClick)); }
    void RemoveAllListeners() { _onClick.clear(); }
    // Own flag, enabled on an active object, and every canvas group above allows it.
    bool IsInteractable() const;
    // Calls the listeners (a snapshot: a listener may rebind the button) if interactable.
    void Click();

private:
    std::vector<std::function<void()>> _onClick;
};
