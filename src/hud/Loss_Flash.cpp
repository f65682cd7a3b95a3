/*
 * Flashes the lines when the lost total drops. TotalPoints restarts the countdown in _left, and
 * Update runs it down on unscaled time, redrawing through Show.
 */
#include "hud/Loss_Flash.hpp"

#include "hud/LevelLookup.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/UIText.hpp"

void Loss_Flash::Start() {
    // An empty slot still adds a colour, keeping both lists in step by index.
    for (const auto& line : lines) _colours.push_back(line ? line->color : Color::White());
    _manager = LevelLookup::LevelManager();
    if (_manager)
        _manager->TotalPoints.Subscribe(*this, [this](Object* s, const TotalPointsEventArgs& e) { TotalPoints(s, e); });
}

void Loss_Flash::TotalPoints(Object* /*sender*/, const TotalPointsEventArgs& e) {
    // Going from -10 to -15 flashes; an equal or higher value is just remembered.
    if (e.Lost < _lost) {
        _left = seconds;
        Show(1);
    }
    _lost = e.Lost;
}

void Loss_Flash::Update() {
    if (_left <= 0) return;
    _left -= Time::unscaledDeltaTime();
    if (_left < 0) _left = 0;
    Show(strength());
}

void Loss_Flash::Show(float s) {
    // At s = 0.5 a quarter of the tint and swell remains.
    const float e = s * s;  // quick to fade, so the line is soon quiet again
    for (size_t i = 0; i < lines.size() && i < _colours.size(); ++i) {
        UIText* line = lines[i].get();
        if (!line) continue;
        line->color = Color::Lerp(_colours[i], flash, e);
        const float k = 1 + swell * e;
        line->transform().SetLocalScale({k, k, 1});
    }
}
