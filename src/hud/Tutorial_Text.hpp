#pragma once
#include <memory>

#include "level/TutorialEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/AnimationCurve.hpp"

class CanvasGroup;
class LocalizedString;
class Tutorial_Score_Manager;

// The tutorial's statement overlay: one statement ("statement_" + step of
// "TutorialTable") at a time. A new statement first fades the old one out at three
// times the rate, then shows at once; hiding fades out at half the rate. The fades
// run on game time, so they freeze while the tutorial is paused.
class Tutorial_Text : public Component {
public:
    AnimationCurve _curve;  // 0 at 0 to 1 at 1
    float _speed = 1;       // progress per second

    void AddText(Object* sender, const TutorialTextEventArgs& e);
    // The step whose statement the panel shows, -1 while it shows none.
    int shownStatement() const;

protected:
    void Start() override;

private:
    static constexpr int HighestStatement = 9;

    Routine TextAppear(int t);
    Routine TextVanish(float rate, int t);
    float Alpha() const;
    void SetAlpha(float a);
    // Keeps the trace to what the panel shows: the statement put up, the one taken down.
    void Showing(int step);

    Ref<Tutorial_Score_Manager> _manager;
    Ref<CanvasGroup> _cg;
    float _current = 0;  // fade progress, shared by the two fades
    std::shared_ptr<LocalizedString> _lse;
    int _shownStep = -1;  // the statement on the panel, -1 when none
};
