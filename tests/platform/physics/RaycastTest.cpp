/*
 * Casts rays at colliders placed in an engine scene and checks which object is hit and at what
 * distance. The cases cover layer masks, the choice of the closest hit, triggers, the situations
 * that must miss, and turned, scaled and rounded shapes. Colliders keep their default size unless
 * a test changes it.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace {

class RaycastTest : public EngineTest {
protected:
    template <class C>
    C* Place(const char* name, Vector3 pos, int layer) {
        GameObject* go = Make(name);
        go->layer = layer;
        go->transform().SetPosition(pos);
        return go->AddComponent<C>();
    }
};

TEST_F(RaycastTest, ARayOnLayerSevenIgnoresANearerColliderOnLayerThree) {
    Place<CapsuleCollider>("passenger", {0, 0, 5}, 3);
    Place<BoxCollider>("door", {0, 0, 10}, 7);
    RaycastHit hit;
    // The mask has one bit per layer, so 1 << 7 admits layer 7 alone. The box is 1 wide and its
    // near face lies at z = 9.5, which is 19.5 from the origin at -10.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 300, 1 << 7, hit));
    EXPECT_EQ(hit.gameObject()->name, "door");
    EXPECT_FLOAT_EQ(hit.distance, 19.5f);
    EXPECT_EQ(hit.point, (Vector3{0, 0, 9.5f}));
    EXPECT_EQ(hit.normal, (Vector3{0, 0, -1}));
}

TEST_F(RaycastTest, TheClosestHitWinsAndTriggersCount) {
    Place<BoxCollider>("far", {0, 0, 10}, 7);
    auto* near = Place<SphereCollider>("near", {0, 0, 4}, 7);
    near->isTrigger = true;
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still be in world units: 4 - 0.5 =
    // 3.5, not 1.75.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 2}}, 300, 1 << 7, hit));
    EXPECT_EQ(hit.gameObject()->name, "near");
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
}

TEST_F(RaycastTest, MissesBeyondMaxDistanceInactiveObjectsAndOriginsInside) {
    GameObject* door = Place<BoxCollider>("door", {0, 0, 10}, 7)->gameObject();
    RaycastHit hit;
    // The near face is at 9.5, just past the limit of 9.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 9, 1 << 7, hit));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 10}, {0, 0, 1}}, 300, 1 << 7, hit)) << "origin inside the box";
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, 300, 1 << 7, hit)) << "no direction";
    door->SetActive(false);
    // With this reach the ray would meet an active door at 9.5, so the miss is due to the
    // deactivation.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 300, 1 << 7, hit));
}

TEST_F(RaycastTest, RotatedScaledBoxesAndCapsulesAreHitOnTheirSurface) {
    auto* box = Place<BoxCollider>("box", {0, 0, 10}, 0);
    box->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    box->transform().SetLocalScale({2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, Physics::kAllLayers, hit));
    // Scaled by 2, the box has half size 1, and turned by 45 degrees it points an edge at the ray,
    // 1.414 before its centre.
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4f);

    // On layer 1 and queried with 1 << 1, so the box from the first half, on layer 0, cannot be
    // hit here.
    auto* cap = Place<CapsuleCollider>("cap", {0, 0, 0}, 1);
    cap->radius = 0.5f;
    cap->height = 3;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 100, 1 << 1, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f) << "top of the capsule is 1.5 above its centre";
    // The straight side ends at 1.5 - 0.5 = 1, so a ray at height 0.9 meets the cylinder at x =
    // -0.5 and not the rounded cap.
    ASSERT_TRUE(Physics::Raycast(Ray{{-5, 0.9f, 0}, {1, 0, 0}}, 100, 1 << 1, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f) << "side of the cylinder";
}

}  // namespace
