#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/app/Event.h"

using namespace gw;

namespace {

TEST(Event, CallsListenersInOrderUntilTheirSubscriptionEnds) {
    Event<int> event;
    std::vector<std::string> calls;
    auto a = event.Subscribe([&](int v) { calls.push_back(std::string{'a', static_cast<char>('0' + v)}); });
    std::optional<Subscription> b = event.Subscribe([&](int v) { calls.push_back(std::string{'b', static_cast<char>('0' + v)}); });
    event.Invoke(1);
    b.reset();  // destroyed handle: no longer listening
    event.Invoke(2);
    Subscription moved = std::move(a);
    event.Invoke(3);
    moved.Reset();
    event.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(Event, ChangesDuringARaiseTakeEffectSafely) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription second, late;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        second.Reset();  // removed before its turn: not called
        late = event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    late.Reset();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "the late listener joined at the next raise";
}

TEST(Event, ASubscriptionMayOutliveItsEventAndAListenerMayDestroyIt) {
    Subscription kept;
    {
        Event<> event;
        kept = event.Subscribe([] {});
    }
    kept.Reset();  // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(kept.active());

    auto owned = std::make_unique<Event<>>();
    int calls = 0;
    auto s1 = owned->Subscribe([&] {
        ++calls;
        owned.reset();
    });
    auto s2 = owned->Subscribe([&] { ++calls; });
    owned->Invoke();
    EXPECT_EQ(calls, 2) << "the raise finishes over the listeners it started with";
}

}  // namespace
