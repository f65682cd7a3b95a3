#pragma once
#include "app/App_Manager.hpp"
#include "level/Score_Manager.hpp"
#include "platform/core/GameObject.hpp"

// The two objects every in-level panel connects to when it starts: the level
// manager on "GameManager" and the application manager on "GameHasStarted".
// Either may be absent; callers then skip what needs it.
class LevelLookup {
public:
    static GameObject* ManagerObject() { return GameObject::FindWithTag("GameManager"); }
    static Score_Manager* LevelManager() {
        GameObject* gm = ManagerObject();
        return gm ? gm->GetComponent<Score_Manager>() : nullptr;
    }
    static App_Manager* Application() {
        GameObject* app = GameObject::FindWithTag("GameHasStarted");
        return app ? app->GetComponent<App_Manager>() : nullptr;
    }
};
