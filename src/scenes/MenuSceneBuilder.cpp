/*
 * Builds the start screen: a tower made of slices of the buildings, the camera rig that travels
 * along it, and the menu canvas laid over both. Build creates the manager object first, then the
 * scenery, the rig, the sounds, the colours and the canvas, and adds the menu manager near the
 * end. Buttons look that manager up when pressed, so they can be built before it. The slices and
 * the rig take their heights from the same table of stops. Within the canvas, the order of the
 * calls decides which panel lies on top.
 */
#include "scenes/MenuSceneBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "app/Main_Scene_Audio_Manager.hpp"
#include "app/StringTables.hpp"
#include "building/Global_Functions.hpp"
#include "hud/Canvas_Animator.hpp"
#include "hud/UI_Touch_Router.hpp"
#include "menu/Alert_Canvas_Manager.hpp"
#include "menu/Colour_Assigner_Main_Screen.hpp"
#include "menu/Credits_Canvas_Manager.hpp"
#include "menu/Game_Service_Screen.hpp"
#include "menu/Ghost_Button.hpp"
#include "menu/Info_Card.hpp"
#include "menu/Locked_Canvas_Manager.hpp"
#include "menu/Main_Menu_Canvas_Manager.hpp"
#include "menu/Main_Menu_Keys.hpp"
#include "menu/Main_Menu_Touch_Manager.hpp"
#include "menu/Main_Scene_Manager.hpp"
#include "menu/Reset_Game_Canvas_Manager.hpp"
#include "menu/Selection_Card_Canvas_Manager.hpp"
#include "menu/Swipe_Detector.hpp"
#include "menu/Theme_Text.hpp"
#include "menu/Total_Star_Counter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIText.hpp"
#include "scenes/BuildingLook.hpp"
#include "scenes/LevelPaint.hpp"
#include "scenes/PaletteAsset.hpp"
#include "scenes/SceneryLook.hpp"
#include "scenes/SoundCue.hpp"
#include "scenes/SoundLibrary.hpp"
#include "scenes/UiBuilder.hpp"

