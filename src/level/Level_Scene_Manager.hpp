#pragma once
#include "platform/core/Component.hpp"

// PLACEHOLDER until the level's scene control lands: declared so the pause and
// end cards' restart and menu buttons can already name it. No scene carries it
// yet, so their look-up finds nothing and the buttons do nothing.
class Level_Scene_Manager : public Component {
public:
    bool goToStartScene = false;
    void MainMenu() {}
    void Restart() {}
};
