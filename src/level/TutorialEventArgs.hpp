#pragma once
#include <string>

// The argument records of the tutorial manager's two events. Each raise hands
// every subscriber a fresh copy.

struct UIAppearingEventArgs {
    bool Score = false;   // the panels named "Score" may appear
    bool VIPTag = false;  // the panels named "VIPTag" may appear
};

struct TutorialTextEventArgs {
    int TutorialStep = 0;      // the step whose statement is shown; 0 when hiding
    std::string TutorialText;  // empty when hiding
    bool ShowText = true;      // false hides the statement
};
