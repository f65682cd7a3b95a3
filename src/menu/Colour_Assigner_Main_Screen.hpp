#pragma once
#include <memory>
#include <vector>

#include "menu/Colours_Assigner.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/AnimationCurve.hpp"

// The menu's assigner, on the menu manager's object. At its first frame it paints the
// palette of the building last played ("ActiveScene"), or of the chosen theme ("Theme"
// other than -1). The menu manager then calls:
//   ThemeChangeColour(theme, openScene)  after a theme step (-1: back to the default
//                                        theme, i.e. the palette of building openScene);
//   TransitionColour(multiplier, currentScene, newScene)  on every move of the rig: with
//                                        the default theme, cross-fades palette
//                                        currentScene to newScene on unscaled time, at
//                                        `multiplier` progress per second (a chosen
//                                        theme keeps the menu's colours);
//   ChangeColour(building, lift, background, fogDensity, emissionStrength)  the painter
//                                        both use.
// Indices are positions in `_palettes` (0 theme 0, 1..10 the buildings, 11 the credits);
// one outside the list paints nothing.
class Colour_Assigner_Main_Screen : public Colours_Assigner {
public:
    std::vector<std::shared_ptr<const Colour_Palette>> _palettes;
    AnimationCurve _curve = AnimationCurve::Linear(0, 0, 1, 1);  // cross-fade easing, clamped to 0..1
    std::vector<Ref<MeshRenderer>> _elevatorDoors;               // every "ElevatorDoor" renderer, each on its own copy
    bool defaultTheme = true;

    void ColourChanger() override;
    void ThemeChangeColour(int theme, int openScene);
    void TransitionColour(float multiplier, int currentScene, int newScene);
    void ChangeColour(Color building, Color lift, Color background, float fogDensity, float emissionStrength);

private:
    const Colour_Palette* PaletteAt(int index) const;
    void Paint(const Colour_Palette& p);
    Routine CrossFade(float multiplier, int currentScene, int newScene);
};
