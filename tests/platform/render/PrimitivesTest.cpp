/*
 * Checks the generated meshes. One parameterised test runs over a table of shapes and verifies
 * indices, normals, winding and bounds, the later checks relying on the earlier ones; plain tests
 * cover the facing of flat shapes, the hole of a ring and the sharing of meshes. Equal arguments
 * give the same mesh as long as somebody holds it, so the sharing test keeps its meshes in
 * variables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/Primitives.hpp"

namespace {

struct PrimitiveCase {
    const char* name;
    // A function rather than a finished mesh, so the shape is built inside the test and not while
    // the table is being registered.
    std::function<std::shared_ptr<const Mesh>()> make;
    Vector3 size;  // expected extent of the bounds
};
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveShapes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShapes, AreWellFormedFaceOutwardAndHaveTheirSize) {
    const auto& c = GetParam();
    auto mesh = c.make();
    ASSERT_FALSE(mesh->vertices.empty());
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    // These are ASSERTs because the loop below reads indices in threes and uses them unchecked on
    // both vertices and normals.
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    ASSERT_GT(mesh->triangleCount(), 0u);
    for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
    for (const auto& n : mesh->normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4);
    // Each triangle winds counter-clockwise seen from the side its normals point to.
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], d = mesh->indices[t + 2];
        // The cross product of two edges gives the side the winding faces. Its dot product with
        // the summed normals is positive when both agree, and zero for a triangle without area,
        // which fails as well.
        const Vector3 face =
            Vector3::Cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[d] - mesh->vertices[a]);
        const Vector3 n = mesh->normals[a] + mesh->normals[b] + mesh->normals[d];
        ASSERT_GT(Vector3::Dot(face, n), 0.0f) << "triangle " << t / 3;
    }
    const Vector3 extent = mesh->boundsMax() - mesh->boundsMin();
    EXPECT_NEAR(extent.x, c.size.x, 1e-3);
    EXPECT_NEAR(extent.y, c.size.y, 1e-3);
    EXPECT_NEAR(extent.z, c.size.z, 1e-3);
    // Star is exempt because its bounds are lopsided: with radius 0.5 it reaches up 0.5 but down
    // only 0.5 x 0.809 = 0.405.
    EXPECT_TRUE((mesh->boundsMax() + mesh->boundsMin()) * 0.5f == Vector3::zero() || std::string(c.name) == "Star")
        << "centred on the origin";
}

// The clamped case asks for radius 5 on a unit box and must still measure 1 x 1 x 1. A
// five-pointed star of radius 0.5 is 2 x 0.5 x sin 72° = 0.951 wide and 0.5 + 0.5 x cos 36° =
// 0.905 high.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShapes,
    ::testing::Values(PrimitiveCase{"Box",
                                    [] {
                                        return Primitives::Box({2, 3, 4});
                                    },
                                    {2, 3, 4}},
                      PrimitiveCase{"RoundedBox",
                                    [] {
                                        return Primitives::RoundedBox({2, 1, 1}, 0.25f, 3);
                                    },
                                    {2, 1, 1}},
                      PrimitiveCase{"RoundedBoxRadiusClamped",
                                    [] {
                                        return Primitives::RoundedBox({1, 1, 1}, 5, 2);
                                    },
                                    {1, 1, 1}},
                      PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(0.5f, 2, 32); }, {1, 2, 1}},
                      PrimitiveCase{"Capsule", [] { return Primitives::Capsule(0.5f, 2, 16); }, {1, 2, 1}},
                      PrimitiveCase{"Sphere", [] { return Primitives::Sphere(1, 16); }, {2, 2, 2}},
                      PrimitiveCase{"Arrow", [] { return Primitives::Arrow(1, 0.6f, 0.1f); }, {0.6f, 1, 0.1f}},
                      PrimitiveCase{"Star",
                                    [] { return Primitives::Star(5, 0.5f, 0.2f, 0.1f); },
                                    {2 * 0.5f * 0.9510565f, 0.5f + 0.5f * 0.809017f, 0.1f}},
                      PrimitiveCase{"Quad", [] { return Primitives::Quad(2, 1); }, {2, 1, 0}},
                      PrimitiveCase{"Ring", [] { return Primitives::Ring(1, 0.1f, 32); }, {2, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, AQuadAndARingFaceACameraLookingAlongPlusZ) {
    for (const auto& flat : {Primitives::Quad(), Primitives::Ring()})
        for (const auto& n : flat->normals) EXPECT_TRUE(n == Vector3(0, 0, -1));
}

// The ring's band is its width: nothing of it lies nearer the centre.
TEST(Primitives, ARingLeavesItsMiddleOpen) {
    const auto ring = Primitives::Ring(1, 0.25f, 16);
    for (const auto& v : ring->vertices) {
        EXPECT_GE(v.magnitude(), 0.75f - 1e-4f);
        EXPECT_LE(v.magnitude(), 1 + 1e-4f);
    }
}

// A crowd is dressed from a few shapes: the same shape and size is one mesh, any
// other argument makes another, and the sharing keeps nothing alive by itself.
TEST(Primitives, TheSameShapeAndSizeIsOneMeshThatLivesOnlyWhileUsed) {
    const auto capsule = Primitives::Capsule(0.3f, 1.45f, 6);
    EXPECT_EQ(Primitives::Capsule(0.3f, 1.45f, 6), capsule);
    // The sphere and the cylinder reuse the capsule's numbers, so the shape must count as well as
    // the arguments.
    const std::shared_ptr<const Mesh> others[] = {
        Primitives::Capsule(0.31f, 1.45f, 6), Primitives::Capsule(0.3f, 1.5f, 6), Primitives::Capsule(0.3f, 1.45f, 8),
        Primitives::Sphere(0.3f, 6), Primitives::Cylinder(0.3f, 1.45f, 6)};
    for (const auto& other : others) EXPECT_NE(other, capsule);
    EXPECT_NE(Primitives::RoundedBox({1, 1, 1}, 0.1f, 2), Primitives::RoundedBox({1, 1, 1}, 0.1f, 3));
    EXPECT_NE(Primitives::RoundedBox({1, 1, 1}, 0.1f, 2), Primitives::RoundedBox({1, 1, 1}, 0.2f, 2));

    // The returned pointer is a temporary that dies with this statement, which leaves the mesh
    // without an owner.
    std::weak_ptr<const Mesh> unused = Primitives::Box({7, 8, 9});
    EXPECT_TRUE(unused.expired());
    const std::weak_ptr<const Mesh> held = capsule;
    EXPECT_FALSE(held.expired());
}

}  // namespace
