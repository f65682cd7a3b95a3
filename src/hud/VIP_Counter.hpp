#pragma once
#include <vector>

#include "level/LevelEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Animator;
class In_Game_Audio_Manager;
class Score_Manager;

// The row of VIP icons: an icon lights up as each VIP arrives (State 1) and
// again when it is delivered (State 2), filled from the first in order.
class VIP_Counter : public Component {
public:
    std::vector<Ref<Animator>> _VIPIcons;  // one per VIP of the quota, in order

protected:
    void Start() override;

private:
    void VIPIncremented(Object* sender, const VIPIncrementedEventArgs& e);
    void SetState(int icons, int state);

    Ref<In_Game_Audio_Manager> _am;
    int _cachedJanitors = 0;  // arrivals greeted with a sound; only grows
    Ref<Score_Manager> _manager;
};
