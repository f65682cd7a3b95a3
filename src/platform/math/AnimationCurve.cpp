/*
 * Evaluates easing curves as piecewise cubic Hermite segments. The constructor checks and sorts
 * the keys once, and the factory functions go through it too, so Evaluate can rely on finite,
 * time-ordered keys and find its segment by binary search.
 */
#include "platform/math/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        const Keyframe& k = _keys[i];
        if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
            !std::isfinite(k.outTangent))
            throw std::invalid_argument("curve key " + std::to_string(i) +
                                        ": expected finite time, value and tangents");
    }
    // The finite check has to come first: a NaN time would break the strict ordering that the sort
    // and the later binary search need.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so the curve becomes one key holding the end
    // value v1.
    if (t0 == t1) return AnimationCurve{{t0, v1, 0, 0}};
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{{t0, v1, 0, 0}};
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // The negated test also sends NaN to the first key rather than through the maths.
    if (!(time > _keys.front().time)) return _keys.front().value;
    // With both ends handled, the search below can return neither begin() nor end(), so next - 1
    // and next are both valid keys.
    if (time >= _keys.back().time) return _keys.back().value;

    // First key strictly after `time`; its predecessor is at or before it.
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // Never zero: k0 is at or before `time` and k1 strictly after it, even where several keys
    // share a time.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the 0..1 segment. With zero
    // tangents, values 0 to 1 and s = 0.25, only h01 counts: -2 * 0.015625 + 3 * 0.0625 = 0.15625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}
