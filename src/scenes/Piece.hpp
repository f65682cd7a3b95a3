#pragma once
#include <memory>
#include <string>

#include "platform/math/Vector3.hpp"

class GameObject;
class Material;
struct Mesh;

// One drawn part of a scene's scenery or a template's body: a child of `parent` at local
// position `at` (turned by `euler` degrees) with `mesh` drawn in the shared `material`.
GameObject* Piece(GameObject& parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  std::shared_ptr<Material> material, Vector3 at, Vector3 euler = {});
