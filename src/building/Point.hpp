#pragma once
#include "platform/core/Component.hpp"

// Marks a spot on a floor where delivered or departing passengers walk out of the building.
class Point : public Component {};