namespace {
using Box = UiBuilder::Box;
using M = Main_Scene_Manager;
constexpr const char* Table = "MenuTable";

constexpr float StoreyHeight = Global_Functions::StoreyHeight;
constexpr float ViewDistance = 80;
constexpr float ViewSize = 22;  // half the visible height: one building and a glimpse of its neighbours
constexpr float DoorWidth = 1.6f;
constexpr float DoorHeight = 2.4f;
constexpr float CarDepth = 1.2f;
constexpr float SwipeThreshold = 2.5f;  // world units of finger travel that move one building
constexpr float GlideSpeed = 0.8f;
constexpr float IdleTurn = 4;  // degrees per second
constexpr int CreditLines = 5;
constexpr int ServiceRows = 10;
// Stars needed in all to open building k + 1 (element 0 is never asked: building 1 is always open).
const std::vector<int> StarsToOpen{0, 1, 5, 7, 9, 12, 14, 16, 18, 21};

const Color Panel{0.05f, 0.07f, 0.12f, 0.78f};
const Color CardBody{0.09f, 0.11f, 0.18f, 0.96f};
const Color Shade{0, 0, 0, 0.6f};
const Color Ink{0.96f, 0.97f, 1, 1};
const Color Soft{0.7f, 0.75f, 0.85f, 1};
const Color Gold{1, 0.8f, 0.2f, 1};
const Color Bud{0.45f, 0.48f, 0.56f, 0.8f};
const Color Go{0.3f, 0.72f, 0.46f, 1};
const Color Neutral{0.26f, 0.32f, 0.46f, 1};
const Color Warn{0.78f, 0.33f, 0.3f, 1};

// A button that calls the menu manager on the scene's manager object, if it is still there.
template <class... A>
std::function<void()> Call(Ref<GameObject> manager, void (M::*op)(A...), A... args) {
    // The manager object and the arguments are copied into the callback, and the component is
    // looked up at each press. Build adds that component after the buttons exist, so there is
    // nothing to point to yet; a press without it does nothing.
    return [manager, op, args...] {
        if (!manager) return;
        if (auto* m = manager->GetComponent<M>()) (m->*op)(args...);
    };
}

// The part of a building that stands in the tower: its lowest storeys of play, as
// many as fit between the heights where the carousel stops below and above it.
BuildingDescription Section(const BuildingDescription& d, int storeys) {
    BuildingDescription s = d;
    s.storeys = storeys;
    s.floors.clear();
    s.floorsThruLow = 1;
    s.floorsThruHigh = storeys;
    // Shafts are rebuilt with their floors renumbered from 1. With floorsThruLow 3 and two
    // storeys, a shaft serving 4, 5 and 6 keeps only floor 4, as k = 2 (3 + 2 - 1 = 4).
    s.shafts.clear();
    for (const auto& shaft : d.shafts) {
        BuildingDescription::Shaft part = shaft;
        part.floors.clear();
        for (int k = 1; k <= storeys; ++k)
            if (std::find(shaft.floors.begin(), shaft.floors.end(), d.floorsThruLow + k - 1) != shaft.floors.end())
                part.floors.push_back(k);
        // A shaft that stops at none of these storeys is dropped, so each shaft kept has at least
        // one floor, in rising order; BuildSection relies on that when it takes the first one.
        if (!part.floors.empty()) s.shafts.push_back(part);
    }
    return s;
}

// Builds one slice of the tower between the heights base and top. Everything hangs from one root
// placed at base, so storeys, doors and cars are set in heights counted from the slice's own foot.
void BuildSection(Engine& engine, const BuildingDescription& d, int buildIndex, float base, float top,
                  const LevelPaint& paint) {
    // One unit is kept free under the next slice and the rest is cut down to whole storeys, but
    // never fewer than one. If a storey were 4 high, a slice from 10 to 33 would give (33 - 10 -
    // 1) / 4 = 5.5, so 5 storeys.
    const int storeys = std::max(1, static_cast<int>((top - base - 1) / StoreyHeight));
    const BuildingDescription s = Section(d, storeys);
    const BuildingLook look(s, paint, {DoorWidth, DoorHeight});
    GameObject* root = engine.CreateGameObject("Building " + std::to_string(buildIndex));
    root->transform().SetPosition({0, base, 0});
    // Becomes the lowest z of the kept shafts, and at most half the depth, so a slice without
    // shafts still gets a value.
    float doorLineZ = s.depth / 2;
    for (const auto& shaft : s.shafts) doorLineZ = std::min(doorLineZ, shaft.z);
    for (int k = 1; k <= storeys; ++k) {
        GameObject* floor = engine.CreateGameObject("Storey " + std::to_string(k), &root->transform());
        floor->transform().SetLocalPosition({0, static_cast<float>(Global_Functions::CalculateHeight(k)), 0});
        look.Storey(*floor, k, doorLineZ);
    }
    for (const auto& shaft : s.shafts) {
        GameObject* well = engine.CreateGameObject("Shaft", &root->transform());
        well->transform().SetLocalPosition({shaft.x, 0, shaft.z});
        look.Well(*well, shaft, CarDepth);
        for (int k : shaft.floors) {
            GameObject* door = engine.CreateGameObject("Landing Door", &well->transform());
            door->transform().SetLocalPosition({0, static_cast<float>(Global_Functions::CalculateHeight(k)), 0});
            look.LandingDoor(*door);
        }
        if (!shaft.hasCar) continue;
        GameObject* car = engine.CreateGameObject("Car", &well->transform());
        // The first floor in the list is the lowest, because Section adds them from 1 upwards, so
        // the car stands at the bottom of its shaft's part in this slice.
        car->transform().SetLocalPosition(
            {0, static_cast<float>(Global_Functions::CalculateHeight(shaft.floors.front())), CarDepth});
        look.Cabin(*car, DoorWidth + 0.2f, 1.7f, -CarDepth);
    }
    look.Roof(*root, doorLineZ);
}

// Lays out the menu's panels on one canvas. Each button callback holds its own copies of the
// references it needs and never this object, which is a local of Build and is gone before a button
// is pressed. Keep it so when adding buttons, or the callback will read a dead object.
class MenuUi {
public:
    MenuUi(Engine& engine, StringTables& strings, Ref<GameObject> manager)
        : _strings(strings), ui(engine, strings), _manager(std::move(manager)) {}

    GameObject* ScreenCanvas(Transform& parent, const std::string& name) { return ui.ScreenCanvas(parent, name); }
    UIText* Label(Transform& parent, const std::string& name, Box b, const std::string& key, float size,
                  TextAlignment align, Color c) {
        return ui.Localised(parent, name, b, key, size, align, c, Table);
    }
    UIButton* Button(Transform& parent, const std::string& name, Box b, const std::string& key, Color c,
                     std::function<void()> onClick, float labelSize = 52) {
        return ui.Button(parent, name, b, key, c, std::move(onClick), Table, labelSize);
    }

