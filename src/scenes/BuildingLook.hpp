#pragma once
#include "scenes/BuildingDescription.hpp"
#include "scenes/LevelPaint.hpp"

class GameObject;

// The low-poly look of the building, added as renderers to the objects BuildingBuilder
// makes (nothing here collides or walks): each storey's slab with its front lip, the
// lobby wall along the door line with its door openings and lit windows, corner columns
// and the roof; per shaft its well; per landing door its frame, two sliding leaves,
// indicator lamp and call arrow; per car its cabin.
class BuildingLook {
public:
    struct Door {
        float width = 1.6f;
        float height = 2.4f;
    };
    // A door's lamp: a disc big enough to tell lit from dark at phone size in the tallest building.
    static constexpr float LampRadius = 0.45f;
    BuildingLook(const BuildingDescription& d, LevelPaint paint, Door door)
        : _d(d), _paint(std::move(paint)), _door(door) {}

    const LevelPaint& paint() const { return _paint; }

    // `floor` stands at the storey's height; the door line is the z of the landing doors.
    void Storey(GameObject& floor, int floorNumber, float doorLineZ) const;
    void Roof(GameObject& parent, float doorLineZ) const;
    // `shaft` stands at the shaft's x and door line, height 0; the car runs `carDepth` behind.
    void Well(GameObject& shaft, const BuildingDescription::Shaft& s, float carDepth) const;
    // The door's leaves slide with its animator; returns nothing to wire.
    void LandingDoor(GameObject& door) const;
    // The lamp and the arrow are the objects the door already drives.
    void Lamp(GameObject& lamp) const;
    void Arrow(GameObject& arrow) const;
    // `doorLineZ`: the landing doors' line in the car's own space.
    void Cabin(GameObject& car, float width, float depth, float doorLineZ) const;

    // One-shot effects, dressed when a copy is made (so they keep their own paint):
    // a tapped shaft's outline flashes; an arriving car sends a chevron up or down.
    static void TapFlash(GameObject& fx, const LevelPaint& paint, const BuildingDescription::Shaft& s);
    static void ArrivalFlash(GameObject& fx, const LevelPaint& paint, bool up);

private:
    void Slab(GameObject& parent, float y, float frontZ, float backZ) const;
    void HatchedRoof(GameObject& parent, float y, float frontZ, float backZ,
                     const BuildingDescription::OrbitalLift& lift) const;

    const BuildingDescription& _d;
    LevelPaint _paint;
    Door _door;
};
