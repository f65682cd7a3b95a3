/*
 * Checks an orthographic camera's pixel-to-world mapping, its rays and the choice of main camera.
 * The fixture sets the screen size before it places one tagged camera, and the tests work out
 * their expected points from that position, view size and aspect.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"

namespace {

class CameraTest : public EngineTest {
protected:
    Camera* cam = nullptr;
    void SetUp() override {
        engine.Service<RenderWorld>().SetScreenSize(1000, 2000);
        GameObject* o = Make("Main Camera");
        o->tag = "MainCamera";
        o->transform().SetPosition({3, 10, -20});
        cam = o->AddComponent<Camera>();
        // This is half the view's height: 26 units span 2000 pixels, and the aspect of 1000 / 2000
        // = 0.5 makes the half width 6.5.
        cam->orthographicSize = 13;
    }
};

TEST_F(CameraTest, ScreenPointsMapOntoTheOrthographicViewAndBack) {
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    const struct {
        Vector3 screen;
        Vector3 world;
    } cases[] = {
        {{500, 1000, 0}, {3, 10, -20}},          // centre
        {{500, 2000, 0}, {3, 23, -20}},          // top edge: size above the centre
        {{1000, 1000, 0}, {3 + 6.5f, 10, -20}},  // right edge: size x aspect
        {{0, 0, 5}, {3 - 6.5f, -3, -15}},        // bottom left, 5 in front
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(cam->ScreenToWorldPoint(c.screen) == c.world) << c.screen.x << "," << c.screen.y;
        const Vector3 back = cam->WorldToScreenPoint(c.world);
        // One unit covers about 77 pixels, so a tiny rounding error in the world point grows on
        // the way back; x and y get a looser tolerance than depth.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4);
    }
}

TEST_F(CameraTest, ARayThroughAScreenPointStartsOnTheNearPlaneAndRunsForward) {
    cam->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    const Ray ray = cam->ScreenPointToRay({500, 1000});
    EXPECT_TRUE(ray.origin == Vector3(3 + cam->nearClipPlane, 10, -20));
    EXPECT_TRUE(ray.direction == Vector3(1, 0, 0));
    EXPECT_TRUE(ray.GetPoint(2) == Vector3(3 + cam->nearClipPlane + 2, 10, -20));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), cam);
    cam->SetAspect(0.75f);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.75f);
    Make("Other")->AddComponent<Camera>();
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";
    // Enabled again first, so the null after the destruction cannot come from the disabled state.
    cam->SetEnabled(true);
    Object::Destroy(cam->gameObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
