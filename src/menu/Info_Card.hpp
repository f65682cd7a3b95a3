#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Canvas_Animator;

// A card laid over the menu (the credits from the options, the game service's
// screens): hidden at the start, faded in by Show and out by Hide, its close
// button or Escape.
class Info_Card : public Component {
public:
    void Show();
    void Hide();
    bool shown() const { return _shown; }

protected:
    void Start() override;

private:
    Ref<Canvas_Animator> _canvasAnimator;
    bool _shown = false;
};
