#include <gtest/gtest.h>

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
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(b->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(b->transform().localPosition(), Vector3(1, -4, 3));
    a->transform().SetPosition({0, 9, 0});  // children move with their parent (a car's riders)
    EXPECT_EQ(b->transform().position(), Vector3(1, 5, 3));
}

TEST_F(TransformHierarchy, ParentingUnderADescendantIsRefused) {
    GameObject* a = Make("a");
    GameObject* b = Make("b", a);
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}
