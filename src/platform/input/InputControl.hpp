#pragma once
#include <functional>
#include <string_view>

#include "platform/input/InputControlPath.hpp"
#include "platform/input/InputValue.hpp"

// One control of a device (a button, a position, a delta). Only the input
// system writes it, so every change reaches the actions bound to it.
class InputControl {
public:
    // A button counts as pressed from this amount on.
    static constexpr float kPressPoint = 0.5f;

    explicit InputControl(ControlId id)
        : _id(id),
          _value(InputControlPath::TypeOf(id) == ControlType::Button ? InputValue::Button(0) : InputValue::Vector({})) {
    }
    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    ControlId id() const { return _id; }
    ControlType type() const { return _value.type; }
    std::string_view path() const { return InputControlPath::PathOf(_id); }
    const InputValue& value() const { return _value; }
    template <class T>
    T ReadValue() const {
        return _value.Read<T>();
    }
    bool isPressed() const { return _value.magnitude() >= kPressPoint; }

private:
    friend class InputSystem;
    ControlId _id;
    InputValue _value;
};

// How a device changes its controls: the input system sets the value and, when
// it differs, tells the actions bound to that control.
using ControlWriter = std::function<void(InputControl& control, InputValue value)>;
