/*
 * Drives a Touch_Controls wrapper with scripted pen, touch and mouse input and checks which
 * notices reach its receivers, and in what order. The script calls set up timed events and Frames
 * has them handled; the receivers then append to a shared log that is compared as a whole. A map
 * has to be enabled before its receivers hear anything. The later tests change the receiver list
 * or end the wrapper while notices are still being delivered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "InputTestFixture.hpp"
#include "platform/core/AssetError.hpp"

namespace {

TEST(Touch_Controls, IsBuiltFromTheShippedAssetFile) {
    // Binary mode keeps the line endings as they are on disk, since the embedded text must match
    // byte for byte.
    std::ifstream in(std::string(TORVANE_ASSETS_DIR) + "/input/Touch_Controls.json", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(Touch_Controls::EmbeddedJson(), file.str());
}

TEST_F(InputTest, TheWrapperExposesBothMapsAndEveryActionByName) {
    auto level = controls.InLevelTouch();
    auto menu = controls.MainMenuTouch();
    EXPECT_EQ(level.Get().name(), "InLevelTouch");
    EXPECT_EQ(menu.Get().name(), "MainMenuTouch");
    const std::pair<InputAction*, const char*> named[] = {
        {&level.PrimaryPosition(), "PrimaryPosition"},     {&level.PrimaryContact(), "PrimaryContact"},
        {&level.SecondaryPosition(), "SecondaryPosition"}, {&level.SecondaryContact(), "SecondaryContact"},
        {&level.TertiaryPosition(), "TertiaryPosition"},   {&level.TertiaryContact(), "TertiaryContact"},
        {&level.StylusPosition(), "StylusPosition"},       {&level.StylusContact(), "StylusContact"}};
    for (const auto& [action, name] : named) {
        EXPECT_EQ(action->name(), name);
        // Compares addresses, so the action must belong to the same map object the view returns,
        // not to an equal copy.
        EXPECT_EQ(&action->actionMap(), &level.Get());
    }
    EXPECT_EQ(&menu.PrimaryPosition().actionMap(), &menu.Get());
    EXPECT_EQ(menu.PrimaryContact().name(), "PrimaryContact");
    EXPECT_EQ(controls.FindAction("MainMenuTouch/PrimaryPosition"), &menu.PrimaryPosition());
    EXPECT_EQ(controls.FindAction(level.StylusContact().id()), &level.StylusContact());
    EXPECT_THROW(controls.FindAction("Jump", true), AssetError);
    InputAction* found = nullptr;
    InputBinding mask;
    mask.path = "<Touchscreen>/touch2/press";
    // Touches count from zero, so touch2 is the third finger and leads to the tertiary contact.
    // The 0 is a hit, not a failure; the action itself comes back through found.
    EXPECT_EQ(controls.FindBinding(mask, found), 0);
    EXPECT_EQ(found, &level.TertiaryContact());
    EXPECT_TRUE(controls.controlSchemes().empty());
    EXPECT_FALSE(controls.bindingMask());
    EXPECT_FALSE(controls.devices());
}

TEST_F(InputTest, EnableAndDisableCoverBothMapsAndAMapViewOnlyItself) {
    controls.Enable();
    EXPECT_TRUE(controls.InLevelTouch().enabled());
    EXPECT_TRUE(controls.MainMenuTouch().enabled());
    EXPECT_TRUE(controls.asset().enabled());
    controls.InLevelTouch().Disable();
    EXPECT_FALSE(controls.InLevelTouch().enabled());
    EXPECT_TRUE(controls.MainMenuTouch().enabled());
    // One map off is enough for the asset as a whole to count as disabled, even though the menu
    // map still runs.
    EXPECT_FALSE(controls.asset().enabled());
    controls.Disable();
    EXPECT_FALSE(controls.MainMenuTouch().enabled());
}

// Logs "<name>.<action> <phase>".
class Receiver : public IInLevelTouchActions {
public:
    Receiver(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    // Runs after each PrimaryContact notice, whatever its phase, so a test can change the receiver
    // list from inside a delivery. Left empty, it is skipped.
    std::function<void()> onContact;

    void OnPrimaryPosition(const CallbackContext& c) override { Note("PrimaryPosition", c); }
    void OnPrimaryContact(const CallbackContext& c) override {
        // Logged before the hook runs, so the entry stands even when the hook removes this
        // receiver.
        Note("PrimaryContact", c);
        if (onContact) onContact();
    }
    void OnSecondaryPosition(const CallbackContext& c) override { Note("SecondaryPosition", c); }
    void OnSecondaryContact(const CallbackContext& c) override { Note("SecondaryContact", c); }
    void OnTertiaryPosition(const CallbackContext& c) override { Note("TertiaryPosition", c); }
    void OnTertiaryContact(const CallbackContext& c) override { Note("TertiaryContact", c); }
    void OnStylusPosition(const CallbackContext& c) override { Note("StylusPosition", c); }
    void OnStylusContact(const CallbackContext& c) override { Note("StylusContact", c); }

private:
    void Note(const char* action, const CallbackContext& c) {
        // A context that is neither started nor performed is taken as canceled.
        const char* phase = c.started() ? "started" : c.performed() ? "performed" : "canceled";
        _log.push_back(_name + "." + action + " " + phase);
    }
    std::string _name;
    // Held by reference, so several receivers write to one log and their entries keep their
    // relative order. The log must outlive the receiver.
    std::vector<std::string>& _log;
};

class MenuReceiver : public IMainMenuTouchActions {
public:
    explicit MenuReceiver(std::vector<std::string>& log) : _log(log) {}
    // The phase is left out, so a started and a performed notice would look alike in the log.
    void OnPrimaryPosition(const CallbackContext&) override { _log.push_back("menu.PrimaryPosition"); }
    void OnPrimaryContact(const CallbackContext& c) override {
        _log.push_back(std::string("menu.PrimaryContact ") + (c.canceled()  ? "canceled"
                                                              : c.started() ? "started"
                                                                            : "performed"));
    }

private:
    std::vector<std::string>& _log;
};

TEST_F(InputTest, AReceiverHearsEveryNoticeOfItsMapOnceHoweverOftenItIsAdded) {
    Receiver a("a", log);
    MenuReceiver menu(log);
    controls.InLevelTouch().AddCallbacks(&a);
    // Adding a again must not subscribe it twice, or each of its entries below would appear
    // double.
    controls.InLevelTouch().AddCallbacks(&a);
    controls.InLevelTouch().AddCallbacks(nullptr);
    controls.MainMenuTouch().AddCallbacks(&menu);
    // The menu map stays off for now, so its receiver adds nothing to the first log although it
    // has been added.
    controls.InLevelTouch().Enable();
    script.PenDown({0.25f, 0.25f}, 0.001);  // too close to the origin to press StylusPosition (a Button)
    script.PenUp(0.002);
    script.TouchDown(0, {10, 10}, 0.003);
    script.TouchUp(0, 0.004);
    // One frame handles press and release together, yet the contact still passes through started,
    // performed and canceled in turn.
    Frames(1);
    EXPECT_EQ(log, (Log{"a.StylusContact started", "a.StylusContact performed", "a.StylusContact canceled",
                        "a.PrimaryPosition started", "a.PrimaryPosition performed", "a.PrimaryContact started",
                        "a.PrimaryContact performed", "a.PrimaryContact canceled"}));

    log.clear();
    controls.MainMenuTouch().Enable();
    script.MouseMove({3, 3}, input.now());
    Frames(1);
    // The position action was started by the touch and has not been canceled since, so a hears
    // only performed this time.
    EXPECT_EQ(log, (Log{"a.PrimaryPosition performed", "menu.PrimaryPosition"}));
}

TEST_F(InputTest, SetCallbacksReplacesEveryReceiverAndRemoveStopsOne) {
    Receiver a("a", log), b("b", log), c("c", log);
    auto level = controls.InLevelTouch();
    level.AddCallbacks(&a);
    level.AddCallbacks(&b);
    // Drops a and b as well as adding c; the log below would otherwise hold their entries too.
    level.SetCallbacks(&c);
    level.Enable();
    script.TouchDown(1, {5, 5}, 0.001);  // only finger: primary touch and touch1
    Frames(1);
    // The slot's controls change before the primary touch's, positions before presses.
    EXPECT_EQ(log, (Log{"c.SecondaryPosition started", "c.SecondaryPosition performed", "c.PrimaryPosition started",
                        "c.PrimaryPosition performed", "c.SecondaryContact started", "c.SecondaryContact performed",
                        "c.PrimaryContact started", "c.PrimaryContact performed"}));
    log.clear();
    level.RemoveCallbacks(&c);
    level.RemoveCallbacks(&a);  // not listed: nothing happens
    script.TouchUp(1, input.now());
    Frames(1);
    EXPECT_TRUE(log.empty());
    // Shows that the last removal really unsubscribed from the action, which an empty log alone
    // would not prove.
    EXPECT_FALSE(level.PrimaryContact().started.HasSubscribers());
}

TEST_F(InputTest, RemovingReceiversInsideACallbackIsSafeAndTakesEffectAtOnce) {
    Receiver a("a", log), b("b", log);
    auto level = controls.InLevelTouch();
    level.AddCallbacks(&a);
    level.AddCallbacks(&b);
    // Runs while the started notice is being delivered, when a has been told and b is still
    // waiting its turn.
    a.onContact = [&] {
        level.RemoveCallbacks(&a);
        level.RemoveCallbacks(&b);
    };
    level.Enable();
    script.TouchDown(0, {5, 5}, 0.001);
    script.TouchUp(0, 0.002);
    Frames(1);
    // The list ends with a's started entry: b misses the notice already under way, and neither
    // receiver hears the performed and canceled phases that follow.
    EXPECT_EQ(log, (Log{"a.PrimaryPosition started", "b.PrimaryPosition started", "a.PrimaryPosition performed",
                        "b.PrimaryPosition performed", "a.PrimaryContact started"}));
}

TEST_F(InputTest, DisposingTheWrapperInsideACallbackEndsTheNotices) {
    auto owned = std::make_unique<Touch_Controls>();
    owned->Enable();
    int performed = 0;
    // Destroys the wrapper, and with it the action whose notice is being delivered at that moment.
    owned->InLevelTouch().PrimaryContact().started.Subscribe([&](const CallbackContext&) { owned.reset(); });
    // Subscribed after the one that destroys the wrapper, so it must be skipped within the same
    // notice. It shares its counter with the performed handler, so a single late call of either
    // kind shows up.
    owned->InLevelTouch().PrimaryContact().started.Subscribe([&](const CallbackContext&) { ++performed; });
    owned->InLevelTouch().PrimaryContact().performed.Subscribe([&](const CallbackContext&) { ++performed; });
    script.TouchDown(0, {5, 5}, 0.001);
    script.TouchUp(0, 0.002);
    Frames(2);
    // Proves that the first handler ran; without it a touch that never arrived would also leave
    // the counter at 0.
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(performed, 0);
}

TEST_F(InputTest, DisposeDetachesQuietlyAndLaterUseThrows) {
    controls.Enable();
    Watch(controls.InLevelTouch().PrimaryContact(), "contact");
    script.TouchDown(0, {5, 5}, 0.001);
    Frames(1);
    // Forgets the press, so that whatever is logged from here on came after Dispose.
    log.clear();
    controls.Dispose();
    // A second Dispose must do no harm.
    controls.Dispose();
    // Lifting the finger would normally cancel the contact that is still held down.
    script.TouchUp(0, input.now());
    Frames(1);
    EXPECT_TRUE(log.empty()) << "no cancel reaches receivers that may be going away with the wrapper";
    EXPECT_TRUE(controls.disposed());
    EXPECT_THROW(controls.InLevelTouch(), std::logic_error);
    EXPECT_THROW(controls.Enable(), std::logic_error);
}

}  // namespace
