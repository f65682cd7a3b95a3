#pragma once
#include "platform/input/CallbackContext.hpp"

// A receiver of every notice (started, performed, canceled) of the actions of
// map "MainMenuTouch", one operation per action in action order.
class IMainMenuTouchActions {
public:
    virtual ~IMainMenuTouchActions() = default;
    virtual void OnPrimaryPosition(const CallbackContext& context) = 0;
    virtual void OnPrimaryContact(const CallbackContext& context) = 0;
};
