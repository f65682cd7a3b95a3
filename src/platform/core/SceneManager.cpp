/*
 * Switches between scenes listed in a build list. A request only stores an index, and
 * ApplyPendingLoad carries it out when called, so the code that asks is not unloaded in the middle
 * of its work. LoadNow unloads the old objects, sets the active scene, calls the sceneBuilding
 * listeners, runs the builder and then calls the sceneLoaded listeners.
 */
#include "platform/core/SceneManager.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"

int SceneManager::IndexOf(const std::string& name) const {
    auto it = std::find(_buildList.begin(), _buildList.end(), name);
    return it == _buildList.end() ? -1 : static_cast<int>(it - _buildList.begin());
}

// A name registered with an empty builder counts as having none.
bool SceneManager::HasBuilder(const std::string& name) const {
    auto it = _builders.find(name);
    return it != _builders.end() && it->second;
}

// An unknown name becomes -1, which the index overload refuses.
bool SceneManager::RequestLoad(const std::string& name) { return RequestLoad(IndexOf(name)); }

bool SceneManager::RequestLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) return false;
    // A later request replaces an earlier one; a refused request leaves it in place.
    _pending = buildIndex;
    return true;
}

void SceneManager::ApplyPendingLoad(Engine& engine) {
    if (_pending < 0) return;
    int index = _pending;
    // Cleared before loading, so a request made during the load is kept for the next call.
    _pending = -1;
    LoadNow(engine, index);
}

void SceneManager::LoadNow(Engine& engine, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) return;
    engine.UnloadSceneObjects();
    _activeIndex = buildIndex;
    _activeName = _buildList[buildIndex];
    // Listeners run from a copy, so they may change the list while it is being walked.
    auto building = sceneBuilding;
    for (auto& b : building) b(_activeName);
    auto it = _builders.find(_activeName);
    if (it != _builders.end() && it->second) {
        Engine::BuildScope scope(engine);
        it->second(engine);
    }
    auto listeners = sceneLoaded;
    for (auto& l : listeners) l(_activeName);
}

void Scenes::LoadScene(const std::string& name) { Engine::current().scenes().RequestLoad(name); }
void Scenes::LoadScene(int buildIndex) { Engine::current().scenes().RequestLoad(buildIndex); }
const std::string& Scenes::ActiveSceneName() { return Engine::current().scenes().activeSceneName(); }
int Scenes::ActiveSceneIndex() { return Engine::current().scenes().activeSceneIndex(); }
