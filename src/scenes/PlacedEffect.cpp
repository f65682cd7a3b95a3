/*
 * Wraps an effect in a template whose recipe holds its placement, look and lifetime by value, so
 * it can run after the caller's own variables are gone.
 */
#include "scenes/PlacedEffect.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "scenes/SelfDestruct.hpp"

Template PlacedEffect(const std::string& name, Vector3 at, std::function<void(GameObject&)> dress, float seconds) {
    return Template(name, [at, dress = std::move(dress), seconds](GameObject& root) {
        root.AddComponent<SelfDestruct>()->seconds = seconds;
        GameObject* fx = Engine::current().CreateGameObject(root.name + " Effect", &root.transform());
        fx->transform().SetLocalPosition(at);
        dress(*fx);
    });
}
