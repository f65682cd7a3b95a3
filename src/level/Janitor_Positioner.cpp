/*
 * Turns the saved building number into a row index once, then switches each assigned figure on or
 * off by comparing its index with that one.
 */
#include "level/Janitor_Positioner.hpp"

#include "app/App_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

void Janitor_Positioner::Start() {
    GameObject* app = GameObject::FindWithTag("GameHasStarted");
    const App_Manager* manager = app ? app->GetComponent<App_Manager>() : nullptr;
    const bool levelUp = manager && manager->LevelUpPlay;
    const SaveStore* store = Engine::current().Service<ProgressStore>().store();
    const int a =
        store ? Saved_Progress::Load(*store, Saved_Progress::ActiveScene()) : Saved_Progress::ActiveScene().fallback;
    // With 3 saved, position 2 shows, or position 3 after a level-up.
    const int shown = levelUp ? a : a - 1;
    for (size_t k = 0; k < Janitors.size(); ++k)
        if (Janitors[k]) Janitors[k]->SetActive(static_cast<int>(k) == shown);
}
