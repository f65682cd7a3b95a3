/*
 * Switches one element of the reset question between rest and asking when the menu manager raises
 * ResetGame, and returns it to rest when the options close. Start collects the object's
 * components, and both handlers choose their branch from what it found: text first, then a button
 * that is neither tick nor cross, then a fader.
 */
#include "menu/Reset_Game_Canvas_Manager.hpp"

#include "hud/Canvas_Animator.hpp"
#include "menu/MenuLookup.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIText.hpp"

namespace {
constexpr float FadeSpeed = 6;
}

void Reset_Game_Canvas_Manager::Start() {
    _manager = MenuLookup::Manager();
    if (_manager) {
        using M = Main_Scene_Manager;
        _manager->ResetGame.Subscribe(*this,
                                      [this](Object*, const M::ResetGameEventArgs& e) { ResetGame(e.TurnOnButtons); });
        _manager->OptionsSelect.Subscribe(*this, [this](Object*, const M::OptionsSelectEventArgs& e) {
            if (!e.OptionsOpen) OptionsClosed();
        });
    }
    _text = GetComponent<UIText>();
    _button = GetComponent<UIButton>();
    _canvasAnimator = GetComponent<Canvas_Animator>();
    if (_text) _lse = _text->localized();
    // Tick and cross start hidden, because the question has not been asked yet.
    if (tickOrCross && _canvasAnimator) _canvasAnimator->SetVisible(false);
}

void Reset_Game_Canvas_Manager::ResetGame(bool turnOnButtons) {
    if (_text) {
        if (_lse) _lse->SetEntry("MenuTable", turnOnButtons ? "confirm" : "resetGame");
    } else if (_button && !tickOrCross) {
        // The reset button goes dead while the question stands, so it cannot be pressed a second
        // time before an answer.
        _button->interactable = !turnOnButtons;
    } else if (_canvasAnimator) {
        if (turnOnButtons)
            StartCoroutine(_canvasAnimator->FadeIn(FadeSpeed, true));
        else
            StartCoroutine(_canvasAnimator->FadeOut(FadeSpeed));
    }
}

void Reset_Game_Canvas_Manager::OptionsClosed() {
    if (_text) {
        if (_lse) _lse->SetEntry("MenuTable", "resetGame");
    } else if (_button && !tickOrCross) {
        // Closing the options raises no ResetGame here, so each element has to undo the asking
        // state itself.
        _button->interactable = true;
    } else if (_canvasAnimator) {
        StartCoroutine(_canvasAnimator->FadeOut(FadeSpeed));
    }
}
