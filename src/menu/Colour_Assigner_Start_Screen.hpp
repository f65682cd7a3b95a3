#pragma once
#include "menu/Colours_Assigner.hpp"

class UIImage;

// The start screen's assigner: the building, lift and background colours of `_palette`
// with no gradient, the lit glass, the bloom tint and the title in the background
// colour. The fog is painted only when the start screen's manager sits on this object
// (the start screen's builder sets `_mainSceneManager`): then the top fog stands at
// height `_topFog`, 50 high, and the bottom fog is hidden.
class Colour_Assigner_Start_Screen : public Colours_Assigner {
public:
    Ref<UIImage> _title;              // may be absent
    Ref<Component> _mainSceneManager; // the start screen's Main_Scene_Manager

    void ColourChanger() override;
};
