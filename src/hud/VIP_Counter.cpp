/*
 * Updates the VIP icons and plays the arrival sound from each VIPIncremented event, whose counts
 * are running totals.
 */
#include "hud/VIP_Counter.hpp"

#include <algorithm>

#include "app/In_Game_Audio_Manager.hpp"
#include "hud/LevelLookup.hpp"
#include "platform/anim/Animator.hpp"

void VIP_Counter::Start() {
    _manager = LevelLookup::LevelManager();
    if (!_manager) return;
    _am = _manager->GetComponent<In_Game_Audio_Manager>();
    _manager->VIPIncremented.Subscribe(*this,
                                       [this](Object* s, const VIPIncrementedEventArgs& e) { VIPIncremented(s, e); });
}

void VIP_Counter::VIPIncremented(Object* /*sender*/, const VIPIncrementedEventArgs& e) {
    // One greeting per event, even when the count rose by more.
    if (_cachedJanitors < e.ArrivedVIPs) {
        if (_am) _am->Janitor(0);
        ++_cachedJanitors;
    }
    // Arrivals go first, because deliveries overwrite the same leading icons: 3 arrived and 1
    // delivered give states 2, 1, 1.
    SetState(e.ArrivedVIPs, 1);
    SetState(e.DeliveredVIPs, 2);
}

void VIP_Counter::SetState(int icons, int state) {
    // A count above the number of icons is cut to the row's length.
    const int n = std::min(icons, static_cast<int>(_VIPIcons.size()));
    for (int i = 0; i < n; ++i)
        if (_VIPIcons[i]) _VIPIcons[i]->SetInteger("State", state);
}
