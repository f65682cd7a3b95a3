#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/Elevator_Controller.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "hud/Disappearing_Notif.hpp"
#include "level/Score_Manager.hpp"
#include "passengers/CEO.hpp"
#include "passengers/NPC.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"

namespace {
// Opens the protected steps the tests drive directly.
class ProbeScoreManager : public Score_Manager {
public:
    using Score_Manager::SpawnAnNPC;
    int pointsLost() const { return _pointsLost; }
};

// The copies have a name and a position but no behaviour, so they stay where they were spawned and
// can be counted later.
Template Marker(const std::string& name) {
    return Template(name, [](GameObject&) {});
}
// Carries the component that Texts looks for; without it a notice could not be read back.
Template Text(const std::string& name) {
    return Template(name, [](GameObject& root) { root.AddComponent<Disappearing_Notif>(); });
}

// A level manager on a "GameManager" object beside a registry for floors 1..3,
// three spawn points (floors 1, 2, 3 at x = 0, 10, 20), a main camera and two cars.
class ScoreManagerTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;
    Engine engine;
    ProbeScoreManager* sm = nullptr;
    Camera* cam = nullptr;
    Elevator_Controller* carA = nullptr;
    Elevator_Controller* carB = nullptr;
    std::vector<GameObject*> points;
    std::vector<TotalPointsEventArgs> totals;
    std::vector<GameEndEventArgs> ends;
    std::vector<std::string> order;  // which event came when

    void SetUp() override {
        GameObject* camObj = engine.CreateGameObject("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 18;
        cam->SetAspect(0.5f);
        // Loops over the addresses of the two members, so that each pass creates a car and stores
        // it in its own pointer.
        for (Elevator_Controller** car : {&carA, &carB}) {
            GameObject* go = engine.CreateGameObject("Car");
            go->tag = "Elevator";
            *car = go->AddComponent<Elevator_Controller>();
        }
        GameObject* manager = engine.CreateGameObject("GameManager");
        manager->tag = "GameManager";
        manager->AddComponent<Global_Floor_Manager>()->floorsThru = {1, 3};
        sm = manager->AddComponent<ProbeScoreManager>();
        for (int k = 0; k < 3; ++k) {
            GameObject* p = engine.CreateGameObject("SpawnPoint");
            // No two points may share a position, since PointIndexOf tells them apart by it alone.
            p->transform().SetPosition({10.0f * k, 3.0f * k, 0});
            points.push_back(p);
            sm->spawnPoints.emplace_back(p);
        }
        sm->spawnFrequency = {1, 1, 1};
        sm->NPC = {Marker("A"), Marker("B"), Marker("C")};
        sm->VIP = Marker("VIP");
        sm->Score = Text("Score");
        sm->Notification = Text("Notification");
        sm->_curve = AnimationCurve::Linear(0, 0, 1, 1);
        sm->_speed = 2;
        // This handler and the next write to the same order list, which is what makes the sequence
        // of the two events visible.
        sm->TotalPoints.Subscribe([this](Object*, const TotalPointsEventArgs& e) {
            totals.push_back(e);
            order.push_back("TotalPoints");
        });
        sm->GameEnd.Subscribe([this](Object*, const GameEndEventArgs& e) {
            ends.push_back(e);
            order.push_back("GameEnd");
        });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kStep);
    }
    // One tick more than the truncated quotient, so at least the requested time passes.
    void Seconds(double s) { Frames(static_cast<int>(s / kStep) + 1); }

