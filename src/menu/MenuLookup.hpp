#pragma once
#include "menu/Main_Scene_Manager.hpp"
#include "platform/core/GameObject.hpp"

// The menu manager every menu panel connects to when it starts, on the object
// tagged "GameManager"; absent outside the menu, and callers then skip what needs it.
class MenuLookup {
public:
    static Main_Scene_Manager* Manager() {
        GameObject* gm = GameObject::FindWithTag("GameManager");
        return gm ? gm->GetComponent<Main_Scene_Manager>() : nullptr;
    }
};
