/*
 * Builds a level's screen interface in code: score and VIP panels, pause button, pause and end
 * cards, then the backdrop and floating notices. HudBuilder::Build loads the strings, makes one
 * canvas under the level's manager object and passes it to a helper for each part. The helpers
 * create elements and wire components together through their public fields; the components then
 * drive what is shown. Buttons reach the game through Score_Manager for pausing and
 * Level_Scene_Manager for restarting or leaving. The tutorial and the building with an orbital
 * lift swap in their own manager components. Creation order matters on the end card, whose
 * elements are handed over as an ordered list.
 */
#include "scenes/HudBuilder.hpp"

#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/StringTables.hpp"
#include "building/Elevator_Controller.hpp"
#include "hud/Canvas_Animator.hpp"
#include "hud/Disappearing_Notif.hpp"
#include "hud/EffectPulse.hpp"
#include "hud/End_Game_Canvas_Manager.hpp"
#include "hud/End_Game_Canvas_Manager_Level_10.hpp"
#include "hud/Ghost_Race.hpp"
#include "hud/In_Game_Canvas_Manager.hpp"
#include "hud/Level_Details.hpp"
#include "hud/Loss_Flash.hpp"
#include "hud/Pause_Game_Canvas_Manager.hpp"
#include "hud/Pause_Game_Canvas_Manager_Level_10.hpp"
#include "hud/Score_Counter.hpp"
#include "hud/Score_Text_Counter.hpp"
#include "hud/Tutorial_End_Game_Canvas_Manager.hpp"
#include "hud/Tutorial_In_Game_Canvas_Manager.hpp"
#include "hud/Tutorial_Pause_Game_Canvas_Manager.hpp"
#include "hud/Tutorial_Text.hpp"
#include "hud/UI_Touch_Router.hpp"
#include "hud/VIP_Counter.hpp"
#include "hud/VIP_Icon.hpp"
#include "hud/World_Space_Manager.hpp"
#include "level/Level_Scene_Manager.hpp"
#include "level/Score_Manager.hpp"
#include "menu/Colours_Assigner.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/TextLabel3D.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIText.hpp"
#include "scenes/FloatingText.hpp"
#include "scenes/LevelPaint.hpp"
#include "scenes/Piece.hpp"
#include "scenes/UiBuilder.hpp"

