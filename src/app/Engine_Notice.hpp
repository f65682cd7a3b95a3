#pragma once
#include <string>

#include "platform/core/Component.hpp"

// The start screen's notice: the engine the game runs on, which is its own, with
// the years it has been made in, up to the present year of the device's clock.
class Engine_Notice : public Component {
public:
    static constexpr int FirstYear = 2026;

    static std::string Notice(int presentYear);

protected:
    void Awake() override;
};
