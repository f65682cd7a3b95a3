#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/ActionCallbackList.hpp"
#include "platform/input/CallbackContext.hpp"
#include "platform/input/InputBinding.hpp"
#include "platform/input/InputControl.hpp"

class InputActionMap;

// One action of an action map. Its notices, by how it reacts:
// - a press (type Button, or any type with the "Press" interaction on the action
//   or one of its bindings): started then performed when its bound controls
//   reach the press point, canceled when they fall back below the release point;
// - Value: started then performed when a bound control leaves rest, performed on
//   each further change, canceled when every bound control is back at rest;
// - PassThrough: performed on every change of a bound control, never started.
// Disabling the map cancels an action in progress. With `initialStateCheck` a
// control already away from rest when the map is enabled counts as a change at
// the next input stage. The value is that of the control that changed last
// (unless it went to rest while another bound control is still actuated).
class InputAction {
public:
    enum class Type { Value, Button, PassThrough };

    static constexpr float kReleasePoint = 0.375f;  // below the press point, so a wavering amount does not chatter

    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    Type type() const { return _type; }
    // The control type every binding must have, or none for any.
    std::optional<ControlType> expectedControlType() const { return _expectedControlType; }
    const std::string& interactions() const { return _interactions; }
    bool initialStateCheck() const { return _initialStateCheck; }
    InputActionMap& actionMap() const { return _map; }
    // This action's bindings, in the asset's order.
    const std::vector<const InputBinding*>& bindings() const { return _bindings; }

    InputActionPhase phase() const { return _phase; }
    bool enabled() const { return _phase != InputActionPhase::Disabled; }
    // The control whose value the action reports, once one has changed.
    const InputControl* activeControl() const { return _active; }

    // The current value (float for buttons, Vector2 for positions); the default
    // while the map is disabled.
    template <class T>
    T ReadValue() const {
        const InputControl* c = ValueControl();
        return c ? c->ReadValue<T>() : T{};
    }

    ActionCallbackList started;
    ActionCallbackList performed;
    ActionCallbackList canceled;

private:
    friend class InputActionAsset;
    friend class InputActionMap;
    friend class InputSystem;
    enum class Reaction { Press, Value, PassThrough };

    InputAction(InputActionMap& map, std::string name, std::string id, Type type,
                std::optional<ControlType> expectedControlType, std::string interactions, bool initialStateCheck);

    // Map side.
    void AddBinding(const InputBinding& binding, bool pressInteraction);
    void Enable(std::vector<const InputControl*> controls);
    void Disable(double now);
    void Forget();
    // System side.
    bool BoundTo(ControlId id) const;
    bool TakeInitialStateCheck();
    void OnControlChanged(const InputControl& changed, double time);
    void RunInitialStateCheck(double now);

    bool inProgress() const { return _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed; }
    Reaction reaction() const;
    const InputControl* ValueControl() const;
    const InputControl* MostActuated() const;
    float Actuation() const;
    void StartAndPerform(double time);
    void Notify(const ActionCallbackList& list, InputActionPhase reported, double time);

    InputActionMap& _map;
    std::string _name;
    std::string _id;
    Type _type;
    std::optional<ControlType> _expectedControlType;
    std::string _interactions;
    bool _initialStateCheck;
    bool _pressInteraction = false;
    std::vector<const InputBinding*> _bindings;

    std::vector<const InputControl*> _controls;  // resolved while enabled
    InputActionPhase _phase = InputActionPhase::Disabled;
    const InputControl* _active = nullptr;
    double _startTime = 0;
    bool _pendingInitialCheck = false;
};