namespace {

constexpr float Margin = 36;
constexpr float PauseDiameter = 132;
// The icons step by 100 from x = 24, so three end at 24 + 200 + 84 = 308 inside the panel's 330. A
// larger quota needs a wider panel.
constexpr int VIPQuota = 3;

const Color Panel{0.05f, 0.07f, 0.12f, 0.72f};
const Color CardBody{0.1f, 0.12f, 0.19f, 0.97f};
const Color Dim{0, 0, 0, 0.55f};
constexpr Color Ink = UiBuilder::Ink;
const Color Muted{0.7f, 0.75f, 0.85f, 1};
const Color Loss{1, 0.5f, 0.45f, 1};
const Color Glow{1, 0.9f, 0.62f, 1};
const Color Gold{1, 0.8f, 0.2f, 1};
const Color Go{0.3f, 0.72f, 0.46f, 1};
const Color Neutral{0.26f, 0.32f, 0.46f, 1};
const Color GhostInk{0.75f, 0.85f, 1, 0.8f};

using Box = UiBuilder::Box;
using Ui = UiBuilder;

// A HUD panel's fading: the ordinary one shows from the start, the tutorial's waits
// until its script names it.
void HudPanel(GameObject& panel, bool interactable, bool tutorial, const char* tutorialName) {
    // Both managers take the interactable flag, but the name is used only in the tutorial, where
    // it has to match what the script calls the panel.
    if (tutorial) {
        auto* p = panel.AddComponent<Tutorial_In_Game_Canvas_Manager>();
        p->interactable = interactable;
        p->_name = tutorialName;
    } else {
        panel.AddComponent<In_Game_Canvas_Manager>()->interactable = interactable;
    }
}

// Calls the level's scene control if the scene has one.
std::function<void()> SceneControl(Ref<GameObject> manager, void (Level_Scene_Manager::*call)()) {
    // The component is looked up at the click rather than here, so a button can be built before
    // the manager object has one. A click does nothing when the reference is empty or the object
    // lacks the component.
    return [manager, call] {
        if (!manager) return;
        if (auto* lsm = manager->GetComponent<Level_Scene_Manager>()) (lsm->*call)();
    };
}

// A race's ghost beside the player's total, hidden unless the level races one, and the
// faint rings its taps leave on the doors: a few, made now and reused.
void BuildGhostRace(Ui& ui, Engine& engine, GameObject& scorePanel) {
    constexpr int Rings = 8;  // a ring fades in 0.8 s; nobody taps eight doors in that time
    auto* race = scorePanel.AddComponent<Ghost_Race>();
    // Hangs from the score panel's top right corner: the panel is 470 wide, so the ghost spans x
    // 246 to 446 and stays clear of the total, which ends at 28 + 200 = 228.
    GameObject* ghost = ui.Element(scorePanel.transform(), "Ghost Panel", {{1, 1}, {-24, -14}, {200, 110}});
    ui.Localised(ghost->transform(), "Ghost Label", {{1, 1}, {0, 0}, {200, 40}}, "ghost", 32, TextAlignment::Right,
                 GhostInk);
    race->_score = ui.Text(ghost->transform(), "Ghost Total", {{1, 1}, {0, -34}, {200, 76}}, "0", 64,
                           TextAlignment::Right, GhostInk);
    ghost->SetActive(false);
    // The race keeps the panel so that it can show it later; the panel was switched off just above
    // and nothing in this builder turns it on again.
    race->_panel = ghost;
    auto paint = LevelPaint::Paint("Ghost_Ring", {0.8f, 0.9f, 1, 0.55f}, 1);
    for (int i = 1; i <= Rings; ++i) {
        GameObject* holder = engine.CreateGameObject("Ghost Tap " + std::to_string(i));
        // The pulse sits on the ring, while its parent holder is what gets switched off. The race
        // receives the pulse, so showing a ring means activating the holder above it, not just the
        // pulse's own object.
        GameObject* ring = Piece(*holder, "Ghost_Ring", Primitives::Ring(1.0f, 0.12f), paint, {});
        auto* pulse = ring->AddComponent<EffectPulse>();
        pulse->seconds = 0.8f;
        pulse->fromScale = {0.6f, 0.6f, 1};
        pulse->toScale = {1.3f, 1.3f, 1};
        race->_rings.emplace_back(pulse);
        holder->SetActive(false);
    }
}

// Returns the panel so that the ghost race can be attached to it. Each number is a Score_Counter,
// and its flags pick the figure: _gained, _lost, or neither for the total. The matching labels
// carry a Score_Text_Counter with the same choice.
GameObject* BuildScorePanel(Ui& ui, Transform& canvas, bool tutorial) {
    GameObject* panel = ui.Element(canvas, "Score Panel", {{0, 1}, {Margin, -Margin}, {470, 210}});
    ui.Image(*panel, UIImage::Shape::RoundedRect, Panel)->cornerRadius = 28;
    Ui::Fader(*panel);
    HudPanel(*panel, false, tutorial, "Score");
    Transform& p = panel->transform();
    ui.Text(p, "Total", {{0, 1}, {28, -14}, {200, 110}}, "0", 96, TextAlignment::Left, Ink)
        ->gameObject()
        ->AddComponent<Score_Counter>();
    UIText* gained = ui.Text(p, "Earned", {{0, 1}, {28, -124}, {90, 40}}, "0", 34, TextAlignment::Right, Glow);
    gained->gameObject()->AddComponent<Score_Counter>()->_gained = true;
    ui.Localised(p, "Earned Label", {{0, 1}, {132, -124}, {320, 40}}, "pointsEarned", 34, TextAlignment::Left, Muted)
        ->gameObject()
        ->AddComponent<Score_Text_Counter>()
        ->_gainedText = true;
    UIText* lost = ui.Text(p, "Lost", {{0, 1}, {28, -164}, {90, 40}}, "0", 34, TextAlignment::Right, Loss);
    lost->gameObject()->AddComponent<Score_Counter>()->_lost = true;
    UIText* lostLabel =
        ui.Localised(p, "Lost Label", {{0, 1}, {132, -164}, {320, 40}}, "pointsLost", 34, TextAlignment::Left, Muted);
    lostLabel->gameObject()->AddComponent<Score_Text_Counter>()->_lostText = true;
    // The flash swells the number leftwards and the label rightwards, from the gap between them.
    auto swellFrom = [](UIText* text, Vector2 pivot, Vector2 at) {
        // Pivot and position change together so that the text stays where it was laid out. The
        // number's box starts at x 28, is 90 wide and 40 high from y -164, so the middle of its
        // right edge is (118, -184). The label keeps its left edge at 132, which leaves a gap of
        // 14 between the two pivots.
        auto* rt = text->GetComponent<RectTransform>();
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(at);
    };
    swellFrom(lost, {1, 0.5f}, {28 + 90, -164 - 20});
    swellFrom(lostLabel, {0, 0.5f}, {132, -164 - 20});
    // The flash scales about the pivots set just above; with the original corner pivots the number
    // would grow into its label.
    panel->AddComponent<Loss_Flash>()->lines = {lost, lostLabel};
    return panel;
}

void BuildVIPPanel(Ui& ui, Transform& canvas, const std::filesystem::path& animDir, bool tutorial) {
    // Places the panel's right edge 36 + 132 + 24 = 192 from the canvas's right side, which is 24
    // clear of the pause button. Changing the button's diameter moves this panel with it.
    const float right = -(Margin + PauseDiameter + 24);
    GameObject* panel = ui.Element(canvas, "VIP Panel", {{1, 1}, {right, -Margin}, {330, 132}});
    ui.Image(*panel, UIImage::Shape::RoundedRect, Panel)->cornerRadius = 66;
    Ui::Fader(*panel);
    HudPanel(*panel, false, tutorial, "VIPTag");
    // Loaded once for all the icons; each icon still gets its own Animator, so one can change
    // state without the others.
    auto controller = AnimatorController::Load(animDir / "vip_icon.json");
    auto* counter = panel->AddComponent<VIP_Counter>();
    for (int i = 0; i < VIPQuota; ++i) {
        GameObject* icon = ui.Element(panel->transform(), "VIP Icon " + std::to_string(i + 1),
                                      {{0, 0.5f}, {24 + 100.0f * i, 0}, {84, 84}});
        // A crown, not a star: stars are the end card's rating.
        ui.Image(*icon, UIImage::Shape::Icon, Color::White())->icon = "crown";
        auto* animator = icon->AddComponent<Animator>();
        animator->SetController(controller);
        icon->AddComponent<VIP_Icon>();
        // Stored from left to right, so an index in the counter's list is also the icon's place in
        // the row.
        counter->_VIPIcons.emplace_back(animator);
    }
}

void BuildPauseButton(Ui& ui, Transform& canvas, Ref<Score_Manager> manager) {
    GameObject* panel =
        ui.Element(canvas, "Pause Button", {{1, 1}, {-Margin, -Margin}, {PauseDiameter, PauseDiameter}});
    ui.Image(*panel, UIImage::Shape::Circle, Panel, true);
    ui.Image(*ui.Fill(panel->transform(), "Pause Icon"), UIImage::Shape::Icon, Ink)->icon = "pause";
    Ui::Fader(*panel);
    // Uses the ordinary manager even in the tutorial, unlike the score and VIP panels, so the
    // pause button does not wait for the script to name it.
    panel->AddComponent<In_Game_Canvas_Manager>()->interactable = true;
    panel->AddComponent<UIButton>()->AddListener([manager] {
        if (manager) manager->PauseGame(true);
    });
}

// The final level's panels that show at the end wait for its closing sequence.
Pause_Game_Canvas_Manager* PauseCardManager(GameObject& go, bool tutorial, bool firstTutorialDeactivated,
                                            bool finalLevel = false) {
    // The final level is tested first, so it takes precedence over the tutorial flag. Callers get
    // the base type and set _neededForEnd and interactable on it afterwards;
    // firstTutorialDeactivated has an effect only in the tutorial.
    if (finalLevel) return go.AddComponent<Pause_Game_Canvas_Manager_Level_10>();
    if (!tutorial) return go.AddComponent<Pause_Game_Canvas_Manager>();
    auto* card = go.AddComponent<Tutorial_Pause_Game_Canvas_Manager>();
    card->FirstTutorialDeactivated = firstTutorialDeactivated;
    return card;
}

void BuildPauseCard(Ui& ui, Transform& canvas, Ref<Score_Manager> manager, Ref<GameObject> managerObject, bool tutorial,
                    bool finalLevel) {
    GameObject* card = ui.Fill(canvas, "Pause Card");
    ui.Image(*card, UIImage::Shape::Rect, Dim, true);  // swallows taps around the card
    Ui::Fader(*card);
    auto* pgcm = PauseCardManager(*card, tutorial, false, finalLevel);
    // Tells this card apart from the farewell panel, which uses the same family of managers but
    // sets the flag to true because it belongs to the end of the level.
    pgcm->_neededForEnd = false;
    pgcm->interactable = true;

    GameObject* body = ui.Element(card->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, {760, 940}});
    ui.Image(*body, UIImage::Shape::RoundedRect, CardBody, true)->cornerRadius = 48;
    Transform& b = body->transform();
    ui.Localised(b, "Title", {{0.5f, 1}, {0, -70}, {660, 100}}, "paused", 80, TextAlignment::Center, Ink);
    ui.Text(b, "Total", {{0.5f, 1}, {0, -190}, {660, 120}}, "0", 104, TextAlignment::Center, Glow)
        ->gameObject()
        ->AddComponent<Score_Counter>();
    // Undoes the pause button's PauseGame(true). The three buttons stand 160 apart and are 120
    // high, at 70, 230 and 390 from the bottom, so there are gaps of 40 between them.
    ui.Button(b, "Resume", {{0.5f, 0}, {0, 390}, {560, 120}}, "resume", Go, [manager] {
        if (manager) manager->PauseGame(false);
    });
    ui.Button(b, "Restart", {{0.5f, 0}, {0, 230}, {560, 120}}, "restart", Neutral,
              SceneControl(managerObject, &Level_Scene_Manager::Restart));
    const Box menu{{0.5f, 0}, {0, 70}, {560, 120}};
    Transform* menuParent = &b;
    if (tutorial) {
        // A first tutorial cannot be left for the menu: the start screen would only bring
        // the player back to it at the next launch.
        GameObject* leave = ui.Element(b, "Leave", menu);
        // The Menu button gets a fader and manager of its own, so it can be held back while the
        // rest of the card shows.
        Ui::Fader(*leave);
        PauseCardManager(*leave, true, true)->interactable = true;
        menuParent = &leave->transform();
    }
    // In the tutorial the wrapper already occupies the menu box, so the button is centred in it at
    // the same size. Reusing the outer offset there would shift it up a second time.
    ui.Button(*menuParent, "Menu", tutorial ? Box{{0.5f, 0.5f}, {0, 0}, menu.size} : menu, "mainMenu", Neutral,
              SceneControl(managerObject, &Level_Scene_Manager::MainMenu));
}

