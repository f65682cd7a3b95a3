/*
 * Turns the level's end event into stars, records and a timed reveal of the card. Start subscribes
 * to the score manager, hides the card and switches its elements off; the event then reaches
 * GameEnd, which hands a positive score to SaveValues before it starts EndCardDescends as a
 * routine. That routine runs RevealPairs, then the stars, pausing in TimeDelay between steps.
 * TapToSkip reaches the running wait through the shared _timeDelayInEffect and _skip, so two waits
 * must not overlap.
 */
#include "hud/End_Game_Canvas_Manager.hpp"

#include "app/App_Manager.hpp"
#include "app/GameServiceClient.hpp"
#include "app/In_Game_Audio_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "hud/Canvas_Animator.hpp"
#include "hud/LevelLookup.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/ui/UIGraphic.hpp"
#include "platform/ui/UIText.hpp"

namespace {
constexpr float CardFadeSpeed = 1.5f;
const Color Unlit{0, 0, 0, 0};
const Color Missed{0.6f, 0.6f, 0.6f, 0.6f};
}  // namespace

void End_Game_Canvas_Manager::Start() {
    if (GameObject* gm = LevelLookup::ManagerObject()) {
        _manager = gm->GetComponent<Score_Manager>();
        if (_manager)
            _manager->GameEnd.Subscribe(*this, [this](Object* s, const GameEndEventArgs& e) { GameEnd(s, e); });
        _am = gm->GetComponent<In_Game_Audio_Manager>();
    }
    _canvasAnimator = GetComponent<Canvas_Animator>();
    if (_canvasAnimator) _canvasAnimator->SetVisible(false);
    if (GameObject* body = Element(CardBody))
        for (UIText* t : body->GetComponentsInChildren<UIText>(true))
            if (t->localized()) {
                // The first localised text found in the body, inactive ones included, is taken as
                // the title, so the order of the body's children matters.
                _lse = t->localized();
                break;
            }
    _ap = LevelLookup::Application();
    for (auto& e : _canvasRenderer)
        if (e) e->SetActive(false);
}

int End_Game_Canvas_Manager::StarsFor(int points) const {
    int stars = 0;
    // With benchmarks 100, 200 and 300, a score of 250 passes two tests and gives 2 stars.
    // Benchmarks past the third are ignored, and a shorter list caps the stars.
    for (size_t k = 0; k < 3 && k < _pointBenchmarks.size(); ++k)
        if (points >= _pointBenchmarks[k]) ++stars;
    return stars;
}

void End_Game_Canvas_Manager::GameEnd(Object* /*sender*/, const GameEndEventArgs& e) {
    const int points = e.TotalScore;
    const int stars = StarsFor(points);
    // A score of 0 or less writes no records and reports nothing, but still gets its card below.
    if (points > 0) {
        SaveValues(points, stars);
        if (points == 1 && _ap) _ap->LogAchievement(BareMinimumAchievement);
    }
    if (_ap) _ap->DisplayAchievement();
    StartCoroutine(EndCardDescends(points));
}

void End_Game_Canvas_Manager::SaveValues(int points, int starsAwarded) {
    ProgressStore& progress = Engine::current().Service<ProgressStore>();
    if (!progress.store()) return;  // a run that keeps no records reports none either
    const int n = Scenes::ActiveSceneIndex();
    // Lives until the function returns, so it spans the record writes below.
    const ProgressStore::Batch result(progress);

    if (progress.RaiseHighestLevel(n))
        if (App_Manager* app = LevelLookup::Application()) app->LevelUpPlay = true;
    progress.RaiseHighscore(n, points);
    // Every positive finish is reported, new best or not.
    Engine::current().Service<GameServiceClient>().ReportLevelScore(n, points);
    progress.RaiseStars(n, starsAwarded);
    progress.SetActiveScene(n);
}

