/*
 * Paints the start screen from a single palette in one pass, using the base class's painters for
 * the building, lifts, background and glass, then tinting the bloom and title itself. Without a
 * palette nothing changes.
 */
#include "menu/Colour_Assigner_Start_Screen.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/ui/UIImage.hpp"

namespace {
constexpr float TopFogHeight = 50;
}

void Colour_Assigner_Start_Screen::ColourChanger() {
    if (!_palette) return;
    const Colour_Palette& p = *_palette;
    const auto [L, B, G] = Parse(p);
    PaintBuildingMaterials(B);
    PaintLiftsAndBackground(L, G);

    // Being set is not enough: a manager on another object leaves the fog untouched. Here the top
    // fog takes its height from _topFog, which the base class uses as a scale.
    if (_mainSceneManager && _mainSceneManager->gameObject() == gameObject()) {
        SetColour(_fog, G);
        if (_fog) _fog->SetFloat("_Thickness", p._fogDensity);
        if (GameObject* top = FogObject(0)) {
            top->SetActive(true);
            top->transform().SetPosition({0, p._topFog, 0});
            top->transform().SetLocalScale({1, TopFogHeight, 1});
        }
        if (GameObject* bottom = FogObject(1)) bottom->SetActive(false);
    }

    PaintGlassAndGlow(B, p._emissionStrength);
    // Looked up each time: the start screen keeps no bloom of its own.
    auto* volume = GetComponent<PostProcessVolume>();
    if (volume && volume->bloom) volume->bloom->tint = G;
    if (_title) _title->color = G;
}
