/*
 * Ends the tenth building's level by a loss and by a win, on an engine ticked by hand, and checks
 * what follows. The fixture loads the building, listens to the manager's end and zoom events
 * before the first tick, and lets three seconds pass. The tests then act through the manager and
 * compare the recorded events with the lift, the camera and the panels' alpha. A separate test
 * refills the spawn bucket on a bare engine with no scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "building/Space_Elevator_Controller.hpp"
#include "building/Space_Elevator_Door.hpp"
#include "level/Score_Manager_Level_10.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/LevelSceneBuilder.hpp"

namespace {
constexpr double Frame = 1.0 / 60;

class Exposed : public Score_Manager_Level_10 {
public:
    using Score_Manager_Level_10::RefillSpawnBucket;

protected:
    // Emptied so that the base class's level setup cannot run on an object that has nothing but
    // spawn points.
    void Start() override {}
};

// The tenth building's own level scene, portrait, past its opening camera move.
class FinalLevel : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Service<RenderWorld>().SetScreenSize(540, 960);
        level = LevelSceneBuilder(engine, TORVANE_ASSETS_DIR)
                    .Build(BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/10_the_airlock.json"));
        manager = dynamic_cast<Score_Manager_Level_10*>(level.manager.get());
        ASSERT_NE(manager, nullptr);
        manager->GameEnd.Subscribe([this](Object*, const GameEndEventArgs& e) { ends.push_back(e); });
        // Zooms count only after the first end announcement, so zooms.front() belongs to the
        // ending and not to the opening move.
        manager->CameraZoom.Subscribe([this](Object*, const CameraZoomEventArgs& e) {
            if (!ends.empty()) zooms.push_back(e.ZoomFactor);
        });
        Seconds(3);
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest tick: 3 s gives 180 ticks even if the division lands
        // just below 180.
        for (int i = 0; i < static_cast<int>(s / Frame + 0.5); ++i) engine.Tick(Frame);
    }
    // The condition is tested after each tick, so on success the scene stands exactly as it was in
    // the frame that met it.
    bool TickUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) {
            engine.Tick(Frame);
            if (done()) return true;
        }
        return false;
    }
    // One fast delivery scores 2 and the three VIPs add no points, hence the TotalScore of 2 in
    // the won test.
    void Win() {
        manager->AddPassenger(nullptr, {}, nullptr, true);
        for (int i = 0; i < 3; ++i) manager->AddVIP();
    }
    Vector3 Carrier() const { return level.cameraCarrier->transform().position(); }
    float Alpha(const char* panel) const {
        for (auto& o : engine.objects())
            if (o->name == panel) return o->GetComponent<CanvasGroup>()->alpha;
        return -1;
    }

    // Declared before level, so it is destroyed after it.
    Engine engine;
    LevelSceneBuilder::Built level;
    Score_Manager_Level_10* manager = nullptr;
    std::vector<GameEndEventArgs> ends;
    std::vector<float> zooms;
};
}  // namespace

TEST(FinalLevelSpawning, OrdinaryPassengersNeverGetTheTopFloorsSpawnPoint) {
    Engine engine;
    auto* sm = engine.CreateGameObject("GameManager")->AddComponent<Exposed>();
    for (int i = 0; i < 3; ++i) sm->spawnPoints.emplace_back(engine.CreateGameObject("Point"));
    sm->spawnFrequency = {1, 2, 3};
    sm->RefillSpawnBucket();
    ASSERT_EQ(sm->SpawnPointBucket.size(), 3u);
    // The bucket holds 1 + 2 = 3 entries: the last point is left out although its frequency of 3
    // is the highest.
    for (const auto& p : sm->SpawnPointBucket) EXPECT_NE(p.get(), sm->spawnPoints.back().get());
}

TEST_F(FinalLevel, ALostFinalLevelEndsAtOnceWithItsCardAndNoSequence) {
    manager->LosePoints(-10);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].CreditSequenceOver);
    EXPECT_TRUE(manager->EndingOver());
    // Long enough for both panels to fade in, and for a credit sequence to betray itself by a
    // second announcement or a moving door.
    Seconds(5);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(level.building.orbitalLiftDoor->doorstate, 0);
    EXPECT_GT(Alpha("End Card"), 0.9f);
    EXPECT_GT(Alpha("Farewell"), 0.9f);
}

TEST_F(FinalLevel, AWonFinalLevelRisesFollowsTheLiftAndOnlyThenShowsItsCard) {
    const float sizeBefore = level.camera->orthographicSize;
    Win();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].CreditSequenceOver);
    EXPECT_FALSE(manager->EndingOver());

    // A pause freezes the sequence: it all runs on scaled time.
    Seconds(3);
    const Vector3 carrier = Carrier();
    const Vector3 lift = level.building.orbitalLift->transform().position();
    engine.SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(Carrier(), carrier);
    EXPECT_EQ(level.building.orbitalLift->transform().position(), lift);
    engine.SetTimeScale(1);

    // Stopping on the very frame of the second announcement matters: the card must still be hidden
    // here and visible two seconds later.
    ASSERT_TRUE(TickUntil([&] { return ends.size() == 2; }, 30)) << "no second end announcement";
    EXPECT_TRUE(ends[1].CreditSequenceOver);
    EXPECT_EQ(ends[1].TotalScore, 2);
    EXPECT_EQ(Carrier(), Score_Manager_Level_10::AscentView);
    EXPECT_EQ(level.camera->orthographicSize, Score_Manager_Level_10::LiftViewSize);
    ASSERT_FALSE(zooms.empty());
    // The tolerance is there because the first zoom recorded may already be a small step into the
    // move; the last must be exactly 1.
    EXPECT_NEAR(zooms.front(), sizeBefore / Score_Manager_Level_10::LiftViewSize, 0.02f);
    EXPECT_EQ(zooms.back(), 1.0f);
    EXPECT_LT(Alpha("End Card"), 0.01f) << "the card waits for the credit sequence";

    Seconds(2);
    EXPECT_GT(Alpha("End Card"), 0.9f);
    EXPECT_GT(Alpha("Farewell"), 0.9f);
    EXPECT_TRUE(TickUntil([&] { return manager->EndingOver(); }, 6)) << "the lift never finished its ascent";
}
