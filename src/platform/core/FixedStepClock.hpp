#pragma once

// Turns display frames of any length into steps of one fixed length, so a game shown
// at whatever rate a screen has plays the same steps as headless (and as its replay).
// Each display frame adds its time, times the speed, to what is owed; the frame plays
// as many whole steps as are owed then, at most MostStepsPerFrame times the speed.
class FixedStepClock {
public:
    // At speed 1; a slower machine plays slower beyond this, not in ever longer jumps.
    // The limit grows with the speed, so that a machine drawing below 60 Hz still plays
    // a faster game as fast as asked.
    static constexpr int MostStepsPerFrame = 8;
    // A frame this close to a whole number of steps is taken as exactly that many: vsync's
    // clock jitters, and frames of 16.6 ms then 16.8 ms must not become no step and two.
    static constexpr double Snap = 0.002;

    explicit FixedStepClock(double step) : _step(step) {}

    // The steps a display frame of `seconds` plays.
    int Steps(double seconds);
    // Game time per display time: 0 stands still, 2 plays twice as fast.
    void SetSpeed(double speed) { _speed = speed < 0 ? 0 : speed; }
    double speed() const { return _speed; }
    double step() const { return _step; }

private:
    double _step;
    double _speed = 1;
    double _owed = 0;  // display time, at speed, not yet stepped
};
