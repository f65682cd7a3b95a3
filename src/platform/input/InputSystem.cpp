/*
 * Drives input once a frame: Update gathers events through the backend, and Apply sends each one
 * to its device. Touch, mouse and pen code passes new values to a ControlWriter, which leads back
 * to Write. Write drops a value equal to the stored one, otherwise stores it and then calls the
 * bound actions, so they already read the new value. Keys bypass this path and only set a flag in
 * the keyboard.
 */
#include "platform/input/InputSystem.hpp"

#include <algorithm>

#include "platform/input/InputActionMap.hpp"

InputSystem::InputSystem(Engine& engine) : _engine(engine) {
    // The table holds pointers into this object's own device members, indexed by control id.
    auto add = [&](const InputControl& c) { _controls[static_cast<size_t>(c.id())] = &c; };
    for (const TouchControl* t :
         {&_touchscreen.primaryTouch(), &_touchscreen.touch(0), &_touchscreen.touch(1), &_touchscreen.touch(2)}) {
        add(t->press());
        add(t->position());
        add(t->delta());
    }
    add(_mouse.position());
    add(_mouse.leftButton());
    add(_pen.position());
    add(_pen.tip());
    engine.AddStage(Stage::Input, [this] { Update(); });
}

InputSystem::~InputSystem() {
    // Maps that outlive the system (an asset kept past its engine) just go quiet.
    const auto maps = std::move(_maps);
    // The list is emptied before detaching, so an Unregister made meanwhile cannot disturb the
    // loop below, which walks its own copy.
    _maps.clear();
    for (const Registration& r : maps) r.map->Detach();
}

// A map that leaves and registers again gets a new serial, so a walk begun earlier no longer
// matches it and skips it.
void InputSystem::Register(InputActionMap& map) { _maps.push_back({&map, ++_nextSerial}); }

void InputSystem::Unregister(InputActionMap& map) {
    std::erase_if(_maps, [&](const Registration& r) { return r.map == &map; });
}

bool InputSystem::IsRegistered(const Registration& r) const {
    return std::any_of(_maps.begin(), _maps.end(),
                       [&](const Registration& m) { return m.map == r.map && m.serial == r.serial; });
}

void InputSystem::Update() {
    const double time = now();
    // Resets go through Write too, so a delta that was not zero calls its bound actions here,
    // before the new events arrive.
    _touchscreen.ResetDeltas(WriterAt(time));
    _keyboard.BeginFrame();
    if (_backend) _backend->Poll(*this);

    const std::vector<Registration> maps = _maps;
    for (const Registration& r : maps) {
        // IsRegistered must come first in the condition: it compares only the pointer, while the
        // size check dereferences a map that a callback may have destroyed.
        for (size_t i = 0; IsRegistered(r) && i < r.map->_actions.size(); ++i) {
            InputAction& action = *r.map->_actions[i];
            if (action.TakeInitialStateCheck()) action.RunInitialStateCheck(time);
        }
    }

    // Taking the queue out lets callbacks call Queue during the loop without invalidating its
    // iterators.
    const std::vector<InputEvent> events = std::move(_queue);
    _queue.clear();
    for (const InputEvent& e : events) Apply(e);
}

void InputSystem::Apply(const InputEvent& e) {
    if (onApply) onApply(e);
    const ControlWriter write = WriterAt(e.time);
    switch (e.kind) {
        case InputEvent::Kind::TouchDown:
        case InputEvent::Kind::TouchMove:
        case InputEvent::Kind::TouchUp:
            return _touchscreen.Apply(e, write);
        case InputEvent::Kind::MouseMove:
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp:
            return _mouse.Apply(e, write);
        case InputEvent::Kind::PenMove:
        case InputEvent::Kind::PenDown:
        case InputEvent::Kind::PenUp:
            return _pen.Apply(e, write);
        case InputEvent::Kind::KeyDown:
            return _keyboard.Press(e.key);
    }
}

ControlWriter InputSystem::WriterAt(double time) {
    return [this, time](InputControl& control, InputValue value) { Write(control, value, time); };
}

void InputSystem::Write(InputControl& control, InputValue value, double time) {
    if (control._value.SameAs(value)) return;
    control._value = value;
    // Callbacks may enable, disable or destroy maps: walk a snapshot and skip
    // maps that have left it (checked before every action).
    const std::vector<Registration> maps = _maps;
    for (const Registration& r : maps) {
        for (size_t i = 0; IsRegistered(r) && i < r.map->_actions.size(); ++i) {
            InputAction& action = *r.map->_actions[i];
            if (action.BoundTo(control.id())) action.OnControlChanged(control, time);
        }
    }
}
