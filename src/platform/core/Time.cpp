/*
 * Hands game code the running engine's clock as plain functions, narrowing its double seconds to
 * float on the way out, and converts system time to 100 ns ticks.
 */
#include "platform/core/Time.hpp"

#include <chrono>
#include <ctime>

#include "platform/core/Engine.hpp"

float Time::deltaTime() { return static_cast<float>(Engine::current().time().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(Engine::current().time().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(Engine::current().time().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::current().time().unscaledTime); }
float Time::timeScale() { return static_cast<float>(Engine::current().time().timeScale); }
// A negative scale becomes 0, so game code can pause time but not run it backwards.
void Time::SetTimeScale(float scale) { Engine::current().SetTimeScale(scale < 0 ? 0 : scale); }
int64_t Time::frameCount() { return Engine::current().time().frameCount; }
int64_t Time::UtcNowTicks() { return Engine::current().clock().utcNowTicks(); }
int Time::LocalYear() { return Engine::current().clock().localYear(); }

// 1.5 seconds becomes UnixEpoch + 15,000,000. The epoch is added as an integer because a double of
// that size can only step by 128 ticks.
int64_t TimeTicks::FromUnixSeconds(double seconds) {
    return UnixEpoch + static_cast<int64_t>(seconds * static_cast<double>(PerSecond));
}

int64_t TimeTicks::SystemUtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpoch + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

int TimeTicks::SystemLocalYear() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900.
    return local.tm_year + 1900;
}
