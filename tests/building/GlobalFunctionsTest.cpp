/*
 * Pins the conversions between world height, floor number, landing height and array index, for
 * storeys 3 units high with floor 1 starting at y = 0.
 */
#include <gtest/gtest.h>

#include "building/Global_Functions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace {

struct FloorOfHeight {
    float y;
    int floor;
};

TEST(GlobalFunctions, FloorOfAPositionRoundsTowardMinusInfinity) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("probe");
    // The rule is floor(y / 3) + 1. For y = -0.01 the quotient rounds down to -1 and gives floor
    // 0; truncating toward zero would wrongly give 1.
    for (FloorOfHeight c : {FloorOfHeight{0, 1}, {2.99f, 1}, {3.0f, 2}, {-0.01f, 0}, {27, 10}, {-3, 0}, {-3.01f, -1}}) {
        go->transform().SetPosition({5, c.y, -2});
        EXPECT_EQ(Global_Functions::CalculateFloor(*go), c.floor) << "y = " << c.y;
        EXPECT_EQ(Global_Functions::CalculateFloor(go->transform()), c.floor) << "y = " << c.y;
    }
}

TEST(GlobalFunctions, FloorOfAChildReadsItsWorldHeight) {
    Engine engine;
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform().SetPosition({0, 6, 0});
    GameObject* child = engine.CreateGameObject("child", &parent->transform());
    // World height is 6 + 3.5 = 9.5, hence floor 4; the local 3.5 alone would give 2.
    child->transform().SetLocalPosition({0, 3.5f, 0});
    EXPECT_EQ(Global_Functions::CalculateFloor(*child), 4);
}

TEST(GlobalFunctions, LandingHeightsAndIndices) {
    struct Case {
        int floor, height, index;
    };
    // Height is (floor - 1) * 3 and index is floor - 1, so floor 20 gives 57 and 19.
    for (Case c : {Case{1, 0, 0}, {2, 3, 1}, {10, 27, 9}, {20, 57, 19}}) {
        EXPECT_EQ(Global_Functions::CalculateHeight(c.floor), c.height) << c.floor;
        EXPECT_EQ(Global_Functions::FloorToArray(c.floor), c.index) << c.floor;
    }
}

}  // namespace