    // A panel of the main view or of the options view.
    static Main_Menu_Canvas_Manager* ViewPanel(GameObject& go, bool mainMenu, bool neededForCredits,
                                               bool lockedButton = false) {
        // Play, the lock and the building card make their fader before coming here, so one is
        // added only where it is lacking.
        if (!go.GetComponent<Canvas_Animator>()) UiBuilder::Fader(go);
        auto* mmcm = go.AddComponent<Main_Menu_Canvas_Manager>();
        mmcm->_mainMenu = mainMenu;
        mmcm->_neededForCredits = neededForCredits;
        mmcm->_lockedButton = lockedButton;
        return mmcm;
    }

    GameObject* Card(Transform& parent, const std::string& name, Box b) {
        GameObject* card = ui.Element(parent, name, b);
        ui.Image(*card, UIImage::Shape::RoundedRect, CardBody, true)->cornerRadius = 48;
        return card;
    }

    // A full-screen card over the menu with a title and a close button.
    Info_Card* Overlay(Transform& canvas, const std::string& name, const std::string& title, const std::string& close,
                       GameObject*& body) {
        GameObject* shade = ui.Fill(canvas, name);
        ui.Image(*shade, UIImage::Shape::Rect, Shade, true);
        UiBuilder::Fader(*shade);
        auto* card = shade->AddComponent<Info_Card>();
        // body hands this inner card back for the caller to fill. The returned Info_Card sits on
        // the shade around it, so it stands for backdrop and card together.
        body = Card(shade->transform(), name + " Card", {{0.5f, 0.5f}, {0, 0}, {900, 1400}});
        if (!title.empty())
            Label(body->transform(), name + " Title", {{0.5f, 1}, {0, -60}, {760, 100}}, title, 68,
                  TextAlignment::Center, Ink);
        Ref<Info_Card> ref = card;
        ui.IconButton(body->transform(), close, {{1, 1}, {-30, -30}, {110, 110}}, "close", Neutral, Ink, [ref] {
            if (ref) ref->Hide();
        });
        return card;
    }

    void TopBar(Transform& canvas) {
        GameObject* bar = ui.Element(canvas, "Top Bar", {{0.5f, 1}, {0, -36}, {1008, 130}});
        ViewPanel(*bar, true, true);
        GameObject* pill = ui.Element(bar->transform(), "Stars Pill", {{0, 0.5f}, {0, 0}, {330, 120}});
        // Half of the pill's height of 120, which makes its ends full half circles.
        ui.Image(*pill, UIImage::Shape::RoundedRect, Panel)->cornerRadius = 60;
        GameObject* star = ui.Element(pill->transform(), "Stars Icon", {{0, 0.5f}, {24, 0}, {80, 80}});
        ui.Image(*star, UIImage::Shape::Star, Gold);
        ui.Text(pill->transform(), "Total Stars", {{0, 0.5f}, {120, 0}, {200, 90}}, "0/30", 56, TextAlignment::Left,
                Ink)
            ->gameObject()
            ->AddComponent<Total_Star_Counter>();
        ui.IconButton(bar->transform(), "Options", {{1, 0.5f}, {0, 0}, {120, 120}}, "settings", Panel, Ink,
                      Call(_manager, &M::ToggleOptions, true));
    }

    std::vector<Ref<UIButton>> Arrows(Transform& canvas) {
        GameObject* arrows = ui.Element(canvas, "Arrows", {{1, 0.5f}, {-36, 180}, {130, 520}});
        ViewPanel(*arrows, true, true);
        UIButton* up = ui.IconButton(arrows->transform(), "Up", {{0.5f, 1}, {0, 0}, {130, 130}}, "up", Panel, Ink,
                                     Call(_manager, &M::GoButton, true));
        UIButton* down = ui.IconButton(arrows->transform(), "Down", {{0.5f, 0}, {0, 0}, {130, 130}}, "down", Panel, Ink,
                                       Call(_manager, &M::GoButton, false));
        return {up, down};
    }

