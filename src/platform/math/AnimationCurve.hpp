#pragma once
#include <initializer_list>
#include <vector>

// One key of an easing curve. Tangents are slopes (value per unit of time):
// inTangent on the side before the key, outTangent on the side after it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// An easing curve: cubic Hermite segments between keys, held at the first
// key's value before it and at the last key's value after it. A curve with no
// keys evaluates to 0. Evaluating exactly at a key returns that key's value
// exactly, so a curve that ends on 1 reaches exactly 1.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order (sorted by time here, ties keep their order), e.g.
    // straight from an asset's list of {time, value, inTangent, outTangent}.
    // Throws std::invalid_argument naming the key when a number is not finite.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends (zero tangents): the classic smooth-step shape.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};
