#include "level/Wind_Speed.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

void Wind_Speed::Start() { StartCoroutine(Spin()); }

Routine Wind_Speed::Spin() {
    while (true) {
        if (_triblade) _triblade->transform().SetLocalEulerAngles({0, _totalRotation, 0});
        // Kept within a turn, so the angle never loses precision over a long level.
        _totalRotation = std::fmod(_totalRotation + _rotationSpeed * Time::deltaTime(), 360.0f);
        co_await NextFrame{};
    }
}