Routine End_Game_Canvas_Manager::EndCardDescends(int points) {
    co_await RevealPairs(points, "stageFailed", 1.25f);

    Activate(BeforeStars);
    PlayEndCardNoise();
    co_await TimeDelay(1);

    for (int i = 0; i < 3; ++i) {
        // A star without a benchmark is shown as missed, with an empty text under it.
        const bool hasThreshold = i < static_cast<int>(_pointBenchmarks.size());
        const int threshold = hasThreshold ? _pointBenchmarks[i] : 0;
        if (!hasThreshold || points < threshold) {
            // Tinted before Activate below, so a missed star never appears in its own colour
            // first.
            SetGraphicColour(FirstStar + i, Missed);
            SetGraphicColour(FirstThreshold + i, Missed);
            PlayEndCardNoise();
        } else if (_am) {
            _am->PlayStarAppear(static_cast<float>(i));
        }
        Activate(FirstStar + i);
        if (GameObject* label = Element(FirstThreshold + i))
            if (auto* t = label->GetComponent<UIText>()) t->text = hasThreshold ? std::to_string(threshold) : "";
        Activate(FirstThreshold + i);
        co_await TimeDelay(1);
    }

    Activate(ShownLast);
    Activate(ShownLast + 1);
    PlayEndCardNoise();
}

Routine End_Game_Canvas_Manager::RevealPairs(int points, const std::string& failureEntry, float thirdPairWait) {
    // Set before the body is activated, so the failure title is in place when the card fades in. A
    // positive score keeps the title's own entry.
    if (points <= 0 && _lse) _lse->SetEntry("PlayTable", failureEntry);
    Activate(CardBody);
    if (_canvasAnimator) co_await _canvasAnimator->FadeIn(CardFadeSpeed, true);
    co_await TimeDelay(1);

    // The first text's scene colour is the glow every pair lights up in.
    Color glow = Color::White();
    if (GameObject* first = Element(FirstPair))
        if (auto* t = first->GetComponent<UIText>()) glow = t->color;
    // The texts are made transparent before they are activated, so they stay unseen until
    // LightPair colours them. The glow has to be read before this loop, which overwrites the first
    // text's colour.
    for (int i = FirstPair; i < BeforeStars; ++i) {
        SetTextColour(i, Unlit);
        Activate(i);
    }
    co_await LightPair(FirstPair, glow, 0.75f);
    co_await LightPair(FirstPair + 2, glow, 0.75f);
    co_await LightPair(FirstPair + 4, glow, thirdPairWait);
}

Routine End_Game_Canvas_Manager::LightPair(int first, Color glow, float wait) {
    SetTextColour(first, glow);
    SetTextColour(first + 1, glow);
    PlayEndCardNoise();
    co_await TimeDelay(wait);
}

Routine End_Game_Canvas_Manager::TimeDelay(float seconds) {
    _timeDelayInEffect = true;
    float counter = 0;
    for (;;) {
        // The test is strict and comes before the time is added, so even a wait of 0 lasts at
        // least one frame unless a tap skips it. Scaled time is counted: at time scale 0 the wait
        // stands still, though a tap still ends it.
        if (counter > seconds) {
            _timeDelayInEffect = false;
            co_return;
        }
        if (_skip) {
            _timeDelayInEffect = false;
            _skip = false;
            co_return;
        }
        counter += Time::deltaTime();
        co_await NextFrame{};
    }
}

void End_Game_Canvas_Manager::TapToSkip() {
    // A tap outside a wait is dropped: one made during the card's fade-in does not shorten the
    // wait after it.
    if (_timeDelayInEffect) _skip = true;
}

GameObject* End_Game_Canvas_Manager::Element(int position) const {
    // Null for a position outside the list or an empty slot; the helpers below then do nothing, so
    // a card with fewer elements still runs through its reveal.
    if (position < 0 || position >= static_cast<int>(_canvasRenderer.size())) return nullptr;
    return _canvasRenderer[position].get();
}

void End_Game_Canvas_Manager::Activate(int position) {
    if (GameObject* e = Element(position)) e->SetActive(true);
}

void End_Game_Canvas_Manager::SetTextColour(int position, Color c) {
    if (GameObject* e = Element(position))
        if (auto* t = e->GetComponent<UIText>()) t->color = c;
}

void End_Game_Canvas_Manager::SetGraphicColour(int position, Color c) {
    if (GameObject* e = Element(position))
        if (auto* g = e->GetComponent<UIGraphic>()) g->color = c;
}

void End_Game_Canvas_Manager::PlayEndCardNoise() {
    if (_am) _am->PlayEndCardNoise();
}
