#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.hpp"
#include "platform/render/Material.hpp"

class Colours_Assigner;

// The shared materials a building is drawn with. Their colours come from the scene's
// palette, painted at run time by its assigner (AssignTo wires them into one); here they
// get only their tone ("_Value": above 0.4 lighter, below darker than the palette
// colour), opacity and glow, so one palette colour gives a slab, its lip, the wall and
// the shaft well. The signals (door lamps, call arrow, tap and arrival flashes) keep
// fixed colours that read against every palette. Renderers share these, so painting
// one paints the whole building; a renderer that changes its look at run time takes
// its own copy.
struct LevelPaint {
    // Building colour:
    std::shared_ptr<Material> building;  // slabs
    std::shared_ptr<Material> trim;      // slab edges, columns, roof
    std::shared_ptr<Material> wall;      // back walls; the gradient material
    std::shared_ptr<Material> well;      // shaft wells behind the doors
    std::shared_ptr<Material> skyline;   // the nearer towers of the city
    std::shared_ptr<Material> glass;     // window panes, see-through
    std::shared_ptr<Material> glow;      // lit window backs (the glowing glass)
    std::shared_ptr<Material> emissive;  // cabin lights, city windows
    // Lift colour:
    std::shared_ptr<Material> lift;   // cars
    std::shared_ptr<Material> door;   // landing door leaves, tinted glass
    std::shared_ptr<Material> frame;  // door frames, the lifts' silhouettes
    // Background colour:
    std::shared_ptr<Material> skylineFar;  // the further towers, melting into the sky
    std::shared_ptr<Material> ground;      // the ground the building stands on
    std::shared_ptr<Material> fog;         // the fog volumes
    // Fixed signal colours:
    std::shared_ptr<Material> lamp;      // a door's indicator lamp (dark until lit)
    std::shared_ptr<Material> bezel;     // the dark ring round a lamp
    std::shared_ptr<Material> arrow;     // the call arrow over a door
    std::shared_ptr<Material> sill;      // the lit sill that shows where a car stands
    std::shared_ptr<Material> interior;  // a car's back and side walls, dark behind its riders
    std::shared_ptr<Material> effect;    // tap and arrival flashes (faded per copy)

    // A lit lamp: a green no palette uses, so a wanted floor stands out in every building.
    static constexpr Color LampLit{0.25f, 1.0f, 0.35f, 1};
    static constexpr Color Bezel{0.05f, 0.05f, 0.06f, 1};
    // Inside a car: dark whatever the lift colour, so riders stand out in a white car too.
    static constexpr Color Interior{0.09f, 0.09f, 0.11f, 1};

    static LevelPaint Make();
    // The order of the building materials is the assigner's: element 2 takes the gradient.
    void AssignTo(Colours_Assigner& assigner) const;

    // One flat paint: a colour at the default shade, glowing by `emission`.
    static std::shared_ptr<Material> Paint(const std::string& name, Color colour, float emission = 0);
};
