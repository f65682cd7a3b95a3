// Every building as a player first sees it once the opening camera move has ended, on a
// portrait phone and in landscape windows: each door's lamp big enough to tell lit from
// dark and every play floor's doors and lamps on screen and clear of the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "building/Elevator_Door.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Ray.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/UIService.hpp"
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

class Framing : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        engine.Service<RenderWorld>().SetScreenSize(c.screen.width, c.screen.height);
        d = BuildingCatalogue::LoadAll(TORVANE_ASSETS_DIR)[static_cast<size_t>(c.building - 1)];
        level = LevelSceneBuilder(engine, TORVANE_ASSETS_DIR).Build(d);
        for (int i = 0; i < 3 * 60; ++i) engine.Tick(1.0 / 60.0);  // the opening move takes two seconds
        ASSERT_TRUE(level.camera);
    }

    // The lowest edge of the HUD's panels along the top of the screen.
    float HudBottom() {
        float bottom = static_cast<float>(GetParam().screen.height);
        for (const char* name : {"Score Panel", "VIP Panel", "Pause Button"})
            if (GameObject* panel = GameObject::Find(name))
                if (auto rect = engine.Service<UIService>().ScreenRect(*panel)) bottom = std::min(bottom, rect->y);
        return bottom;
    }

    Engine engine;
    BuildingDescription d;
    LevelSceneBuilder::Built level;
};

// A lamp is a ball: across, it measures its diameter from any side.
class LampSize : public Framing {};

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
                const float radius =
                    (r->mesh->boundsMax().x - r->mesh->boundsMin().x) / 2 * r->transform().lossyScale().x;
                const Vector3 centre = r->transform().position();
                const float across = level.camera->WorldToScreenPoint(centre + right * radius).x -
                                     level.camera->WorldToScreenPoint(centre - right * radius).x;
                EXPECT_GE(across, screen.lampPixels) << "the lamp of floor " << door->thisFloor;
            }
        }
    EXPECT_GT(lamps, 0);
}

TEST_P(Framing, EveryPlayFloorsDoorsAndLampsAreOnScreenBelowTheHud) {
    const Screen& screen = GetParam().screen;
    const float hud = HudBottom();
    ASSERT_LT(hud, static_cast<float>(screen.height)) << "the HUD was found";
    int doors = 0;
    for (const auto& shaft : level.building.shafts)
        for (const auto& door : shaft.doors) {
            if (!door || door->thisFloor < d.floorsThruLow || door->thisFloor > d.floorsThruHigh) continue;
            ++doors;
            const Transform& t = door->transform();
            // The frame's outer edges and the lamp beside it, floor to lintel.
            for (float x : {-1.08f, 2.0f})
                for (float y : {0.0f, 2.54f}) {
                    const Vector3 p = level.camera->WorldToScreenPoint(t.TransformPoint({x, y, 0}));
                    const std::string where = "floor " + std::to_string(door->thisFloor) + " at x " +
                                              std::to_string(t.position().x + x) + ", height " + std::to_string(y);
                    EXPECT_GE(p.x, 0) << where;
                    EXPECT_LE(p.x, static_cast<float>(screen.width)) << where;
                    EXPECT_GE(p.y, 0) << where;
                    EXPECT_LE(p.y, hud) << where << " is under the HUD";
                }
        }
    EXPECT_GT(doors, 0);
}

float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// How far along the ray it enters the box, or nothing if it misses the box.
std::optional<float> Entry(const Ray& ray, Vector3 lo, Vector3 hi) {
    const Vector3 dir = ray.direction.normalized();
    float near = -std::numeric_limits<float>::infinity(), far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = Axis(ray.origin, axis), d = Axis(dir, axis);
        if (std::abs(d) < 1e-6f) {
            if (o < Axis(lo, axis) || o > Axis(hi, axis)) return std::nullopt;
            continue;
        }
        float a = (Axis(lo, axis) - o) / d, b = (Axis(hi, axis) - o) / d;
        if (a > b) std::swap(a, b);
        near = std::max(near, a);
        far = std::min(far, b);
    }
    if (near > far || far < 0) return std::nullopt;
    return near;
}

