/*
 * Creates a child object through the current engine, sets its position and turn in the parent's
 * space, and gives it a renderer.
 */
#include "scenes/Piece.hpp"

#include <utility>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"

GameObject* Piece(GameObject& parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  std::shared_ptr<Material> material, Vector3 at, Vector3 euler) {
    GameObject* go = Engine::current().CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalEulerAngles(euler);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    // Shared, so recolouring this material shows on the other pieces drawn with it.
    r->SetSharedMaterial(std::move(material));
    return go;
}
