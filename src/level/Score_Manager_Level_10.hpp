#pragma once
#include "level/Score_Manager.hpp"

class Space_Elevator_Controller;
class Space_Elevator_Door;

// The final building's level manager. It plays like any level, never spawns ordinary
// passengers at the top floor, and when the level is won it plays the closing
// sequence: the orbital lift boards, the camera rises and zooms out to show it, the
// lift ascends with the camera following, and only then is the end announced again,
// with the credit sequence over. All of it on scaled time, so a pause freezes it.
class Score_Manager_Level_10 : public Score_Manager {
public:
    Ref<GameObject> _cameraParent;  // carries the main camera; the sequence moves it
    Ref<Space_Elevator_Controller> _sec;
    Ref<Space_Elevator_Door> _sed;
    AnimationCurve _upCurve;      // the camera's rise and zoom-out
    AnimationCurve _ascendCurve;  // the camera's follow of the ascending lift

    // The frame the closing sequence aims at, before and during the ascent.
    static constexpr Vector3 LiftView{0, 146, 0};
    static constexpr float LiftViewSize = 30;
    static constexpr Vector3 AscentView{0, 200, 0};
    static constexpr float FollowRate = 0.25f;  // progress per second: a 4 s follow
    static constexpr float FollowDelay = 2;     // seconds from lift-off to the follow

    bool EndingOver() const override;

protected:
    void RefillSpawnBucket() override;
    void ExtraEndFunctions() override;

private:
    Routine CameraMovements();
    Routine UpAndOut();
    Routine CameraFollow();
    bool CarrierAt(Vector3 target) const;
    // One frame of a carrier move from `origin` to `target`: advances `p` at `rate`,
    // places the carrier and answers the eased amount.
    float StepCarrier(Vector3 origin, Vector3 target, const AnimationCurve& curve, float rate, float& p);

    bool _closingSequence = false;
    bool _creditSequenceOver = false;
};
