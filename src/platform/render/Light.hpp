#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

// A directional light shining along its object's forward axis.
class Light : public Component {
public:
    enum class Type { Directional };
    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1;

protected:
    void Awake() override;
};
