#pragma once
#include "platform/core/Component.hpp"

// The stars held over all ten buildings, out of 30.
class Total_Star_Counter : public Component {
protected:
    void Start() override;
};
