#pragma once
#include <cstdint>

// The engine's clock for one frame. Scaled time stops at time scale 0;
// unscaled time always runs.
struct TimeState {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double timeScale = 1;
    int64_t frameCount = 0;
};

// Game-code view of the running engine's clock.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
float timeScale();
void SetTimeScale(float scale);
int64_t frameCount();
// UTC now in 100 ns ticks since 0001-01-01.
int64_t UtcNowTicks();
int LocalYear();
}  // namespace Time

// Pure conversions for the UTC tick clock.
namespace TimeTicks {
inline constexpr int64_t PerSecond = 10'000'000;
inline constexpr int64_t UnixEpoch = 621'355'968'000'000'000;  // 1970-01-01 in ticks
int64_t FromUnixSeconds(double seconds);
int64_t SystemUtcNow();
int SystemLocalYear();
}  // namespace TimeTicks
