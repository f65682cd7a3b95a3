#pragma once
#include "platform/input/CallbackContext.hpp"

// A receiver of every notice (started, performed, canceled) of the actions of
// map "InLevelTouch", one operation per action in action order.
class IInLevelTouchActions {
public:
    virtual ~IInLevelTouchActions() = default;
    virtual void OnPrimaryPosition(const CallbackContext& context) = 0;
    virtual void OnPrimaryContact(const CallbackContext& context) = 0;
    virtual void OnSecondaryPosition(const CallbackContext& context) = 0;
    virtual void OnSecondaryContact(const CallbackContext& context) = 0;
    virtual void OnTertiaryPosition(const CallbackContext& context) = 0;
    virtual void OnTertiaryContact(const CallbackContext& context) = 0;
    virtual void OnStylusPosition(const CallbackContext& context) = 0;
    virtual void OnStylusContact(const CallbackContext& context) = 0;
};
