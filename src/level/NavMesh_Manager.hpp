#pragma once
#include "platform/core/Component.hpp"

// At the first frame, applies two settings of the whole navigation system: how many
// seconds ahead agents predict each other for avoidance, and how many path-search steps
// it may spend per frame.
class NavMesh_Manager : public Component {
public:
    float _avoidancePredictionTime = 2;
    int _pathfindingIterationsPerFrame = 100;

protected:
    void Start() override;
};
