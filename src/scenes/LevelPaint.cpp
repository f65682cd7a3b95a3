#include "scenes/LevelPaint.hpp"

#include <string>

std::shared_ptr<Material> LevelPaint::Paint(const std::string& name, Color colour, float emission) {
    auto m = std::make_shared<Material>(name);
    m->SetColor("_Colour", colour);
    m->SetFloat("_Value", 0.4f);
    m->SetFloat("_Emission", emission);
    return m;
}

LevelPaint LevelPaint::From(const LevelDescription::Palette& p) {
    const Color white = Color::White();
    const Color warm{1.0f, 0.85f, 0.55f, 1};
    LevelPaint paint;
    // The palette's building colour is the walls' mid tone; slabs lighter so each storey reads.
    paint.building = Paint("Building", Color::MixOpaque(p.building, white, 0.35f));
    paint.wall = Paint("Building_Wall", p.building);
    paint.trim = Paint("Building_Trim", Color::MixOpaque(p.building, white, 0.55f));
    Color pane = Color::MixOpaque(p.building, white, 0.75f);
    pane.a = 0.18f;  // see-through: the lit room behind shows
    paint.glass = Paint("Glass", pane);
    paint.glass->SetMainColor(pane);
    paint.glow = Paint("Emissive_Glass", Color::MixOpaque(p.building, warm, 0.85f), 0.9f);
    paint.lift = Paint("Elevator", p.doors);
    // Landing doors are tinted glass: the car behind shows where it stands.
    Color leaf = Color::MixOpaque(p.doors, white, 0.15f);
    leaf.a = 0.72f;
    paint.door = Paint("Elevator_Door", leaf);
    paint.frame = Paint("Elevator_Frame", Color::MixOpaque(p.doors, Color::Black(), 0.45f));
    paint.silhouette = Paint("Elevator_Silhouette", Color::MixOpaque(p.building, Color::Black(), 0.55f));
    paint.lamp = Paint("Indicator_Lamp", Color::MixOpaque(p.doors, Color::Black(), 0.6f));
    paint.arrow = Paint("Call_Arrow", Color::MixOpaque(p.doors, white, 0.5f), 1.6f);
    paint.effect = Paint("Effect", Color::MixOpaque(p.doors, white, 0.6f), 1.2f);
    paint.fog = std::make_shared<Material>("Fog", "Fog");
    paint.fog->SetColor("_Colour", p.fog);
    paint.fog->SetFloat("_Thickness", 1);
    return paint;
}