    Selection_Card_Canvas_Manager* BuildingCard(Transform& canvas) {
        GameObject* card = Card(canvas, "Building Card", {{0.5f, 0}, {0, 330}, {900, 380}});
        UiBuilder::Fader(*card);
        Transform& c = card->transform();
        auto* sccm = card->AddComponent<Selection_Card_Canvas_Manager>();
        sccm->_levelName =
            Label(c, "Building Name", {{0.5f, 1}, {0, -40}, {700, 100}}, "level_1", 72, TextAlignment::Center, Ink);
        Label(c, "Best Label", {{0.5f, 1}, {-100, -150}, {360, 70}}, "bestScore", 44, TextAlignment::Right, Soft);
        sccm->_highscoreText =
            ui.Text(c, "Best Score", {{0.5f, 1}, {200, -150}, {220, 70}}, "0", 56, TextAlignment::Left, Gold);
        for (int i = 0; i < 3; ++i) {
            const Box at{{0.5f, 0}, {-150 + 150.0f * i, 40 + (i == 1 ? 14.0f : 0)}, {120, 120}};
            GameObject* bud = ui.Element(c, "Star Bud " + std::to_string(i + 1), at);
            ui.Image(*bud, UIImage::Shape::Star, Bud);
            // The gold star is made after its bud and in the same box, so it lies over it. Both
            // lists are filled in step: entry i of each belongs to the same place.
            GameObject* star = ui.Element(c, "Star " + std::to_string(i + 1), at);
            ui.Image(*star, UIImage::Shape::Star, Gold);
            sccm->_stars.emplace_back(star);
            sccm->_starBuds.emplace_back(bud);
        }
        ui.IconButton(c, "Leaderboard", {{1, 1}, {-24, -24}, {100, 100}}, "trophy", Neutral, Gold,
                      Call(_manager, &M::OpenLeaderboard));
        ViewPanel(*card, true, false);
        return sccm;
    }

    // Play and the lock fill the same box, 560 by 150 at height 140, so they cover each other.
    // _playButton tells each Locked_Canvas_Manager which of the two it stands on.
    void PlayAndLock(Transform& canvas) {
        UIButton* play =
            Button(canvas, "Play", {{0.5f, 0}, {0, 140}, {560, 150}}, "play", Go, Call(_manager, &M::LoadScene), 64);
        UiBuilder::Fader(*play->gameObject());
        play->gameObject()->AddComponent<Locked_Canvas_Manager>()->_playButton = true;
        ViewPanel(*play->gameObject(), true, false, false);
        // Beside play and a child of it: it fades with it, and shows only where a best replay waits.
        UIButton* ghost = Button(play->gameObject()->transform(), "Ghost Race", {{0.5f, 0}, {400, 15}, {200, 120}},
                                 "ghostRace", Neutral, {}, 44);
        // Transparent from the start. Its box, 200 wide around x = 400, begins at 300, clear of
        // play's edge at 280.
        ghost->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
        Ref<Ghost_Button> race = ghost->gameObject()->AddComponent<Ghost_Button>();
        // Added afterwards because Ghost_Button sits on the button itself and cannot exist before
        // it; that is why the button is made with an empty action.
        ghost->AddListener([race] {
            if (race) race->Race();
        });
        UIButton* lock =
            Button(canvas, "Locked", {{0.5f, 0}, {0, 140}, {560, 150}}, "locked", Warn, Call(_manager, &M::Locked), 56);
        UiBuilder::Fader(*lock->gameObject());
        lock->gameObject()->AddComponent<Locked_Canvas_Manager>()->_playButton = false;
        ViewPanel(*lock->gameObject(), true, false, true);
    }

    void AlertPanel(Transform& canvas) {
        GameObject* alert = ui.Element(canvas, "Alert", {{0.5f, 0}, {0, 740}, {940, 130}});
        ui.Image(*alert, UIImage::Shape::RoundedRect, Warn)->cornerRadius = 40;
        auto* text = alert->AddComponent<UIText>();
        text->fontSize = 44;
        text->color = Ink;
        text->raycastTarget = false;
        text->BindLocalized(_strings.Entry("MenuTable", "locked_1"));
        UiBuilder::Fader(*alert);
        alert->AddComponent<Alert_Canvas_Manager>()->_localStringValue = _strings.Entry("MenuTable", "locked_n");
    }

    Credits_Canvas_Manager* CreditsCard(Transform& canvas) {
        // Left of centre and narrower than the other cards: clear of the arrows, which stay for the way down.
        GameObject* card = Card(canvas, "Credits Card", {{0.5f, 0.5f}, {-40, 40}, {820, 1000}});
        UiBuilder::Fader(*card);
        CreditTexts(card->transform());
        return card->AddComponent<Credits_Canvas_Manager>();
    }

