/*
 * Checks how world poses and activation pass down a tree of transforms. World values are kept
 * between reads, so the longest test reads a grandchild, changes something above it and reads
 * again, through a chain of moves, turns, scalings and reparentings. It also follows worldChanges,
 * a stamp that must differ once the world pose has changed and stay put otherwise. The last test
 * does the same for the active state, which combines an object's own switch with those of its
 * ancestors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "EngineFixture.hpp"

using TransformHierarchy = EngineTest;

TEST_F(TransformHierarchy, ChildWorldPositionFollowsParentRotationAndScale) {
    GameObject* parent = Make("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = Make("c", parent);
    child->transform().SetLocalPosition({0, 0, 1});
    // +Z turned 90 degrees about Y is +X; scaled by 2.
    EXPECT_EQ(child->transform().position(), Vector3(12, 0, 0));
    EXPECT_EQ(child->transform().lossyScale(), Vector3(2, 2, 2));
}

TEST_F(TransformHierarchy, ReparentingKeepsTheWorldPose) {
    GameObject* a = Make("a");
    a->transform().SetPosition({0, 6, 0});
    GameObject* b = Make("b");
    b->transform().SetPosition({1, 2, 3});
    // By default the world pose is kept and the local one recomputed: 2 - 6 gives the local y of
    // -4. When a later rises to 9, the child's world y becomes 9 - 4 = 5.
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(b->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(b->transform().localPosition(), Vector3(1, -4, 3));
    a->transform().SetPosition({0, 9, 0});  // children move with their parent (a car's riders)
    EXPECT_EQ(b->transform().position(), Vector3(1, 5, 3));
}

TEST_F(TransformHierarchy, ParentingUnderADescendantIsRefused) {
    GameObject* a = Make("a");
    GameObject* b = Make("b", a);
    // b already hangs under a, so accepting this would close a loop and a walk up the parents
    // would not end. a stays a root.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

// World values are kept between reads, so each change above a read transform must reach it.
TEST_F(TransformHierarchy, AGrandchildFollowsEveryChangeAboveItAfterBeingRead) {
    GameObject* top = Make("top");
    GameObject* mid = Make("mid", top);
    GameObject* leaf = Make("leaf", mid);
    leaf->transform().SetLocalPosition({0, 0, 1});
    GameObject* other = Make("other");
    other->transform().SetPosition({0, 100, 0});
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vector3 expected;
    };
    // The cases build on one another, so their order matters. With top at x = 5 and mid raised by
    // 2, turning top by 90 degrees swings leaf's +Z offset onto +X: (5+1, 2, 0). Scaling mid by 3
    // stretches that offset to 3, giving (8, 2, 0), and turning back gives (5, 2, 3). Passing
    // false to SetParent keeps mid's local pose, so under other at y = 100 it lands at 102.
    // Detaching with the default keeps the world pose.
    const std::vector<Case> cases = {
        {"top moves",
         [&] {
             top->transform().SetPosition({5, 0, 0});
         },
         {5, 0, 1}},
        {"mid moves locally",
         [&] {
             mid->transform().SetLocalPosition({0, 2, 0});
         },
         {5, 2, 1}},
        {"top turns", [&] { top->transform().SetRotation(Quaternion::Euler(0, 90, 0)); }, {6, 2, 0}},
        {"mid scales",
         [&] {
             mid->transform().SetLocalScale({3, 3, 3});
         },
         {8, 2, 0}},
        {"top turns back by Rotate",
         [&] {
             top->transform().Rotate({0, -90, 0});
         },
         {5, 2, 3}},
        {"mid goes under another parent", [&] { mid->transform().SetParent(&other->transform(), false); }, {0, 102, 3}},
        {"the old parent moves",
         [&] {
             // leaf no longer hangs under top, so this move must not reach it; the same goes for
             // other after mid has become a root.
             top->transform().SetPosition({50, 0, 0});
         },
         {0, 102, 3}},
        {"mid becomes a root", [&] { mid->transform().SetParent(nullptr); }, {0, 102, 3}},
        {"the former parent moves",
         [&] {
             other->transform().SetPosition({0, 0, 0});
         },
         {0, 102, 3}},
    };
    for (const Case& c : cases) {
        // This read also makes sure a world value is being kept when the change comes, so a change
        // that failed to reach leaf would return the old position.
        const Vector3 before = leaf->transform().position();
        const uint64_t changes = leaf->transform().worldChanges();
        c.apply();
        EXPECT_EQ(leaf->transform().position(), c.expected) << c.change;
        EXPECT_EQ(leaf->transform().TransformPoint({0, 0, 0}), c.expected) << c.change;
        // What keeps a volume from one step to the next relies on this count.
        if (c.expected != before) EXPECT_NE(leaf->transform().worldChanges(), changes) << c.change;
        const uint64_t now = leaf->transform().worldChanges();
        EXPECT_EQ(leaf->transform().worldChanges(), now) << "reading changes nothing";
    }
    // Setting what is already there, as agents and animators do every frame, changes nothing.
    const uint64_t kept = leaf->transform().worldChanges();
    // Each setter gets the value just read from the same transform, for local and world setters
    // alike, and leaf's stamp must not move.
    mid->transform().SetLocalPosition(mid->transform().localPosition());
    mid->transform().SetLocalRotation(mid->transform().localRotation());
    mid->transform().SetLocalScale(mid->transform().localScale());
    other->transform().SetPosition(other->transform().position());
    other->transform().SetRotation(other->transform().rotation());
    EXPECT_EQ(leaf->transform().worldChanges(), kept);
    // No two transforms share one, so a surface made where a destroyed one was cannot pass for it.
    std::set<uint64_t> stamps;
    // insert reports false in second when the stamp is already in the set. "fresh" is made last,
    // so its first stamp is compared with ones that have been through many changes.
    for (GameObject* o : {top, mid, leaf, other, Make("fresh")})
        EXPECT_TRUE(stamps.insert(o->transform().worldChanges()).second) << o->name;
}

TEST_F(TransformHierarchy, ActiveInHierarchyFollowsActivationAndReparenting) {
    GameObject* off = Make("off");
    off->SetActive(false);
    GameObject* mid = Make("mid");
    GameObject* leaf = Make("leaf", mid);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // mid's own switch is still on, yet it and leaf go inactive because an ancestor is off.
    mid->transform().SetParent(&off->transform());
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    off->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    leaf->SetActive(false);
    off->SetActive(false);
    // Out from under the inactive object, mid is active again with no call to SetActive, since its
    // own switch was not touched; leaf's was.
    mid->transform().SetParent(nullptr);
    EXPECT_TRUE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());  // still off itself
    leaf->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
}