// Over the end card of the final building, once its last lift has gone.
void BuildFarewell(Ui& ui, Transform& canvas) {
    GameObject* panel = ui.Element(canvas, "Farewell", {{0.5f, 1}, {0, -Margin}, {1000, 200}});
    ui.Image(*panel, UIImage::Shape::RoundedRect, Panel)->cornerRadius = 40;
    Ui::Fader(*panel);
    // The arguments are tutorial, firstTutorialDeactivated and finalLevel; only the last is true,
    // which selects the final level's manager.
    Pause_Game_Canvas_Manager* pgcm = PauseCardManager(*panel, false, false, true);
    pgcm->_neededForEnd = true;
    pgcm->interactable = false;
    Transform& p = panel->transform();
    ui.Localised(p, "Farewell Title", {{0.5f, 1}, {0, -18}, {940, 90}}, "farewellTitle", 64, TextAlignment::Center,
                 Gold);
    ui.Localised(p, "Farewell Text", {{0.5f, 1}, {0, -112}, {940, 70}}, "farewellText", 40, TextAlignment::Center, Ink);
}

// The end card's details, over the card's body, closed until its "Details" control opens it.
Level_Details* BuildDetailsPanel(Ui& ui, Transform& card, const LevelDescription& lv) {
    GameObject* panel = ui.Element(card, "Details Panel", {{0.5f, 0.5f}, {0, 40}, {880, 1320}});
    // Opaque: the card's texts under it must not show through.
    ui.Image(*panel, UIImage::Shape::RoundedRect, {CardBody.r, CardBody.g, CardBody.b, 1}, true)->cornerRadius = 56;
    auto* details = panel->AddComponent<Level_Details>();
    // Copies the star thresholds, the same values the end card's manager receives, so both judge
    // the score against one set of numbers.
    details->_pointBenchmarks.assign(lv.stars.begin(), lv.stars.end());
    Transform& p = panel->transform();
    ui.Localised(p, "Details Title", {{0.5f, 1}, {0, -60}, {800, 90}}, "detailsTitle", 64, TextAlignment::Center, Ink);
    constexpr float RowHeight = 76;
    float y = -190;
    // Adds a label and its number at the current y, then moves y down one row. It captures y by
    // reference, so the order of calls sets the layout and a caller can reset y to start a new
    // column or frame.
    auto row = [&](Transform& parent, const std::string& name, const char* key, Color ink) {
        ui.Localised(parent, name + " Label", {{0.5f, 1}, {-90, y}, {600, 64}}, key, 40, TextAlignment::Left, Muted);
        UIText* value = ui.Text(parent, name, {{0.5f, 1}, {300, y}, {160, 64}}, "0", 46, TextAlignment::Right, ink);
        y -= RowHeight;
        return value;
    };
    // The position in this table is the index into _values, so its order must follow
    // Level_Details' own row constants. An entry too many fails to compile, but one too few leaves
    // null names and keys.
    const std::pair<const char*, const char*> figures[Level_Details::Rows] = {
        {"Speed Bonus Deliveries", "detailsSpeedBonus"},
        {"Plain Deliveries", "detailsNoSpeedBonus"},
        {"Gave Up", "detailsGaveUp"},
        {"Mean Wait", "detailsMeanWait"},
        {"Worst Wait", "detailsWorstWait"},
        {"Lost To VIP Waits", "detailsLostVIP"},
        {"Lost To Crowding", "detailsLostCrowding"},
        {"Lost To Executives", "detailsLostExecutive"}};
    // Rows from LostToVIPWaits onwards are points lost and take the loss colour, so a new row that
    // is not a loss has to go before that constant.
    for (int i = 0; i < Level_Details::Rows; ++i)
        details->_values[i] =
            row(p, figures[i].first, figures[i].second, i >= Level_Details::LostToVIPWaits ? Loss : Glow);
    y -= 20;
    // The stars not won, each on its own row; in their place a line when every star was won.
    const float starsTop = y;
    // With the eight rows above, starsTop is -190 - 8 * 76 - 20 = -818. Three star lines then end
    // at -1046, while the Close button's top is at -1320 + 170 = -1150, which leaves 104 units
    // free.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject* line =
            ui.Element(p, "Star Short " + n, {{0.5f, 1}, {0, starsTop - RowHeight * i}, {880, RowHeight}});
        details->_starRows[i] = line;
        y = 0;  // the row sits in the line's own frame
        details->_starShort[i] =
            row(line->transform(), "Star Short Value " + n, ("detailsStarShort_" + n).c_str(), Gold);
    }
    // Shares the first star line's position, so the two would overlap if shown together;
    // Level_Details holds both and has to show one or the other.
    GameObject* allStars = ui.Element(p, "All Stars", {{0.5f, 1}, {0, starsTop}, {880, RowHeight}});
    ui.Localised(allStars->transform(), "All Stars Label", {{0.5f, 1}, {0, 0}, {800, 64}}, "detailsAllStars", 44,
                 TextAlignment::Center, Gold);
    details->_allStars = allStars;
    // Captures a Ref instead of the raw pointer, so the click can test that the panel still
    // exists.
    ui.Button(p, "Close Details", {{0.5f, 0}, {0, 60}, {360, 110}}, "detailsClose", Neutral,
              [d = Ref<Level_Details>(details)] {
                  if (d) d->Close();
              });
    panel->SetActive(false);
    return details;
}

