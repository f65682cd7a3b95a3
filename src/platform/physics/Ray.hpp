#pragma once
// Ray lives in math so the camera can build one without depending on physics.
#include "platform/math/Ray.hpp"
