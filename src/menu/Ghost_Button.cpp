#include "menu/Ghost_Button.hpp"

#include "app/ReplayShelf.hpp"
#include "menu/Main_Scene_Manager.hpp"
#include "menu/MenuLookup.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

void Ghost_Button::Start() {
    _manager = MenuLookup::Manager();
    _group = GetComponent<CanvasGroup>();
}

// Asked every frame: the building shown changes with every move, and a replay appears with every level won.
void Ghost_Button::Update() {
    if (!_group || !_manager) return;
    const bool raceable = Engine::current().Service<ReplayShelf>().Best(_manager->sceneNumber()).has_value();
    _group->alpha = raceable ? 1.0f : 0.0f;
    _group->interactable = raceable;
    _group->blocksRaycasts = raceable;
}

void Ghost_Button::Race() {
    if (!_manager || _manager->busy()) return;
    ReplayShelf& shelf = Engine::current().Service<ReplayShelf>();
    shelf.RaceBest(_manager->sceneNumber());
    _manager->LoadScene();
}
