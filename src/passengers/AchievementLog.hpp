#pragma once

// The achievements passengers earn (a VIP's lost patience, an executive's third stop,
// a tour group of three), logged with the application manager for the end of the level.
class AchievementLog {
public:
    // Traced for the runner; a game without an application manager logs nothing.
    static void Log(int n);
};