void BuildEndCard(Ui& ui, Transform& canvas, const LevelDescription& lv, Ref<GameObject> managerObject, bool tutorial,
                  bool finalLevel) {
    GameObject* card = ui.Fill(canvas, "End Card");
    ui.Image(*card, UIImage::Shape::Rect, Dim, true);
    Ui::Fader(*card);

    // The order is a contract with the end card's manager, which works through the list by
    // position. For a level: 0 is the body, 1 to 6 the label and number pairs, 7 the rule, 8 to 10
    // the stars, 11 to 13 their thresholds, 14 Restart and 15 Menu. The title is left out, so it
    // comes and goes with the body that holds it. Inserting an element shifts the ones after it.
    std::vector<Ref<GameObject>> elements;
    auto add = [&](Component* c) { elements.emplace_back(c->gameObject()); };

    // The tutorial's card has no stars, so it is shorter.
    const Vector2 bodySize = tutorial ? Vector2{880, 820} : Vector2{880, 1320};
    GameObject* body = ui.Element(card->transform(), "Card", {{0.5f, 0.5f}, {0, 40}, bodySize});
    ui.Image(*body, UIImage::Shape::RoundedRect, CardBody, true)->cornerRadius = 56;
    elements.emplace_back(body);
    Transform& b = body->transform();
    ui.Localised(b, "Title", {{0.5f, 1}, {0, -70}, {800, 100}}, tutorial ? "tutorialComplete" : "stageComplete", 76,
                 TextAlignment::Center, Ink);

    // Three pairs: a wording and its number, lit one pair at a time in element 1's colour.
    struct Pair {
        const char* name;
        const char* key;
        bool gained, lost;
    };
    const Pair pairs[] = {{"Earned", "pointsEarned", true, false},
                          {"Lost", "pointsLost", false, true},
                          {"Total", "pointsTotal", false, false}};
    float y = -220;
    for (const Pair& p : pairs) {
        UIText* label = ui.Localised(b, std::string(p.name) + " Label", {{0.5f, 1}, {-130, y}, {480, 80}}, p.key, 50,
                                     TextAlignment::Left, Glow);
        // The Total label's wording does not depend on a gained or lost count, so it gets no
        // Score_Text_Counter.
        if (p.gained || p.lost) {
            auto* words = label->gameObject()->AddComponent<Score_Text_Counter>();
            words->_gainedText = p.gained;
            words->_lostText = p.lost;
        }
        add(label);
        UIText* number = ui.Text(b, p.name, {{0.5f, 1}, {250, y}, {220, 80}}, "0", 64, TextAlignment::Right, Glow);
        auto* counter = number->gameObject()->AddComponent<Score_Counter>();
        counter->_gained = p.gained;
        counter->_lost = p.lost;
        add(number);
        // The pairs sit at -220, -330 and -440, leaving y at -550. The rule and stars below are
        // placed from that value, so another pair pushes them down without further changes.
        y -= 110;
    }

    if (tutorial) {
        // The way on (Tutorial_End_Game_Canvas_Manager::WayOn): the tutorial has no stars.
        GameObject* onward = ui.Element(b, "Onward", {{0.5f, 0}, {0, 70}, {760, 120}});
        // The wrapper is listed as one element, so both buttons appear together; in a level
        // Restart and Menu are listed separately.
        elements.emplace_back(onward);
        ui.Button(onward->transform(), "Restart", {{0.5f, 0.5f}, {-200, 0}, {360, 120}}, "restart", Neutral,
                  SceneControl(managerObject, &Level_Scene_Manager::Restart));
        ui.Button(onward->transform(), "Continue", {{0.5f, 0.5f}, {200, 0}, {360, 120}}, "continue", Go,
                  SceneControl(managerObject, &Level_Scene_Manager::MainMenu));
        // The tutorial stops here: it gets no rule, stars, thresholds or details panel, and its
        // manager receives a list of eight elements.
        card->AddComponent<Tutorial_End_Game_Canvas_Manager>()->_canvasRenderer = std::move(elements);
        return;
    }

    GameObject* rule = ui.Element(b, "Rule", {{0.5f, 1}, {0, y - 10}, {720, 6}});
    ui.Image(*rule, UIImage::Shape::RoundedRect, Muted)->cornerRadius = 3;
    elements.emplace_back(rule);

    const float starsY = y - 160;
    std::array<UIText*, 3> thresholds{};
    // Stars stand 230 apart about the centre, at -230, 0 and 230, with the middle one raised by
    // 30. The thresholds are made in a second loop and listed after the three stars, which keeps
    // each group together in the list.
    for (int i = 0; i < 3; ++i) {
        GameObject* star = ui.Element(b, "Star " + std::to_string(i + 1),
                                      {{0.5f, 1}, {-230 + 230.0f * i, starsY + (i == 1 ? 30 : 0)}, {190, 190}});
        ui.Image(*star, UIImage::Shape::Star, Gold);
        elements.emplace_back(star);
    }
    for (int i = 0; i < 3; ++i)
        thresholds[i] =
            ui.Text(b, "Star Threshold " + std::to_string(i + 1),
                    {{0.5f, 1}, {-230 + 230.0f * i, starsY - 200}, {200, 60}}, "", 44, TextAlignment::Center, Ink);
    for (UIText* t : thresholds) add(t);

    UIButton* restart = ui.Button(b, "Restart", {{0.5f, 0}, {-200, 70}, {360, 120}}, "restart", Neutral,
                                  SceneControl(managerObject, &Level_Scene_Manager::Restart));
    add(restart);
    add(ui.Button(b, "Menu", {{0.5f, 0}, {200, 70}, {360, 120}}, "mainMenu", Go,
                  SceneControl(managerObject, &Level_Scene_Manager::MainMenu)));
    // Built before the Details button, whose listener needs the finished component. It is a child
    // of the card and not of the body, and is kept out of the element list because it opens on
    // request.
    Level_Details* details = BuildDetailsPanel(ui, card->transform(), lv);
    // A child of Restart, centred above the two buttons: it appears with the card's last
    // elements, when they do, and the card's own sequence stays as it is.
    ui.Button(
        restart->gameObject()->transform(), "Details", {{0.5f, 1}, {200, 130}, {320, 90}}, "details", Neutral,
        [d = Ref<Level_Details>(details)] {
            if (d) d->Open();
        },
        "PlayTable", 42);

    // Added after every counter above, so they start (and hear the final points)
    // before the card deactivates its elements at its own start.
    End_Game_Canvas_Manager* egcm = finalLevel ? card->AddComponent<End_Game_Canvas_Manager_Level_10>()
                                               : card->AddComponent<End_Game_Canvas_Manager>();
    // Moving empties the local list, so this must stay after the last add.
    egcm->_canvasRenderer = std::move(elements);
    egcm->_pointBenchmarks.assign(lv.stars.begin(), lv.stars.end());
}

