/*
 * Picks the singular or plural table entry for a label at each TotalPoints event; a label without
 * a localised string is left alone.
 */
#include "hud/Score_Text_Counter.hpp"

#include "hud/LevelLookup.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/ui/UIText.hpp"

void Score_Text_Counter::Start() {
    if (auto* label = GetComponent<UIText>()) _lse = label->localized();
    _manager = LevelLookup::LevelManager();
    if (_manager)
        _manager->TotalPoints.Subscribe(*this, [this](Object* s, const TotalPointsEventArgs& e) { TotalPoints(s, e); });
}

void Score_Text_Counter::TotalPoints(Object* /*sender*/, const TotalPointsEventArgs& e) {
    if (!_lse) return;
    if (_gainedText) {
        _lse->SetEntry("PlayTable", e.Gained == 1 ? "pointEarned" : "pointsEarned");
    } else if (_lostText) {
        // Losses count downwards, so one lost point is -1, while 0 and -2 take the plural. A
        // positive value matches neither branch and keeps the current entry.
        if (e.Lost == -1)
            _lse->SetEntry("PlayTable", "pointLost");
        else if (e.Lost <= 0)
            _lse->SetEntry("PlayTable", "pointsLost");
    }
}
