#include "platform/core/FixedStepClock.hpp"

#include <algorithm>
#include <cmath>

int FixedStepClock::Steps(double seconds) {
    const double frames = std::round(seconds / _step);
    const bool whole = frames >= 1 && std::abs(seconds - frames * _step) < Snap;
    _owed += (whole ? frames * _step : seconds) * _speed;
    const int most = static_cast<int>(std::ceil(MostStepsPerFrame * std::max(1.0, _speed)));
    const int steps = std::min(most, static_cast<int>(std::floor(_owed / _step + 1e-6)));
    // A frame at the limit drops what it could not play: a stall is not caught up later.
    _owed = steps == most ? 0 : std::max(0.0, _owed - steps * _step);
    return steps;
}
