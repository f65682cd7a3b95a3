#pragma once

// The argument records of the level manager's five events. Each raise hands
// every subscriber a fresh copy.

struct VIPIncrementedEventArgs {
    int ArrivedVIPs = 0;
    int DeliveredVIPs = 0;
};

struct GameEndEventArgs {
    bool hasGameEnded = true;
    bool CreditSequenceOver = false;  // true only from the final level's closing sequence
    int TotalScore = 0;
};

struct GamePauseEventArgs {
    bool wasGamePaused = false;
    bool onAppClose = false;  // the application lost focus or was sent to the background
};

struct CameraZoomEventArgs {
    float ZoomFactor = 1;  // orthographic size now / size at the start of the move
};

struct TotalPointsEventArgs {
    int Gained = 0;
    int Lost = 0;  // zero or negative
};
