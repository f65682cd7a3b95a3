#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

// Draws a mesh with a material at its object's transform, on its object's
// layer, while enabled on an active object (the component's enabled flag is
// the renderer's visibility).
class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;

    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    // Uses `m` shared: the next material() makes a copy of it.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // The renderer's own material: a copy of the shared one made on first use,
    // so recolouring it never recolours another renderer. Null while the
    // renderer has no material at all.
    const std::shared_ptr<Material>& material();
    // Makes `m` the renderer's own material (no copy is made of it later).
    void SetMaterial(std::shared_ptr<Material> m);
    bool hasOwnMaterial() const { return _own; }

    int layer() const;

protected:
    void Awake() override;

private:
    std::shared_ptr<Material> _material;
    bool _own = false;
};