    // A passenger that never starts: only its kind matters to the score.
    template <class Kind = NPC>
    Kind* Passenger() {
        GameObject* go = engine.CreateGameObject("Passenger");
        // Switched off before the component is added, so there is no moment at which it could
        // start.
        go->SetActive(false);
        return go->AddComponent<Kind>();
    }
    // Notices about to be destroyed are skipped. The result follows the engine's object order,
    // which the scoring test relies on to read +1, +2, +3.
    std::vector<Disappearing_Notif*> Texts(const std::string& name) const {
        std::vector<Disappearing_Notif*> out;
        for (auto& o : engine.objects())
            if (o->name == name && !o->destroyPending())
                if (auto* t = o->GetComponent<Disappearing_Notif>()) out.push_back(t);
        return out;
    }
    // Unlike Texts, this also returns objects that are waiting to be destroyed.
    std::vector<GameObject*> Named(const std::string& name) const {
        std::vector<GameObject*> out;
        for (auto& o : engine.objects())
            if (o->name == name) out.push_back(o.get());
        return out;
    }
    // Matches positions exactly, so it holds only for copies that have not moved since they were
    // spawned; -1 means none fits.
    int PointIndexOf(const GameObject* spawned) const {
        for (size_t k = 0; k < points.size(); ++k)
            if (spawned->transform().position() == points[k]->transform().position()) return static_cast<int>(k);
        return -1;
    }
};
}  // namespace

TEST_F(ScoreManagerTest, DeliveriesScoreOneTwoAndThreeForAnExecutiveWithNoSpeedNotice) {
    Frames(1);
    sm->AddPassenger(Passenger(), {0, 2, 0}, carA, false);
    sm->AddPassenger(Passenger(), {0, 5, 0}, carA, true);
    sm->AddPassenger(Passenger<CEO>(), {0, 8, 0}, carA, true);

    ASSERT_EQ(totals.size(), 3u);
    // Gained is a running sum and not the value of one delivery: 1, then 1 + 2 = 3, then 3 + 3 =
    // 6.
    EXPECT_EQ(totals[0].Gained, 1);
    EXPECT_EQ(totals[1].Gained, 3);
    EXPECT_EQ(totals[2].Gained, 6);
    std::vector<std::string> shown;
    for (auto* t : Texts("Score")) shown.push_back(t->Display());
    EXPECT_EQ(shown, (std::vector<std::string>{"+1", "+2", "+3"}));
    auto notices = Texts("Notification");
    ASSERT_EQ(notices.size(), 1u);  // only the ordinary passenger's speed bonus
    EXPECT_EQ(notices[0]->Display(), "speedBonus");
    EXPECT_EQ(notices[0]->gameObject()->transform().position(), (Vector3{0, 6, 0}));  // one unit above the points
}

