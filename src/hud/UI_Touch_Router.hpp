#pragma once
#include <memory>

#include "platform/core/Component.hpp"

class Touch_Controls;

// Hands the level's touches to the UI, so that the HUD's and the cards'
// buttons can be pressed: a press and a release over the same button click it.
// The door taps of the level's touch handling are separate and unaffected.
class UI_Touch_Router : public Component {
public:
    UI_Touch_Router();
    ~UI_Touch_Router() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::unique_ptr<Touch_Controls> _controls;
};
