#pragma once
#include <optional>
#include <vector>

#include "building/Individual_Floor_Manager.hpp"

class GameObject;

// The final building's 50th floor: passengers who arrive here queue in its loading
// zones for the orbital lift instead of leaving, and the lift takes them all aboard
// at the end of a won level.
class IFM_Level_50 : public Individual_Floor_Manager {
public:
    std::vector<Ref<GameObject>> LoadingZone;  // where arriving passengers queue

    void NotifyTourists() override;
    IFM_Level_50* OrbitalLiftFloor() override { return this; }

    // Sends every passenger on the floor to `position` inside the orbital lift.
    void LoadPassengers(Vector3 position);
    Vector3 RandomLoadingZone() const;
    // Where a passenger who arrives now waits: a loading zone, or the cabin once
    // boarding has begun (a latecomer must not keep the lift waiting for ever).
    Vector3 QueueingSpot() const;

private:
    std::optional<Vector3> _boardingPoint;
};
