#include "hud/Ghost_Race.hpp"

#include <string>

#include "building/Elevator_Door.hpp"
#include "building/Shaft_Controller.hpp"
#include "hud/EffectPulse.hpp"
#include "level/GameTrace.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UIText.hpp"

namespace {
// In front of the door, towards the camera, so the ring is not hidden in its frame.
constexpr Vector3 InFront{0, 0, -0.5f};

// The engine's own scaled clock: the game's float one drifts by microseconds within a minute.
double Clock() { return Engine::current().time().time; }
}  // namespace

void Ghost_Race::Begin(Run run) {
    _run = std::move(run);
    _from = Clock();
    _nextTotal = _nextTap = 0;
    if (_panel) _panel->SetActive(true);
    if (_score) _score->text = "0";
}

void Ghost_Race::Update() {
    if (!_run) return;
    const double now = Clock() - _from + SameMoment;
    for (; _nextTotal < _run->totals.size() && _run->totals[_nextTotal].first <= now; ++_nextTotal)
        if (_score) _score->text = std::to_string(_run->totals[_nextTotal].second);
    for (; _nextTap < _run->taps.size() && _run->taps[_nextTap].at <= now; ++_nextTap) ShowTap(_run->taps[_nextTap]);
}

// The oldest ring goes to the door: by then its flash has nearly always faded.
void Ghost_Race::ShowTap(const Tap& tap) {
    if (_rings.empty()) return;
    Shaft_Controller* shaft = GameTrace::ShaftAt(tap.shaft);
    if (!shaft) return;
    for (const Ref<Elevator_Door>& door : shaft->elevatorDoors) {
        if (!door || door->thisFloor != tap.floor) continue;
        EffectPulse* ring = _rings[_nextRing++ % _rings.size()].get();
        Transform* holder = ring ? ring->transform().parent() : nullptr;
        if (!holder) return;
        holder->SetPosition(door->TapCentre() + InFront);
        holder->gameObject()->SetActive(true);
        ring->Restart();
        return;
    }
}
