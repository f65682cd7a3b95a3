/*
 * Turns a palette's colour texts into colours and writes them to shared materials, the camera, the
 * fog objects and the bloom. ColourChanger runs the whole pass: gradient bounds and building
 * colour go onto the materials first, then SpreadGradient sets the strength renderer by renderer,
 * and lifts, fog, glass and bloom follow. The smaller painters are shared with the derived
 * assigners, which call them in their own passes. Each step tests its own targets, so a scene may
 * leave some of them unset.
 */
#include "menu/Colours_Assigner.hpp"

#include <array>
#include <string_view>

#include "building/Global_Floor_Manager.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/ColorUtility.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PostProcessVolume.hpp"

namespace {
// Code that uses this index needs a list of at least three materials, and checks the size before
// reading.
constexpr size_t GradientMaterial = 2;
constexpr float BottomFogLimit = 30;

void SetGradient(MeshRenderer& r, float strength) { r.material()->SetFloat("_Gradient_Slider", strength); }

// Matches part of the name, so a material whose name adds a suffix to the wanted one still counts.
bool SharesMaterialName(MeshRenderer& r, const std::string& name) {
    return r.sharedMaterial() && r.sharedMaterial()->name.find(name) != std::string::npos;
}
}  // namespace

Color Colours_Assigner::ParseColour(const std::string& text) {
    Color c = Color::Clear();
    ColorUtility::TryParseHtmlString(text, c);
    return c;
}

// Whole names only: "Platform_Corner" passes, "Platform_Corner_2" does not.
bool Colours_Assigner::IsPlatform(const MeshRenderer& renderer) {
    static constexpr std::array<std::string_view, 6> Names = {"Platform",           "Platform_Corner",
                                                              "Platform_OppCorner", "Platform_TriCorner",
                                                              "Platform_Squared",   "Platform_Corner_Rounded"};
    const std::string& name = renderer.gameObject()->name;
    for (std::string_view n : Names)
        if (name == n) return true;
    return false;
}

// Callers unpack the result by position as lift, building, background. All three have the same
// type, so reordering the struct would swap colours without a compile error.
Colours_Assigner::Colours Colours_Assigner::Parse(const Colour_Palette& p) {
    return {ParseColour(p._elevatorColour), ParseColour(p._buildingColour), ParseColour(p._backgroundColour)};
}

void Colours_Assigner::SetColour(const std::shared_ptr<Material>& m, Color c) {
    if (m) m->SetColor("_Colour", c);
}

// Null for a list that is too short as well as for an empty entry, so one check covers both.
GameObject* Colours_Assigner::FogObject(size_t index) const {
    return index < _fogObjects.size() ? _fogObjects[index].get() : nullptr;
}

void Colours_Assigner::ColourChanger() {
    if (!_palette) return;
    const Colour_Palette& p = *_palette;
    const auto [L, B, G] = Parse(p);

    if (_buildingMaterial.size() > GradientMaterial && _buildingMaterial[GradientMaterial]) {
        _buildingMaterial[GradientMaterial]->SetFloat("_Gradient_Top_Bound", p._bounds.x);
        _buildingMaterial[GradientMaterial]->SetFloat("_Gradient_Bottom_Bound", p._bounds.y);
    }
    PaintBuildingMaterials(B);
    SpreadGradient(p);

    PaintLiftsAndBackground(L, G);
    SetColour(_fog, G);
    if (_fog) _fog->SetFloat("_Thickness", p._fogDensity);
    PlaceFogs(p);

    PaintGlassAndGlow(B, p._emissionStrength);
    TintBloom(G);
}

void Colours_Assigner::PaintBuildingMaterials(Color building) {
    for (const auto& m : _buildingMaterial) SetColour(m, building);
}

