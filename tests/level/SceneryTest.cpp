/*
 * Tests the parts of a scene that react without the player steering them: lights, navigation
 * settings, the row of janitors, the metal detector and the wind turbine. The tests build only the
 * objects they need, some through SceneryLook, set the public fields, tick the engine and read the
 * result back from components or materials. Fields that a component reads at its start must be set
 * before the first tick. The shared fixture also points the progress store at a temporary folder,
 * which the janitor row depends on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/App_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "level/Janitor_Positioner.hpp"
#include "level/Light_Manager.hpp"
#include "level/Metal_Detector.hpp"
#include "level/NavMesh_Manager.hpp"
#include "level/Score_Manager.hpp"
#include "level/Wind_Speed.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/save/SaveStore.hpp"
#include "scenes/SceneryLook.hpp"
#include "support/CaseName.hpp"
#include "support/TempFolder.hpp"

namespace {
constexpr double Frame = 1.0 / 60.0;

class SceneryTest : public ::testing::Test {
protected:
    // Comes before the engine so that it is destroyed last, when the store no longer uses it.
    TempFolder folder;
    Engine engine;

    SceneryTest() { engine.Service<ProgressStore>().UseFolder(folder.path()); }
    SaveStore& store() { return *engine.Service<ProgressStore>().store(); }
    void Seconds(double s) {
        // Rounded to the nearest tick: 0.9 s is 54 ticks and 0.2 s is 12.
        for (int i = 0; i < static_cast<int>(s / Frame + 0.5); ++i) engine.Tick(Frame);
    }
};
}  // namespace

struct LightCase {
    const char* what;
    bool centred;
    float cameraX;
    float key, fill;
};

class LightManagerSides : public ::testing::TestWithParam<LightCase> {};

TEST_P(LightManagerSides, SetTheTwoLightsForTheCamerasSide) {
    Engine engine;
    GameObject* manager = engine.CreateGameObject("GameManager");
    // The camera's sideways position reaches the lights through the score manager on the same
    // object; 13 is the view size and plays no part in the expected values.
    manager->AddComponent<Score_Manager>()->CameraValues = {GetParam().cameraX, 13};
    auto* lights = manager->AddComponent<Light_Manager>();
    lights->Centred = GetParam().centred;
    lights->Key = engine.CreateGameObject("Key")->AddComponent<Light>();
    lights->Fill = engine.CreateGameObject("Fill")->AddComponent<Light>();
    engine.Tick(Frame);
    EXPECT_FLOAT_EQ(lights->Key->intensity, GetParam().key);
    EXPECT_FLOAT_EQ(lights->Fill->intensity, GetParam().fill);
}

// Centred outranks the side: at -3.15 it gives 1 and 0.7, while the same position without it gives
// 0.4 and 1. A position of exactly 0 counts with the right side.
INSTANTIATE_TEST_SUITE_P(Cases, LightManagerSides,
                         ::testing::Values(LightCase{"centred", true, -3.15f, 1, 0.7f},
                                           LightCase{"camera right of centre", false, 3.15f, 1, 0.4f},
                                           LightCase{"camera on centre", false, 0, 1, 0.4f},
                                           LightCase{"camera left of centre", false, -3.15f, 0.4f, 1}),
                         [](const auto& info) { return CamelCaseName(info.param.what); });

TEST_F(SceneryTest, TheNavigationSettingsAreTheScenesFromTheFirstFrame) {
    auto* nav = engine.CreateGameObject("Navigation")->AddComponent<NavMesh_Manager>();
    // Both values are set before the only tick, so they must have reached the navigation world by
    // the end of the first frame.
    nav->_avoidancePredictionTime = 0.5f;
    nav->_pathfindingIterationsPerFrame = 7;
    engine.Tick(Frame);
    EXPECT_FLOAT_EQ(engine.Service<NavWorld>().avoidancePredictionTime, 0.5f);
    EXPECT_EQ(engine.Service<NavWorld>().pathfindingIterationsPerFrame, 7);
}

struct JanitorCase {
    const char* what;
    // Empty means that no key is written at all, which differs from a saved 0: the first shows
    // janitor 0, the second none.
    std::optional<int> activeScene;
    bool levelUp;
    int shown;  // -1: none
};

class JanitorRow : public SceneryTest, public ::testing::WithParamInterface<JanitorCase> {};

TEST_P(JanitorRow, ShowsTheJanitorOfTheBuildingLastPlayed) {
    // Saved before the row exists, so the value is there when the row first looks at it.
    if (GetParam().activeScene) Saved_Progress::Save(store(), Saved_Progress::ActiveScene(), *GetParam().activeScene);
    GameObject* app = engine.CreateGameObject("App");
    app->tag = "GameHasStarted";
    app->AddComponent<App_Manager>()->LevelUpPlay = GetParam().levelUp;
    std::vector<Vector3> spots;
    for (int k = 0; k < 10; ++k) spots.push_back({static_cast<float>(k) * 4, 0, 0});
    Janitor_Positioner* row = SceneryLook::JanitorRow(*engine.CreateGameObject("Janitors"), spots);
    engine.Tick(Frame);
    // With shown at -1 no index matches, so all ten janitors must be inactive.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(row->Janitors[k]->activeSelf(), k == GetParam().shown) << "janitor " << k;
}

// The index is the saved building minus one, and one higher after a first completion: 4 gives 3,
// or 4 with the level-up flag. Results outside 0 to 9 show nobody: 0 gives -1, 11 gives 10, and 10
// with the flag also gives 10.
INSTANTIATE_TEST_SUITE_P(Cases, JanitorRow,
                         ::testing::Values(JanitorCase{"nothing saved", std::nullopt, false, 0},
                                           JanitorCase{"building four", 4, false, 3},
                                           JanitorCase{"building four finished first time", 4, true, 4},
                                           JanitorCase{"no building", 0, false, -1},
                                           JanitorCase{"past the last building", 11, false, -1},
                                           JanitorCase{"the tenth finished first time", 10, true, -1}),
                         [](const auto& info) { return CamelCaseName(info.param.what); });

class MetalDetectorTest : public SceneryTest {
protected:
    Metal_Detector* detector = nullptr;
    std::shared_ptr<Material> lamp;

    void SetUp() override {
        GameObject* gate = engine.CreateGameObject("Metal Detector");
        SceneryLook::MetalDetector(*gate, "#ff0000");
        detector = gate->GetComponent<Metal_Detector>();
        // The gate gets its first tick before the lamp's material is fetched, so the tests hold
        // the material that is in use from then on.
        engine.Tick(Frame);
        lamp = detector->_light->GetComponent<MeshRenderer>()->material();
    }
    // A body walking through the gate along x.
    GameObject* Walker() {
        // Starts three units to the side, outside the gate, so that a test decides when it enters.
        // The box reaches from the ground to 1.8, since its centre lies at half its height.
        GameObject* go = engine.CreateGameObject("Walker");
        go->transform().SetPosition({-3, 0, 0});
        auto* body = go->AddComponent<BoxCollider>();
        body->size = {0.5f, 1.8f, 0.5f};
        body->center = {0, 0.9f, 0};
        return go;
    }
    // Compared exactly, which works because the lamp is set to this very constant and not faded
    // towards it.
    bool Lit() const { return lamp->GetFloat("_Emission") == Metal_Detector::LitEmission; }
};

TEST_F(MetalDetectorTest, TheLampStaysLitUntilASecondAfterTheLastOneThrough) {
    EXPECT_FALSE(Lit());
    const Color idle = lamp->GetColor("_Colour");
    GameObject* first = Walker();
    GameObject* second = Walker();
    first->transform().SetPosition({0, 0, 0});
    Seconds(0.5);
    EXPECT_TRUE(Lit());
    EXPECT_EQ(lamp->GetColor("_Colour"), Color(1, 0, 0, 1));
    // The second walker enters as the first leaves, and this restarts the countdown. It then stays
    // in the gate, yet the lamp is out 1.1 s later: the second runs from the entry, not from the
    // exit.
    first->transform().SetPosition({3, 0, 0});
    second->transform().SetPosition({0, 0, 0});
    Seconds(0.9);  // 1.4 s after the first, 0.9 s after the second
    EXPECT_TRUE(Lit());
    Seconds(0.2);
    EXPECT_FALSE(Lit());
    EXPECT_EQ(lamp->GetColor("_Colour"), idle);
}

TEST_F(MetalDetectorTest, AnotherTriggerVolumeIsNoVisitor) {
    GameObject* storey = engine.CreateGameObject("Floor");
    auto* volume = storey->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    // Large enough to cover the whole gate, so only its being a trigger can keep the lamp dark.
    volume->size = {20, 3, 8};
    Seconds(0.2);
    EXPECT_FALSE(Lit());
}

TEST_F(SceneryTest, TheRotorTurnsOnPlayTimeAndStopsWhileThePauseHoldsIt) {
    GameObject* turbine = engine.CreateGameObject("Turbine");
    SceneryLook::Turbine(*turbine, 90);
    auto* spin = turbine->GetComponent<Wind_Speed>();
    Seconds(1);
    // At 90 degrees a second one tick adds 1.5 degrees, so the tolerance of 2 allows for a single
    // step.
    EXPECT_NEAR(spin->_totalRotation, 90, 2);
    // The blades trail the total by one step: 90 - 1.5 = 88.5.
    EXPECT_NEAR(spin->_triblade->transform().localEulerAngles().y, 88.5f, 2);
    // The engine keeps ticking at scale 0, so the rotation has to stop because scaled time does.
    engine.SetTimeScale(0);
    const float held = spin->_totalRotation;
    Seconds(1);
    EXPECT_FLOAT_EQ(spin->_totalRotation, held);
}
