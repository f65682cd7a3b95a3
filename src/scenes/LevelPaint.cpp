#include "scenes/LevelPaint.hpp"

#include <string>

#include "menu/Colours_Assigner.hpp"

namespace {
// A palette-painted material: white until the assigner paints it, then its tone.
std::shared_ptr<Material> Toned(const std::string& name, float value, float emission = 0) {
    auto m = LevelPaint::Paint(name, Color::White(), emission);
    m->SetFloat("_Value", value);
    return m;
}

// Warm white: lamps and arrows are lights, not paint.
constexpr Color Signal{1.0f, 0.93f, 0.62f, 1};
}  // namespace

std::shared_ptr<Material> LevelPaint::Paint(const std::string& name, Color colour, float emission) {
    auto m = std::make_shared<Material>(name);
    m->SetColor("_Colour", colour);
    m->SetFloat("_Value", 0.4f);
    m->SetFloat("_Emission", emission);
    return m;
}

LevelPaint LevelPaint::Make() {
    LevelPaint paint;
    // Slabs lighter than the walls so each storey reads; the well and the city darker.
    paint.building = Toned("Building", 0.75f);
    paint.trim = Toned("Building_Trim", 0.95f);
    // The lobby walls dark, so doors, lamps and passengers stand out against them in every palette.
    paint.wall = Toned("Building_Wall", 0.12f);
    paint.well = Toned("Building_Well", 0.14f);
    paint.skyline = Toned("Skyline", 0.17f);
    paint.skylineFar = Toned("Skyline_Far", 0.62f);
    paint.ground = Toned("Ground", 0.5f);
    // The glass is tinted through its main colour only; the lit room behind shows.
    paint.glass = std::make_shared<Material>("Glass");
    paint.glass->SetMainColor({1, 1, 1, 0.18f});
    paint.glass->SetFloat("_Value", 1.0f);
    paint.glow = Toned("Emissive_Glass", 0.9f, 0.9f);
    paint.emissive = Toned("Emissive", 0.9f, 0.6f);
    paint.lift = Toned("Elevator", 0.4f);
    // Landing doors are tinted glass: the car behind shows where it stands.
    paint.door = Toned("Elevator_Door", 0.55f);
    paint.door->SetFloat("_Opacity", 0.85f);
    paint.frame = Toned("Elevator_Silhouette", 0.14f);
    paint.fog = std::make_shared<Material>("Fog", "Fog");
    paint.fog->SetColor("_Colour", Color::Black());
    paint.fog->SetFloat("_Thickness", 1);
    paint.lamp = Paint("Indicator_Lamp", Color::MixOpaque(LampLit, Bezel, 0.78f));
    paint.bezel = Paint("Lamp_Bezel", Bezel);
    paint.arrow = Paint("Call_Arrow", Signal, 1.6f);
    // A magenta no palette comes near, and unlike the lamps' green.
    paint.sill = Paint("Car_Sill", {1.0f, 0.3f, 0.85f, 1}, 1.2f);
    paint.interior = Paint("Cabin_Inside", Interior);
    paint.effect = Paint("Effect", Color::MixOpaque(Signal, Color::White(), 0.3f), 1.2f);
    return paint;
}

void LevelPaint::AssignTo(Colours_Assigner& a) const {
    a._buildingMaterial = {building, trim, wall, well, skyline};
    a._background = skylineFar;
    a._backgroundFloor0 = ground;
    a._glass = glass;
    a._emissive = emissive;
    a._emissiveGlass = glow;
    a._elevator = lift;
    a._elevatorDoor = door;
    a._elevatorSilhouette = frame;
    a._fog = fog;
}