void Colours_Assigner::PaintLiftsAndBackground(Color lift, Color background) {
    SetColour(_elevator, lift);
    SetColour(_elevatorDoor, lift);
    SetColour(_elevatorSilhouette, lift);
    SetColour(_background, background);
    SetColour(_backgroundFloor0, background);
    if (Camera* cam = Camera::main()) cam->backgroundColor = background;
}

// The floors of the play range darken towards the bottom bound; the storey below the
// range gives its base pieces the gradient so the building meets the ground softly.
void Colours_Assigner::SpreadGradient(const Colour_Palette& p) {
    auto* registry = GetComponent<Global_Floor_Manager>();
    // Without a floor registry on this object, or without a gradient material, no floor is
    // touched.
    if (!registry || _buildingMaterial.size() <= GradientMaterial || !_buildingMaterial[GradientMaterial]) return;
    const std::string gradientName = _buildingMaterial[GradientMaterial]->name;
    const int lo = registry->floorsThru.x, hi = registry->floorsThru.y;
    for (size_t i = 0; i < registry->indivFloorManager.size(); ++i) {
        Individual_Floor_Manager* floor = registry->indivFloorManager[i].get();
        if (!floor) continue;
        const int k = static_cast<int>(i);
        for (MeshRenderer* r : floor->GetComponentsInChildren<MeshRenderer>(true)) {
            // The list index is compared with floorsThru shifted by one. For a range of 3 to 10,
            // indices 2 to 8 set every renderer that uses the gradient material, index 1 sets only
            // tagged base platforms, and index 9 sets gradient pieces other than platforms. Other
            // floors keep their strength. With a range starting at 1, the base case would need
            // index -1 and so never applies.
            if (lo - 1 <= k && k <= hi - 2) {
                if (SharesMaterialName(*r, gradientName)) SetGradient(*r, p._gradientStrength);
            } else if (k == lo - 2) {
                if (r->gameObject()->CompareTag("BaseObjects") && IsPlatform(*r)) SetGradient(*r, p._gradientStrength);
            } else if (k == hi - 1) {
                if (SharesMaterialName(*r, gradientName) && !IsPlatform(*r)) SetGradient(*r, p._gradientStrength);
            }
        }
    }
}

void Colours_Assigner::PlaceFogs(const Colour_Palette& p) {
    if (GameObject* top = FogObject(0)) {
        // Zero switches the fog off; position and scale are still written, so they stay in step
        // with the palette.
        top->SetActive(p._topFog != 0);
        top->transform().SetPosition({0, p._bounds.x, 0});
        top->transform().SetLocalScale({1, p._topFog, 1});
    }
    if (GameObject* bottom = FogObject(1)) {
        // _bottomFog acts only as a switch here, since the height comes from the lower bound.
        bottom->SetActive(p._bottomFog != 0);
        bottom->transform().SetPosition({0, p._bounds.y - 0.01f, 0});
        // A bound of 12 gives a vertical scale of 11.99, while a bound of 45 is capped at 30.
        const float height = p._bounds.y < BottomFogLimit ? p._bounds.y - 0.01f : BottomFogLimit;
        bottom->transform().SetLocalScale({1, height, 1});
    }
}

void Colours_Assigner::PaintGlassAndGlow(Color building, float emissionStrength) {
    if (_glass) _glass->SetMainColor({building.r, building.g, building.b, _glass->color().a});
    // A palette text may carry its own alpha, so it is replaced by 1 for the glowing parts.
    const Color opaque{building.r, building.g, building.b, 1};
    SetColour(_emissive, opaque);
    SetColour(_emissiveGlass, opaque);
    if (_emissiveGlass) _emissiveGlass->SetFloat("_Emission", emissionStrength);
}

void Colours_Assigner::TintBloom(Color background) {
    // The menu's cross-fade comes through here on each step, so the bloom is kept once found.
    // While none is found, the next call looks again.
    if (!_bloom) {
        auto* volume = GetComponent<PostProcessVolume>();
        if (volume && volume->bloom) _bloom = volume->bloom;
    }
    if (_bloom) _bloom->tint = background;
}
