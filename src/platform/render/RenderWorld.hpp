#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderFrame.hpp"

class Camera;
class Light;
class MeshRenderer;
class PostProcessVolume;
class TextLabel3D;

// Everything drawable in the engine: render components register themselves
// when they wake. At Stage::Render the world gathers a RenderFrame of what is
// visible (enabled, on active objects, not being destroyed) and hands it to
// the backend. The screen size lives here (the window sets it; headless runs
// keep a phone-sized portrait screen).
class RenderWorld : public EngineService {
public:
    explicit RenderWorld(Engine& engine);

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *_backend; }

    void SetScreenSize(int width, int height);
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }

    void Register(MeshRenderer* r);
    void Register(TextLabel3D* l);
    void Register(Light* l);
    void Register(Camera* c);
    void Register(PostProcessVolume* v);

    Camera* MainCamera();
    std::vector<MeshRenderer*> VisibleRenderers();
    RenderFrame BuildFrame();

private:
    void Render();
    template <class T>
    static void Add(std::vector<Ref<T>>& list, T* item);
    template <class T>
    static std::vector<T*> Live(std::vector<Ref<T>>& list);

    std::unique_ptr<RenderBackend> _backend;
    int _screenWidth = 1080;
    int _screenHeight = 1920;
    std::vector<Ref<MeshRenderer>> _renderers;
    std::vector<Ref<TextLabel3D>> _labels;
    std::vector<Ref<Light>> _lights;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<PostProcessVolume>> _volumes;
};
