#pragma once
#include <cstdint>

// Seedable generator with the same sequence on every platform (PCG32).
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer on [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Uniform float on [0, 1).
    float Value();

    // The whole generator, so a replay can go on from where its recording stood.
    struct State {
        uint64_t state = 0;
        uint64_t inc = 1;
    };
    State state() const { return {_state, _inc}; }
    void Restore(State s) {
        _state = s.state;
        _inc = s.inc | 1u;  // PCG's increment is odd
    }

private:
    uint64_t _state = 0;
    uint64_t _inc = 0;
};

// The running engine's one random source.
namespace Random {
int Range(int min, int max);
float Value();
void InitState(uint64_t seed);
}  // namespace Random