// The statement overlay, low on the screen below the building, where a thumb does not cover it.
void BuildStatementPanel(Ui& ui, Transform& canvas) {
    GameObject* panel = ui.Element(canvas, "Tutorial Statement", {{0.5f, 0}, {0, 150}, {980, 330}});
    ui.Image(*panel, UIImage::Shape::RoundedRect, Panel)->cornerRadius = 40;
    // The panel starts fully transparent and has a plain CanvasGroup instead of the fader and
    // panel manager the score panel uses; its text component is given the fade curve and speed
    // below.
    panel->AddComponent<CanvasGroup>()->alpha = 0;
    ui.Localised(panel->transform(), "Statement", {{0.5f, 0.5f}, {0, 0}, {900, 280}}, "statement_0", 54,
                 TextAlignment::Center, Ink, "TutorialTable");
    auto* text = panel->AddComponent<Tutorial_Text>();
    text->_curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    text->_speed = 1.5f;
}

// A city skyline behind the building, sized to the camera's view and following its zoom.
// Coloured from the palette as it is built: the sky a shade lighter than the background,
// the towers in the background colour itself.
void BuildBackdrop(Ui& ui, Engine& engine, const Colour_Palette& palette, Camera& camera) {
    const Color background = Colours_Assigner::ParseColour(palette._backgroundColour);
    const Color building = Colours_Assigner::ParseColour(palette._buildingColour);
    // Parenting to the camera keeps the skyline fixed in view as the camera moves, and the local z
    // of 85 puts it far behind the building.
    GameObject* go = engine.CreateGameObject("Backdrop", &camera.transform());
    go->transform().SetLocalPosition({0, 0, 85});
    // An orthographic size is half the visible height, so 2.2 times it leaves a margin: a size of
    // 10 shows 20 units and the backdrop is 22. It is square, which is more than enough width for
    // a portrait screen.
    const float height = camera.orthographicSize * 2.2f;
    go->AddComponent<RectTransform>()->SetSizeDelta({height, height});
    go->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    ui.Image(*go, UIImage::Shape::Rect, Color::MixOpaque(background, building, 0.2f));
    // Taller towers further out; a fixed pattern so every run looks the same.
    constexpr float Towers[] = {0.18f, 0.3f, 0.22f, 0.42f, 0.26f, 0.36f, 0.2f, 0.33f, 0.24f, 0.4f, 0.19f, 0.28f};
    constexpr int Count = static_cast<int>(std::size(Towers));
    Color shade = background;
    shade.a = 0.9f;
    for (int i = 0; i < Count; ++i) {
        GameObject* tower = engine.CreateGameObject("Tower", &go->transform());
        auto* t = tower->AddComponent<RectTransform>();
        // The anchors are fractions of the backdrop, so the towers scale with it. Each of the 12
        // fills 80% of its slot: the first spans 0 to 0.067 across and reaches 0.18 + 0.1 = 0.28
        // of the height. The zero size and position below make the rectangle match its anchors
        // exactly.
        t->SetAnchors({i / float(Count), 0}, {(i + 0.8f) / float(Count), Towers[i] + 0.1f});
        t->SetPivot({0.5f, 0});
        t->SetSizeDelta({0, 0});
        t->SetAnchoredPosition({0, 0});
        ui.Image(*tower, UIImage::Shape::Rect, shade);
    }
    go->AddComponent<World_Space_Manager>();
}

