#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class CanvasGroup;
class Main_Scene_Manager;

// The building card's race against a ghost, beside play: shown only while the building
// shown has a best replay this game can play; a press loads the building to race it.
class Ghost_Button : public Component {
public:
    void Race();

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Main_Scene_Manager> _manager;
    Ref<CanvasGroup> _group;
};
