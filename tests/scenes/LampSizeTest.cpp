// Every building as a player first sees it once the opening camera move has ended, on a
// portrait phone and in a landscape window: each door's lamp big enough to tell lit from dark.
#include <gtest/gtest.h>

#include <string>

#include "building/Elevator_Door.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderWorld.hpp"
#include "scenes/BuildingCatalogue.hpp"
#include "scenes/LevelSceneBuilder.hpp"

namespace {

struct Screen {
    int width, height;
    float lampPixels;  // the least a lamp may measure across
};

struct Case {
    int building;
    Screen screen;
};

class LampSize : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        engine.Service<RenderWorld>().SetScreenSize(c.screen.width, c.screen.height);
        d = BuildingCatalogue::LoadAll(TORVANE_ASSETS_DIR)[static_cast<size_t>(c.building - 1)];
        level = LevelSceneBuilder(engine, TORVANE_ASSETS_DIR).Build(d);
        for (int i = 0; i < 3 * 60; ++i) engine.Tick(1.0 / 60.0);  // the opening move takes two seconds
        ASSERT_TRUE(level.camera);
    }

    Engine engine;
    BuildingDescription d;
    LevelSceneBuilder::Built level;
};

// A lamp is a ball: across, it measures its diameter from any side.
TEST_P(LampSize, EveryPlayFloorsLampIsBigEnoughToTellLitFromDark) {
    const Screen& screen = GetParam().screen;
    const Vector3 right = level.camera->transform().right();
    int lamps = 0;
    for (const auto& shaft : level.building.shafts)
        for (const auto& door : shaft.doors) {
            if (!door || door->thisFloor < d.floorsThruLow || door->thisFloor > d.floorsThruHigh) continue;
            ASSERT_FALSE(door->_doors.empty());
            for (MeshRenderer* r : door->_doors.front()->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
                if (r->gameObject()->name != "Lamp") continue;
                ++lamps;
                const float radius = (r->mesh->boundsMax().x - r->mesh->boundsMin().x) / 2 *
                                     r->transform().lossyScale().x;
                const Vector3 centre = r->transform().position();
                const float across = level.camera->WorldToScreenPoint(centre + right * radius).x -
                                     level.camera->WorldToScreenPoint(centre - right * radius).x;
                EXPECT_GE(across, screen.lampPixels) << "the lamp of floor " << door->thisFloor;
            }
        }
    EXPECT_GT(lamps, 0);
}

std::vector<Case> AllBuildings() {
    std::vector<Case> cases;
    for (int b = 1; b <= BuildingCatalogue::Count; ++b)
        for (Screen s : {Screen{540, 960, 16}, Screen{1000, 700, 16}}) cases.push_back({b, s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Buildings, LampSize, ::testing::ValuesIn(AllBuildings()), [](const auto& info) {
    const Case& c = info.param;
    return "building_" + std::to_string(c.building) + "_at_" + std::to_string(c.screen.width) + "x" +
           std::to_string(c.screen.height);
});

}  // namespace
