#pragma once
#include <functional>
#include <string>

#include "platform/core/Template.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;

// A one-shot effect copied "at its own placement": the copy's root stands at the
// origin and the effect itself at `at`, where `dress` gives it its look; the copy
// removes itself after `seconds`.
Template PlacedEffect(const std::string& name, Vector3 at, std::function<void(GameObject&)> dress, float seconds = 1);
