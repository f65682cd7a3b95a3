/*
 * Feeds scripted touch, mouse and pen events through the input system and checks what the level
 * and menu action maps report. A test usually enables the maps, subscribes to actions directly or
 * through Watch, queues events with times on `script`, and runs Frames to deliver them. An event
 * waits until the input clock reaches its time, so events queued after some frames are timed from
 * input.now(). Callbacks are gathered in one list, which makes their order across actions part of
 * the check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "InputTestFixture.hpp"

namespace {

TEST_F(InputTest, APressAndReleaseWithinOneFrameReportsStartedPerformedCanceledInOrder) {
    controls.Enable();
    std::vector<CallbackContext> seen;
    // All three lists write to the same vector, so the order between started, performed and
    // canceled is tested as well as their number.
    for (ActionCallbackList* list :
         {&controls.InLevelTouch().PrimaryContact().started, &controls.InLevelTouch().PrimaryContact().performed,
          &controls.InLevelTouch().PrimaryContact().canceled})
        list->Subscribe([&](const CallbackContext& c) { seen.push_back(c); });
    // Both events fall inside the first frame of about 0.0167 s. The press must still be reported
    // although the finger is up again by the end of the frame, and each callback carries its
    // event's time, not the frame's.
    script.TouchDown(0, {100, 200}, 0.005);
    script.TouchUp(0, 0.010);
    Frames(1);

    ASSERT_EQ(seen.size(), 3u);
    const InputActionPhase order[] = {InputActionPhase::Started, InputActionPhase::Performed,
                                      InputActionPhase::Canceled};
    const double times[] = {0.005, 0.005, 0.010};
    const float values[] = {1, 1, 0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].phase, order[i]) << i;
        EXPECT_DOUBLE_EQ(seen[i].time, times[i]) << i;
        EXPECT_DOUBLE_EQ(seen[i].startTime, 0.005) << i;
        EXPECT_FLOAT_EQ(seen[i].ReadValue<float>(), values[i]) << i;
        // The action reports the primary touch's press as its source, not that of the numbered
        // slot.
        EXPECT_EQ(seen[i].control, &input.touchscreen().primaryTouch().press());
        EXPECT_EQ(seen[i].action, &controls.InLevelTouch().PrimaryContact());
    }
    // The action is still enabled, so after the release it waits for the next press.
    EXPECT_EQ(controls.InLevelTouch().PrimaryContact().phase(), InputActionPhase::Waiting);
}

// Setup held in earlier frames, then one measured event; exactly one contact
// of the level map must start, reading its own position action as the level's
// touch handling does.
struct ContactCase {
    const char* name;
    void (*setup)(ScriptedInputBackend&);
    // Receives its time from the test, because the clock has already moved on by the time the
    // setup is done.
    void (*event)(ScriptedInputBackend&, double time);
    int contact;  // 0 primary, 1 secondary, 2 tertiary, 3 pen
    Vector2 position;
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class ContactStart : public InputTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactStart, StartsOnlyItsContactAndReadsItsOwnPosition) {
    controls.Enable();
    auto level = controls.InLevelTouch();
    InputAction* contacts[] = {&level.PrimaryContact(), &level.SecondaryContact(), &level.TertiaryContact(),
                               &level.StylusContact()};
    InputAction* positions[] = {&level.PrimaryPosition(), &level.SecondaryPosition(), &level.TertiaryPosition(),
                                &level.StylusPosition()};
    GetParam().setup(script);
    // Delivers the held fingers or mouse position before anything is subscribed, so their own
    // starts are not counted.
    Frames(2);

    std::vector<std::pair<int, Vector2>> starts;
    for (int i = 0; i < 4; ++i)
        contacts[i]->started.Subscribe([&, i](const CallbackContext&) {
            // The position is read inside the callback, so it has to be up to date by the time the
            // contact starts, not just by the end of the frame.
            starts.push_back({i, positions[i]->ReadValue<Vector2>()});
        });
    // One millisecond ahead puts the event within the single frame that follows.
    GetParam().event(script, input.now() + 0.001);
    Frames(1);

    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].first, GetParam().contact);
    EXPECT_EQ(starts[0].second, GetParam().position);
}

// Stands in for a setup step, since the test calls the pointer without checking for null.
void Nothing(ScriptedInputBackend&) {}
// This finger becomes the primary one and stays down, so the next finger can only start the
// secondary contact.
void FirstFingerHeld(ScriptedInputBackend& s) { s.TouchDown(0, {10, 10}, 0.001); }
void TwoFingersHeld(ScriptedInputBackend& s) {
    s.TouchDown(0, {10, 10}, 0.001);
    s.TouchDown(1, {20, 20}, 0.001);
}
// Leaves an old position of (5, 5) behind. A mouse or pen press that read it instead of its own
// place would fail the comparison.
void MouseElsewhere(ScriptedInputBackend& s) { s.MouseMove({5, 5}, 0.001); }

INSTANTIATE_TEST_SUITE_P(Devices, ContactStart,
                         ::testing::Values(ContactCase{"PrimaryTouch",
                                                       Nothing,
                                                       [](ScriptedInputBackend& s, double t) {
                                                           s.TouchDown(0, {120, 340}, t);
                                                       },
                                                       0,
                                                       {120, 340}},
                                           ContactCase{"MouseAfterTheMouseMovedElsewhere",
                                                       MouseElsewhere,
                                                       [](ScriptedInputBackend& s, double t) {
                                                           s.MouseDown({300, 40}, t);
                                                       },
                                                       0,
                                                       {300, 40}},
                                           ContactCase{"SecondFingerWhileTheFirstIsHeld",
                                                       FirstFingerHeld,
                                                       [](ScriptedInputBackend& s, double t) {
                                                           s.TouchDown(1, {500, 600}, t);
                                                       },
                                                       1,
                                                       {500, 600}},
                                           ContactCase{"ThirdFingerWhileTwoAreHeld",
                                                       TwoFingersHeld,
                                                       [](ScriptedInputBackend& s, double t) {
                                                           s.TouchDown(2, {700, 80}, t);
                                                       },
                                                       2,
                                                       {700, 80}},
                                           ContactCase{"PenTip",
                                                       MouseElsewhere,
                                                       [](ScriptedInputBackend& s, double t) {
                                                           s.PenDown({33, 44}, t);
                                                       },
                                                       3,
                                                       {33, 44}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, TheMenuContactStartsAndEndsForTouchMouseAndPenWithThePositionAtThatMoment) {
    controls.Enable();
    auto menu = controls.MainMenuTouch();
    Log ends;
    menu.PrimaryContact().started.Subscribe([&](const CallbackContext& c) {
        // Four characters keep two decimals of the time: 0.100000 becomes "0.10".
        log.push_back("start " + Text(InputValue::Vector(menu.PrimaryPosition().ReadValue<Vector2>())) + " at " +
                      std::to_string(c.startTime).substr(0, 4));
    });
    menu.PrimaryContact().canceled.Subscribe([&](const CallbackContext&) {
        log.push_back("end " + Text(InputValue::Vector(menu.PrimaryPosition().ReadValue<Vector2>())));
    });
    // Each device lets go before the next one presses, so three separate contacts are expected.
    // The touch ends at (10, 80), where it last moved, not at (10, 20), where it began.
    script.TouchDown(0, {10, 20}, 0.1);
    script.TouchMove(0, {10, 80}, 0.2);
    script.TouchUp(0, 0.3);
    script.MouseDown({40, 50}, 0.4);
    script.MouseUp(0.5);
    script.PenDown({60, 70}, 0.6);
    script.PenMove({60, 90}, 0.7);
    script.PenUp(0.8);
    // Sixty frames cover one second, past the last event at 0.8.
    Frames(60);
    EXPECT_EQ(log, (Log{"start (10,20) at 0.10", "end (10,80)", "start (40,50) at 0.40", "end (40,50)",
                        "start (60,70) at 0.60", "end (60,90)"}));
}

TEST_F(InputTest, DisabledMapsDoNotCallBack) {
    Watch(controls.InLevelTouch().PrimaryContact(), "level");
    Watch(controls.MainMenuTouch().PrimaryContact(), "menu");
    // Only the menu map is enabled. Both watched actions answer to a primary touch, so silence
    // from the level shows that the enabled state is kept per map.
    controls.MainMenuTouch().Enable();
    script.TouchDown(0, {1, 1}, 0.001);
    script.TouchUp(0, 0.002);
    Frames(1);
    EXPECT_EQ(log, (Log{"menu started 1", "menu performed 1", "menu canceled 0"}));
    EXPECT_FALSE(controls.InLevelTouch().enabled());

    log.clear();
    // Disables every map at once. The mouse press at (5, 5) must then neither call back nor show
    // through in the position that is read.
    controls.Disable();
    script.MouseDown({5, 5}, input.now() + 0.001);
    Frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(controls.MainMenuTouch().PrimaryPosition().ReadValue<Vector2>(), Vector2{})
        << "a disabled action reads the default";
    EXPECT_EQ(controls.MainMenuTouch().PrimaryPosition().phase(), InputActionPhase::Disabled);
}

TEST_F(InputTest, DisablingAMapCancelsTheActionsInProgressOnce) {
    controls.Enable();
    Watch(controls.InLevelTouch().PrimaryContact(), "contact");
    script.TouchDown(0, {1, 1}, 0.001);
    Frames(1);
    // The finger is still down here, so the cancel logs the value 1, where an ordinary release
    // logs 0.
    controls.InLevelTouch().Disable();
    // The real lift comes after the cancel and must not produce a second one.
    script.TouchUp(0, input.now() + 0.001);
    Frames(2);
    EXPECT_EQ(log, (Log{"contact started 1", "contact performed 1", "contact canceled 1"}));
}

TEST_F(InputTest, AValueActionWithInitialStateCheckPicksUpAHeldControlWhenEnabled) {
    // The mouse moves while both maps are disabled, so this position can only be picked up by a
    // check made after enabling.
    script.MouseMove({50, 60}, 0.001);
    Frames(1);
    Watch(controls.InLevelTouch().PrimaryPosition(), "level");  // Value, initial state check
    Watch(controls.MainMenuTouch().PrimaryPosition(), "menu");  // PassThrough, no check
    controls.Enable();
    EXPECT_TRUE(log.empty()) << "the check runs at the next input stage, not inside Enable";
    // No new event is queued for this frame; both log entries come from the initial check alone.
    Frames(1);
    EXPECT_EQ(log, (Log{"level started (50,60)", "level performed (50,60)"}));

    log.clear();
    // Two moves in one frame are reported one by one, not merged into the last. The level action
    // is already in progress from the check, so it performs without starting again.
    script.MouseMove({55, 60}, input.now() + 0.001);
    script.MouseMove({56, 61}, input.now() + 0.002);
    Frames(1);
    EXPECT_EQ(log, (Log{"level performed (55,60)", "menu performed (55,60)", "level performed (56,61)",
                        "menu performed (56,61)"}));
}

TEST_F(InputTest, APositionActionReportsTheControlThatMovedLast) {
    controls.Enable();
    auto position = [&] { return controls.InLevelTouch().PrimaryPosition().ReadValue<Vector2>(); };
    script.MouseMove({5, 5}, 0.001);
    // Both events arrive in the same frame and the later one wins, even though they come from
    // different devices.
    script.TouchDown(0, {200, 300}, 0.002);
    Frames(1);
    EXPECT_EQ(position(), (Vector2{200, 300}));
    // The finger is still down at (200, 300), yet the mouse takes over because it moved last.
    script.MouseMove({7, 8}, input.now());
    Frames(1);
    EXPECT_EQ(position(), (Vector2{7, 8}));
    EXPECT_EQ(controls.InLevelTouch().PrimaryPosition().activeControl(), &input.mouse().position());
}

TEST_F(InputTest, ScriptedEventsArriveByTheUnscaledClockEvenWhilePaused) {
    controls.Enable();
    std::vector<double> times;
    controls.InLevelTouch().PrimaryContact().started.Subscribe(
        [&](const CallbackContext& c) { times.push_back(c.time); });
    engine.SetTimeScale(0);
    script.TouchDown(0, {1, 1}, 0.5);
    // Twenty-nine steps reach about 0.483 s, short of the event's 0.5 s, so it stays pending. The
    // clock must advance although the time scale is 0.
    Frames(29);
    EXPECT_TRUE(times.empty());
    EXPECT_EQ(script.pending(), 1u);
    Frames(1);  // 30 steps of 1/60 s reach 0.5 s
    ASSERT_EQ(times.size(), 1u);
    EXPECT_DOUBLE_EQ(times[0], 0.5);
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(InputTest, TouchDeltasCountMovementWithinAFrameAndRestartEachFrame) {
    const TouchControl& primary = input.touchscreen().primaryTouch();
    const TouchControl& touch0 = input.touchscreen().touch(0);
    script.TouchDown(0, {10, 10}, 0.001);
    script.TouchMove(0, {13, 14}, 0.002);
    script.TouchMove(0, {15, 20}, 0.003);
    Frames(1);
    // The two moves add up to (3, 4) + (2, 6) = (5, 10). Landing at (10, 10) does not itself count
    // as movement.
    EXPECT_EQ(touch0.delta().ReadValue<Vector2>(), (Vector2{5, 10}));
    EXPECT_EQ(primary.delta().ReadValue<Vector2>(), (Vector2{5, 10}));
    EXPECT_EQ(primary.position().ReadValue<Vector2>(), (Vector2{15, 20}));
    // A frame without events clears the delta but does not end the touch, since the finger is only
    // holding still.
    Frames(1);
    EXPECT_EQ(touch0.delta().ReadValue<Vector2>(), Vector2{});
    EXPECT_EQ(primary.delta().ReadValue<Vector2>(), Vector2{});
    EXPECT_TRUE(primary.isInProgress());
}

TEST_F(InputTest, ThePrimaryTouchIsTheFingerThatLandedWhileNoFingerWasPrimary) {
    controls.Enable();
    Watch(controls.InLevelTouch().PrimaryContact(), "primary");
    Watch(controls.InLevelTouch().SecondaryContact(), "secondary");
    const Touchscreen& screen = input.touchscreen();
    script.TouchDown(0, {1, 1}, 0.001);  // A: primary
    script.TouchDown(1, {2, 2}, 0.002);  // B: secondary
    script.TouchUp(0, 0.003);            // A lifts; B stays secondary
    Frames(1);
    // -1 means that no finger is primary. B is still down but is not promoted when A lifts.
    EXPECT_EQ(screen.primarySlot(), -1);
    EXPECT_FALSE(screen.primaryTouch().isInProgress());
    EXPECT_TRUE(screen.touch(1).isInProgress());
    script.TouchDown(0, {3, 3}, input.now());  // C takes the free slot 0 and the primary touch
    Frames(1);
    EXPECT_EQ(screen.primarySlot(), 0);
    EXPECT_EQ(screen.primaryTouch().position().ReadValue<Vector2>(), (Vector2{3, 3}));
    // The secondary contact has no canceled entry because B never lifts, and C adds nothing to it
    // because C lands as the primary finger.
    EXPECT_EQ(log, (Log{"primary started 1", "primary performed 1", "secondary started 1", "secondary performed 1",
                        "primary canceled 0", "primary started 1", "primary performed 1"}));
}

TEST_F(InputTest, StrayTouchEventsNeverPressAnything) {
    controls.Enable();
    Watch(controls.InLevelTouch().PrimaryContact(), "primary");
    script.TouchUp(0, 0.001);            // lift without a touch
    script.TouchMove(1, {9, 9}, 0.001);  // move without a touch
    script.TouchDown(0, {1, 1}, 0.002);
    script.TouchDown(0, {4, 4}, 0.003);                            // a second down of a finger that is down moves it
    // Queued directly on the input system, because the script refuses slots outside its range, as
    // the last check shows. Slots 5 and -1 must be ignored without disturbing the finger in slot
    // 0.
    input.Queue({InputEvent::Kind::TouchDown, 0.003, {7, 7}, 5});  // a fourth finger the screen does not track
    input.Queue({InputEvent::Kind::TouchDown, 0.003, {7, 7}, -1});
    Frames(1);
    // One press in total: the second down only moves the finger to (4, 4) and does not start the
    // contact again.
    EXPECT_EQ(log, (Log{"primary started 1", "primary performed 1"}));
    EXPECT_EQ(input.touchscreen().touch(0).position().ReadValue<Vector2>(), (Vector2{4, 4}));
    EXPECT_FALSE(input.touchscreen().touch(1).isInProgress());
    EXPECT_THROW(script.TouchDown(3, {1, 1}, 1), std::invalid_argument);
}

TEST_F(InputTest, TheDeviceListAndTheBindingMaskLimitWhichControlsDriveActions) {
    controls.Enable();
    Watch(controls.InLevelTouch().PrimaryContact(), "contact");
    // The list is set after enabling and must still take effect. With only the mouse allowed, the
    // touch leaves no trace and the single contact logged comes from the mouse.
    controls.SetDevices(std::vector<InputDeviceKind>{InputDeviceKind::Mouse});
    script.TouchDown(0, {1, 1}, 0.001);
    script.TouchUp(0, 0.002);
    script.MouseDown({2, 2}, 0.003);
    script.MouseUp(0.004);
    Frames(1);
    EXPECT_EQ(log, (Log{"contact started 1", "contact performed 1", "contact canceled 0"}));

    log.clear();
    // Lifts the device limit first, so that the binding mask alone decides what gets through
    // below.
    controls.SetDevices(std::nullopt);
    InputBinding mask;
    // Only the binding with this path stays active, so the mouse press is ignored and the touch
    // starts the contact.
    mask.path = "<Touchscreen>/primaryTouch/press";
    controls.SetBindingMask(mask);
    script.MouseDown({2, 2}, input.now());
    script.MouseUp(input.now());
    script.TouchDown(0, {1, 1}, input.now());
    Frames(1);
    EXPECT_EQ(log, (Log{"contact started 1", "contact performed 1"}));
    EXPECT_EQ(controls.InLevelTouch().PrimaryPosition().ReadValue<Vector2>(), Vector2{})
        << "the mask leaves PrimaryPosition no binding";
}

TEST_F(InputTest, AMapThatOutlivesItsEngineGoesQuiet) {
    // A separate engine is used so that it can be destroyed in the middle of the test while the
    // fixture keeps its own.
    auto other = std::make_unique<Engine>();
    auto wrapper = std::make_unique<Touch_Controls>();
    wrapper->Enable();
    other.reset();  // its InputSystem goes first
    EXPECT_FALSE(wrapper->InLevelTouch().enabled());
    // Disabling and then destroying the wrapper after its engine has gone carries no expectation;
    // the test passes if both simply return.
    wrapper->Disable();
    wrapper.reset();
}

}  // namespace
