/*
 * Shows one building's name, best score and stars, and swaps them during a move while the card is
 * faded out. SCCM_Vanish starts the way out, Vanish loads the new data once the card has gone, and
 * Reappear brings it back and reports Done to the menu manager. Moves to and from the credits
 * break this chain: going there ends after the fade, and coming back first waits for the credits
 * card.
 */
#include "menu/Selection_Card_Canvas_Manager.hpp"

#include <string>

#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "hud/Canvas_Animator.hpp"
#include "menu/Credits_Canvas_Manager.hpp"
#include "menu/MenuLookup.hpp"
#include "platform/core/Engine.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIText.hpp"

void Selection_Card_Canvas_Manager::Start() {
    _gameManager = MenuLookup::Manager();
    if (_levelName) _lse = _levelName->localized();
    _canvasAnimator = GetComponent<Canvas_Animator>();
    if (_canvasAnimator) _canvasAnimator->SetVisible(true, true);
    if (auto* rt = GetComponent<RectTransform>()) {
        const Vector2 at = rt->anchoredPosition();
        // The resting place is read once, and both slide ends derive from it: a rest y of 40 gives
        // 140 above and -60 below.
        _oriPos = {at.x, at.y, 0};
        _upPos = {at.x, at.y + Slide, 0};
        _downPos = {at.x, at.y - Slide, 0};
    }
}

void Selection_Card_Canvas_Manager::RetrieveLevelData(int level) {
    const std::string entry = "level_" + std::to_string(level);
    if (_lse) _lse->SetEntry("MenuTable", entry);
    if (_levelName && _lse) _levelName->text = _lse->GetLocalizedString();
    const SaveStore* store = Engine::current().Service<ProgressStore>().store();
    const auto highscore = Saved_Progress::Highscore(level);
    const auto stars = Saved_Progress::Stars(level);
    if (_highscoreText) _highscoreText->text = std::to_string(store ? Saved_Progress::Load(*store, highscore) : 0);
    const int count = store ? Saved_Progress::Load(*store, stars) : 0;
    // With a count of 2, images 0 and 1 show as earned and image 2 as a bud. Lists shorter than
    // three are tolerated, and without a store all three are buds.
    for (int i = 0; i < 3; ++i) {
        const bool earned = i < count;
        if (i < static_cast<int>(_stars.size()) && _stars[i]) _stars[i]->SetActive(earned);
        if (i < static_cast<int>(_starBuds.size()) && _starBuds[i]) _starBuds[i]->SetActive(!earned);
    }
}

void Selection_Card_Canvas_Manager::SCCM_Vanish(int level, bool up, float m) { StartCoroutine(Vanish(level, up, m)); }

Routine Selection_Card_Canvas_Manager::Vanish(int level, bool up, float m) {
    if (m != 1) co_await WaitForSeconds{1};
    // Kept for Reappear, which must enter from the side opposite to the exit.
    _up = up;
    const Vector3 exit = up ? _downPos : _upPos;
    // No building data exists for the credits, so nothing is loaded and the card neither reappears
    // nor calls Done; the flag tells when its fade has ended.
    if (up && level == Main_Scene_Manager::CreditsPosition) {
        _canStartCanvasAnimation = false;
        if (_canvasAnimator) co_await _canvasAnimator->FadeOutMove(2 * m, _oriPos, exit);
        _canStartCanvasAnimation = true;
        co_return;
    }
    if (!up && level == Main_Scene_Manager::LastBuilding) {
        // Back from the credits: the card is hidden already and waits for the credits card to go.
        while (!(_ccm && _ccm->CanStartSCCAnimation())) co_await NextFrame{};
        _ccm->ResetSCCAnimation();
        RetrieveLevelData(Main_Scene_Manager::LastBuilding);
        StartCoroutine(Reappear(m));
        co_return;
    }
    if (_canvasAnimator) co_await _canvasAnimator->FadeOutMove(2 * m, _oriPos, exit);
    RetrieveLevelData(level);
    StartCoroutine(Reappear(m));
}

Routine Selection_Card_Canvas_Manager::Reappear(float m) {
    const Vector3 entry = _up ? _upPos : _downPos;
    // Done comes only after the slide has finished, so the move is not reported complete while the
    // card is still travelling.
    if (_canvasAnimator) co_await _canvasAnimator->FadeInMove(2 * m, entry, _oriPos, true);
    if (_gameManager) _gameManager->Done();
}
