/*
 * Produces a repeatable sequence from a 64-bit state and an odd increment, and shapes its 32-bit
 * outputs into ranges and floats. Range and Value advance the state through NextU32, and the free
 * functions share the current engine's source, so the order of calls decides what each caller
 * gets.
 */
#include "platform/core/Random.hpp"

#include "platform/core/Engine.hpp"

void RandomSource::Seed(uint64_t seed) {
    _state = 0;
    _inc = (seed << 1u) | 1u;
    NextU32();
    _state += seed;
    NextU32();
}

uint32_t RandomSource::NextU32() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomSource::Range(int min, int max) {
    // An empty range returns without drawing, so the sequence does not move.
    if (max <= min) return min;
    // Subtracted in 64 bits, as the span can exceed an int. For a span of 10 the limit is 2^32 mod
    // 10 = 6: outputs 0 to 5 are drawn again, and the rest divide evenly by 10.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint32_t limit = (0u - span) % span;
    uint32_t r;
    do r = NextU32();
    while (r < limit);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

// A float holds 24 bits exactly, so the largest result, 16777215/16777216, stays below 1.
float RandomSource::Value() { return static_cast<float>(NextU32() >> 8) / 16777216.0f; }

int Random::Range(int min, int max) { return Engine::current().random().Range(min, max); }
float Random::Value() { return Engine::current().random().Value(); }
void Random::InitState(uint64_t seed) { Engine::current().random().Seed(seed); }