TEST_F(ScoreManagerTest, DeliveryCountPerCarRunsZeroOneTwoTwoAndRestartsWhenTheCarIsSent) {
    Frames(1);
    // The tick above is what fills this list; the fixture never registers the cars itself.
    ASSERT_EQ(sm->elevatorsInPlay.size(), 2u);
    // The order of the cars in the list is not assumed. Slot a belongs to carA, and deliveredAtAGo
    // uses the same slots.
    const int a = sm->elevatorsInPlay[0].get() == carA ? 0 : 1;
    const int b = 1 - a;
    std::vector<int> before;  // the count each delivery's cue is played with
    for (int i = 0; i < 4; ++i) {
        // Read before the delivery, because that is the count the cue goes by; it stops rising at
        // 2.
        before.push_back(sm->deliveredAtAGo[a]);
        sm->AddPassenger(Passenger(), {}, carA, false);
    }
    EXPECT_EQ(before, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(sm->deliveredAtAGo[b], 0);

    sm->ResetDeliveryCount(carA);
    EXPECT_EQ(sm->deliveredAtAGo[a], 0);
    // No car, or one that is not in play: scored, not counted.
    sm->AddPassenger(Passenger(), {}, nullptr, false);
    sm->ResetDeliveryCount(nullptr);
    EXPECT_EQ(sm->deliveredAtAGo[a], 0);
    // Four deliveries by car and one without make 5, so a missing car does not cost the point.
    EXPECT_EQ(totals.back().Gained, 5);
}

TEST_F(ScoreManagerTest, LossesEndTheLevelWhenTheTotalReachesMinusTen) {
    struct Case {
        int earned;
        bool crowding;
        int lossesToEnd;
    };
    // The limit applies to the balance and not to the losses alone: after 5 points earned it takes
    // 15 losses, as 5 - 15 = -10. Crowding counts towards the same limit.
    for (Case c : {Case{0, false, 10}, Case{5, false, 15}, Case{0, true, 10}}) {
        SCOPED_TRACE(::testing::Message() << "earned " << c.earned << (c.crowding ? " crowding" : ""));
        Engine fresh;
        GameObject* go = fresh.CreateGameObject("GameManager");
        auto* m = go->AddComponent<ProbeScoreManager>();
        std::vector<GameEndEventArgs> got;
        m->GameEnd.Subscribe([&](Object*, const GameEndEventArgs& e) { got.push_back(e); });
        // A null passenger scores like an ordinary one, so five calls earn five points.
        for (int i = 0; i < c.earned; ++i) m->AddPassenger(nullptr, {}, nullptr, false);
        for (int i = 1; i <= c.lossesToEnd; ++i) {
            // Asked before each loss, so an end that came even one point early would show.
            EXPECT_FALSE(m->IsGameOver()) << "after " << i - 1 << " losses";
            c.crowding ? m->LosePointsFromCrowding(-1) : m->LosePoints(-1);
        }
        EXPECT_TRUE(m->IsGameOver());
        ASSERT_EQ(got.size(), 1u);
        EXPECT_TRUE(got[0].hasGameEnded);
        EXPECT_FALSE(got[0].CreditSequenceOver);
        EXPECT_EQ(got[0].TotalScore, -10);
        // Losses are summed separately and as a negative number: with 5 earned this is -15, while
        // the total score is -10.
        EXPECT_EQ(m->pointsLost(), -c.lossesToEnd);
    }
}

TEST_F(ScoreManagerTest, TheEndRaisesTheTotalsBeforeGameEnd) {
    // Ten single losses with nothing earned bring the total to exactly -10, the point at which the
    // level ends.
    for (int i = 0; i < 10; ++i) sm->LosePoints(-1);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], "TotalPoints");
    EXPECT_EQ(order.back(), "GameEnd");
    // Points reported after the end still count; the end is not announced again.
    sm->AddPassenger(Passenger(), {}, nullptr, false);
    // Gained leaves losses out, so it reads 1 although ten points are gone.
    EXPECT_EQ(totals.back().Gained, 1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ScoreManagerTest, TheThirdDeliveredVIPEndsTheLevelAndArrivalsNeverOutnumberSpawns) {
    std::vector<VIPIncrementedEventArgs> vips;
    sm->VIPIncremented.Subscribe([&](Object*, const VIPIncrementedEventArgs& e) { vips.push_back(e); });
    // Arrivals are capped by the number of VIPs spawned, but the event is still raised.
    sm->VIPArrived();  // none spawned yet: counted as 0, announced anyway
    ASSERT_EQ(vips.size(), 1u);
    EXPECT_EQ(vips[0].ArrivedVIPs, 0);
    for (int i = 0; i < 4; ++i) sm->AddPassenger(Passenger(), {}, nullptr, false);
    sm->AddVIP();
    sm->AddVIP();
    EXPECT_FALSE(sm->IsGameOver());
    sm->AddVIP();
    EXPECT_TRUE(sm->IsGameOver());
    EXPECT_EQ(vips.back().DeliveredVIPs, 3);
    ASSERT_EQ(ends.size(), 1u);
    // Four ordinary deliveries make the 4; VIPs count towards the end and add nothing to the
    // score.
    EXPECT_EQ(ends[0].TotalScore, 4);
    sm->AddVIP();  // a fourth does not end the level twice
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ScoreManagerTest, PausingTwiceAndResumingOnceResumesAndPausingAfterTheEndDoesNothing) {
    std::vector<GamePauseEventArgs> pauses;
    sm->GamePause.Subscribe([&](Object*, const GamePauseEventArgs& e) { pauses.push_back(e); });
    sm->PauseGame(true);
    // Pausing is a state and not a counter, so the single resume below undoes both calls.
    sm->PauseGame(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    sm->PauseGame(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    sm->PauseGameOnAppClose();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Every call so far was announced, the repeated pause included: two pauses, one resume and the
    // pause on closing.
    ASSERT_EQ(pauses.size(), 4u);
    EXPECT_TRUE(pauses[3].wasGamePaused);
    EXPECT_TRUE(pauses[3].onAppClose);
    EXPECT_FALSE(pauses[2].wasGamePaused);
    EXPECT_FALSE(pauses[2].onAppClose);
    // The fifth event. The level must be running again here, so that the time scale of 1 below
    // shows that pausing after the end is refused.
    sm->PauseGame(false);

    for (int i = 0; i < 10; ++i) sm->LosePoints(-1);
    sm->PauseGame(true);
    sm->PauseGameOnAppClose();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(pauses.size(), 5u);
}

TEST_F(ScoreManagerTest, TheOpeningMoveTargetDependsOnTheAspectRatio) {
    // Each case gives the window's aspect, the level's own camera x and size, and the x and size
    // the camera should settle at.
    struct Case {
        float aspect;
        Vector2 values;
        float x, size;
    };
    // A wide window never shows less height than the portrait view, or a tall building's
    // top and bottom floors would fall off the screen.
    for (Case c :
         {Case{0.75f, {3.15f, 13}, 0, 16}, Case{0.5f, {3.15f, 13}, 3.15f, 13}, Case{0.65f, {3.15f, 13}, 3.15f, 13},
          Case{1.43f, {2.5f, 21.2f}, 0, 21.2f}, Case{0.5f, {2.5f, 21.2f}, 2.5f, 21.2f}}) {
        SCOPED_TRACE(c.aspect);
        Engine fresh;
        GameObject* camObj = fresh.CreateGameObject("Main Camera");
        camObj->tag = "MainCamera";
        auto* camera = camObj->AddComponent<Camera>();
        camera->orthographicSize = 18;
        camera->SetAspect(c.aspect);
        auto* m = fresh.CreateGameObject("GameManager")->AddComponent<Score_Manager>();
        m->_curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
        m->_speed = 2;
        m->CameraValues = c.values;
        std::vector<float> zoom;
        m->CameraZoom.Subscribe([&](Object*, const CameraZoomEventArgs& e) { zoom.push_back(e.ZoomFactor); });
        // Sixty ticks are one second, enough for the move to finish at a speed of 2.
        for (int i = 0; i < 60; ++i) fresh.Tick(kStep);
        EXPECT_FLOAT_EQ(camObj->transform().localPosition().x, c.x);
        EXPECT_EQ(camera->orthographicSize, c.size);  // exactly, or the VIPs never start
        ASSERT_FALSE(zoom.empty());
        // The factor is relative to the starting size of 18, so a target of 13 ends at about 0.72.
        EXPECT_FLOAT_EQ(zoom.back(), c.size / 18);
    }
}

TEST_F(ScoreManagerTest, TheFirstPassengerIsAlwaysTheLastTemplate) {
    // One seed could pick the last template by luck; an even draw among three would do so eight
    // times running only once in 6561.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Engine fresh;
        fresh.random().Seed(seed);
        auto* m = fresh.CreateGameObject("GameManager")->AddComponent<ProbeScoreManager>();
        m->spawnPoints.emplace_back(fresh.CreateGameObject("SpawnPoint"));
        m->spawnFrequency = {1};
        m->NPC = {Marker("A"), Marker("B"), Marker("C")};
        m->SpawnAnNPC();
        EXPECT_NE(fresh.Find("C"), nullptr) << "seed " << seed;
        // The forced first pick is taken out of the bag as well, so two of the three templates
        // remain.
        EXPECT_EQ(m->NPCBucket.size(), 2u);
        EXPECT_FALSE(m->FirstNPC);
    }
}

TEST_F(ScoreManagerTest, BagsDrawEveryTemplateOnceAndAPointAsOftenAsItsFrequency) {
    // Two entries for the first point, none for the second and one for the third fill a bag of
    // three, so three spawns empty it exactly.
    sm->spawnFrequency = {2, 0, 1};
    sm->NPC = {Marker("A"), Marker("B"), Marker("C")};
    for (int i = 0; i < 3; ++i) sm->SpawnAnNPC();  // one full spawn-point bag, one full template bag
    std::vector<int> perPoint(3, 0);
    for (const char* n : {"A", "B", "C"}) {
        auto copies = Named(n);
        EXPECT_EQ(copies.size(), 1u) << n;
        // Added up over all templates, because only the spread over the points is fixed, not which
        // passenger lands where.
        for (auto* c : copies) ++perPoint[PointIndexOf(c)];
    }
    EXPECT_EQ(perPoint, (std::vector<int>{2, 0, 1}));
}

TEST_F(ScoreManagerTest, TheFirstVIPAvoidsTheTopFloorAndTheNextStartsWhereThePreviousLeft) {
    // Intervals of 100 s and more keep ordinary passengers scarce during the 23 s or so that this
    // test plays.
    sm->timeBetweenSpawns = {100, 101};
    sm->timeBetweenVIPSpawns = {1, 2};
    sm->spawnFrequency = {0, 1, 0};  // frequency 0 keeps passengers away, not VIPs
    Seconds(1 + 1 + 5);              // the opening move, the VIP pause and the longest short wait
    auto vips = Named("VIP");
    ASSERT_EQ(vips.size(), 1u);
    // Index 2 is the top floor's spawn point; either of the other two is fine.
    EXPECT_NE(PointIndexOf(vips[0]), 2);
    EXPECT_FALSE(sm->IsFinalVIP());

    sm->AddDespawnedVIP(3);  // left from floor 3: the top spawn point
    Seconds(1 + 15);
    vips = Named("VIP");
    // The first VIP is a marker that never leaves, so it is still counted and the new one comes
    // second.
    ASSERT_EQ(vips.size(), 2u);
    EXPECT_EQ(PointIndexOf(vips[1]), 2);
    for (const char* n : {"A", "B", "C"})
        for (auto* c : Named(n)) EXPECT_EQ(PointIndexOf(c), 1);
}

TEST(ScoreManagerVIPs, TheFirstVIPNeverStartsOnTheTopFloorWhateverTheDraw) {
    // An even draw among three points would miss the top floor in all twelve runs less than once
    // in a hundred tries, so a missing rule would hardly slip through.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Engine e;
        e.random().Seed(seed);
        GameObject* camObj = e.CreateGameObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->AddComponent<Camera>()->orthographicSize = 13;  // already at the target: VIPs start at once
        auto* m = e.CreateGameObject("GameManager")->AddComponent<Score_Manager>();
        m->timeBetweenVIPSpawns = {0, 1};
        m->VIP = Template("VIP", [](GameObject&) {});
        std::vector<GameObject*> pts;
        for (int k = 0; k < 3; ++k) {
            pts.push_back(e.CreateGameObject("SpawnPoint"));
            pts.back()->transform().SetPosition({0, 3.0f * k, 0});
            m->spawnPoints.emplace_back(pts.back());
        }
        for (int i = 0; i < 6 * 60; ++i) e.Tick(1.0 / 60.0);
        GameObject* vip = e.Find("VIP");
        ASSERT_NE(vip, nullptr) << "seed " << seed;
        // The points lie at heights 0, 3 and 6, so anything below 6 is not the top floor.
        EXPECT_LT(vip->transform().position().y, 6.0f) << "seed " << seed;
    }
}
