/*
 * Checks the event type that passes a sender and a record of arguments to its subscribers.
 * Handlers are removed by token, by owner, or because the owner was destroyed. Changes made to the
 * list by a running handler count from the next raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.hpp"
#include "platform/core/Event.hpp"

namespace {
struct ScoreArgs {
    int points = 0;
};
// An empty component that serves as the owner of handlers.
struct Listener : Component {};
using Events = EngineTest;
}  // namespace

TEST_F(Events, EverySubscriberGetsTheSenderAndTheRecord) {
    Event<ScoreArgs> ev;
    Object* seenSender = nullptr;
    std::vector<int> seen;
    ev.Subscribe([&](Object* s, const ScoreArgs& a) {
        seenSender = s;
        seen.push_back(a.points);
    });
    ev.Subscribe([&](Object*, const ScoreArgs& a) { seen.push_back(a.points * 10); });
    GameObject* sender = Make();
    ev.Raise(sender, {3});
    EXPECT_EQ(seenSender, sender);
    // 3 before 30: handlers run in the order they subscribed.
    EXPECT_EQ(seen, (std::vector<int>{3, 30}));
}

TEST_F(Events, UnsubscribingInsideARaiseIsSafeAndTakesEffectNextRaise) {
    Event<ScoreArgs> ev;
    int calls = 0;
    // Declared before the first handler, which captures it by reference; the real token is filled
    // in below, before any raise.
    Event<ScoreArgs>::Token second = 0;
    ev.Subscribe([&](Object*, const ScoreArgs&) {
        ++calls;
        ev.Unsubscribe(second);
    });
    second = ev.Subscribe([&](Object*, const ScoreArgs&) { ++calls; });
    ev.Raise(nullptr, {});
    EXPECT_EQ(calls, 2);  // the raise walks a snapshot
    // Only the first handler is left, so the count goes from 2 to 3. It unsubscribes the same
    // token again, which changes nothing.
    ev.Raise(nullptr, {});
    EXPECT_EQ(calls, 3);
}

TEST_F(Events, SubscribingInsideARaiseTakesEffectNextRaise) {
    Event<ScoreArgs> ev;
    int late = 0;
    ev.Subscribe([&](Object*, const ScoreArgs&) { ev.Subscribe([&](Object*, const ScoreArgs&) { ++late; }); });
    ev.Raise(nullptr, {});
    EXPECT_EQ(late, 0);  // the raise walks the list as it was when the raise began
    // Runs the one handler added by the first raise and adds another that must wait, so late is 1
    // and not 2.
    ev.Raise(nullptr, {});
    EXPECT_EQ(late, 1);
}

TEST_F(Events, ASubscriberWhoseOwnerIsDestroyedIsNoLongerCalled) {
    Event<ScoreArgs> ev;
    auto* owner = Make()->AddComponent<Listener>();
    int calls = 0;
    ev.Subscribe(*owner, [&](Object*, const ScoreArgs&) { ++calls; });
    Object::Destroy(owner->gameObject());
    // Lets the engine finish the destruction before the raise.
    Frames(1);
    ev.Raise(nullptr, {});
    EXPECT_EQ(calls, 0);
    // The dead owner's handler no longer counts as a subscriber either.
    EXPECT_FALSE(ev.HasSubscribers());
}

TEST_F(Events, UnsubscribeByOwnerRemovesAllOfItsHandlers) {
    Event<ScoreArgs> ev;
    auto* owner = Make()->AddComponent<Listener>();
    int calls = 0;
    ev.Subscribe(*owner, [&](Object*, const ScoreArgs&) { ++calls; });
    ev.Subscribe(*owner, [&](Object*, const ScoreArgs&) { ++calls; });
    // The owner is still alive, so only this call can account for the silence.
    ev.Unsubscribe(*owner);
    ev.Raise(nullptr, {});
    EXPECT_EQ(calls, 0);
}
