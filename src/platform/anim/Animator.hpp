#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

// Plays a controller on its object. The AnimatorService steps every active
// animator once per frame at the animation stage; Step() may also be called
// directly.
//
// One step: take at most one condition transition (parameters as they are
// now), advance the state's normalised time, fire the clip events passed,
// take exit-time transitions reached (the remaining time carries into the next
// state), then apply root motion. Leaving a state before an event's time
// means that event never fires: a closing door reopened half way sends no
// "closed" event.
//
// Parameters that the controller lacks, or of another type, are ignored by the
// setters and read as false / 0 by the getters.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;
    // When on, the state's root velocity moves the object, then every component
    // of the object receives OnAnimatorMove() and may read (and override) it.
    bool applyRootMotion = false;

    // Resets parameters to their defaults and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // The current state; empty name without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    // Grows past 1 in a state that does not loop; wraps to [0, 1) in one that does.
    float normalizedTime() const;
    // Jumps to a state at once; no event before `normalizedTime` fires.
    void Play(const std::string& state, float normalizedTime = 0);

    // Clip events call named operations: every handler registered under the
    // event's function name runs, in registration order, while its owner exists.
    using EventHandler = std::function<void()>;
    void AddEventHandler(Component* owner, const std::string& function, EventHandler handler);
    void RemoveEventHandlers(Component* owner);

    // Root motion of the latest step (world space). rootPosition/rootRotation are
    // where the root motion put the object.
    Vector3 deltaPosition() const { return _deltaPosition; }
    Quaternion deltaRotation() const { return _deltaRotation; }
    Vector3 velocity() const { return _velocity; }
    Vector3 rootPosition() const;
    Quaternion rootRotation() const;

    void Step(float dt);

protected:
    void Awake() override;

private:
    struct Handler {
        Ref<Component> owner;
        std::string function;
        EventHandler call;
    };

    int ParameterIndex(std::string_view name, AnimatorController::ParameterType type) const;
    void SetValue(std::string_view name, AnimatorController::ParameterType type, float value);
    float Rate(const AnimatorController::State& s) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void TakeConditionTransition();
    void Enter(int state, double normalizedTime);
    void Advance(float dt);
    // Fires the events of the current state in the window; false if a handler changed the state.
    bool FireEvents(double from, double to, bool includeFrom);
    void Fire(const std::string& function);
    void AccumulateRootMotion(const AnimatorController::State& s, double from, double to, float rate);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<float> _values;  // parameter values by index
    int _state = -1;
    double _time = 0;       // normalised time since entering the state, never wrapped
    bool _entered = false;  // the next advance includes the entry time itself
    uint64_t _entries = 0;  // counts state changes, so an event handler's Play() is noticed
    std::vector<Handler> _handlers;
    bool _stepped = false;
    Vector3 _deltaPosition{};
    Quaternion _deltaRotation{};
    Vector3 _velocity{};
    Vector3 _rootPosition{};
    Quaternion _rootRotation{};
};
