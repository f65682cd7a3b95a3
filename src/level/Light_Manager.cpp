/*
 * Chooses two intensities once and writes them to whichever lights are assigned. An off-centre
 * view gives one light 1.0 and the other 0.4.
 */
#include "level/Light_Manager.hpp"

#include "level/Score_Manager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Light.hpp"

namespace {
constexpr float Strong = 1.0f;
constexpr float CentredFill = 0.7f;
constexpr float Weak = 0.4f;
}  // namespace

void Light_Manager::Start() {
    _manager = GetComponent<Score_Manager>();
    float key = Strong, fill = CentredFill;
    if (!Centred) {
        // With no level manager there is no side to go by, so both lights stay as they are.
        if (!_manager) return;
        const bool fromRight = _manager->CameraValues.x >= 0;
        key = fromRight ? Strong : Weak;
        fill = fromRight ? Weak : Strong;
    }
    if (Key) Key->intensity = key;
    if (Fill) Fill->intensity = fill;
}
