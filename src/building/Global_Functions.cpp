/*
 * Turns a world height into a floor number, rounding down: y = 7.5 gives 2 + 1 = 3.
 */
#include "building/Global_Functions.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"

int Global_Functions::CalculateFloor(const GameObject& obj) { return CalculateFloor(obj.transform()); }

int Global_Functions::CalculateFloor(const Transform& t) {
    return static_cast<int>(std::floor(static_cast<double>(t.position().y) / 3.0)) + 1;
}
