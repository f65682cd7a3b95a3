/*
 * Fills the details panel from the level manager's figures and score, then shows it. Open writes
 * the figure rows, works out what each missed star lacked and picks the all-stars element; without
 * a level manager it returns with the panel unchanged.
 */
#include "hud/Level_Details.hpp"

#include <cstdio>
#include <string>

#include "hud/LevelLookup.hpp"
#include "platform/ui/UIText.hpp"

namespace {
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}
}  // namespace

void Level_Details::Open() {
    Score_Manager* manager = LevelLookup::LevelManager();
    if (!manager) return;
    const LevelFigures& f = manager->figures();
    // The order must match the Row enum, whose values index _values.
    const std::string shown[Rows] = {std::to_string(f.speedBonusDeliveries),
                                     std::to_string(f.plainDeliveries),
                                     std::to_string(f.gaveUp),
                                     Seconds(f.meanWait()),
                                     Seconds(f.worstWait),
                                     std::to_string(f.lostToVIPWaits),
                                     std::to_string(f.lostToCrowding),
                                     std::to_string(f.lostToExecutiveStops)};
    for (int i = 0; i < Rows; ++i)
        if (_values[i]) _values[i]->text = shown[i];
    const int total = manager->score();
    bool everyStar = true;
    for (size_t i = 0; i < _starRows.size(); ++i) {
        // With a threshold of 300 and a total of 250 the star is missed and its text reads 50. A
        // row without a threshold counts as won and stays hidden.
        const bool missed = i < _pointBenchmarks.size() && total < _pointBenchmarks[i];
        everyStar = everyStar && !missed;
        if (_starRows[i]) _starRows[i]->SetActive(missed);
        if (missed && _starShort[i]) _starShort[i]->text = std::to_string(_pointBenchmarks[i] - total);
    }
    if (_allStars) _allStars->SetActive(everyStar);
    gameObject()->SetActive(true);
}

void Level_Details::Close() { gameObject()->SetActive(false); }