    void CreditTexts(Transform& body) {
        Label(body, "Credits Title", {{0.5f, 1}, {0, -70}, {740, 110}}, "credits_title", 80, TextAlignment::Center,
              Gold);
        for (int i = 1; i <= CreditLines; ++i)
            Label(body, "Credits Line " + std::to_string(i), {{0.5f, 1}, {0, -150 - 120.0f * i}, {740, 100}},
                  "credits_" + std::to_string(i), 42, TextAlignment::Center, Ink);
    }

    // Returns the credits button: the card it opens is built later, so that it lies above the options.
    UIButton* OptionsView(Transform& canvas, Main_Scene_Audio_Manager& sound, bool tutorial) {
        GameObject* shade = ui.Fill(canvas, "Options View");
        ui.Image(*shade, UIImage::Shape::Rect, Shade, true);
        ViewPanel(*shade, false, false);
        GameObject* body = Card(shade->transform(), "Options Card", {{0.5f, 0.5f}, {0, 0}, {900, 1560}});
        Transform& b = body->transform();
        Label(b, "Options Title", {{0.5f, 1}, {0, -60}, {700, 100}}, "options", 72, TextAlignment::Center, Ink);
        ui.IconButton(b, "Close Options", {{1, 1}, {-30, -30}, {110, 110}}, "close", Neutral, Ink,
                      Call(_manager, &M::ToggleOptions, false));

        Ref<Main_Scene_Audio_Manager> am = &sound;
        // A running height from the top of the card: each block is placed at y and then moves it
        // down. The toggles sit at -210 and -360, the theme at -510, the next row at -660, credits
        // at -810, the reset question at -980 and its button at -1100. A new row shifts all that
        // follow except Quit, which hangs from the bottom edge.
        float y = -210;
        auto toggle = [&](const std::string& name, const std::string& icon, const std::string& key,
                          void (Audio_Manager::*op)()) {
            // The inner callback copies the reference and the method, since the button outlives
            // this function; toggle itself holds y, sound and b by reference and works only inside
            // it.
            UIButton* button = ui.IconButton(b, name, {{0, 1}, {70, y}, {120, 120}}, icon, Neutral, Ink, [am, op] {
                if (am) (am.get()->*op)();
            });
            GameObject* mark = ui.Element(button->transform(), name + " Off", {{0.5f, 0.5f}, {0, 0}, {120, 120}});
            UIImage* off = ui.Image(*mark, UIImage::Shape::Icon, Warn);
            off->icon = "cross";
            // The cross starts switched off and is then handed to the audio manager, so the order
            // in _audioDoNots follows the order of the toggle calls: Music, then Sound.
            off->SetEnabled(false);
            Label(b, name + " Label", {{0, 1}, {220, y - 10}, {560, 100}}, key, 50, TextAlignment::Left, Ink);
            sound._audioDoNots.emplace_back(off);
            y -= 150;
        };
        toggle("Music", "music", "music", &Audio_Manager::MuteMusic);
        toggle("Sound", "sound", "soundEffects", &Audio_Manager::MuteSFX);

        UIButton* theme = Button(b, "Theme", {{0.5f, 1}, {0, y}, {760, 120}}, "theme_-1", Neutral,
                                 Call(_manager, &M::ChangeColourTheme), 46);
        // The button's label names the theme chosen.
        theme->GetComponentInChildren<UIText>()->gameObject()->AddComponent<Theme_Text>();
        y -= 150;
        Button(b, "Achievements", {{0.5f, 1}, {-195, y}, {370, 120}}, "achievements", Neutral,
               Call(_manager, &M::OpenAchievements), 44);
        Button(b, "Leaderboards", {{0.5f, 1}, {195, y}, {370, 120}}, "leaderboards", Neutral,
               Call(_manager, &M::OpenLeaderboardAll), 44);
        y -= 150;
        // With the tutorial on offer, credits shares its row: two buttons 370 wide around -195 and
        // 195 cover -380 to -10 and 10 to 380. Without it, credits takes the whole 760. It has no
        // action yet; Build adds one once the credits overlay exists.
        UIButton* credits =
            Button(b, "Credits", {{0.5f, 1}, {tutorial ? -195.0f : 0.0f, y}, {tutorial ? 370.0f : 760.0f, 120}},
                   "credits", Neutral, {}, 44);
        if (tutorial)
            Button(b, "Tutorial", {{0.5f, 1}, {195, y}, {370, 120}}, "tutorial", Neutral,
                   Call(_manager, &M::LoadTutorial), 44);
        y -= 170;

        // The reset question: the label turns into "are you sure?" and the tick and cross appear.
        UIText* label =
            Label(b, "Reset Label", {{0.5f, 1}, {0, y}, {800, 90}}, "resetGame", 42, TextAlignment::Center, Soft);
        // The label, the reset button and both answers each carry this component, so they can
        // change together between the question and its answers; tickOrCross marks the two answers.
        label->gameObject()->AddComponent<Reset_Game_Canvas_Manager>();
        y -= 120;
        UIButton* reset = Button(b, "Reset", {{0.5f, 1}, {0, y}, {420, 120}}, "reset", Warn,
                                 Call(_manager, &M::ToggleResetButtons, true), 46);
        reset->gameObject()->AddComponent<Reset_Game_Canvas_Manager>();
        // Yes stands on the left and No on the right, level with the reset button. That button
        // covers -210 to 210, and the answers, 120 wide around -300 and 300, start 30 beyond it on
        // each side. Yes goes straight to DeleteSaveFile.
        for (const bool yes : {true, false}) {
            UIButton* answer =
                ui.IconButton(b, yes ? "Reset Yes" : "Reset No", {{0.5f, 1}, {yes ? -300.0f : 300.0f, y}, {120, 120}},
                              yes ? "check" : "cross", yes ? Warn : Neutral, Ink,
                              yes ? Call(_manager, &M::DeleteSaveFile) : Call(_manager, &M::ToggleResetButtons, false));
            UiBuilder::Fader(*answer->gameObject());
            answer->gameObject()->AddComponent<Reset_Game_Canvas_Manager>()->tickOrCross = true;
        }
        Button(b, "Quit", {{0.5f, 0}, {0, 60}, {420, 120}}, "quit", Neutral, Call(_manager, &M::QuitGame), 46);
        return credits;
    }

