#pragma once
#include <vector>

#include "level/LevelEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"

class Score_Manager;
class UIText;

// Flashes the HUD's lost-points line the moment points are lost (a passenger giving
// up, a crowded car, an executive's penalty): its texts turn `flash` and swell, then
// ease back over `seconds` of unscaled time, so a loss is seen while eyes are on the
// building.
class Loss_Flash : public Component {
public:
    std::vector<Ref<UIText>> lines;  // the number and its wording
    Color flash{1.0f, 0.32f, 0.26f, 1};
    float seconds = 0.8f;
    float swell = 0.3f;  // extra scale at the flash's start

    // 1 at the moment of a loss, easing to 0; 0 when no flash runs.
    float strength() const { return _left > 0 ? _left / seconds : 0; }

protected:
    void Start() override;
    void Update() override;

private:
    void TotalPoints(Object* sender, const TotalPointsEventArgs& e);
    void Show(float strength);

    Ref<Score_Manager> _manager;
    std::vector<Color> _colours;  // each line's own colour
    int _lost = 0;
    float _left = 0;
};
