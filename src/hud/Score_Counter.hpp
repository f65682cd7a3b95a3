#pragma once
#include "level/LevelEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Score_Manager;
class UIText;

// A number label following the level's points: the points earned, the points
// lost (a negative number), or, with neither flag, the total.
class Score_Counter : public Component {
public:
    bool _gained = false;
    bool _lost = false;

protected:
    void Start() override;

private:
    void TotalPoints(Object* sender, const TotalPointsEventArgs& e);

    Ref<Score_Manager> _manager;
    Ref<UIText> _text;
};
