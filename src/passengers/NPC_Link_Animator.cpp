/*
 * Carries a passenger across the off-mesh links between a landing and a car by turning and sliding
 * its transform, in place of the agent's own traversal. One coroutine, begun in Start, polls the
 * agent each frame; on a link it registers the passenger with the car owning the link, turns it,
 * slides it, then completes the link and unregisters it. The trigger callbacks supply the link
 * object and the inside flag on which that registration depends.
 */
#include "passengers/NPC_Link_Animator.hpp"

#include "building/Elevator_Controller.hpp"
#include "passengers/NPC.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/physics/Collider.hpp"

namespace {
constexpr const char* LinkTag = "NavMeshLink";
}

NPC_Link_Animator::NPC_Link_Animator()
    : _stoppingDistance(0.05f), _stoppingTime(0.16f), _rotationStoppingTime(0.3f), _rotationSpeed(3) {}

void NPC_Link_Animator::Awake() {
    _agent = GetComponent<NavMeshAgent>();
    _npc = GetComponent<NPC>();
}

void NPC_Link_Animator::Start() { StartCoroutine(CrossLinks()); }

Routine NPC_Link_Animator::CrossLinks() {
    if (_agent) _agent->autoTraverseOffMeshLink = false;
    for (;;) {
        if (!_agent || !_agent->isOnOffMeshLink()) {
            RemoveFromLinkOccupantList();
            co_await NextFrame{};
            continue;
        }
        AddToLinkOccupantListIfThere();
        // Read once per crossing, so the branch holds even if liftRiding changes during the turn
        // or slide.
        Elevator_Controller* car = _npc ? _npc->liftRiding.get() : nullptr;
        if (!car) {
            // Boarding.
            if (_linkObject) co_await TurnToFace(_linkObject->transform().position());
            if (_agent) co_await MoveAtNormalSpeed(*_agent);
        } else {
            // Getting out: the delivery is reported once, at the end of the slide.
            if (const Transform* outside = car->OutSideLink()) co_await TurnToFace(outside->position());
            if (_agent) co_await MoveAtNormalSpeed(*_agent);
            if (_npc && _npc->OnDesiredFloor()) _npc->ReachedFinalFloor();
        }
        // Until the link is completed the agent still counts as on it, and the loop would start
        // the same crossing again.
        if (_agent) _agent->CompleteOffMeshLink();
        RemoveFromLinkOccupantList();
        co_await NextFrame{};
    }
}

Routine NPC_Link_Animator::TurnToFace(Vector3 target) {
    // Turn about the vertical only: a passenger never leans towards a threshold.
    Vector3 towards = target - transform().position();
    towards.y = 0;
    // A zero vector gives no direction to look in, so a passenger level with the target keeps its
    // present rotation.
    const Quaternion targetRotation =
        towards.sqrMagnitude() > 0 ? Quaternion::LookRotation(towards) : transform().rotation();
    float time = 0;
    for (;;) {
        if (time >= _rotationStoppingTime) {
            transform().SetRotation(targetRotation);
            co_return;
        }
        // Blends from the current rotation, not the starting one, so the turn eases in: with speed
        // 3, the step at 0.1 s covers 0.3 of the angle still left. The snap above closes the
        // remainder.
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), targetRotation, time * _rotationSpeed));
        time += Time::deltaTime();
        co_await NextFrame{};
    }
}

Routine NPC_Link_Animator::MoveAtNormalSpeed(NavMeshAgent& agent) {
    // Link ends lie on the mesh while the transform sits baseOffset above it; without the lift the
    // distance test could stay unmet.
    const Vector3 end = agent.currentOffMeshLinkData().endPos + Vector3::up() * agent.baseOffset;
    const float speed = agent.speed;
    while (Vector3::Distance(transform().position(), end) > _stoppingDistance) {
        transform().SetPosition(Vector3::MoveTowards(transform().position(), end, speed * Time::deltaTime()));
        _timeSpentOnLink += Time::deltaTime();
        if (_timeSpentOnLink >= _stoppingTime) break;  // the rest is jumped when the link completes
        co_await NextFrame{};
    }
    // Every crossing gets the whole slide time, also after one that arrived early.
    _timeSpentOnLink = 0;
    RemoveFromLinkOccupantList();
}

Elevator_Controller* NPC_Link_Animator::LinkOwner() const {
    return _linkObject ? _linkObject->GetComponentInParent<Elevator_Controller>() : nullptr;
}

void NPC_Link_Animator::AddToLinkOccupantListIfThere() {
    if (!_withinLinkCollider || !_linkObject) return;
    if (Elevator_Controller* car = LinkOwner()) car->AddRemoveNavMeshAgentFromLinkList(true, *gameObject());
    isOnLink = true;
}

void NPC_Link_Animator::RemoveFromLinkOccupantList() {
    // Does not ask for the inside flag, since the collider may already have been left.
    if (!_linkObject) return;
    if (Elevator_Controller* car = LinkOwner()) car->AddRemoveNavMeshAgentFromLinkList(false, *gameObject());
    isOnLink = false;
}

void NPC_Link_Animator::OnTriggerEnter(Collider& other) { OnTriggerStay(other); }

void NPC_Link_Animator::OnTriggerStay(Collider& other) {
    if (!other.gameObject()->CompareTag(LinkTag)) return;
    _withinLinkCollider = true;
    _linkObject = other.gameObject();
}

// Keeps _linkObject, through which the later removal finds the car.
void NPC_Link_Animator::OnTriggerExit(Collider& other) {
    if (other.gameObject()->CompareTag(LinkTag)) _withinLinkCollider = false;
}
