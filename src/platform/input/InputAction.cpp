/*
 * Turns changes of an action's bound controls into started, performed and canceled notices. Enable
 * hands over the controls and sets the phase to Waiting; from then on OnControlChanged picks the
 * active control, takes the largest magnitude among the bound controls as the actuation, and moves
 * the phase according to the action's reaction. Notify fills the context from _active and
 * _startTime, so these are set before it runs. Callbacks may disable the action or dispose its
 * asset, so the phase changes before a notice goes out.
 */
#include "platform/input/InputAction.hpp"

#include <algorithm>
#include <utility>

#include "platform/input/InputActionAsset.hpp"
#include "platform/input/InputActionMap.hpp"

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, Type type,
                         std::optional<ControlType> expectedControlType, std::string interactions,
                         bool initialStateCheck)
    : _map(map),
      _name(std::move(name)),
      _id(std::move(id)),
      _type(type),
      _expectedControlType(expectedControlType),
      _interactions(std::move(interactions)),
      _initialStateCheck(initialStateCheck) {}

void InputAction::AddBinding(const InputBinding& binding, bool pressInteraction) {
    // Keeps the address, so the binding must outlive the action.
    _bindings.push_back(&binding);
    _pressInteraction = _pressInteraction || pressInteraction;
}

InputAction::Reaction InputAction::reaction() const {
    // The press interaction outranks the type: a Value action with it reacts like a button.
    if (_pressInteraction || _type == Type::Button) return Reaction::Press;
    return _type == Type::Value ? Reaction::Value : Reaction::PassThrough;
}

void InputAction::Enable(std::vector<const InputControl*> controls) {
    _controls = std::move(controls);
    _phase = InputActionPhase::Waiting;
    _active = nullptr;
    _pendingInitialCheck = _initialStateCheck;
}

void InputAction::Disable(double now) {
    // Read before the phase is overwritten. A PassThrough action stays Performed after its first
    // change, so it too is canceled here.
    const bool wasInProgress = inProgress();
    _phase = InputActionPhase::Disabled;
    _pendingInitialCheck = false;
    if (wasInProgress) Notify(canceled, InputActionPhase::Canceled, now);
}

// Unlike Disable, ends without a notice and drops the control pointers.
void InputAction::Forget() {
    _phase = InputActionPhase::Disabled;
    _pendingInitialCheck = false;
    _active = nullptr;
    _controls.clear();
}

bool InputAction::BoundTo(ControlId id) const {
    return std::any_of(_controls.begin(), _controls.end(), [&](const InputControl* c) { return c->id() == id; });
}

// Reading the flag clears it, so the check is handed out once per Enable.
bool InputAction::TakeInitialStateCheck() { return std::exchange(_pendingInitialCheck, false); }

const InputControl* InputAction::ValueControl() const {
    if (!enabled()) return nullptr;
    if (_active) return _active;
    // Before a control has changed, the first bound one supplies the value.
    return _controls.empty() ? nullptr : _controls.front();
}

const InputControl* InputAction::MostActuated() const {
    const InputControl* best = nullptr;
    for (const InputControl* c : _controls)
        if (!best || c->value().magnitude() > best->value().magnitude()) best = c;
    return best;
}

float InputAction::Actuation() const {
    const InputControl* c = MostActuated();
    return c ? c->value().magnitude() : 0.0f;
}

void InputAction::OnControlChanged(const InputControl& changed, double time) {
    const float actuation = Actuation();
    // If one control returns to 0 while another is at 0.8, the other becomes active. If all are at
    // rest, the changed one stays active, so the cancel notice names it.
    _active = (changed.value().magnitude() > 0 || actuation == 0) ? &changed : MostActuated();
    switch (reaction()) {
        case Reaction::Press:
            if (_phase == InputActionPhase::Waiting && actuation >= InputControl::kPressPoint) {
                StartAndPerform(time);
            } else if (inProgress() && actuation < kReleasePoint) {
                _phase = InputActionPhase::Waiting;
                Notify(canceled, InputActionPhase::Canceled, time);
            }
            return;
        case Reaction::Value:
            if (_phase == InputActionPhase::Waiting) {
                // A change that leaves everything at rest while waiting gives no notice.
                if (actuation > 0) StartAndPerform(time);
            } else if (actuation > 0) {
                _phase = InputActionPhase::Performed;
                Notify(performed, InputActionPhase::Performed, time);
            } else {
                _phase = InputActionPhase::Waiting;
                Notify(canceled, InputActionPhase::Canceled, time);
            }
            return;
        case Reaction::PassThrough:
            _phase = InputActionPhase::Performed;
            _startTime = time;
            Notify(performed, InputActionPhase::Performed, time);
            return;
    }
}

void InputAction::RunInitialStateCheck(double now) {
    // Skips an action that is disabled or already started by an ordinary change. Actuation above 0
    // also means that MostActuated is not null.
    if (_phase != InputActionPhase::Waiting || Actuation() <= 0) return;
    OnControlChanged(*MostActuated(), now);
}

void InputAction::StartAndPerform(double time) {
    // This copy stays valid even if a callback destroys the action, so it is tested before the
    // members are touched again.
    const std::shared_ptr<Lifetime> life = _map.asset().lifetime();
    _phase = InputActionPhase::Started;
    _startTime = time;
    Notify(started, InputActionPhase::Started, time);
    // A started callback may have disabled the map or disposed the asset.
    if (!life->alive || _phase != InputActionPhase::Started) return;
    _phase = InputActionPhase::Performed;
    Notify(performed, InputActionPhase::Performed, time);
}

void InputAction::Notify(const ActionCallbackList& list, InputActionPhase reported, double time) {
    CallbackContext context;
    context.action = this;
    context.control = _active;
    context.phase = reported;
    context.time = time;
    context.startTime = _startTime;
    // Without an active control the context keeps its default value.
    if (_active) context.value = _active->value();
    list.Invoke(context, _map.asset().lifetime());
}