// The view comes in at an angle, so the storeys' own blocks (slabs, walls, columns) could
// stand between the camera and a door: a door half behind a column hides its car's riders.
TEST_P(Framing, NoPartOfTheBuildingStandsBeforeAPlayFloorsDoorOrLamp) {
    std::vector<MeshRenderer*> blocks;
    for (const auto& floor : level.building.floors)
        for (MeshRenderer* r : floor->gameObject()->GetComponentsInChildren<MeshRenderer>()) blocks.push_back(r);
    for (MeshRenderer* r : level.building.manager->GetComponentsInChildren<MeshRenderer>()) blocks.push_back(r);
    ASSERT_FALSE(blocks.empty());
    int points = 0;
    for (const auto& shaft : level.building.shafts)
        for (const auto& door : shaft.doors) {
            if (!door || door->thisFloor < d.floorsThruLow || door->thisFloor > d.floorsThruHigh) continue;
            const Transform& t = door->transform();
            // Across the leaves from the sill to above their middle (from above, the
            // slab over the door hides its top by design), and the lamp's centre.
            std::vector<Vector3> seen;
            for (float x : {-0.6f, 0.0f, 0.6f})
                for (float y : {0.3f, 0.9f, 1.5f}) seen.push_back(t.TransformPoint({x, y, 0}));
            for (MeshRenderer* r : door->_doors.front()->gameObject()->GetComponentsInChildren<MeshRenderer>())
                if (r->gameObject()->name == "Lamp") seen.push_back(r->transform().position());
            for (const Vector3& p : seen) {
                ++points;
                const Vector3 screen = level.camera->WorldToScreenPoint(p);
                const Ray ray = level.camera->ScreenPointToRay({screen.x, screen.y});
                const float to = Vector3::Dot(p - ray.origin, ray.direction.normalized());
                for (MeshRenderer* r : blocks) {
                    const Vector3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
                    Vector3 lo = Vector3::one() * std::numeric_limits<float>::infinity(), hi = -lo;
                    for (int corner = 0; corner < 8; ++corner) {
                        const Vector3 c = r->transform().TransformPoint(
                            {corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z});
                        lo = Vector3::Min(lo, c);
                        hi = Vector3::Max(hi, c);
                    }
                    const auto at = Entry(ray, lo, hi);
                    EXPECT_FALSE(at && *at < to - 0.05f)
                        << r->gameObject()->name << " of " << r->transform().root()->gameObject()->name
                        << " stands before floor " << door->thisFloor << "'s door at x " << t.position().x;
                }
            }
        }
    EXPECT_GT(points, 0);
}

// A wide window shows as much height as the phone, so its lamps take the phone's 16 px
// scaled by the window's height.
constexpr Screen Phone{540, 960, 16};
constexpr Screen Window{1000, 700, 16 * 700 / 960.0f};
constexpr Screen SmallWindow{480, 640, 16 * 640 / 960.0f};
constexpr Screen FullHd{1920, 1080, 16 * 1080 / 960.0f};

std::vector<Case> AllBuildings(std::vector<Screen> screens) {
    std::vector<Case> cases;
    for (int b = 1; b <= BuildingCatalogue::Count; ++b)
        for (Screen s : screens) cases.push_back({b, s});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return "building_" + std::to_string(c.building) + "_at_" + std::to_string(c.screen.width) + "x" +
           std::to_string(c.screen.height);
}

INSTANTIATE_TEST_SUITE_P(Buildings, Framing, ::testing::ValuesIn(AllBuildings({Phone, Window, SmallWindow, FullHd})),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Buildings, LampSize, ::testing::ValuesIn(AllBuildings({Phone, Window})), CaseName);

}  // namespace
