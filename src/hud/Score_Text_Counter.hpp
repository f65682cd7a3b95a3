#pragma once
#include <memory>

#include "level/LevelEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class LocalizedString;
class Score_Manager;

// The wording beside a points number: "point earned" or "points earned",
// "point lost" or "points lost", by the number (zero takes the plural).
class Score_Text_Counter : public Component {
public:
    bool _gainedText = false;
    bool _lostText = false;

protected:
    void Start() override;

private:
    void TotalPoints(Object* sender, const TotalPointsEventArgs& e);

    std::shared_ptr<LocalizedString> _lse;  // the label's localised string
    Ref<Score_Manager> _manager;
};