    Game_Service_Screen* ServiceScreen(Transform& canvas, Info_Card*& card) {
        GameObject* body = nullptr;
        card = Overlay(canvas, "Game Service", "leaderboards", "Close Service", body);
        auto* screen = card->gameObject()->AddComponent<Game_Service_Screen>();
        // Looked up before the rows are added, when the overlay's title is the text to be found;
        // after them the result would hang on the search order.
        screen->_title = body->GetComponentInChildren<UIText>();
        for (int i = 0; i < ServiceRows; ++i) {
            // Row 1 is at -200 and row 10 at -1190, inside the 1400-high card. Across, 60 + 440 +
            // 340 + 60 = 900 fills the card's width, so widening the name means narrowing the
            // value.
            const float y = -200 - 110.0f * i;
            Game_Service_Screen::Row row;
            // Wide enough for the longest name and for "No score yet" on one line.
            row.name = ui.Text(body->transform(), "Service Name " + std::to_string(i + 1), {{0, 1}, {60, y}, {440, 90}},
                               "", 44, TextAlignment::Left, Ink);
            row.value = ui.Text(body->transform(), "Service Value " + std::to_string(i + 1),
                                {{1, 1}, {-60, y}, {340, 90}}, "", 44, TextAlignment::Right, Gold);
            screen->_rows.push_back(row);
        }
        return screen;
    }

