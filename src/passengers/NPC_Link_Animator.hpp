#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Vector3.hpp"

class Elevator_Controller;
class GameObject;
class NPC;
class NavMeshAgent;

// Carries its passenger across the threshold link between a landing and a car by
// hand: a short turn to face the way, a short slide at walking speed, then the link
// is completed. While it crosses, the car's shaft counts it on the link; a rider that
// steps out onto its wanted floor is delivered at the end of the slide.
class NPC_Link_Animator : public Component {
public:
    NPC_Link_Animator();

    float _stoppingDistance;
    float _stoppingTime;          // longest slide across a link
    float _rotationStoppingTime;  // longest turn before a link
    float _rotationSpeed;
    bool isOnLink = false;

    float RotationSpeed() const { return _rotationSpeed; }
    float RotationStoppingTime() const { return _rotationStoppingTime; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Awake() override;
    void Start() override;

private:
    Routine CrossLinks();
    Routine TurnToFace(Vector3 target);
    Routine MoveAtNormalSpeed(NavMeshAgent& agent);
    void AddToLinkOccupantListIfThere();
    void RemoveFromLinkOccupantList();
    Elevator_Controller* LinkOwner() const;

    Ref<NavMeshAgent> _agent;
    Ref<GameObject> _linkObject;  // the last threshold trigger stood in; kept after leaving it
    Ref<NPC> _npc;
    bool _withinLinkCollider = false;
    float _timeSpentOnLink = 0;
};
