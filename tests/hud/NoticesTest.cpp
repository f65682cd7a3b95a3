/*
 * Tests the notices that rise in the world, turn to the camera, fade and remove themselves, and
 * the backdrop canvas that follows the view's width and zoom. SetUp provides the main camera; a
 * test places it before making a notice, because the notice takes its turn and place from it in
 * its first frame. Text and font size are likewise set before the first tick. The backdrop test
 * instead raises the level manager's zoom event and reads the scale directly.
 */
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "hud/Disappearing_Notif.hpp"
#include "hud/HudFixture.hpp"
#include "hud/World_Space_Manager.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/TextLabel3D.hpp"
#include "platform/ui/Canvas.hpp"

namespace {

class NoticesTest : public HudFixture {
protected:
    Camera* cam = nullptr;

    void SetUp() override {
        GameObject* go = engine.CreateGameObject("Main Camera");
        go->tag = "MainCamera";
        cam = go->AddComponent<Camera>();
        // The width to height ratio of a 540 x 960 screen; the backdrop's expected width is
        // derived from it.
        cam->SetAspect(0.5625f);
    }
    // A notice template's copy with the text "template", optionally localised.
    GameObject* Notice(Vector3 at, bool localised = false) {
        Template t("Notice", [localised](GameObject& root) {
            auto* label = root.AddComponent<TextLabel3D>();
            label->text = "template";
            // An empty reference is enough, as SetDisplay fills in table and key. Without one,
            // SetDisplay writes the key itself as the label's text.
            if (localised) label->BindLocalized(std::make_shared<LocalizedString>());
            // At speed 2 the whole fade lasts half a second, or 25 frames of 0.02 s.
            root.AddComponent<Disappearing_Notif>()->_speed = 2;
        });
        return Object::Instantiate(t, at);
    }
    static TextLabel3D* Label(GameObject* n) { return n->GetComponent<TextLabel3D>(); }
};

TEST_F(NoticesTest, ANoticeTurnsToTheCameraSideAndKeepsNoTurnWhenLevelWithIt) {
    struct Case {
        Vector3 camera;
        float degrees;
    };
    // The diagonal cases follow the direction from camera to notice: a camera at (-10, 0, -10)
    // looks along (10, 0, 10), which is 45 degrees about y. The last two share an x or z with the
    // notice and expect no turn, even (-10, 0, 0), whose direction alone would give 90.
    const Case cases[] = {{{-10, 0, -10}, 45}, {{10, 0, -10}, 315}, {{-10, 0, 10}, 135},
                          {{10, 0, 10}, 225},  {{0, 0, -10}, 0},    {{-10, 0, 0}, 0}};
    for (const Case& c : cases) {
        cam->transform().SetPosition(c.camera);
        GameObject* n = Notice({0, 0, 0});
        Tick();
        // The turn about y, then the 15 degree tilt about the notice's own x.
        const Quaternion expected = Quaternion::Euler({0, c.degrees, 0}) * Quaternion::Euler({15, 0, 0});
        EXPECT_LT(Quaternion::Angle(n->transform().rotation(), expected), 0.01f) << c.degrees;
        Object::Destroy(n);
        // One more frame lets the destruction take effect before the next case.
        Tick();
    }
}

TEST_F(NoticesTest, ANoticeShowsItsTextOrItsTableEntryAndKeepsTheTemplateTextForZero) {
    GameObject* literal = Notice({0, 0, 0});
    literal->GetComponent<Disappearing_Notif>()->SetDisplay("+2", false);
    GameObject* untouched = Notice({0, 0, 0});
    untouched->GetComponent<Disappearing_Notif>()->SetDisplay("0", false);
    GameObject* entry = Notice({0, 0, 0}, true);
    entry->GetComponent<Disappearing_Notif>()->SetDisplay("speedBonus", true);
    GameObject* plain = Notice({0, 0, 0});  // no localised reference: the key as plain text
    plain->GetComponent<Disappearing_Notif>()->SetDisplay("speedBonus", true);
    // A single frame is 4 per cent of the fade, so all four notices still exist when their labels
    // are read.
    Tick();
    EXPECT_EQ(Label(literal)->text, "+2");
    EXPECT_EQ(Label(untouched)->text, "template");
    EXPECT_EQ(Label(entry)->localized()->key(), "speedBonus");
    EXPECT_EQ(Label(entry)->localized()->table(), "PlayTable");
    EXPECT_EQ(Label(plain)->text, "speedBonus");
}

TEST_F(NoticesTest, ANoticeRisesFourUnitsWhileFadingAndRemovesItselfFrozenDuringAPause) {
    cam->transform().SetPosition({0, 0, -10});
    // A Ref tests false once its object is destroyed, so the last line can ask about a notice that
    // has removed itself.
    Ref<GameObject> n = Notice({0, 0, 0});
    Tick();
    // Taken after the first frame, in which the notice also moves towards the camera; the pause is
    // measured from there.
    const float startY = n->transform().position().y;
    Time::SetTimeScale(0);
    Tick(10);
    EXPECT_NEAR(n->transform().position().y, startY, 1e-4f);
    Time::SetTimeScale(1);
    Tick(10);                                                // 0.2 s at speed 2: 40 per cent of the way
    EXPECT_NEAR(Label(n.get())->color.a, 1 - 0.44f, 0.05f);  // 0.04 came from its first frame
    // Together with the earlier ones this makes 31 running frames, 0.62 s at speed 2, or 1.24
    // times the fade, so the notice has reached its end.
    Tick(20);
    EXPECT_FALSE(n) << "gone once its alpha reached 0";
}

// A notice from a door at the screen's edge would run off it: the whole text stays on
// the phone's screen (taking the bold face's narrowest likely mean glyph, half the line
// height), and a notice with room where it rose stays there.
TEST_F(NoticesTest, ANoticeNearTheScreensEdgeSlidesInUntilItsWholeTextShows) {
    engine.Service<RenderWorld>().SetScreenSize(540, 960);
    // With 32 units over 960 pixels, one unit is 30 pixels.
    cam->orthographicSize = 16;
    cam->transform().SetPosition({-20, 6, -20});
    cam->transform().SetRotation(Quaternion::Euler({6, 45, 0}));
    struct Case {
        const char* text;
        float screenX;  // where it rises, before it turns and moves to the camera
        bool moves;
    };
    // Facing the camera, the long text reaches about 0.5 * 1.4 * 12 / 2 = 4.2 units or 126 pixels
    // to either side, so it fits at 270 but not at 60 or 480. The short one reaches about 21
    // pixels, too far for a centre at 4.
    const Case cases[] = {{"Speed bonus!\n+2", 60, true},
                          {"Speed bonus!\n+2", 480, true},
                          {"Speed bonus!\n+2", 270, false},
                          {"+1", 270, false},
                          {"-1", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.screenX));
        const Vector3 at = cam->ScreenToWorldPoint({c.screenX, 480, 30});
        GameObject* n = Notice(at);
        n->GetComponent<TextLabel3D>()->fontSize = 1.4f;
        n->GetComponent<Disappearing_Notif>()->SetDisplay(c.text, false);
        Transform& t = n->transform();
        Tick();
        const Vector3 centre = cam->WorldToScreenPoint(t.position());
        // The two-line text is as wide as its longer line, "Speed bonus!", with 12 characters.
        const float longest = std::string(c.text).find('\n') == std::string::npos ? std::strlen(c.text) : 12;
        // Projecting a point half a line along the notice's own right axis turns the width into
        // pixels with the notice's turn included.
        const float half =
            std::abs(cam->WorldToScreenPoint(t.position() + t.right() * (0.5f * 1.4f * longest / 2)).x - centre.x);
        EXPECT_GE(centre.x - half, 0) << "its left end is on screen";
        EXPECT_LE(centre.x + half, 540) << "its right end is on screen";
        if (!c.moves) EXPECT_NEAR(centre.x, c.screenX, 2) << "left where it rose";
        Object::Destroy(n);
        Tick();
    }
}

TEST_F(NoticesTest, ABackdropCanvasIsAsWideAsTheViewAndScalesWithTheZoom) {
    // Held in an optional so that the scope can be closed by hand, after the components are added
    // and before the first tick.
    std::optional<Engine::BuildScope> building(engine);  // as a scene builder makes it
    GameObject* go = engine.CreateGameObject("Backdrop");
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta({40, 40});
    go->transform().SetLocalScale({2, 2, 2});
    go->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    go->AddComponent<World_Space_Manager>();
    building.reset();
    Tick();
    // The height of 40 is kept and the width becomes 40 * 0.5625 = 22.5.
    EXPECT_NEAR(rt->rect().width, 40 * 0.5625f, 1e-4f);
    EXPECT_NEAR(rt->rect().height, 40, 1e-4f);
    // The zoom multiplies the scale the canvas was built with, 2 * 0.75 = 1.5, and takes effect
    // within the event, without a tick.
    manager->CameraZoom.Raise(manager, {0.75f});
    EXPECT_EQ(go->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
}

}  // namespace
