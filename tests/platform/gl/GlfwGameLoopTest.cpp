/*
 * Runs the real window loop on a small scene and judges the result by the pixels it draws, then
 * checks quitting and the buffering of mouse input. SetUp builds the scene, Shot advances a frame
 * and captures it, and At picks single pixels out of the capture. The input test needs no window:
 * it feeds a backend by hand and ticks an engine.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/gl/GlScreenshot.hpp"
#include "platform/gl/GlfwGameLoop.hpp"
#include "platform/gl/GlfwInputBackend.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIImage.hpp"

namespace {

// A camera looking at one red box, lit, with a white UI square in the top-right corner.
class GlfwGameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlfwGameLoop::Options o;
        // Without vertical sync the frames do not wait for the display's refresh.
        o.window.vsync = false;
        _loop = std::make_unique<GlfwGameLoop>(_engine, o);
        Engine::BuildScope scope(_engine);
        GameObject* cam = _engine.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0.2f, 1);
        cam->transform().SetPosition({0, 0, -10});
        GameObject* light = _engine.CreateGameObject("Key");
        light->transform().SetRotation(Quaternion::Euler(30, 20, 0));
        light->AddComponent<Light>();
        GameObject* box = _engine.CreateGameObject("Box");
        // Turned about two axes so that three faces point towards the camera, which the count of
        // red shades relies on.
        box->transform().SetRotation(Quaternion::Euler(20, 30, 0));
        auto* r = box->AddComponent<MeshRenderer>();
        r->mesh = Primitives::Box({3, 3, 3});
        auto m = std::make_shared<Material>();
        m->SetColor("_Colour", Color(0.9f, 0.1f, 0.1f, 1));
        r->SetSharedMaterial(m);
        GameObject* canvas = _engine.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* square = _engine.CreateGameObject("Square", &canvas->transform());
        auto* rt = square->AddComponent<RectTransform>();
        // Anchors and pivot at (1, 1) with no offset pin the square's top right corner to the
        // canvas's, so its 200 units reach left and down from there.
        rt->SetAnchors({1, 1}, {1, 1});
        rt->SetPivot({1, 1});
        rt->SetSizeDelta({200, 200});
        rt->SetAnchoredPosition({0, 0});
        square->AddComponent<UIImage>()->color = Color::White();
    }

    GlScreenshot Shot() {
        _loop->TickAndDraw();
        // Captured after drawing and before Present, because the content of the back buffer is
        // undefined once buffers are swapped.
        GlScreenshot shot =
            GlScreenshot::Capture(_loop->window().framebufferWidth(), _loop->window().framebufferHeight());
        _loop->Present();
        return shot;
    }
    static const uint8_t* At(const GlScreenshot& s, int x, int yFromTop) {
        // Four bytes per pixel, rows counted from the top: at width 100, x = 2 and y = 1 give (100
        // + 2) * 4 = 408. The pointer reaches into the screenshot, so it is good for as long as
        // that lives.
        return &s.rgba[(static_cast<size_t>(yFromTop) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4];
    }

    // Declared before _loop, which is built from it; members are destroyed in reverse order, so
    // the loop goes first.
    Engine _engine;
    std::unique_ptr<GlfwGameLoop> _loop;
};

TEST_F(GlfwGameLoopTest, APortraitWindowDrawsTheLitSceneAndTheUiOverIt) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(_loop->Frame());
    const GlScreenshot shot = Shot();
    ASSERT_GT(shot.height, shot.width);  // portrait by default

    const uint8_t* centre = At(shot, shot.width / 2, shot.height / 2);
    EXPECT_GT(centre[0], 2 * centre[2]) << "the red box fills the middle";
    // Blue 0.2 is about 51 of 255 and red is 0, so 30 tells the two apart.
    const uint8_t* corner = At(shot, 2, shot.height - 3);
    EXPECT_LT(corner[0], 30) << "the background shows at the bottom left";
    EXPECT_GT(corner[2], 30);
    // 60 pixels in from both edges lies inside the square as long as one UI unit covers more than
    // 0.3 pixels.
    const uint8_t* ui = At(shot, shot.width - 60, 60);
    EXPECT_GT(ui[0], 240) << "the white UI square covers the top right";
    EXPECT_GT(ui[1], 240);

    // Flat shading: the box's visible faces come out as distinct shades of red.
    std::set<int> reds;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            const uint8_t* p = At(shot, x, y);
            // Asking for red above twice the blue leaves out the white square and the background.
            // Dividing by 8 gathers near shades into one band, so 200 and 207 both count as 25.
            if (p[0] > 2 * p[2] && p[0] > 40) reds.insert(p[0] / 8);
        }
    EXPECT_GE(reds.size(), 3u);
}

TEST_F(GlfwGameLoopTest, QuittingTheGameEndsTheFrameLoop) {
    ASSERT_TRUE(_loop->Frame());
    _engine.RequestQuit();
    // The frame before the request returned true, so the false here comes from the request.
    EXPECT_FALSE(_loop->Frame());
}

TEST(GlfwInputBackend, BufferedMouseEventsReachTheInputSystemAtTheNextInputStageInOrder) {
    Engine engine;
    auto& backend = engine.Service<InputSystem>().UseBackend<GlfwInputBackend>();
    backend.MouseMove({10, 20});
    // A button event carries its own position. Taken in order, the later (30, 40) replaces the
    // move to (10, 20); in reverse order the test would read 10 and 20.
    backend.MouseButton({30, 40}, true);
    engine.Tick(0.016);
    const InputSystem& input = engine.Service<InputSystem>();
    EXPECT_EQ(input.mouse().position().ReadValue<Vector2>().x, 30);
    EXPECT_EQ(input.mouse().position().ReadValue<Vector2>().y, 40);
    EXPECT_GT(input.mouse().leftButton().ReadValue<float>(), 0.5f);
    backend.MouseButton({30, 40}, false);
    // Buffered events wait for a tick, so the release shows up after this second one.
    engine.Tick(0.016);
    EXPECT_LT(input.mouse().leftButton().ReadValue<float>(), 0.5f);
}

}  // namespace
