/*
 * Paints the menu from one palette in a list, either at once or as a blend between two spread over
 * frames. ColourChanger and ThemeChangeColour both set defaultTheme, and TransitionColour starts a
 * cross-fade only while it is true, so a chosen theme survives moves between buildings. These
 * paths all end in ChangeColour, which also paints the doors that ColourChanger collected
 * beforehand.
 */
#include "menu/Colour_Assigner_Main_Screen.hpp"

#include <algorithm>

#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {
// Limits for the saved scene number: a saved 0 opens on palette 1, a saved 14 on palette 10.
constexpr int FirstBuilding = 1;
constexpr int LastBuilding = 10;
}  // namespace

// Null for an index outside the list and for an empty slot alike, so callers test the result
// before painting.
const Colour_Palette* Colour_Assigner_Main_Screen::PaletteAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_palettes.size())) return nullptr;
    return _palettes[static_cast<size_t>(index)].get();
}

// Parse gives the lift first while ChangeColour takes the building first, hence the swapped order.
void Colour_Assigner_Main_Screen::Paint(const Colour_Palette& p) {
    const auto [L, B, G] = Parse(p);
    ChangeColour(B, L, G, p._fogDensity, p._emissionStrength);
}

void Colour_Assigner_Main_Screen::ColourChanger() {
    // Emptied first so that a second run does not list a door twice.
    _elevatorDoors.clear();
    for (GameObject* go : GameObject::FindGameObjectsWithTag("ElevatorDoor"))
        if (auto* r = go->GetComponent<MeshRenderer>()) _elevatorDoors.emplace_back(r);

    const SaveStore* store = Engine::current().Service<ProgressStore>().store();
    // The building the menu opens on, whatever an edited save says.
    const int active = std::clamp(
        store ? Saved_Progress::Load(*store, Saved_Progress::ActiveScene()) : Saved_Progress::ActiveScene().fallback,
        FirstBuilding, LastBuilding);
    // Not clamped like the building: theme -1 with building 4 paints palette 4, theme 0 paints
    // palette 0.
    const int theme = store ? Saved_Progress::Load(*store, Saved_Progress::Theme()) : Saved_Progress::Theme().fallback;
    defaultTheme = theme == -1;
    if (const Colour_Palette* p = PaletteAt(defaultTheme ? active : theme)) Paint(*p);
}

void Colour_Assigner_Main_Screen::ThemeChangeColour(int theme, int openScene) {
    defaultTheme = theme == -1;
    if (const Colour_Palette* p = PaletteAt(defaultTheme ? openScene : theme)) Paint(*p);
}

void Colour_Assigner_Main_Screen::TransitionColour(float multiplier, int currentScene, int newScene) {
    if (defaultTheme) StartCoroutine(CrossFade(multiplier, currentScene, newScene));
}

// On unscaled time, so the colours follow the rig's glide whatever the time scale.
// A second cross-fade does not stop the first: while both run, both paint.
Routine Colour_Assigner_Main_Screen::CrossFade(float multiplier, int currentScene, int newScene) {
    const Colour_Palette* from = PaletteAt(currentScene);
    const Colour_Palette* to = PaletteAt(newScene);
    if (!from || !to || !(multiplier > 0)) co_return;  // a fade that cannot end is not started
    // Everything the loop needs is copied out before the first wait, so it never reads the
    // palettes across frames.
    const auto [oldL, oldB, oldG] = Parse(*from);
    const auto [newL, newB, newG] = Parse(*to);
    const float oldFog = from->_fogDensity, newFog = to->_fogDensity;
    const float oldGlow = from->_emissionStrength, newGlow = to->_emissionStrength;
    float p = 0;
    while (p < 1) {
        // At multiplier 2 and frames of 0.125 seconds, p grows by 0.25 and the fade takes four
        // steps. MoveTowards stops at exactly 1, so the last step paints the curve's end value.
        p = Mathf::MoveTowards(p, 1, multiplier * Time::unscaledDeltaTime());
        const float e = Mathf::Clamp01(_curve.Evaluate(p));
        ChangeColour(oldB + (newB - oldB) * e, oldL + (newL - oldL) * e, oldG + (newG - oldG) * e,
                     oldFog + (newFog - oldFog) * e, oldGlow + (newGlow - oldGlow) * e);
        co_await NextFrame{};
    }
}

void Colour_Assigner_Main_Screen::ChangeColour(Color building, Color lift, Color background, float fogDensity,
                                               float emissionStrength) {
    PaintBuildingMaterials(building);
    SetColour(_elevator, lift);
    SetColour(_elevatorDoor, lift);
    // The doors carry their own material copies, which a change to the shared door material does
    // not reach.
    for (const auto& door : _elevatorDoors)
        if (door && door->material()) door->material()->SetColor("_Colour", lift);
    SetColour(_elevatorSilhouette, lift);

    SetColour(_background, background);
    SetColour(_backgroundFloor0, background);
    if (Camera* cam = Camera::main()) cam->backgroundColor = background;
    SetColour(_fog, background);
    if (_fog) _fog->SetFloat("_Thickness", fogDensity);
    if (GameObject* top = FogObject(0)) top->SetActive(true);

    PaintGlassAndGlow(building, emissionStrength);
    TintBloom(background);
}
