#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class GameObject;

// Shows one janitor out of a row, one figure per building (position k for building k + 1),
// at the building last played ("ActiveScene"), or at the next one when a new highest
// building has just been finished (the application manager's LevelUpPlay): the janitor
// has gone on ahead. Acts once, at the first frame; a position off the row shows none.
// SceneryLook::JanitorRow builds a row with this component.
class Janitor_Positioner : public Component {
public:
    std::vector<Ref<GameObject>> Janitors;

protected:
    void Start() override;
};
