/*
 * Checks what ends up in a frame, how often a backend is given one, and that destroyed components
 * are released when nothing is drawn. The first test calls BuildFrame itself, the second reads
 * what a recording backend saw while the engine ran frames, and the third installs no backend and
 * watches lifetime tokens expire.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/TextLabel3D.hpp"

namespace {

// Counts the frames it is handed and keeps the mesh count of the latest; the frame itself is not
// kept.
class RecordingBackend : public RenderBackend {
public:
    int frames = 0;
    size_t meshes = 0;
    void Draw(const RenderFrame& f) override {
        ++frames;
        meshes = f.meshes.size();
    }
};

class RenderWorldTest : public EngineTest {
protected:
    MeshRenderer* Renderer(const std::string& name, int layer = 0) {
        GameObject* o = Make(name);
        o->layer = layer;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Primitives::Box();
        // Each renderer gets a material of its own, so a material pointer is enough to tell which
        // renderer a mesh in the frame came from.
        r->SetSharedMaterial(std::make_shared<Material>(name));
        return r;
    }
};

TEST_F(RenderWorldTest, AFrameListsWhatIsVisibleAndLeavesOutTheRest) {
    auto& world = engine.Service<RenderWorld>();
    MeshRenderer* shown = Renderer("shown", 7);
    Renderer("hidden")->SetEnabled(false);
    Renderer("inactive")->gameObject()->SetActive(false);
    // No engine frame runs between this and BuildFrame, so a destroyed object has to be left out
    // at once.
    Object::Destroy(Renderer("doomed")->gameObject());
    Renderer("no mesh")->mesh = nullptr;
    GameObject* camObj = Make("cam");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>()->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    auto* key = Make("key")->AddComponent<Light>();
    key->intensity = 0.4f;
    auto* label = Make("label")->AddComponent<TextLabel3D>();
    label->text = "+2";
    auto* volume = Make("volume")->AddComponent<PostProcessVolume>();
    volume->bloom = std::make_shared<Bloom>();
    volume->bloom->tint = {0.2f, 0.4f, 0.6f, 1};

    const RenderFrame f = world.BuildFrame();
    ASSERT_EQ(f.meshes.size(), 1u);
    EXPECT_EQ(f.meshes[0].material, shown->sharedMaterial().get());
    EXPECT_EQ(f.meshes[0].layer, 7);
    EXPECT_EQ(f.background, (Color{0.1f, 0.2f, 0.3f, 1}));
    ASSERT_EQ(f.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.lights[0].intensity, 0.4f);
    ASSERT_EQ(f.labels.size(), 1u);
    EXPECT_EQ(f.labels[0].text, "+2");
    ASSERT_TRUE(f.bloom.has_value());
    EXPECT_EQ(f.bloom->tint, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(RenderWorldTest, TheBackendGetsOneFrameAtEveryRenderStageAndTheNullOneNone) {
    auto& world = engine.Service<RenderWorld>();
    Renderer("a");
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move, as the world owns the backend afterwards; rec is not used once that
    // backend is replaced below.
    RecordingBackend* rec = backend.get();
    world.SetBackend(std::move(backend));
    Frames(3);
    EXPECT_EQ(rec->frames, 3);
    EXPECT_EQ(rec->meshes, 1u);
    world.SetBackend(nullptr);
    EXPECT_FALSE(world.backend().wantsFrames()) << "no backend means the null one";
    // The engine must get through a frame with the null backend as well.
    Frames(1);
}

TEST_F(RenderWorldTest, WithoutFramesDrawnDestroyedComponentsAreStillLetGo) {
    // Headless play draws nothing while thousands of passengers and floating texts come and go.
    MeshRenderer* first = Renderer("first");
    const std::weak_ptr<Lifetime> renderer = first->lifetime();
    // Sits on the same object as the renderer, so one Destroy must release both.
    const std::weak_ptr<Lifetime> label = first->gameObject()->AddComponent<TextLabel3D>()->lifetime();
    Object::Destroy(first->gameObject());
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = Renderer("passenger")->gameObject();
        o->AddComponent<TextLabel3D>();
        Object::Destroy(o);
        Frames(1);
    }
    EXPECT_TRUE(renderer.expired());
    EXPECT_TRUE(label.expired());
}

}  // namespace
