/*
 * Assembles the start screen in one pass. The backdrop building comes first, because the manager
 * object it creates carries the fog, sounds, canvas and start screen manager added later, and its
 * paint colours the scenery. The camera and lights come from the level builder, with the camera
 * then pulled back. Last, the play button's animator, label and click are wired to the start
 * screen manager.
 */
#include "scenes/StartSceneBuilder.hpp"

#include <string>

#include "app/Build_Number.hpp"
#include "app/Engine_Notice.hpp"
#include "app/Starting_Scene_Manager.hpp"
#include "app/StringTables.hpp"
#include "hud/UI_Touch_Router.hpp"
#include "menu/Colour_Assigner_Start_Screen.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIText.hpp"
#include "scenes/BuildingBuilder.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "scenes/LevelSoundBuilder.hpp"
#include "scenes/PaletteAsset.hpp"
#include "scenes/PlayButtonPress.hpp"
#include "scenes/SceneryLook.hpp"
#include "scenes/UiBuilder.hpp"

namespace {
using Box = UiBuilder::Box;
constexpr Color Ink = UiBuilder::Ink;
const Color Muted{0.7f, 0.75f, 0.85f, 1};
const Color Go{0.3f, 0.72f, 0.46f, 1};
const Color Shade{0.03f, 0.04f, 0.08f, 0.6f};
// The building stands a little further off than in play, leaving the sky to the title.
constexpr float FramingScale = 1.35f;

}  // namespace

StartSceneBuilder::StartSceneBuilder(Engine& engine, std::filesystem::path assetsDir)
    : _engine(engine), _assetsDir(std::move(assetsDir)) {}

StartSceneBuilder::Built StartSceneBuilder::Build(const BuildingDescription& backdrop) {
    Engine::BuildScope scope(_engine);
    LevelSceneBuilder::Built view;
    auto palette = PaletteAsset::Named(_assetsDir, "start_screen");
    // The callback chooses which colour assigner the building gets: the start screen's own kind in
    // place of a level's.
    view.building = BuildingBuilder(_engine, _assetsDir / "anim").Build(backdrop, [](GameObject& manager) {
        return manager.AddComponent<Colour_Assigner_Start_Screen>();
    });
    view.palette = palette;
    // The palette goes to the assigner as well as to `view`, which the camera and light builders
    // receive.
    if (Colours_Assigner* colours = view.building.colours.get()) colours->_palette = palette;
    LevelSceneBuilder scenery(_engine, _assetsDir);
    scenery.BuildCamera(backdrop.level, view);
    scenery.BuildLights(backdrop.level, view);
    // Overrides the size BuildCamera left. A CameraValues.y of 10 gives 13.5, which draws the
    // building at about 74% of its size in play.
    if (Camera* cam = view.camera.get()) {
        // Centred on the building, at the size a level's opening move would reach, a little wider.
        cam->orthographicSize = backdrop.level.camera.CameraValues.y * FramingScale;
    }
    GameObject& manager = *view.building.manager;
    if (Colours_Assigner* colours = view.building.colours.get())
        SceneryLook::Atmosphere(manager, *colours, view.building.paint, backdrop);
    SceneryLook::Ground(_engine, backdrop, view.building.paint);
    SceneryLook::Skyline(_engine, backdrop, view.building.paint);
    LevelSoundBuilder(_engine, _assetsDir).BuildStartScreen(manager);

    UiBuilder ui(_engine, _engine.Service<StringTables>());
    Transform& root = ui.ScreenCanvas(manager.transform(), "Start Canvas")->transform();

    // The box reads as anchor, offset, size: anchored to the top middle of the screen, so a
    // negative y moves it down.
    GameObject* band = ui.Element(root, "Title Band", {{0.5f, 1}, {0, -170}, {1080, 300}});
    UiBuilder::Image(*band, UIImage::Shape::Rect, Shade);
    ui.Text(band->transform(), "Title", {{0.5f, 0.5f}, {0, 0}, {1000, 240}}, "TORVANE", 180, TextAlignment::Center,
            Ink);

    GameObject* play = ui.Element(root, "Play", {{0.5f, 0}, {0, 330}, {560, 170}});
    // A radius of 85 is half the button's height of 170, which rounds its ends into half circles.
    // Change the two together.
    UiBuilder::Image(*play, UIImage::Shape::RoundedRect, Go, true)->cornerRadius = 85;
    auto* animator = play->AddComponent<Animator>();
    animator->SetController(AnimatorController::Load(_assetsDir / "anim" / "play_button.json"));
    play->AddComponent<PlayButtonPress>();
    UIText* label = ui.Text(play->transform(), "Play Label", {{0.5f, 0.5f}, {0, 0}, {560, 170}}, "Play", 84,
                            TextAlignment::Center, Ink);
    // The group sits on the label's object, not the button's, so changing its opacity fades the
    // word and leaves the green shape alone.
    auto* labelGroup = label->gameObject()->AddComponent<CanvasGroup>();

    ui.Text(root, "Version", {{0, 0}, {40, 40}, {400, 60}}, "", 40, TextAlignment::Left, Muted)
        ->gameObject()
        ->AddComponent<Build_Number>();
    ui.Text(root, "Engine Notice", {{1, 0}, {-40, 40}, {600, 60}}, "", 40, TextAlignment::Right, Muted)
        ->gameObject()
        ->AddComponent<Engine_Notice>();

    // Added once the button's parts exist, since it is handed the same animator that poses the
    // button and the label's group.
    auto* ssm = manager.AddComponent<Starting_Scene_Manager>();
    ssm->_playButton = animator;
    ssm->_playButtonOpacity = labelGroup;
    ssm->_curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto* button = play->AddComponent<UIButton>();
    // The listener holds a Ref and tests it on each press, so a press after the manager is gone
    // does nothing.
    Ref<Starting_Scene_Manager> target = ssm;
    button->AddListener([target] {
        if (target) target->StartTheGame();
    });
    return {ssm, button};
}
