#pragma once
#include "platform/core/Component.hpp"

// The start screen's version line: "v" and the application's version, nothing between.
class Build_Number : public Component {
protected:
    void Awake() override;
};
