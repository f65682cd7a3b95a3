#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class GameObject;
class UIText;

// The end card's details panel: how the level went beyond its score (deliveries with and
// without the speed bonus, give-ups, mean and worst wait, the points lost to VIP waits,
// crowding and executive stops) and, for each star not won, the points it lacked. Opened
// by the card's "Details" control, over the card, and closed again; the card's own reveal
// and layout are untouched. Reads the level manager's figures when it opens.
class Level_Details : public Component {
public:
    // Figure rows' number labels, in this order.
    enum Row {
        SpeedBonus,
        NoSpeedBonus,
        GaveUp,
        MeanWait,
        WorstWait,
        LostToVIPWaits,
        LostToCrowding,
        LostToExecutives,
        Rows
    };
    std::array<Ref<UIText>, Rows> _values;
    std::array<Ref<GameObject>, 3> _starRows;  // shown for the stars not won
    std::array<Ref<UIText>, 3> _starShort;
    Ref<GameObject> _allStars;          // shown when every star was won
    std::vector<int> _pointBenchmarks;  // the card's thresholds

    void Open();
    void Close();
};
