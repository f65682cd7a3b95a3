/*
 * Checks how palettes reach materials, camera, fog and images in the built level, the main menu
 * and the start screen. The level tests change or read the palette, tick the engine once and
 * compare what was painted. The menu tests save a scene and a theme, start the assigner on twelve
 * numbered palettes and then follow its fades by counting frames. The start screen is tested
 * alone, with a bare engine. In all of them the palette has to be in place before the first Tick,
 * since that is when the painting happens.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "menu/Colour_Assigner_Main_Screen.hpp"
#include "menu/Colour_Assigner_Start_Screen.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/ui/UIImage.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "support/BuiltLevel.hpp"
#include "support/TempFolder.hpp"

namespace {
// One frame at 60 a second, so 30 ticks make half a second.
constexpr double Frame = 1.0 / 60.0;

std::string Hex(int r, int g, int b) {
    // Seven characters and the terminator: a channel must lie between 0 and 255, or the text would
    // be cut short.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
}
Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// The tolerance is far below one 8-bit step, about 0.0039, so a channel that is off by one still
// fails.
void ExpectColour(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}
}  // namespace

// The level paints its palette at run time: what the building file's palette says is
// what the first frame shows, and the gradient spreads over the play range only.
class LevelColours : public BuiltLevel {
protected:
    Colours_Assigner& colours() { return *level.building.colours; }
    GameObject& fog(size_t i) { return *colours()._fogObjects[i]; }
};

TEST_F(LevelColours, TheFirstFramePaintsTheBuildingsPalette) {
    const Colour_Palette& p = *level.palette;
    engine.Tick(Frame);
    // The expected colours are parsed from the palette's own text, so the test holds for whatever
    // colours the building file has.
    const Color L = Colours_Assigner::ParseColour(p._elevatorColour);
    const Color B = Colours_Assigner::ParseColour(p._buildingColour);
    const Color G = Colours_Assigner::ParseColour(p._backgroundColour);
    for (const auto& m : colours()._buildingMaterial) ExpectColour(m->GetColor("_Colour"), B);
    ExpectColour(colours()._elevatorDoor->GetColor("_Colour"), L);
    ExpectColour(colours()._background->GetColor("_Colour"), G);
    ExpectColour(level.camera->backgroundColor, G);
    EXPECT_FLOAT_EQ(colours()._fog->GetFloat("_Thickness"), p._fogDensity);
    EXPECT_FLOAT_EQ(colours()._emissiveGlass->GetFloat("_Emission"), p._emissionStrength);
    // The glass keeps its own see-through alpha.
    EXPECT_FLOAT_EQ(colours()._glass->color().a, 0.18f);
    ExpectColour(level.building.manager->GetComponent<PostProcessVolume>()->bloom->tint, G);
    EXPECT_TRUE(fog(0).activeSelf());
    // The x of the bounds serves as a height here: the top fog sits at it and is as tall as
    // _topFog.
    EXPECT_EQ(fog(0).transform().position(), Vector3(0, p._bounds.x, 0));
    EXPECT_EQ(fog(0).transform().localScale().y, p._topFog);
    EXPECT_FALSE(fog(1).activeSelf());  // the palette's bottom fog is 0
}

TEST_F(LevelColours, TheGradientReachesTheWallsOfThePlayRangeAndNothingAbove) {
    // A copy is changed, so the palette that the level holds keeps its values.
    auto p = std::make_shared<Colour_Palette>(*level.palette);
    p->_gradientStrength = 0.5f;
    colours()._palette = p;
    engine.Tick(Frame);
    // The third building material is the one on the walls. Its name is matched as a prefix below,
    // so a wall whose material name has something added still counts.
    const std::string wall = colours()._buildingMaterial[2]->name;
    for (size_t k = 0; k < level.building.floors.size(); ++k) {
        // k counts from 0 and floorsThruHigh from 1: with a value of 5, k 4 is the last floor in
        // range.
        const bool inRange = static_cast<int>(k) + 1 <= d.floorsThruHigh;
        int graded = 0, walls = 0;
        for (MeshRenderer* r : level.building.floors[k]->GetComponentsInChildren<MeshRenderer>(true)) {
            if (r->sharedMaterial()->name.find(wall) != 0) continue;
            ++walls;
            if (r->hasOwnMaterial() && r->material()->GetFloat("_Gradient_Slider") == 0.5f) ++graded;
        }
        // With no walls found, both sides of the next check would be 0 and it would prove nothing.
        ASSERT_GT(walls, 0);
        EXPECT_EQ(graded, inRange ? walls : 0) << "floor " << k + 1;
    }
}

TEST_F(LevelColours, ABottomFogHighAboveTheGroundIsThirtyUnitsDeep) {
    auto p = std::make_shared<Colour_Palette>(*level.palette);
    p->_bottomFog = 1;
    p->_bounds.y = 45;
    colours()._palette = p;
    engine.Tick(Frame);
    EXPECT_TRUE(fog(1).activeSelf());
    // The fog lies 0.01 under the bound of 45, and its depth is 30 rather than the whole way down
    // to the ground.
    EXPECT_FLOAT_EQ(fog(1).transform().position().y, 44.99f);
    EXPECT_FLOAT_EQ(fog(1).transform().localScale().y, 30.0f);
}

// The menu: palette k has building colour (k, 0, 0) and lift colour (0, k, 0), so every
// painted value says which palettes it came from.
class MenuColours : public ::testing::Test {
protected:
    // Declared before the engine, so the engine and its save store are gone before the folder is
    // destroyed.
    TempFolder folder;
    Engine engine;
    std::shared_ptr<Material> building = std::make_shared<Material>("Building");
    std::shared_ptr<Material> lift = std::make_shared<Material>("Elevator");
    // Null until Start has run; a test must call Start before it uses the menu.
    Colour_Assigner_Main_Screen* menu = nullptr;
    MeshRenderer* door = nullptr;

    MenuColours() {
        // Start dereferences the store, so the folder has to be set before that.
        engine.Service<ProgressStore>().UseFolder(folder.path());
        GameObject* cam = engine.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        GameObject* leaf = engine.CreateGameObject("Door_Leaf");
        leaf->tag = "ElevatorDoor";
        door = leaf->AddComponent<MeshRenderer>();
        door->SetSharedMaterial(lift);
    }
    // Saves the scene and theme first, then creates the assigner and fills its fields, and only
    // then ticks, so the first frame already sees all of them. A theme of -1 stands for the
    // default.
    void Start(int activeScene, int theme) {
        SaveStore& store = *engine.Service<ProgressStore>().store();
        Saved_Progress::Save(store, Saved_Progress::ActiveScene(), activeScene);
        Saved_Progress::Save(store, Saved_Progress::Theme(), theme);
        menu = engine.CreateGameObject("GameManager")->AddComponent<Colour_Assigner_Main_Screen>();
        menu->_buildingMaterial = {building};
        menu->_elevator = lift;
        // Indices run from 0 to 11, and the brightest channel is 11 times 20, or 220, which still
        // fits in two hex digits.
        for (int k = 0; k < 12; ++k) {
            auto p = std::make_shared<Colour_Palette>();
            p->_buildingColour = Hex(k * 20, 0, 0);
            p->_elevatorColour = Hex(0, k * 20, 0);
            p->_fogDensity = static_cast<float>(k);
            menu->_palettes.push_back(p);
        }
        engine.Tick(Frame);
    }
    // Undoes the factor of 20: a red of 80 reads as 4, and 90, halfway between palettes 4 and 5,
    // reads as 4.5.
    float BuildingRed() const { return building->GetColor("_Colour").r * 255 / 20; }  // as a palette index
};

TEST_F(MenuColours, TheDefaultThemeShowsTheLastBuildingAndCrossFadesOnUnscaledTime) {
    // With the default theme the saved scene number picks the palette, so scene 4 gives a lift
    // green of 80.
    Start(4, -1);
    EXPECT_TRUE(menu->defaultTheme);
    EXPECT_NEAR(BuildingRed(), 4, 1e-3);
    ExpectColour(door->material()->GetColor("_Colour"), Rgb(0, 80, 0));

    engine.SetTimeScale(0);  // the menu's fades run whatever the time scale
    // The first argument is a rate per second, so 1 fades in 60 frames. After 30 the colour is
    // halfway; after 70 the fade is over and must have stopped exactly on palette 5.
    menu->TransitionColour(1, 4, 5);
    for (int i = 0; i < 30; ++i) engine.Tick(Frame);
    EXPECT_NEAR(BuildingRed(), 4.5, 0.05);
    for (int i = 0; i < 40; ++i) engine.Tick(Frame);
    EXPECT_NEAR(BuildingRed(), 5, 1e-3);
    ExpectColour(lift->GetColor("_Colour"), Rgb(0, 100, 0));

    // A rate of 0.4 takes 150 frames, so 75 are half. The fade starts from the palette passed in,
    // 10, not from the 5 on show.
    menu->TransitionColour(0.4f, 10, 11);  // up to the credits: two and a half seconds
    for (int i = 0; i < 75; ++i) engine.Tick(Frame);
    EXPECT_NEAR(BuildingRed(), 10.5, 0.05);
}

TEST_F(MenuColours, AChosenThemeHoldsThroughMovesUntilTheDefaultIsChosenAgain) {
    // The saved theme 3 wins over the saved scene 4.
    Start(4, 3);
    EXPECT_FALSE(menu->defaultTheme);
    EXPECT_NEAR(BuildingRed(), 3, 1e-3);
    menu->TransitionColour(1, 4, 5);
    // Half as long again as the fade would take, so one that was merely slow to begin would show.
    for (int i = 0; i < 90; ++i) engine.Tick(Frame);
    EXPECT_NEAR(BuildingRed(), 3, 1e-3);

    // Going back to the default paints palette 7 at once; no Tick is needed in between.
    menu->ThemeChangeColour(-1, 7);
    EXPECT_TRUE(menu->defaultTheme);
    EXPECT_NEAR(BuildingRed(), 7, 1e-3);
    // One past the last index, 11.
    menu->ThemeChangeColour(12, 7);  // off the list: nothing painted
    EXPECT_NEAR(BuildingRed(), 7, 1e-3);
}

TEST(StartScreenColours, TheTitleTakesTheBackgroundAndTheFogWaitsForTheScreensManager) {
    Engine engine;
    GameObject* holder = engine.CreateGameObject("Start");
    auto* assigner = holder->AddComponent<Colour_Assigner_Start_Screen>();
    GameObject* title = engine.CreateGameObject("Title");
    assigner->_title = title->AddComponent<UIImage>();
    auto fog = std::make_shared<Material>("Fog");
    assigner->_fog = fog;
    auto p = std::make_shared<Colour_Palette>();
    p->_backgroundColour = "#204060";
    assigner->_palette = p;
    engine.Tick(Frame);
    ExpectColour(assigner->_title->color, Rgb(0x20, 0x40, 0x60));
    // The first Tick painted the title but left the fog without a colour, because
    // _mainSceneManager was still null.
    EXPECT_FALSE(fog->HasColor("_Colour"));

    assigner->_mainSceneManager = holder->AddComponent<PostProcessVolume>();  // any component of the object
    // Called by hand to paint again now that the manager is set; this time the fog takes the
    // background colour as well.
    assigner->ColourChanger();
    ExpectColour(fog->GetColor("_Colour"), Rgb(0x20, 0x40, 0x60));
}
