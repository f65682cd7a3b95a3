#pragma once
#include <string>

#include "platform/core/Template.hpp"

class TextLabel3D;

// The texts that rise from the building (points, notices): large enough to read at phone
// size in the tallest building, white on a dark outline so they read over pale slabs too.
namespace FloatingText {
constexpr float PointsSize = 1.8f;  // "+1", "-1": world units of line height
constexpr float NoticeSize = 1.4f;  // the longer notices

void Dress(TextLabel3D& label, float size);
// A rising, fading text of `size`, shown with Disappearing_Notif.
Template Make(const std::string& name, float size = PointsSize);
}  // namespace FloatingText
