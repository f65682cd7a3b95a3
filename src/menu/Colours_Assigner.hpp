#pragma once
#include <memory>
#include <string>
#include <vector>

#include "menu/Colour_Palette.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"

class GameObject;
class Material;
class MeshRenderer;
struct Bloom;

// Paints a scene from its palette at the scene's first frame: the shared materials
// (building, glass, glow, lifts, background, fog), the camera's background, the two fog
// objects and the bloom tint. The materials are shared assets, so every scene paints
// its own palette at its start. A level's assigner sits on the object that carries the
// floor registry (the level's "GameManager"): the building gradient is spread over its
// floors. Missing materials and objects are skipped.
//
// The menu and the start screen use the two variants (Colour_Assigner_Main_Screen,
// Colour_Assigner_Start_Screen); a scene builder fills the same fields for them.
class Colours_Assigner : public Component {
public:
    std::shared_ptr<Material> _glass;          // main colour set, keeping its alpha
    std::shared_ptr<Material> _emissive;       // glowing parts
    std::shared_ptr<Material> _emissiveGlass;  // glowing glass: colour and "_Emission"
    std::shared_ptr<Material> _background;
    std::shared_ptr<Material> _backgroundFloor0;
    std::shared_ptr<Material> _elevator;
    std::shared_ptr<Material> _elevatorDoor;
    std::shared_ptr<Material> _elevatorSilhouette;
    std::shared_ptr<Material> _fog;
    std::vector<Ref<GameObject>> _fogObjects;                  // element 0 the top fog, element 1 the bottom fog
    std::shared_ptr<const Colour_Palette> _palette;            // the scene's palette (levels, start screen)
    std::vector<std::shared_ptr<Material>> _buildingMaterial;  // element 2 is the gradient material

    // Applies `_palette`; run once at the first frame.
    virtual void ColourChanger();

    // The base pieces of a floor that take the gradient below the play range.
    static bool IsPlatform(const MeshRenderer& renderer);
    // An HTML colour text, or clear black when it does not parse.
    static Color ParseColour(const std::string& text);

protected:
    void Start() override { ColourChanger(); }

    struct Colours {
        Color lift, building, background;
    };
    static Colours Parse(const Colour_Palette& p);
    static void SetColour(const std::shared_ptr<Material>& m, Color c);
    void PaintBuildingMaterials(Color building);
    // The three lift materials, the two background ones and the camera's background.
    void PaintLiftsAndBackground(Color lift, Color background);
    // Glass keeps its alpha; the glowing parts and the lit glass are opaque.
    void PaintGlassAndGlow(Color building, float emissionStrength);
    // The bloom of the post-processing volume on this object, kept once found.
    void TintBloom(Color background);
    GameObject* FogObject(size_t index) const;

private:
    void SpreadGradient(const Colour_Palette& p);
    void PlaceFogs(const Colour_Palette& p);

    std::shared_ptr<Bloom> _bloom;  // found on first use
};
