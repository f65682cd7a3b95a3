/*
 * Builds the first building's scene anew for each test through the BuiltLevel fixture and compares
 * it with the description d it was built from. Two tests inspect the scene before any tick; the
 * third steps the engine through a simulated minute and counts passengers along the way.
 */
#include <gtest/gtest.h>

#include "building/Elevator_Controller.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "level/Score_Manager.hpp"
#include "level/Touch_Controller.hpp"
#include "passengers/NPC.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "support/BuiltLevel.hpp"

namespace {
class LevelSceneBuilderTest : public BuiltLevel {
protected:
    int Passengers() const {
        int n = 0;
        // An object marked for destruction can still be in the list, so it is left out of the
        // count.
        for (auto& o : engine.objects())
            if (!o->destroyPending() && o->GetComponent<NPC>()) ++n;
        return n;
    }
};
}  // namespace

TEST_F(LevelSceneBuilderTest, TheManagerObjectCarriesRegistryLevelManagerAndTouch) {
    GameObject* manager = GameObject::FindWithTag("GameManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->GetComponent<Global_Floor_Manager>(), nullptr);
    EXPECT_EQ(manager->GetComponent<Score_Manager>(), level.manager.get());
    EXPECT_EQ(manager->GetComponent<Touch_Controller>(), level.touch.get());
    EXPECT_EQ(Camera::main(), level.camera.get());
    EXPECT_EQ(level.camera->orthographicSize, d.level.camera.startSize);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Elevator").size(), 2u);
}

TEST_F(LevelSceneBuilderTest, SpawnPointsStandOnTheirPlayFloorsAndKindsKeepTheirOrder) {
    const Score_Manager& sm = *level.manager;
    ASSERT_EQ(sm.spawnPoints.size(), 6u);
    // Point k belongs to floor floorsThruLow + k, and storeys are 3 units apart with floor 1 at y
    // 0, so floor 4 gives 3 * 4 - 3 = 9.
    for (size_t k = 0; k < sm.spawnPoints.size(); ++k)
        EXPECT_EQ(sm.spawnPoints[k]->transform().position().y, 3.0f * (d.floorsThruLow + static_cast<int>(k)) - 3);
    EXPECT_EQ(sm.spawnFrequency, d.level.spawnFrequency);
    ASSERT_EQ(sm.NPC.size(), d.level.NPC.size());
    EXPECT_TRUE(sm.NPC.back());
    EXPECT_TRUE(sm.VIP);
}

TEST_F(LevelSceneBuilderTest, TheLevelOpensWithItsFirstPassengerAndPlaysAMinuteUntouched) {
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(Passengers(), 1);  // the first passenger comes with the first step of the camera move
    // 3600 steps of 1/60 s make the minute.
    for (int i = 0; i < 60 * 60; ++i) engine.Tick(1.0 / 60.0);
    EXPECT_EQ(level.camera->orthographicSize, d.level.camera.CameraValues.y);
    EXPECT_GE(Passengers(), 2);
}
