#include <gtest/gtest.h>

#include "EngineFixture.hpp"

namespace {
struct Base : Component {};
struct Middle : Base {};
struct Leaf final : Middle {};
struct Other : Component {};
struct Mixin {
    virtual ~Mixin() = default;
    int value = 7;
};
// A second base before Component moves the Component part away from the object's start.
struct Offset : Mixin, Component {};
}  // namespace

using ComponentLookup = EngineTest;

// The answer for a class is remembered once it is first asked; each case asks in an order that
// would show a wrong remembered answer (a base asked first, a sibling class asked after).
TEST_F(ComponentLookup, FindsAComponentByItsOwnClassOrAnyBase) {
    GameObject* leafOnly = Make("leaf");
    Leaf* leaf = leafOnly->AddComponent<Leaf>();
    GameObject* middleOnly = Make("middle");
    Middle* middle = middleOnly->AddComponent<Middle>();
    GameObject* other = Make("other");
    other->AddComponent<Other>();

    EXPECT_EQ(leafOnly->GetComponent<Base>(), leaf);
    EXPECT_EQ(leafOnly->GetComponent<Middle>(), leaf);
    EXPECT_EQ(leafOnly->GetComponent<Leaf>(), leaf);
    EXPECT_EQ(leafOnly->GetComponent<Other>(), nullptr);
    EXPECT_EQ(middleOnly->GetComponent<Base>(), middle);
    EXPECT_EQ(middleOnly->GetComponent<Leaf>(), nullptr);
    EXPECT_EQ(other->GetComponent<Base>(), nullptr);
    EXPECT_EQ(other->GetComponent<Component>(), other->components().front().get());
}

TEST_F(ComponentLookup, KeepsOrderAndFindsEveryMatchAcrossObjects) {
    GameObject* root = Make("root");
    Other* first = root->AddComponent<Other>();
    Middle* second = root->AddComponent<Middle>();
    Leaf* third = root->AddComponent<Leaf>();
    GameObject* child = Make("child", root);
    Base* fourth = child->AddComponent<Base>();

    EXPECT_EQ(root->GetComponent<Base>(), second);
    EXPECT_EQ(root->GetComponents<Base>(), (std::vector<Base*>{second, third}));
    EXPECT_EQ(root->GetComponentsInChildren<Base>(), (std::vector<Base*>{second, third, fourth}));
    EXPECT_EQ(child->GetComponentInParent<Other>(), first);
    EXPECT_EQ(child->GetComponentInParent<Leaf>(), third);
}

TEST_F(ComponentLookup, ReturnsTheComponentPartOfAClassWithAnotherBaseFirst) {
    GameObject* go = Make();
    Offset* added = go->AddComponent<Offset>();
    Offset* found = go->GetComponent<Offset>();
    ASSERT_EQ(found, added);
    EXPECT_EQ(found->value, 7);
    EXPECT_EQ(go->GetComponent<Component>(), static_cast<Component*>(added));
}
