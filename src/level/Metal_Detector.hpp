#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Color.hpp"

class GameObject;
class Material;

// On a detector gate with a trigger volume: whatever walks through lights the lamp in
// `_litColour` (an HTML colour) with a strong glow, until 1 s of play after the last one
// through. Only solid bodies count: the storey's own trigger volume is no visitor.
class Metal_Detector : public Component {
public:
    Ref<GameObject> _light;  // the lamp; its renderer's material flashes
    std::string _litColour;

    static constexpr float LitEmission = 2.5f;
    static constexpr float LitSeconds = 1;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine SwitchOff();

    std::shared_ptr<Material> _emissive;  // the lamp's own copy, taken at the first frame
    float _oriEmission = 0;
    Color _oriColour;
    Color _secondColour;
    RoutineHandle _switchOff;
};
