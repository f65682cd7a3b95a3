/*
 * Checks overlap between boxes, spheres and capsules, and the bounds these shapes report. A table
 * lists pairs with the expected answer, and one parameterised test asks each pair in both orders.
 * Many pairs sit just on one side of contact, so a test that compared bounds alone would get some
 * of them wrong.
 */
#include <gtest/gtest.h>

#include "platform/physics/ColliderShape.hpp"

namespace {

struct OverlapCase {
    const char* name;
    ColliderShape a, b;
    bool overlaps;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

// The last argument is half the size: this box reaches from -1 to 1, which is why a second one at
// x = 2 just touches it.
const ColliderShape kUnitBox = ColliderShape::Box({0, 0, 0}, Quaternion::identity(), {1, 1, 1});
const ColliderShape kTurnedBox = ColliderShape::Box({2.3f, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1});

class ColliderShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ColliderShapeOverlapTest, OverlapIsSymmetricAndExact) {
    const OverlapCase& c = GetParam();
    // Asking both ways catches a mixed pair that is handled differently depending on which shape
    // comes first.
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
    EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps);
}

// Touching counts as overlap. The sphere near the corner is 0.5 off along x and y, 0.707 in all,
// so a radius of 0.6 falls short although its bounds overlap the box. The diagonal capsule runs
// along x + z = 2.5 and passes the corner (1, 1) at 0.5 / 1.414 = 0.354, more than its radius of
// 0.2. The sphere over the capsule's end is 1 away against radii of 0.99 together. The parallel
// capsules are 0.61 apart against 0.6, the crossed ones 0.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"BoxBoxTouching", kUnitBox, ColliderShape::Box({2, 0, 0}, {}, {1, 1, 1}), true},
        OverlapCase{"BoxBoxApart", kUnitBox, ColliderShape::Box({2.01f, 0, 0}, {}, {1, 1, 1}), false},
        // A box turned 45 degrees reaches sqrt(2) along x: 2.3 - 1.414 < 1.
        OverlapCase{"BoxTurnedBoxCorner", kUnitBox, kTurnedBox, true},
        OverlapCase{"BoxTurnedBoxApart", kUnitBox,
                    ColliderShape::Box({3.5f, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}), false},
        OverlapCase{"BoxSphereNearCorner", kUnitBox, ColliderShape::Sphere({1.5f, 1.5f, 0}, 0.6f), false},
        OverlapCase{"BoxSphereOnFace", kUnitBox, ColliderShape::Sphere({1.5f, 0, 0}, 0.6f), true},
        OverlapCase{"BoxCapsuleAcrossTheTop", kUnitBox, ColliderShape::Capsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.5f),
                    true},
        OverlapCase{"BoxCapsuleAbove", kUnitBox, ColliderShape::Capsule({-3, 1.6f, 0}, {3, 1.6f, 0}, 0.5f), false},
        OverlapCase{"BoxCapsuleDiagonalPastCorner", kUnitBox, ColliderShape::Capsule({2.5f, 0, 0}, {0, 0, 2.5f}, 0.2f),
                    false},
        OverlapCase{"SphereSphere", ColliderShape::Sphere({0, 0, 0}, 1), ColliderShape::Sphere({0, 1.9f, 0}, 1), true},
        OverlapCase{"SphereCapsuleEnd", ColliderShape::Sphere({0, 3, 0}, 0.5f),
                    ColliderShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.49f), false},
        OverlapCase{"CapsuleCapsuleCrossed", ColliderShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.3f),
                    ColliderShape::Capsule({0, 0.5f, -1}, {0, 0.5f, 1}, 0.3f), true},
        OverlapCase{"CapsuleCapsuleParallel", ColliderShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.3f),
                    ColliderShape::Capsule({0.61f, 0, 0}, {0.61f, 2, 0}, 0.3f), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderShapeTest, BoundsEncloseTurnedBoxesAndCapsules) {
    // Turned by 45 degrees, the box points a corner along x, so its bound is 2.3 + 1.414 = 3.714
    // and not 3.3.
    EXPECT_NEAR(kTurnedBox.boundsMax.x, 2.3f + std::sqrt(2.0f), 1e-4f);
    ColliderShape c = ColliderShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f);
    // The two points are the ends of the capsule's inner segment, and the radius goes round them:
    // y runs from 0 - 0.5 to 2 + 0.5.
    EXPECT_EQ(c.boundsMin, (Vector3{-0.5f, -0.5f, -0.5f}));
    EXPECT_EQ(c.boundsMax, (Vector3{0.5f, 2.5f, 0.5f}));
}

}  // namespace
