/*
 * Keeps the path, value type and device of each control in one table and answers the lookups from
 * it. Finding an id by path is a linear search, while lookups by id index the table directly. That
 * indexing depends on the rows following ControlId's order, which is checked at compile time.
 */
#include "platform/input/InputControlPath.hpp"

#include <array>

namespace {

struct ControlInfo {
    ControlId id;
    // Points at a string literal, so the views PathOf returns stay valid for the whole run.
    std::string_view path;
    ControlType type;
    InputDeviceKind device;
};

constexpr std::array<ControlInfo, InputControlPath::kControlCount> kControls{{
    {ControlId::PrimaryTouchPress, "<Touchscreen>/primaryTouch/press", ControlType::Button,
     InputDeviceKind::Touchscreen},
    {ControlId::PrimaryTouchPosition, "<Touchscreen>/primaryTouch/position", ControlType::Vector2,
     InputDeviceKind::Touchscreen},
    {ControlId::PrimaryTouchDelta, "<Touchscreen>/primaryTouch/delta", ControlType::Vector2,
     InputDeviceKind::Touchscreen},
    {ControlId::Touch0Press, "<Touchscreen>/touch0/press", ControlType::Button, InputDeviceKind::Touchscreen},
    {ControlId::Touch0Position, "<Touchscreen>/touch0/position", ControlType::Vector2, InputDeviceKind::Touchscreen},
    {ControlId::Touch0Delta, "<Touchscreen>/touch0/delta", ControlType::Vector2, InputDeviceKind::Touchscreen},
    {ControlId::Touch1Press, "<Touchscreen>/touch1/press", ControlType::Button, InputDeviceKind::Touchscreen},
    {ControlId::Touch1Position, "<Touchscreen>/touch1/position", ControlType::Vector2, InputDeviceKind::Touchscreen},
    {ControlId::Touch1Delta, "<Touchscreen>/touch1/delta", ControlType::Vector2, InputDeviceKind::Touchscreen},
    {ControlId::Touch2Press, "<Touchscreen>/touch2/press", ControlType::Button, InputDeviceKind::Touchscreen},
    {ControlId::Touch2Position, "<Touchscreen>/touch2/position", ControlType::Vector2, InputDeviceKind::Touchscreen},
    {ControlId::Touch2Delta, "<Touchscreen>/touch2/delta", ControlType::Vector2, InputDeviceKind::Touchscreen},
    {ControlId::MouseLeftButton, "<Mouse>/leftButton", ControlType::Button, InputDeviceKind::Mouse},
    {ControlId::MousePosition, "<Mouse>/position", ControlType::Vector2, InputDeviceKind::Mouse},
    {ControlId::PenTip, "<Pen>/tip", ControlType::Button, InputDeviceKind::Pen},
    {ControlId::PenPosition, "<Pen>/position", ControlType::Vector2, InputDeviceKind::Pen},
}};

// Also catches a missing row: with a 17th control added to the enum but not to the table, the last
// entry is zero-filled, its id is 0 instead of 16, and the build fails.
constexpr bool InEnumOrder() {
    for (int i = 0; i < InputControlPath::kControlCount; ++i)
        if (static_cast<int>(kControls[i].id) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "the control table must list ControlId in enum order");

// The id must be a real control: ControlId::Count would index one past the end, and operator[]
// does not check.
const ControlInfo& Info(ControlId id) { return kControls[static_cast<size_t>(id)]; }

}  // namespace

// Case and spelling must match exactly. Asset loading rejects a path that gives nullopt, which
// lets InputActionMap::Enable dereference the result unchecked.
std::optional<ControlId> InputControlPath::Parse(std::string_view path) {
    for (const ControlInfo& c : kControls)
        if (c.path == path) return c.id;
    return std::nullopt;
}

std::string_view InputControlPath::PathOf(ControlId id) { return Info(id).path; }
ControlType InputControlPath::TypeOf(ControlId id) { return Info(id).type; }
InputDeviceKind InputControlPath::DeviceOf(ControlId id) { return Info(id).device; }
