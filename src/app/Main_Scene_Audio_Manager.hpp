/*
 * Pairs each menu sound with its own template, which its method hands to PlayCue with no second
 * argument, unlike the counted cues of a level. The methods keep no state, so they can be called
 * in any order.
 */
#pragma once
#include "app/Audio_Manager.hpp"
#include "platform/core/Template.hpp"

// The menu's and the start screen's sound cues, on their manager objects.
class Main_Scene_Audio_Manager : public Audio_Manager {
public:
    Template _up;
    Template _down;
    Template _openOptions;
    Template _closeOptions;
    Template _enterScene;
    Template _menuPress;
    Template _locked;

    void PlayUpSound() { PlayCue(_up); }
    void PlayDownSound() { PlayCue(_down); }
    void PlayOpenOptionsSound() { PlayCue(_openOptions); }
    void PlayCloseOptionsSounds() { PlayCue(_closeOptions); }
    void PlayEnterSound() { PlayCue(_enterScene); }
    void MenuPress() { PlayCue(_menuPress); }
    void PlayLockedSound() { PlayCue(_locked); }
};
