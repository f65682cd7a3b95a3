/*
 * Fades tutorial statements in and out on a CanvasGroup. AddText stops whatever fade is running
 * and starts either TextAppear or TextVanish; a vanish hands over to TextAppear once the alpha
 * reaches 0. Both fades advance _current and derive the alpha from it, so only one may run at a
 * time. Showing reports each change to the trace.
 */
#include "hud/Tutorial_Text.hpp"

#include <string>

#include "hud/LevelLookup.hpp"
#include "level/GameTrace.hpp"
#include "level/Tutorial_Score_Manager.hpp"
#include "platform/core/Time.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UIText.hpp"

namespace {
constexpr float ReplaceRate = 3;
constexpr float HideRate = 0.5f;
constexpr int NoStatement = -1;
}  // namespace

void Tutorial_Text::Start() {
    _manager = dynamic_cast<Tutorial_Score_Manager*>(LevelLookup::LevelManager());
    if (_manager)
        _manager->TutorialText.Subscribe(*this, [this](Object* s, const TutorialTextEventArgs& e) { AddText(s, e); });
    _cg = GetComponent<CanvasGroup>();
    // Passing true includes inactive children; the first text with a localised string is the one
    // whose entry is switched.
    for (UIText* t : gameObject()->GetComponentsInChildren<UIText>(true))
        if (t->localized()) {
            _lse = t->localized();
            break;
        }
}

// An old statement still counts as shown while it fades out, until the alpha reaches 0.
int Tutorial_Text::shownStatement() const { return Alpha() > 0 ? _shownStep : NoStatement; }

float Tutorial_Text::Alpha() const { return _cg ? _cg->alpha : 0.0f; }

void Tutorial_Text::SetAlpha(float a) {
    if (_cg) _cg->alpha = a;
}

void Tutorial_Text::AddText(Object* /*sender*/, const TutorialTextEventArgs& e) {
    StopAllCoroutines();
    _current = 0;
    if (!e.ShowText)
        StartCoroutine(TextVanish(HideRate, NoStatement));
    else if (Alpha() > 0)
        StartCoroutine(TextVanish(ReplaceRate, e.TutorialStep));
    else
        StartCoroutine(TextAppear(e.TutorialStep));
}

Routine Tutorial_Text::TextAppear(int t) {
    // Hiding passes NoStatement through TextVanish and ends here. A step above HighestStatement
    // also shows nothing, though the old statement has already faded out.
    if (t == NoStatement || t > HighestStatement) co_return;
    if (_lse) _lse->SetEntry("TutorialTable", "statement_" + std::to_string(t));
    Showing(t);
    while (_cg && Alpha() != 1) {
        _current = Mathf::MoveTowards(_current, 1.0f, _speed * Time::deltaTime());
        SetAlpha(Mathf::Clamp01(_curve.Evaluate(_current)));
        co_await NextFrame{};
    }
}

// The progress is not reset before the appear that follows: a vanish that ran its
// course leaves it at 1, so the next statement shows at full alpha at once.
Routine Tutorial_Text::TextVanish(float rate, int t) {
    while (_cg) {
        if (Alpha() == 0) {
            Showing(NoStatement);
            if (rate != 1) StartCoroutine(TextAppear(t));
            co_return;
        }
        // With _speed at 1, ReplaceRate completes the progress in a third of a second and HideRate
        // in two seconds.
        _current = Mathf::MoveTowards(_current, 1.0f, rate * _speed * Time::deltaTime());
        SetAlpha(1 - Mathf::Clamp01(_curve.Evaluate(_current)));
        co_await NextFrame{};
    }
}

void Tutorial_Text::Showing(int step) {
    // The old statement is reported down before the new one is reported up. Going from 2 to 3, the
    // vanish reports 2 as gone, then the appear reports 3 as shown.
    if (_shownStep != NoStatement && _shownStep != step) GameTrace::TutorialText(_shownStep, false);
    if (step != NoStatement) GameTrace::TutorialText(step, true);
    _shownStep = step;
}
