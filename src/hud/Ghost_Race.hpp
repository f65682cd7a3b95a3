#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class EffectPulse;
class GameObject;
class UIText;

// A race against a building's best replay: as the level's time goes by, the ghost's
// score runs beside the player's in the points panel and each door the ghost tapped
// shows a faint ring the moment it tapped it. The ghost's run is worked out before the
// level (a replay plays the same every time), by the level time of each of its moments.
class Ghost_Race : public Component {
public:
    struct Tap {
        double at = 0;  // seconds of level time (scaled: a pause stops it) since the level began
        int shaft = 0;  // by its order in the building, as the trace names it
        int floor = 0;
    };
    struct Run {
        std::vector<std::pair<double, int>> totals;  // by level time: from then on, the ghost's total
        std::vector<Tap> taps;                       // by level time
    };
    // Both levels add the same steps to clocks that started apart, so a moment of the
    // ghost's is reached within this of the player's same moment.
    static constexpr double SameMoment = 1e-6;

    Ref<GameObject> _panel;  // the ghost's label and score, shown only in a race
    Ref<UIText> _score;
    // The rings' flashes, each on a child of the object placed at a door. Made with every
    // level, race or not, and reused: objects made during a level would take ids, and ids
    // name passengers in the trace.
    std::vector<Ref<EffectPulse>> _rings;

    // Starts the race at the level's first moment (the level has just loaded).
    void Begin(Run run);
    bool racing() const { return _run.has_value(); }

protected:
    void Update() override;

private:
    void ShowTap(const Tap& tap);

    std::optional<Run> _run;
    double _from = 0;
    size_t _nextTotal = 0;
    size_t _nextTap = 0;
    size_t _nextRing = 0;
};
