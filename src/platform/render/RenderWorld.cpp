/*
 * Gathers the visible components into a frame and passes it to the backend. Register puts
 * components on one list per type; in the render stage BuildFrame reads those lists through Live,
 * which filters them and also prunes destroyed entries. A backend that wants no frames skips all
 * of this.
 */
#include "platform/render/RenderWorld.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/TextLabel3D.hpp"

// Starting with the null backend means _backend is never null, so Render needs no check;
// SetBackend keeps this up by replacing null with another one.
RenderWorld::RenderWorld(Engine& engine) : _backend(std::make_unique<NullRenderBackend>()) {
    engine.AddStage(Stage::Render, [this] { Render(); });
}

void RenderWorld::SetBackend(std::unique_ptr<RenderBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderWorld::SetScreenSize(int width, int height) {
    // At least 1 each way, so a ratio of the two never divides by zero.
    _screenWidth = std::max(1, width);
    _screenHeight = std::max(1, height);
}

void RenderWorld::Register(MeshRenderer* r) { Add(_renderers, r); }
void RenderWorld::Register(TextLabel3D* l) { Add(_labels, l); }
void RenderWorld::Register(Light* l) { Add(_lights, l); }
void RenderWorld::Register(Camera* c) { Add(_cameras, c); }
void RenderWorld::Register(PostProcessVolume* v) { Add(_volumes, v); }

// A headless run never gathers a frame, which is where the lists are pruned, so a
// full list is pruned before it grows: it stays within twice the most ever alive
// at once, and a destroyed component's lifetime is let go, however long the play.
template <class T>
void RenderWorld::Add(std::vector<Ref<T>>& list, T* item) {
    if (list.size() == list.capacity()) std::erase_if(list, [](const Ref<T>& r) { return !r; });
    list.emplace_back(item);
}

// Drops references to destroyed components and lists the visible rest.
template <class T>
std::vector<T*> RenderWorld::Live(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    std::vector<T*> out;
    for (const auto& r : list) {
        T* c = r.get();
        // A component marked for destruction still exists here, but is already left out of the
        // frame.
        if (c->isActiveAndEnabled() && !c->destroyPending() && !c->gameObject()->destroyPending()) out.push_back(c);
    }
    return out;
}

Camera* RenderWorld::MainCamera() {
    // Among several tagged cameras the earliest registered live one wins.
    for (Camera* c : Live(_cameras))
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<MeshRenderer*> RenderWorld::VisibleRenderers() {
    auto out = Live(_renderers);
    // Checks sharedMaterial(), since material() would give every renderer a copy of its own.
    std::erase_if(out, [](MeshRenderer* r) { return !r->mesh || !r->sharedMaterial(); });
    return out;
}

RenderFrame RenderWorld::BuildFrame() {
    RenderFrame f;
    f.screenWidth = _screenWidth;
    f.screenHeight = _screenHeight;
    f.camera = MainCamera();
    if (f.camera) f.background = f.camera->backgroundColor;
    for (MeshRenderer* r : VisibleRenderers()) {
        const Transform& t = r->transform();
        // The raw pointers own nothing; the renderers keep mesh and material alive while the frame
        // is drawn.
        f.meshes.push_back(
            {r->mesh.get(), r->sharedMaterial().get(), t.position(), t.rotation(), t.lossyScale(), r->layer()});
    }
    for (TextLabel3D* l : Live(_labels)) {
        const Transform& t = l->transform();
        f.labels.push_back({l->text, l->color, l->fontSize, l->alignment, l->outline, t.position(), t.rotation(),
                            t.lossyScale(), l->gameObject()->layer});
    }
    for (Light* l : Live(_lights)) f.lights.push_back({l->transform().forward(), l->color, l->intensity});
    // Volumes without a bloom are passed over, so they do not block a later one that has it.
    for (PostProcessVolume* v : Live(_volumes)) {
        if (v->bloom) {
            f.bloom = *v->bloom;
            break;
        }
    }
    return f;
}

void RenderWorld::Render() {
    if (!_backend->wantsFrames()) return;
    _backend->Draw(BuildFrame());
}
