#pragma once
#include <type_traits>

#include "platform/input/InputControlPath.hpp"
#include "platform/math/Vector2.hpp"

// A control's value: a button amount or a 2-vector, tagged with which.
struct InputValue {
    ControlType type = ControlType::Button;
    float amount = 0;  // Button
    Vector2 vector;    // Vector2

    static InputValue Button(float amount) { return {ControlType::Button, amount, {}}; }
    static InputValue Vector(Vector2 v) { return {ControlType::Vector2, 0, v}; }

    // How far the control is from rest: the amount, or the vector's length.
    float magnitude() const { return type == ControlType::Button ? amount : vector.magnitude(); }

    // Read as float (buttons) or Vector2 (positions, deltas). Reading as the
    // other type gives that type's default, so an asset that binds an action to
    // an unexpected control cannot crash the reader.
    template <class T>
    T Read() const {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2>, "controls read as float or Vector2");
        if constexpr (std::is_same_v<T, float>)
            return type == ControlType::Button ? amount : 0.0f;
        else
            return type == ControlType::Vector2 ? vector : Vector2{};
    }

    // Exact: a change of any size is a change (Vector2's == forgives float noise).
    bool SameAs(const InputValue& o) const {
        return type == o.type && amount == o.amount && vector.x == o.vector.x && vector.y == o.vector.y;
    }
};
