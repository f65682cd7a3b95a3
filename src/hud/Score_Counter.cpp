/*
 * Rewrites a text label from each TotalPoints event of the level manager.
 */
#include "hud/Score_Counter.hpp"

#include <string>

#include "hud/LevelLookup.hpp"
#include "platform/ui/UIText.hpp"

void Score_Counter::Start() {
    _text = GetComponent<UIText>();
    _manager = LevelLookup::LevelManager();
    if (_manager)
        _manager->TotalPoints.Subscribe(*this, [this](Object* s, const TotalPointsEventArgs& e) { TotalPoints(s, e); });
}

void Score_Counter::TotalPoints(Object* /*sender*/, const TotalPointsEventArgs& e) {
    if (!_text) return;
    // Lost is negative, so the total is a plain sum: 7 gained and -2 lost show 5. _gained wins if
    // both flags are set.
    const int shown = _gained ? e.Gained : _lost ? e.Lost : e.Gained + e.Lost;
    _text->text = std::to_string(shown);
}
