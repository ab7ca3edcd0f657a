/*
 * Drives an `Event<int>` whose listeners edit the listener list mid-invoke, get removed, are empty
 * or throw, and compares what ran. Named listeners append to the fixture's shared `calls`, so one
 * comparison covers who ran, in which order and with which value.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/ILog.h"
#include "engine/ui/Event.h"
#include "support/EngineTest.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

class EventTest : public testing_support::EngineTest {
public:
    Event<int> event;
    Lines calls;
    ListenerId Add(const std::string& name) {
        // Invoking with 1 makes listener "a" record "a1". The name is captured by copy because the
        // listener outlives this call.
        return event.AddListener([this, name](int value) { calls.push_back(name + std::to_string(value)); });
    }
};

TEST_F(EventTest, ListenersChangingTheListDuringInvoke) {
    struct Case {
        const char* name;
        // Builds the listeners; the second invoke shows what stayed.
        void (*arrange)(EventTest&);
        Lines first;
        Lines second;
    };
    const Case cases[] = {
        {"removes itself",
         [](EventTest& t) {
             t.Add("a");
             // The id exists only after `AddListener` returns, yet the listener needs it, so both
             // share one heap value; a reference to a local would dangle.
             auto self = std::make_shared<ListenerId>(0);
             *self = t.event.AddListener([&t, self](int v) {
                 t.calls.push_back("once" + std::to_string(v));
                 t.event.RemoveListener(*self);
             });
             t.Add("c");
         },
         {"a1", "once1", "c1"}, {"a2", "c2"}},
        {"removes a later one",
         [](EventTest& t) {
             auto later = std::make_shared<ListenerId>(0);
             // "later" must be skipped in the very round that removes it, while "c" behind it
             // still runs.
             t.event.AddListener([&t, later](int) { t.event.RemoveListener(*later); });
             *later = t.Add("later");
             t.Add("c");
         },
         {"c1"}, {"c2"}},
        {"adds one",
         [](EventTest& t) {
             t.event.AddListener([&t](int) {
                 // The count guard adds just one listener. It stays silent in the round that added
                 // it and first records "added2".
                 if (t.event.ListenerCount() == 1) t.Add("added");
             });
         },
         {}, {"added2"}},
        {"removes all",
         [](EventTest& t) {
             t.event.AddListener([&t](int) { t.event.RemoveAllListeners(); });
             t.Add("b");
         },
         {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        event.RemoveAllListeners();
        c.arrange(*this);
        event.Invoke(1);
        // `exchange` also empties `calls`, so the second round starts clean.
        EXPECT_EQ(std::exchange(calls, {}), c.first);
        event.Invoke(2);
        EXPECT_EQ(std::exchange(calls, {}), c.second);
    }
}

TEST_F(EventTest, RemovingAndRefusing) {
    const ListenerId a = Add("a");
    Add("b");
    EXPECT_NE(a, 0u);
    EXPECT_TRUE(event.RemoveListener(a));
    EXPECT_FALSE(event.RemoveListener(a));
    EXPECT_FALSE(event.RemoveListener(9999));
    // Zero is the refusal id, which is why a real id must differ from it above.
    EXPECT_EQ(event.AddListener({}), 0u);
    EXPECT_TRUE(Logged(LogLevel::Warning, "empty listener"));
    event.Invoke(3);
    EXPECT_EQ(calls, (Lines{"b3"}));
}

TEST_F(EventTest, ThrowingListenerIsLoggedAndTheRestRun) {
    event.AddListener([](int) { throw std::runtime_error("listener broke"); });
    Add("b");
    event.Invoke(1);
    EXPECT_EQ(calls, (Lines{"b1"}));
    EXPECT_TRUE(Logged(LogLevel::Exception, "listener broke"));
}

}  // namespace
