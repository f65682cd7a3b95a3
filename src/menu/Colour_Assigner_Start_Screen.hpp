#pragma once
#include "menu/Colours_Assigner.hpp"

class UIImage;

// The start screen's assigner (StartSceneBuilder adds it with the "start_screen"
// palette): the building, lift and background colours of `_palette` with no gradient,
// the lit glass, the bloom tint and the title in the background colour. The fog is
// painted only when the menu's manager (Main_Scene_Manager) sits on this object, which
// the builder that puts it there says by setting `_mainSceneManager`: then the top fog
// stands at height `_topFog`, 50 high, and the bottom fog is hidden.
class Colour_Assigner_Start_Screen : public Colours_Assigner {
public:
    Ref<UIImage> _title;               // may be absent
    Ref<Component> _mainSceneManager;  // the menu's Main_Scene_Manager, when on this object

    void ColourChanger() override;
};
