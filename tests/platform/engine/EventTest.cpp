#include "platform/engine/Event.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Calls = std::string;

TEST(Event, ARaiseCallsTheListAsItWasWhenItBegan) {
    Platform::Event<int> event;
    Calls calls;
    int a = 0, b = 0, c = 0;
    event.Subscribe(&a, [&](int v) {
        calls += "a" + std::to_string(v);
        // Added and removed during the raise: the new one waits for the next raise, the removed
        // one is still called in this one.
        if (v == 1) {
            event.Subscribe(&c, [&](int w) { calls += "c" + std::to_string(w); });
            event.Unsubscribe(&b);
        }
    });
    event.Subscribe(&b, [&](int v) { calls += "b" + std::to_string(v); });
    event.Raise(1);
    EXPECT_EQ(calls, "a1b1");
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, "a2c2");
}

TEST(Event, ARaiseFromAHandlerCallsEveryHandlerAndTheOuterRaiseGoesOn) {
    Platform::Event<int> event;
    Calls calls;
    int a = 0, b = 0;
    event.Subscribe(&a, [&](int v) {
        calls += "a" + std::to_string(v);
        if (v == 1) event.Raise(2);
    });
    event.Subscribe(&b, [&](int v) { calls += "b" + std::to_string(v); });
    event.Raise(1);
    EXPECT_EQ(calls, "a1a2b2b1");
}

TEST(Event, AnOwnerRemovesOnlyItsOwnHandlersAndTheLastRemovalLeavesNone) {
    Platform::Event<> event;
    Calls calls;
    int a = 0, b = 0;
    event.Subscribe(&a, [&] { calls += "a"; });
    event.Subscribe(&b, [&] { calls += "b"; });
    event.Subscribe(&a, [&] { calls += "A"; });
    event.Unsubscribe(&a);
    event.Raise();
    EXPECT_EQ(calls, "b");
    EXPECT_TRUE(event.HasSubscribers());
    event.Unsubscribe(&b);
    EXPECT_FALSE(event.HasSubscribers());
    event.Unsubscribe(&b);  // nothing left to remove
    event.Raise();
    EXPECT_EQ(calls, "b");
}

TEST(Event, AHandlerThatRemovesItselfRunsToItsEnd) {
    Platform::Event<int> event;
    int owner = 0;
    int seen = 0;
    event.Subscribe(&owner, [&, captured = std::string(64, 'x')](int v) {
        event.Unsubscribe(&owner);
        // Its own state is still there after its removal from the list.
        seen = v + static_cast<int>(captured.size());
    });
    event.Raise(1);
    EXPECT_EQ(seen, 65);
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
