/*
 * Drives agents over the fixture's two landings and checks the path they report as well as where
 * they end up. The tests usually set a destination, change the scene under way (a link, a surface,
 * the agent itself), step a frame and read the status again without setting the destination anew,
 * so they also pin down that an agent keeps its goal and searches again by itself. Later tests
 * cover the search budget, avoidance between agents, point sampling and crowds that gather at one
 * spot. Expected distances follow from the landings' coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/nav/NavFixture.hpp"

namespace {

TEST_F(NavTest, AnAgentWalksToItsDestinationAndArrivesWithinStoppingDistance) {
    NavMeshAgent* a = Agent({-9, 0, 0});
    a->stoppingDistance = 0.5f;
    ASSERT_TRUE(a->SetDestination({-2, 0, 1}));
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    // The straight way is 7 along x and 1 along z, about 7.07 in length.
    EXPECT_NEAR(a->remainingDistance(), std::sqrt(49.0f + 1.0f), 1e-4f);
    // Thirty frames count as half a second here, about one unit of walking, so the agent is still
    // under way at full speed.
    Frames(30);
    EXPECT_NEAR(a->velocity().magnitude(), 2.0f, 1e-3f);
    EXPECT_NEAR(a->transform().position().y, 0.0f, 1e-5f);
    ASSERT_TRUE(FramesUntil([&] { return a->velocity().magnitude() == 0; }));
    EXPECT_LE(a->remainingDistance(), 0.5f);
    EXPECT_GT(a->remainingDistance(), 0.4f) << "it stops on reaching the stopping distance, not at the point";
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(NavTest, AnAgentWithoutStoppingDistanceEndsExactlyOnThePointRaisedByItsBaseOffset) {
    // The agent starts at its base offset above the landing, while the destination below is given
    // on the surface at height 0. It must therefore finish 0.4 above the point it was sent to.
    NavMeshAgent* a = Agent({-9, 0.4f, 0});
    a->baseOffset = 0.4f;
    a->SetDestination({-6, 0, -1});
    ASSERT_TRUE(FramesUntil([&] { return a->remainingDistance() == 0; }));
    EXPECT_EQ(a->transform().position(), (Vector3{-6, 0.4f, -1}));
    EXPECT_EQ(a->nextPosition(), (Vector3{-6, 0.4f, -1}));
    EXPECT_EQ(a->velocity(), Vector3::zero());
}

TEST_F(NavTest, AnAgentCrossesAnEnabledLinkByItselfToReachTheOtherSurface) {
    NavMeshAgent* a = Agent({-9, 0, 0});
    a->SetDestination({8, 0, 0});
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
    // The walk is 8.8 from -9 to the link at -0.2, the link itself 1.4, and then 6.8 from 1.2 to
    // 8, which makes 17.
    EXPECT_NEAR(a->remainingDistance(), 17.0f, 1e-4f) << "walk to the link, its length, walk on";
    ASSERT_TRUE(FramesUntil([&] { return a->remainingDistance() == 0; }));
    EXPECT_EQ(a->transform().position(), (Vector3{8, 0, 0}));
    EXPECT_EQ(a->currentSurface().get(), right);
}

TEST_F(NavTest, APathThroughADisabledLinkIsAbandonedAndTakenAgainWhenTheLinkIsEnabled) {
    NavMeshAgent* a = Agent({-9, 0, 0});
    a->SetDestination({8, 0, 0});
    // Five frames cover at most about 0.17 units, so the link goes away while the agent is walking
    // and still far from it.
    Frames(5);
    link->SetActivated(false);
    Frames(1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
    // The nearest reachable point to (8, 0, 0) is the left landing's edge at x = 0.
    Vector3 at = a->transform().position();
    // Nothing bends the way along the left landing, so the remaining path equals the straight
    // distance to its edge.
    EXPECT_NEAR(a->remainingDistance(), Vector3::Distance(at, {0, 0, 0}), 1e-3f);
    ASSERT_TRUE(FramesUntil([&] { return a->remainingDistance() == 0; }));
    EXPECT_EQ(a->transform().position(), (Vector3{0, 0, 0}));
    Frames(30);
    EXPECT_EQ(a->currentSurface().get(), left) << "it never crosses the disabled link";

    // The destination is not set again. The agent reached the edge as a substitute and still has
    // to remember (8, 0, 0) as its goal.
    link->SetActivated(true);
    Frames(1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
    ASSERT_TRUE(FramesUntil([&] { return a->remainingDistance() == 0; }));
    EXPECT_EQ(a->transform().position(), (Vector3{8, 0, 0}));
}

TEST_F(NavTest, ALinkOnAnInactiveOrDisabledObjectIsNotUsable) {
    // The link is off before the first search, so the partial result comes from SetDestination
    // itself and not from a later repair of the path.
    link->SetEnabled(false);
    NavMeshAgent* a = Agent({-9, 0, 0});
    a->SetDestination({8, 0, 0});
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
    link->SetEnabled(true);
    // The component is enabled again here, so the object's inactive state alone has to keep the
    // link out of use.
    link->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
    link->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(NavTest, WithAutoTraverseOffAnAgentStopsOnTheLinkUntilCompleteOffMeshLink) {
    // Both landings are in play: the agent starts 2.8 short of the link and its goal lies 2.8
    // beyond the far end.
    NavMeshAgent* a = Agent({-3, 0, 0});
    a->autoTraverseOffMeshLink = false;
    a->SetDestination({4, 0, 0});
    ASSERT_TRUE(FramesUntil([&] { return a->isOnOffMeshLink(); }));
    OffMeshLinkData data = a->currentOffMeshLinkData();
    EXPECT_TRUE(data.valid);
    EXPECT_EQ(data.startPos, (Vector3{-0.2f, 0, 0}));
    EXPECT_EQ(data.endPos, (Vector3{1.2f, 0, 0}));
    EXPECT_EQ(data.link.get(), link);
    EXPECT_EQ(a->transform().position(), (Vector3{-0.2f, 0, 0}));

    // Further frames show that the agent really waits there and has not merely paused on its way
    // over.
    Frames(20);
    EXPECT_TRUE(a->isOnOffMeshLink());
    EXPECT_EQ(a->velocity(), Vector3::zero());
    a->transform().SetPosition({0.5f, 0, 0});  // the game slides it part way itself
    Frames(1);
    EXPECT_EQ(a->transform().position(), (Vector3{0.5f, 0, 0})) << "the agent leaves the slide alone";

    // Completing takes effect without a tick and puts the agent on the link's end point, whatever
    // place the slide had reached: here from x = 0.5 to 1.2.
    a->CompleteOffMeshLink();
    EXPECT_FALSE(a->isOnOffMeshLink());
    EXPECT_EQ(a->transform().position(), (Vector3{1.2f, 0, 0}));
    EXPECT_EQ(a->currentSurface().get(), right);
    // The rest of the path, from 1.2 to 4, is walked without a new destination.
    ASSERT_TRUE(FramesUntil([&] { return a->remainingDistance() == 0; }));
    EXPECT_EQ(a->transform().position(), (Vector3{4, 0, 0}));
}

TEST_F(NavTest, UpdatePositionOffLeavesTheTransformAloneWhileNextPositionAdvances) {
    NavMeshAgent* a = Agent({-9, 0, 0});
    a->updatePosition = false;
    a->SetDestination({-2, 0, 0});
    Frames(30);
    EXPECT_EQ(a->transform().position(), (Vector3{-9, 0, 0}));
    // Half a second at speed 2 is one unit, so the simulated position is near x = -8; the
    // tolerance takes up the short acceleration.
    EXPECT_NEAR(a->nextPosition().x, -9 + 2 * 0.5f, 0.05f);
    // Distance is measured from the simulated position, giving about 6. Measured from the
    // transform, which has not moved, it would be 7.
    EXPECT_NEAR(a->remainingDistance(), -2 - a->nextPosition().x, 1e-4f);

    // The left landing reaches from z = -2 to 2, so 7 is pulled back to 2 while x stays as given.
    a->SetNextPosition({-3, 0, 7});  // root motion puts it back; the surface keeps it inside
    EXPECT_EQ(a->nextPosition(), (Vector3{-3, 0, 2}));
}

TEST_F(NavTest, AnAgentOnAMovingPlatformMovesWithIt) {
    NavSurface* car = Surface("car", {20, 0, 0}, {2, 2});
    NavMeshAgent* rider = Agent({20.5f, 0, 0});
    NavMeshAgent* rootMotion = Agent({19.5f, 0, 0});
    // The second agent does not write its transform, so the carrying has to show in its simulated
    // position instead.
    rootMotion->updatePosition = false;
    Frames(1);
    // A jump of 12 in one frame is far beyond walking speed, so only being carried explains the
    // result. Each agent keeps its offset of 0.5 from the car's centre along x.
    car->transform().SetPosition({20, 12, 0.5f});
    Frames(1);
    EXPECT_EQ(rider->transform().position(), (Vector3{20.5f, 12, 0.5f}));
    EXPECT_EQ(rootMotion->nextPosition(), (Vector3{19.5f, 12, 0.5f}));
    EXPECT_EQ(rider->currentSurface().get(), car);
}

TEST_F(NavTest, ADestinationOnAMovingPlatformMovesWithThePlatform) {
    NavSurface* car = Surface("car", {20, 0, 0}, {2, 2});
    NavMeshAgent* rider = Agent({19.2f, 0, 0});
    rider->SetDestination({20.8f, 0, 0});
    car->transform().SetPosition({20, 3, 0});
    // Read before any tick: the answer already reflects the car's new height, so the destination
    // must be tied to the platform and not to a fixed point in the world.
    EXPECT_EQ(rider->destination(), (Vector3{20.8f, 3, 0}));
    ASSERT_TRUE(FramesUntil([&] { return rider->remainingDistance() == 0; }));
    EXPECT_EQ(rider->transform().position(), (Vector3{20.8f, 3, 0}));
}

TEST_F(NavTest, WarpMovesAtOnceKeepsTheDestinationAndFailsOffTheMesh) {
    NavMeshAgent* a = Agent({-9, 0, 0});
    a->SetDestination({8, 0, 0});
    EXPECT_TRUE(a->Warp({5, 0, 1}));
    EXPECT_EQ(a->transform().position(), (Vector3{5, 0, 1}));
    EXPECT_EQ(a->currentSurface().get(), right);
    // From (5, 0, 1) to the kept destination (8, 0, 0) it is 3 along x and 1 along z, about 3.16,
    // with no link in between.
    EXPECT_NEAR(a->remainingDistance(), std::sqrt(9.0f + 1.0f), 1e-4f);

    // No surface lies near height 30. A failed warp therefore still moves the agent, but costs it
    // its place on the mesh and its path.
    EXPECT_FALSE(a->Warp({5, 30, 1}));
    EXPECT_EQ(a->transform().position(), (Vector3{5, 30, 1})) << "the transform follows even off the mesh";
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    // Later frames must not pull the stranded agent back to a landing.
    Frames(3);
    EXPECT_EQ(a->transform().position(), (Vector3{5, 30, 1}));
}

TEST_F(NavTest, AnAgentMovedByScriptWalksOnFromWhereItWasPut) {
    NavMeshAgent* a = Agent({-9, 0, 0});
    a->SetDestination({8, 0, 0});
    Frames(2);
    // Unlike a warp, a plain transform write goes past the agent, which has to notice it in the
    // next frame. From x = 3 there are 5 units left, less the little it walks in that frame.
    a->transform().SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(a->currentSurface().get(), right);
    EXPECT_NEAR(a->remainingDistance(), 5.0f, 0.1f);
}

TEST_F(NavTest, PathsBeyondTheFramesSearchBudgetWaitPendingAndAreServedInOrder) {
    // A search across the link uses up this budget of two, so one request is served per frame and
    // the others queue.
    world.pathfindingIterationsPerFrame = 2;
    NavMeshAgent* a = Agent({-9, 0, 0});
    NavMeshAgent* b = Agent({-9, 0, 1});
    NavMeshAgent* c = Agent({-9, 0, -1});
    // A frame passes first, so that the three requests below fall into one and the same frame.
    Frames(1);
    a->SetDestination({8, 0, 0});  // expands two nodes
    b->SetDestination({8, 0, 1});
    c->SetDestination({8, 0, -1});
    EXPECT_FALSE(a->pathPending());
    EXPECT_GE(world.iterationsUsedThisFrame(), 2);
    EXPECT_TRUE(b->pathPending());
    EXPECT_TRUE(c->pathPending());
    // A waiting agent reports an infinite distance, so code that waits for the distance to reach 0
    // cannot take a pending path for an arrival.
    EXPECT_EQ(b->remainingDistance(), std::numeric_limits<float>::infinity());
    // A new frame brings a new budget, which goes to b because it asked before c.
    Frames(1);
    EXPECT_FALSE(b->pathPending());
    EXPECT_TRUE(c->pathPending());
    Frames(1);
    EXPECT_FALSE(c->pathPending());
    EXPECT_EQ(c->pathStatus(), NavMeshPathStatus::Complete);
}

struct AvoidanceCase {
    const char* name;
    ObstacleAvoidanceType type;
    bool keepsApart;
};
void PrintTo(const AvoidanceCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from GoogleTest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class NavAvoidanceTest : public NavTest, public ::testing::WithParamInterface<AvoidanceCase> {};

TEST_P(NavAvoidanceTest, AgentsWalkingHeadOnKeepApartUnlessAvoidanceIsOff) {
    NavMeshAgent* a = Agent({-9, 0, 0});
    NavMeshAgent* b = Agent({-1, 0, 0});
    // Both agents use the same setting and swap places along the line z = 0, so without avoidance
    // they must meet head on.
    a->obstacleAvoidanceType = b->obstacleAvoidanceType = GetParam().type;
    a->SetDestination({-1, 0, 0});
    b->SetDestination({-9, 0, 0});
    float closest = 1e9f;
    // Three hundred frames are five seconds, enough for 10 units at speed 2. The walk is 8, which
    // leaves room for a detour. The gap is sampled after every tick, because the closest moment is
    // brief.
    for (int i = 0; i < 300; ++i) {
        engine.Tick(kStep);
        closest = std::min(closest, Vector3::Distance(a->transform().position(), b->transform().position()));
    }
    // With radii of 0.3 the two touch at 0.6, so the bound of 0.45 tolerates a slight squeeze but
    // no walking through. Without avoidance they close by about 0.067 per frame, so some sample
    // falls within half of that, 0.034, of the meeting point, under the 0.05 limit.
    if (GetParam().keepsApart)
        EXPECT_GT(closest, 0.45f);
    else
        EXPECT_LT(closest, 0.05f);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {-1, 0, 0}), 0.7f) << "both still get there";
    EXPECT_LT(Vector3::Distance(b->transform().position(), {-9, 0, 0}), 0.7f);
}

// The last argument names each instance after its case. GoogleTest accepts letters, digits and
// underscores in such names, so the case names have no spaces.
INSTANTIATE_TEST_SUITE_P(Quality, NavAvoidanceTest,
                         ::testing::Values(AvoidanceCase{"None", ObstacleAvoidanceType::None, false},
                                           AvoidanceCase{"Medium", ObstacleAvoidanceType::Medium, true},
                                           AvoidanceCase{"High", ObstacleAvoidanceType::High, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, SamplePositionFindsTheNearestSurfacePointWithinReach) {
    NavMeshHit hit;
    // The point lies over the gap. The right landing's corner (1, 0, 2) is about 1.19 away and the
    // left one's (0, 0, 2) about 1.27, so both are within reach and the nearer must win.
    ASSERT_TRUE(world.SamplePosition({0.6f, 1, 2.5f}, 2, hit));
    EXPECT_EQ(hit.surface.get(), right);
    EXPECT_EQ(hit.position, (Vector3{1, 0, 2}));
    // The landings are 5 below, well outside the reach of 2.
    EXPECT_FALSE(world.SamplePosition({0.5f, 5, 0}, 2, hit));

    // Centre offset and scale put this rectangle over x in [56, 64], far from its object at x = 0.
    NavSurface* far = Surface("far", {0, 10, 0}, {4, 4});
    far->center = {30, 0};
    far->transform().SetLocalScale({2, 2, 2});
    ASSERT_TRUE(world.SamplePosition({63.5f, 10.5f, 3.5f}, 1, hit));
    EXPECT_EQ(hit.surface.get(), far);
    EXPECT_EQ(hit.position, (Vector3{63.5f, 10, 3.5f}));
    // The rectangle ends at x = 64, which is 1.5 away and more than the reach of 1.
    EXPECT_FALSE(world.SamplePosition({65.5f, 10, 0}, 1, hit));
}

TEST_F(NavTest, AgentsHeadingForOneSpotStopAtTheEdgeOfTheCrowdThereAndCloseUpWhenItClears) {
    const Vector3 spot{-5, 0, 0};
    std::vector<NavMeshAgent*> crowd;
    for (int i = 0; i < 5; ++i) {
        // Odd agents start 4 to the left of the spot and even ones 4 to the right, in lanes 0.75
        // apart, so they arrive from both sides at about the same time.
        NavMeshAgent* a = Agent({i % 2 ? -9.0f : -1.0f, 0, 1.5f - 0.75f * i});
        a->stoppingDistance = 0.1f;
        a->SetDestination(spot);
        crowd.push_back(a);
    }
    // An agent counts as settled either because it got close enough or because others standing
    // there stopped it. With five bodies and one spot, both kinds are expected.
    auto standing = [](NavMeshAgent* a) { return a->remainingDistance() < a->stoppingDistance || a->stoppedInCrowd(); };
    ASSERT_TRUE(FramesUntil([&] { return std::all_of(crowd.begin(), crowd.end(), standing); }, 600));
    engine.Tick(kStep);
    for (size_t i = 0; i < crowd.size(); ++i)
        for (size_t j = i + 1; j < crowd.size(); ++j)
            EXPECT_GT(Vector3::Distance(crowd[i]->transform().position(), crowd[j]->transform().position()), 0.3f)
                << "no piling into one point";

    // Everyone but the farthest walks off: it closes up to the spot.
    auto gap = [&](NavMeshAgent* a) { return Vector3::Distance(a->transform().position(), spot); };
    // Nearest first, so the last one is the agent most surely held off by the crowd.
    std::sort(crowd.begin(), crowd.end(), [&](NavMeshAgent* a, NavMeshAgent* b) { return gap(a) < gap(b); });
    ASSERT_TRUE(crowd.back()->stoppedInCrowd());
    // The bound i + 1 leaves out the last agent, which must stay active to walk on.
    for (size_t i = 0; i + 1 < crowd.size(); ++i) crowd[i]->gameObject()->SetActive(false);
    // The agent resumes by itself, with no new destination, once nobody blocks the spot.
    ASSERT_TRUE(FramesUntil([&] { return gap(crowd.back()) < 0.1f; }, 300));
    EXPECT_FALSE(crowd.back()->stoppedInCrowd());
}

// The crowd test looks only as far as anyone could touch: as far as the widest agent reaches,
// even into the next cell of the grid it sorts agents by (2 m cells).
TEST_F(NavTest, AWalkerStopsOnTouchingAWideAgentStandingAtItsSpotInTheNextCell) {
    // With cells counted from 0, the wide agent stands in the cell from -6 to -4. The walker comes
    // from the right and touches it at 0.3 + 1.5 = 1.8, near x = -2.4, while still in the cell
    // from -4 to -2.
    const Vector3 spot{-4.2f, 0, 0};
    NavMeshAgent* wide = Agent(spot);
    wide->radius = 1.5f;
    wide->stoppingDistance = 0.1f;
    wide->SetDestination(spot);
    NavMeshAgent* walker = Agent({-0.5f, 0, 0});
    walker->stoppingDistance = 0.1f;
    walker->SetDestination(spot);
    ASSERT_TRUE(FramesUntil([&] { return walker->stoppedInCrowd(); }, 600));
    const float apart = Vector3::Distance(walker->transform().position(), wide->transform().position());
    EXPECT_LT(apart, walker->radius + wide->radius + 0.1f);
    EXPECT_GT(apart, walker->radius + wide->radius - 0.1f) << "it stops where they touch, not inside the wide one";
}

}  // namespace

TEST_F(NavTest, ALinkJoinsWhateverSurfaceItsEndsLieOnAfterEitherSideMoves) {
    NavMeshAgent* a = Agent({-9, 0, 0});
    a->SetDestination({8, 0, 0});
    Frames(1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);

    // The landing now covers z from 38 to 42, so the link's right end at z = 0 has no surface
    // under it.
    right->transform().SetPosition({6, 0, 40});  // the far landing leaves the link's end
    Frames(1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
    right->transform().SetPosition({6, 0, 0});
    Frames(1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);

    // The link's end points move with its object, so both now lie at z = 30.
    link->transform().SetPosition({0, 0, 30});  // now the link leaves both landings
    Frames(1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
    // With the landings moved by the same 30, the ends at x = -0.2 and 1.2 again fall on the left
    // and right rectangles, and the link has to join them without being touched itself.
    right->transform().SetPosition({6, 0, 30});  // both landings follow it
    left->transform().SetPosition({-5, 0, 30});
    Frames(1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete) << "the agent was carried along with its landing";
}
