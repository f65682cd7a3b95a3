/*
 * Fades one panel in and out on three manager events: the options, the credits and the level-up
 * glide. The panel's flags, and whether its object also carries a building card or lock component,
 * decide which events it answers. Panels with those components leave part of the work to them,
 * since both act on the same object's animator.
 */
#include "menu/Main_Menu_Canvas_Manager.hpp"

#include "hud/Canvas_Animator.hpp"
#include "menu/Locked_Canvas_Manager.hpp"
#include "menu/MenuLookup.hpp"
#include "menu/Selection_Card_Canvas_Manager.hpp"

namespace {
constexpr float ViewFadeSpeed = 6;
constexpr float LevelUpShare = 1.0f / 3;  // the level-up glide brings the panels back at speed 2
}  // namespace

void Main_Menu_Canvas_Manager::Start() {
    _canvasAnimator = GetComponent<Canvas_Animator>();
    _gameManager = MenuLookup::Manager();
    if (_gameManager) {
        using M = Main_Scene_Manager;
        _gameManager->OptionsSelect.Subscribe(
            *this, [this](Object*, const M::OptionsSelectEventArgs& e) { OptionsSelect(e); });
        _gameManager->OpeningAnimation.Subscribe(
            *this, [this](Object*, const M::OpeningAnimationEventArgs& e) { OpeningAnimation(e); });
        _gameManager->OpenCredits.Subscribe(*this,
                                            [this](Object*, const M::OpenCreditsEventArgs& e) { OpenCredits(e); });
    }
    if (_canvasAnimator) _canvasAnimator->SetVisible(_mainMenu && !_lockedButton);
}

bool Main_Menu_Canvas_Manager::CarriesCard() const { return GetComponent<Selection_Card_Canvas_Manager>() != nullptr; }
bool Main_Menu_Canvas_Manager::CarriesLock() const { return GetComponent<Locked_Canvas_Manager>() != nullptr; }

// Unlocked true fits the play panel (_lockedButton false) and false fits the lock panel; a panel
// without a lock component fits both.
bool Main_Menu_Canvas_Manager::Fits(bool unlocked) const {
    if (!CarriesLock()) return true;
    return unlocked != _lockedButton;
}

void Main_Menu_Canvas_Manager::OptionsSelect(const Main_Scene_Manager::OptionsSelectEventArgs& e) {
    if (e.OptionsOpen) {
        // Both views answer the same event in opposite ways: main panels leave as option panels
        // arrive.
        StartCoroutine(_mainMenu ? Vanish() : Reappear(1));
    } else if (!_mainMenu) {
        StartCoroutine(Vanish());
    } else if (Fits(e.Unlocked)) {
        StartCoroutine(Reappear(1));
    }
}

void Main_Menu_Canvas_Manager::OpenCredits(const Main_Scene_Manager::OpenCreditsEventArgs& e) {
    if (e.CreditsOpened) {
        // The building card is left out: the manager calls its SCCM_Vanish in the same move.
        if (!_neededForCredits && !CarriesCard()) StartCoroutine(CreditVanish(e.Multiplier));
    } else if (_mainMenu && !CarriesCard() && !CarriesLock()) {
        // Panels with a lock component return through Locked_Canvas_Manager's own CreditReappear.
        StartCoroutine(CreditReappear(e.Multiplier));
    }
}

void Main_Menu_Canvas_Manager::OpeningAnimation(const Main_Scene_Manager::OpeningAnimationEventArgs& e) {
    if (!_canvasAnimator) return;
    if (!e.TurnStuffOn) {
        // The card is kept visible for its own move and only stops taking touches; the other
        // panels vanish at once.
        if (CarriesCard())
            _canvasAnimator->SetInteractable(false);
        else
            _canvasAnimator->SetVisible(false);
        return;
    }
    if (!_mainMenu) return;
    // At the credits only panels marked _neededForCredits return; the fade speed is 6 / 3 = 2.
    if (e.ForCreditScene ? _neededForCredits : Fits(e.Unlocked)) StartCoroutine(Reappear(LevelUpShare));
}

Routine Main_Menu_Canvas_Manager::Vanish() {
    if (_canvasAnimator) co_await _canvasAnimator->FadeOut(ViewFadeSpeed);
}

Routine Main_Menu_Canvas_Manager::Reappear(float s) {
    if (_canvasAnimator) co_await _canvasAnimator->FadeIn(ViewFadeSpeed * s, interactable);
}

Routine Main_Menu_Canvas_Manager::CreditVanish(float m) {
    if (_canvasAnimator) co_await _canvasAnimator->FadeOut(2 * m);
}

Routine Main_Menu_Canvas_Manager::CreditReappear(float m) {
    co_await WaitForSeconds{0.5f / m};
    if (_canvasAnimator) co_await _canvasAnimator->FadeIn(2 * m, interactable);
}
