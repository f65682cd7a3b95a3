#pragma once
#include <array>
#include <vector>

#include "building/Shaft_Controller.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Template.hpp"
#include "platform/math/Vector3.hpp"

class Animator;
class Individual_Floor_Manager;

// A landing door: the tap target of its shaft, with the arrow of a pending call, the
// indicator lights of the floors riders want, and its open and close animation.
class Elevator_Door : public Component {
public:
    Ref<GameObject> _entrancePoint;     // where passengers wait for this door
    std::array<Template, 2> _doorOpen;  // arrival effects: 0 arrived going up, 1 otherwise
    Ref<GameObject> _doorSelect;        // the arrow of the pending call
    std::vector<Ref<Animator>> _doors;  // indicator lights, bool "Activate"
    int thisFloor = 0;
    bool _doorOpenedThisFrame = false;  // the four-frame guard after an open command

    Shaft_Controller::CallResult ED_CallLift();
    void ED_OpenCloseDoor(bool open);
    // Animation events of the door's clips.
    void ED_DoorOpening();
    void ED_DoorOpened();
    void ED_DoorClosed();

    void ED_ToggleNotifs(bool on);
    void SelectThisDoor(bool open);
    void DeactivateForThisRound();
    int FloorValue() const { return thisFloor; }
    // The middle of the door's touch area in the world: where a finger aims to tap it.
    Vector3 TapCentre() const;
    const std::vector<int>& ED_FloorsTravelable();
    const std::vector<Ref<Individual_Floor_Manager>>& ED_FloorsWithMultipleLifts();

protected:
    void Start() override;

private:
    Routine PreventDoorCloseFunction();

    Ref<Shaft_Controller> _sc;
    Ref<Animator> _animator;
};
