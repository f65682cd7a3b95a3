/*
 * Taps landing doors in a real building through scripted touch, mouse and pen input, and checks
 * which car sets off. The fixture removes the passengers before the first tick, so a moving car
 * can only come from a tap. DoorPoint turns a shaft and floor into a screen position through the
 * level's own camera. The tests feed that to the backend, tick a few frames and ask Called, which
 * needs the car to be still on its way.
 */
#include <gtest/gtest.h>

#include "building/Elevator_Controller.hpp"
#include "building/Elevator_Door.hpp"
#include "building/Layers.hpp"
#include "level/Score_Manager.hpp"
#include "level/Touch_Controller.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInputBackend.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/LevelSceneBuilder.hpp"

namespace {
// The first real building, with no passengers, tapped through the scripted input.
class TouchControllerTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;
    Engine engine;
    LevelSceneBuilder::Built level;
    ScriptedInputBackend* input = nullptr;

    void SetUp() override {
        engine.Service<RenderWorld>().SetScreenSize(540, 960);
        input = &engine.Service<InputSystem>().UseBackend<ScriptedInputBackend>();
        BuildingDescription d = BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/01_the_bottoms.json");
        level = LevelSceneBuilder(engine, TORVANE_ASSETS_DIR).Build(d);
        // Must come before the first tick, or a passenger could already have been spawned.
        level.manager->NPC.clear();  // keep the building empty: only the taps move the cars
        level.manager->VIP = Template();
        Frames(6);  // past the shafts' 0.05 s debounce at the start of a level
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kStep);
    }
    // Unscaled time runs on while the level is paused, so events sent during a pause get proper
    // time stamps too.
    double Now() const { return engine.time().unscaledTime; }
    Elevator_Controller& Car(int shaft) { return *level.building.shafts[shaft].car; }
    // The screen point of the middle of a landing door.
    Vector2 DoorPoint(int shaft, int floor) {
        for (auto& door : level.building.shafts[shaft].doors)
            if (door->thisFloor == floor) {
                // Aims 1.2 units above the door's own position; the depth of the projected point
                // is dropped.
                Vector3 s = level.camera->WorldToScreenPoint(door->transform().position() + Vector3{0, 1.2f, 0});
                return {s.x, s.y};
            }
        // Marks the test as failed without stopping it; the caller goes on with the point (0, 0).
        ADD_FAILURE() << "no door on floor " << floor;
        return {};
    }
    // Checks the floor as well as the movement, since a car on its way to another floor would also
    // be moving.
    bool Called(int shaft, int floor) { return Car(shaft).moving && Car(shaft).floor == floor; }
};
}  // namespace

TEST_F(TouchControllerTest, ATapOnALandingDoorCallsItsCar) {
    input->TouchDown(0, DoorPoint(0, 4), Now());
    Frames(2);
    EXPECT_TRUE(Called(0, 4));
    EXPECT_FALSE(Car(1).moving);
}

TEST_F(TouchControllerTest, TapsWhilePausedDoNothingAndTheNextTapAfterResumingWorks) {
    level.manager->PauseGame(true);
    input->MouseDown(DoorPoint(0, 3), Now());
    // Press and release both fall within the pause, so nothing is left held down that could act
    // after resuming.
    input->MouseUp(Now() + 0.05);
    Frames(5);
    EXPECT_FALSE(Car(0).moving);
    level.manager->PauseGame(false);
    // Stamped 0.1 s ahead; the ten frames that follow cover about 0.17 s, so the press falls
    // within them.
    input->MouseDown(DoorPoint(0, 3), Now() + 0.1);
    Frames(10);
    EXPECT_TRUE(Called(0, 3));
}

TEST_F(TouchControllerTest, TapsAfterTheEndNeverCallADoor) {
    // Ten lost points with none earned end the level.
    for (int i = 0; i < 10; ++i) level.manager->LosePoints(-1);
    ASSERT_TRUE(level.manager->IsGameOver());
    input->TouchDown(0, DoorPoint(1, 5), Now());
    Frames(3);
    EXPECT_FALSE(Car(1).moving);
}

TEST_F(TouchControllerTest, ASecondFingerLandingOnADoorWhileTheFirstIsHeldCallsThatDoor) {
    input->TouchDown(0, {5, 5}, Now());  // the first finger rests on empty sky
    Frames(3);
    // A different finger id makes this a new touch, while finger 0 stays down.
    input->TouchDown(1, DoorPoint(1, 6), Now());
    Frames(2);
    EXPECT_TRUE(Called(1, 6));
    // Sliding the held finger onto a door does not call it: only starts count.
    input->TouchMove(0, DoorPoint(0, 2), Now());
    Frames(2);
    EXPECT_FALSE(Car(0).moving);
}

TEST_F(TouchControllerTest, ThePenTipUsesThePenPosition) {
    // The mouse is parked away from the doors, so a tap read from its position would call nothing.
    input->MouseMove({5, 5}, Now());
    input->PenDown(DoorPoint(0, 5), Now());
    Frames(2);
    EXPECT_TRUE(Called(0, 5));
}

TEST_F(TouchControllerTest, OnlyObjectsOnTheDoorLayerCanBlockATap) {
    // Both points are taken before the blockers exist, and each blocker is then placed on the ray
    // through its point.
    const Vector2 door3 = DoorPoint(0, 3);
    const Vector2 door5 = DoorPoint(1, 5);
    auto blocker = [&](Vector2 at, int layer) {
        Ray ray = level.camera->ScreenPointToRay(at);
        GameObject* go = engine.CreateGameObject("Glass");
        go->layer = layer;
        // Ten units along the camera's ray puts the cube in front of the door, right in the path
        // of the tap.
        go->transform().SetPosition(ray.origin + ray.direction * 10);
        go->AddComponent<BoxCollider>()->size = {1, 1, 1};
    };
    blocker(door3, 0);             // a transparent pane in front: ignored
    blocker(door5, Layers::Door);  // something on the door layer that is no door
    Frames(1);
    input->TouchDown(0, door3, Now());
    input->TouchDown(1, door5, Now());
    Frames(2);
    EXPECT_TRUE(Called(0, 3));
    EXPECT_FALSE(Car(1).moving);
}
