#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Template.hpp"
#include "platform/math/AnimationCurve.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;
class IFM_Level_50;
class NPC;
class Space_Elevator_Door;

// The orbital lift of the final building: once its door has opened it takes every
// passenger on the 50th floor aboard, and when the final-level manager starts the
// ascent it rises out of the scene in three stages, carrying its riders with it.
class Space_Elevator_Controller : public Component {
public:
    Ref<IFM_Level_50> _ifm_50;
    std::vector<Ref<GameObject>> _insideLinks;  // standing points inside the cabin
    std::array<AnimationCurve, 3> _curves;      // the three ascent stages; each must reach 1 at 1
    Template _enterLift;                        // for every passenger that enters
    Template _activate;                         // when the ascent starts
    std::vector<Ref<NPC>> NPCsInLift;           // who has entered, no duplicates; never shrinks

    // A boarding that has waited this long (scaled seconds) closes with whoever is
    // aboard: a passenger who cannot reach the cabin must not hold the finale for ever.
    float _boardingPatience = 20;

    void StartAscent();
    // Called by the door once it stands open; the first test is made at once.
    void StartLiftBoardSequence();
    Vector3 InsideLink() const;
    bool Boarding() const { return _boarding; }
    // The ascent has run its three stages: the lift is gone.
    bool AscentOver() const { return _ascentOver; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct AscentStage {
        const char* name;
        float rate;  // progress per second, scaled time
        Vector3 target;
    };

    Routine BoardLift();
    Routine Ascent();
    Routine RunStage(const AscentStage& stage, const AnimationCurve& curve);
    bool EveryoneOnTheFloorIsAboard() const;

    Ref<Space_Elevator_Door> _sed;
    bool _warpEveryone = false;
    bool _boarding = false;
    bool _ascentOver = false;
};
