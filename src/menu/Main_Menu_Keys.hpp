#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Info_Card;
class Main_Scene_Manager;

// The menu on a desktop keyboard: the arrow keys and Page Up/Down move between
// buildings as the arrow buttons do, Enter plays the building shown (or presses
// its lock), Escape closes what lies on top (a card over the menu, the reset
// question, the options) or opens the options.
class Main_Menu_Keys : public Component {
public:
    std::vector<Ref<Info_Card>> _cards;  // the cards laid over the menu

protected:
    void Start() override;
    void Update() override;

private:
    void Escape();

    Ref<Main_Scene_Manager> _manager;
    bool _optionsOpen = false;
    bool _resetAsked = false;
};
