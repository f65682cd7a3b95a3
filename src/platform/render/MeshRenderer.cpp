/*
 * Keeps one material pointer that is either shared or the renderer's own, with _own telling which.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/RenderWorld.hpp"

void MeshRenderer::Awake() { Engine::current().Service<RenderWorld>().Register(this); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    _material = std::move(m);
    _own = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    // Copies only while the material is still shared; SetSharedMaterial clears _own, so the next
    // call copies again.
    if (_material && !_own) {
        _material = _material->Instantiate();
        _own = true;
    }
    return _material;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    _material = std::move(m);
    _own = _material != nullptr;
}

int MeshRenderer::layer() const { return gameObject()->layer; }
