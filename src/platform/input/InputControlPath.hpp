#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The devices the game reads: one touchscreen, one mouse, one pen.
enum class InputDeviceKind : uint8_t { Touchscreen, Mouse, Pen };

// What a control holds: a button's amount in [0, 1], or a 2-vector (pixels).
enum class ControlType : uint8_t { Button, Vector2 };

// Every control a binding can name. The touchscreen tracks the primary touch
// and three finger slots (touch0..touch2); each has press, position and delta.
enum class ControlId : uint8_t {
    PrimaryTouchPress,
    PrimaryTouchPosition,
    PrimaryTouchDelta,
    Touch0Press,
    Touch0Position,
    Touch0Delta,
    Touch1Press,
    Touch1Position,
    Touch1Delta,
    Touch2Press,
    Touch2Position,
    Touch2Delta,
    MouseLeftButton,
    MousePosition,
    PenTip,
    PenPosition,
    Count
};

// Control paths as the action asset writes them, e.g. "<Touchscreen>/primaryTouch/position",
// "<Touchscreen>/touch1/press", "<Mouse>/leftButton", "<Pen>/tip". Matching is exact.
class InputControlPath {
public:
    static constexpr int kControlCount = static_cast<int>(ControlId::Count);

    static std::optional<ControlId> Parse(std::string_view path);
    static std::string_view PathOf(ControlId id);
    static ControlType TypeOf(ControlId id);
    static InputDeviceKind DeviceOf(ControlId id);
};