    Info_Card* CreditsOverlay(Transform& canvas) {
        GameObject* body = nullptr;
        Info_Card* card = Overlay(canvas, "About", "", "Close Credits", body);
        CreditTexts(body->transform());
        return card;
    }

private:
    StringTables& _strings;
    UiBuilder ui;
    Ref<GameObject> _manager;
};

// Makes the start screen's full set of cues. It has to run before the options view is built, as
// that adds the crosses of its music and sound buttons to the component returned here.
Main_Scene_Audio_Manager* Sounds(Engine& engine, GameObject& manager, const std::filesystem::path& audioDir) {
    SoundLibrary& sounds = engine.Service<SoundLibrary>();
    auto clip = [&](const char* recipe) { return sounds.Clip(audioDir, recipe); };
    constexpr const char* Menu = "Menu";
    using SoundCue::Heard;
    auto* am = manager.AddComponent<Main_Scene_Audio_Manager>();
    am->_audioMixer = sounds.Mixer(audioDir);
    am->_curve = AnimationCurve::Linear(0, 0, 1, 1);
    am->_up = SoundCue::Make("Up", clip("menu_up"), Menu, 0.6f);
    am->_down = SoundCue::Make("Down", clip("menu_down"), Menu, 0.6f);
    am->_openOptions = SoundCue::Make("OpenOptions", clip("click"), Menu, 0.7f);
    am->_closeOptions = SoundCue::Make("CloseOptions", clip("click"), Menu, 0.7f);
    am->_enterScene = SoundCue::Make("EnterScene", clip("whoosh"), Menu, 0.7f, Heard::AcrossLoad);
    am->_menuPress = SoundCue::Make("MenuPress", clip("click"), Menu, 0.7f, Heard::AcrossLoad);
    am->_locked = SoundCue::Make("Locked", clip("menu_locked"), Menu, 0.7f);
    return am;
}

// Where building n's part of the tower begins and ends: halfway to its neighbours' stops.
float SectionBase(int n) { return n == 1 ? 0 : (M::LiftPositions[n - 1] + M::LiftPositions[n]) / 2; }
// Equal to the base of building n + 1, so the slices share their borders: stops at 20 and 50 would
// put the border at 35. For the last building this reads the entry after its stop, so
// LiftPositions must reach to LastBuilding + 1.
float SectionTop(int n) { return (M::LiftPositions[n] + M::LiftPositions[n + 1]) / 2; }

// Where each building's janitor stands: on the storey just below the carousel's stop, at
// the edge that faces the camera as it arrives there.
std::vector<Vector3> JanitorSpots(const std::vector<BuildingDescription>& buildings) {
    constexpr float Margin = 1;
    std::vector<Vector3> spots;
    for (int n = 1; n <= static_cast<int>(buildings.size()) && n <= M::LastBuilding; ++n) {
        const BuildingDescription& d = buildings[n - 1];
        const float base = SectionBase(n);
        // The highest floor that is at least one storey below the stop. With storeys 4 high, a
        // base of 10 and a stop at 25, (25 - 4 - 10) / 4 = 2.75 is cut to 2, giving 18; the floor
        // at 22 would be only 3 below.
        const float floorY =
            base + StoreyHeight * std::floor((M::LiftPositions[n] - StoreyHeight - base) / StoreyHeight);
        const float heading = M::LiftRotations[n] * Mathf::Deg2Rad;
        // Points from the tower's middle towards the camera, which stands on the rig's negative z
        // side. At a rotation of 0 this is (0, -1); at 90 degrees it is (-1, 0).
        const float dx = -std::sin(heading), dz = -std::cos(heading);
        // How far one can go that way before reaching the nearer pair of walls, less the margin.
        // For 20 by 12 at 45 degrees, 9 / 0.707 = 12.7 and 5 / 0.707 = 7.07, so 7.07 wins and the
        // spot is (-5, -5). A direction almost parallel to a pair of walls counts as not meeting
        // it, which avoids dividing by about zero.
        const float reach = std::min(std::fabs(dx) > 1e-3f ? (d.width / 2 - Margin) / std::fabs(dx) : 1e9f,
                                     std::fabs(dz) > 1e-3f ? (d.depth / 2 - Margin) / std::fabs(dz) : 1e9f);
        // If the stop is less than a storey above the base, the sum above gives a floor below the
        // slice; max puts the janitor back on its base.
        spots.push_back({dx * reach, std::max(floorY, base), dz * reach});
    }
    return spots;
}

}  // namespace

MenuSceneBuilder::MenuSceneBuilder(Engine& engine, std::filesystem::path assetsDir)
    : _engine(engine), _assetsDir(std::move(assetsDir)) {}