// The floating notices of the level manager and the cars show "PlayTable" entries.
Template Notice(StringTables& strings) {
    // The tables are captured by reference, so the StringTables service has to outlive this
    // template and its copies.
    return Template("Notification", [&strings](GameObject& root) {
        auto* label = root.AddComponent<TextLabel3D>();
        FloatingText::Dress(*label, FloatingText::NoticeSize);
        label->BindLocalized(strings.Entry("PlayTable", ""));
        root.AddComponent<Disappearing_Notif>();
    });
}

}  // namespace

void HudBuilder::Build(Engine& engine, const LevelSceneBuilder::Built& level, const BuildingDescription& d,
                       const std::filesystem::path& assetsDir, LevelSceneBuilder::Use use) {
    GameObject* manager = level.building.manager.get();
    // The canvas hangs from the manager object, so without one nothing is built, not even the
    // backdrop or the notices.
    if (!manager) return;
    StringTables& strings = engine.Service<StringTables>();
    // Loaded before any panel is made, since the localised texts and buttons below draw on these
    // tables.
    strings.Load(assetsDir / "strings");
    Ui ui(engine, strings);

    Transform& root = ui.ScreenCanvas(manager->transform(), "Level Canvas")->transform();

    const bool tutorial = use == LevelSceneBuilder::Use::Tutorial;
    GameObject* scores = BuildScorePanel(ui, root, tutorial);
    if (!tutorial) BuildGhostRace(ui, engine, *scores);
    BuildVIPPanel(ui, root, assetsDir / "anim", tutorial);
    if (tutorial) BuildStatementPanel(ui, root);
    BuildPauseButton(ui, root, level.manager);
    // The orbital lift's presence, not a level number, marks the final level and selects its
    // managers and farewell panel.
    const bool finalLevel = d.orbitalLift.has_value();
    BuildPauseCard(ui, root, level.manager, level.building.manager, tutorial, finalLevel);
    BuildEndCard(ui, root, d.level, level.building.manager, tutorial, finalLevel);
    if (finalLevel) BuildFarewell(ui, root);
    Camera* cam = level.camera.get();
    // The backdrop needs both a camera to size itself by and a palette for its colours; if either
    // is absent the level simply has no skyline.
    if (cam && level.palette) BuildBackdrop(ui, engine, *level.palette, *cam);

    const Template notice = Notice(strings);
    if (Score_Manager* sm = level.manager.get()) sm->Notification = notice;
    // The level manager and each car use the same notice template. Shafts without a car are
    // skipped.
    for (const auto& shaft : level.building.shafts)
        if (shaft.car) shaft.car->_elevatorNotif = notice;
}
