#pragma once
#include <memory>
#include <string>

#include "platform/render/Material.hpp"
#include "scenes/LevelDescription.hpp"

// The shared materials a level is drawn with, coloured from its palette: the building
// (slabs, walls, trim), window glass and its glow, the lifts (cars, landing doors, shaft
// silhouettes), the door lamps and call arrow, and the one-shot effects. Renderers share
// them, so recolouring one recolours the whole level (as the palette does); a renderer
// that changes its look at run time takes its own copy.
struct LevelPaint {
    std::shared_ptr<Material> building;    // slabs
    std::shared_ptr<Material> wall;        // back walls
    std::shared_ptr<Material> trim;        // slab edges, columns, roof
    std::shared_ptr<Material> glass;       // window panes, see-through
    std::shared_ptr<Material> glow;        // lit window backs
    std::shared_ptr<Material> lift;        // cars
    std::shared_ptr<Material> door;        // landing door leaves
    std::shared_ptr<Material> frame;       // door frames
    std::shared_ptr<Material> silhouette;  // shaft wells behind the doors
    std::shared_ptr<Material> lamp;        // a door's indicator lamp (dark until lit)
    std::shared_ptr<Material> arrow;       // the call arrow over a door
    std::shared_ptr<Material> effect;      // tap and arrival flashes (faded per copy)
    std::shared_ptr<Material> fog;         // the fog over the roof

    static LevelPaint From(const LevelDescription::Palette& palette);
    // One flat paint: a colour at the default shade, glowing by `emission`.
    static std::shared_ptr<Material> Paint(const std::string& name, Color colour, float emission = 0);
};