MenuSceneBuilder::Built MenuSceneBuilder::Build(const std::vector<BuildingDescription>& buildings, Options options) {
    // Lives until the return, so everything below is made inside this scope.
    Engine::BuildScope scope(_engine);
    StringTables& strings = _engine.Service<StringTables>();
    strings.Load(_assetsDir / "strings");
    Built built;

    GameObject* manager = _engine.CreateGameObject("GameManager");
    manager->tag = "GameManager";

    // One set of shared materials for the whole tower: the assigner paints it with the
    // palette of the building shown (or the chosen theme) and cross-fades as the rig moves.
    const LevelPaint paint = LevelPaint::Make();
    for (int n = 1; n <= static_cast<int>(buildings.size()) && n <= M::LastBuilding; ++n) {
        BuildSection(_engine, buildings[n - 1], n, SectionBase(n), SectionTop(n), paint);
    }
    // Before the manager, which clears the level-up flag that picks the janitor shown.
    SceneryLook::JanitorRow(*_engine.CreateGameObject("Janitors"), JanitorSpots(buildings));
    GameObject* ground = _engine.CreateGameObject("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at 0, the base of the first building.
    ground->transform().SetPosition({0, -0.5f, 0});
    auto* groundLook = ground->AddComponent<MeshRenderer>();
    groundLook->mesh = Primitives::Box({80, 1, 80});
    groundLook->SetSharedMaterial(paint.ground);

    GameObject* rig = _engine.CreateGameObject("CameraRig");
    // The rig starts at the first building's stop. The camera and both lights hang from it, so
    // they keep their places relative to each other as it moves and turns.
    rig->transform().SetPosition({0, M::LiftPositions[1], 0});
    GameObject* camObject = _engine.CreateGameObject("Main Camera", &rig->transform());
    camObject->tag = "MainCamera";
    // Looking a little below the rig's point, so the building stands clear above the card.
    camObject->transform().SetLocalPosition({0, -ViewSize * 0.4f, -ViewDistance});
    auto* cam = camObject->AddComponent<Camera>();
    // The camera hangs 22 * 0.4 = 8.8 below the rig, so the picture reaches from 30.8 below the
    // rig's point to 13.2 above it.
    cam->orthographicSize = ViewSize;
    for (auto [name, euler, strength] :
         {std::tuple{"Key Light", Vector3{50, -30, 0}, 1.0f}, std::tuple{"Fill Light", Vector3{30, 140, 0}, 0.5f}}) {
        GameObject* go = _engine.CreateGameObject(name, &rig->transform());
        go->transform().SetLocalEulerAngles(euler);
        go->AddComponent<Light>()->intensity = strength;
    }
    built.camera = cam;
    built.cameraRig = rig;

    Main_Scene_Audio_Manager* sound = Sounds(_engine, *manager, _assetsDir / "audio");
    // Before the manager, which steers it: its first frame paints the saved choice.
    auto* colours = manager->AddComponent<Colour_Assigner_Main_Screen>();
    // The assigner gets the same materials that the slices and the ground were built with, so a
    // change of colour there shows on the whole tower.
    paint.AssignTo(*colours);
    colours->_palettes = PaletteAsset::MenuList(_assetsDir);
    colours->_curve = AnimationCurve::EaseInOut(0, 0, 1, 1);

    MenuUi ui(_engine, strings, manager);
    Transform& root = ui.ScreenCanvas(manager->transform(), "Menu Canvas")->transform();
    ui.TopBar(root);
    Credits_Canvas_Manager* credits = ui.CreditsCard(root);
    Selection_Card_Canvas_Manager* card = ui.BuildingCard(root);
    // Above the credits card, which they overlap and which leaves them to be pressed.
    const std::vector<Ref<UIButton>> arrows = ui.Arrows(root);
    // The two cards point at each other, so they can be joined only now that both exist.
    credits->_sccm = card;
    card->_ccm = credits;
    ui.PlayAndLock(root);
    ui.AlertPanel(root);
    UIButton* creditsButton = ui.OptionsView(root, *sound, options.tutorial);
    Info_Card* about = ui.CreditsOverlay(root);
    creditsButton->AddListener([card = Ref<Info_Card>(about)] {
        if (card) card->Show();
    });
    Info_Card* service = nullptr;
    ui.ServiceScreen(root, service);

    manager->AddComponent<Main_Menu_Touch_Manager>()->mainCam = cam;
    manager->AddComponent<Swipe_Detector>();
    // Last: its first frame runs after every card and label has connected to its events.
    auto* msm = manager->AddComponent<M>();
    msm->_sccm = card;
    msm->_curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    msm->_speed = GlideSpeed;
    msm->_swipeThresholdDistance = SwipeThreshold;
    msm->_buttons = arrows;
    msm->StarsRequired = StarsToOpen;
    msm->_cameraParent = rig;
    msm->_rotationSpeed = IdleTurn;
    auto* keys = manager->AddComponent<Main_Menu_Keys>();
    // Both overlays are handed to the key handler, which is why they have to be built first.
    keys->_cards = {about, service};
    built.manager = msm;
    return built;
}
