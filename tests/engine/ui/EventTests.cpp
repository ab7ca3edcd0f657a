#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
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
    Connection Add(const std::string& name) {
        return event.AddListener([this, name](int value) { calls.push_back(name + std::to_string(value)); });
    }
};

TEST_F(EventTest, ListenersChangingTheListDuringInvoke) {
    struct Case {
        const char* name;
        // Builds the listeners, keeping their connections; the second invoke shows what stayed.
        void (*arrange)(EventTest&, std::vector<Connection>&);
        Lines first;
        Lines second;
    };
    const Case cases[] = {
        {"disconnects itself",
         [](EventTest& t, std::vector<Connection>& kept) {
             kept.push_back(t.Add("a"));
             auto self = std::make_shared<Connection>();
             *self = t.event.AddListener([&t, self](int v) {
                 t.calls.push_back("once" + std::to_string(v));
                 self->Disconnect();
             });
             kept.push_back(t.Add("c"));
         },
         {"a1", "once1", "c1"},
         {"a2", "c2"}},
        {"disconnects a later one",
         [](EventTest& t, std::vector<Connection>& kept) {
             auto later = std::make_shared<Connection>();
             kept.push_back(t.event.AddListener([later](int) { later->Disconnect(); }));
             *later = t.Add("later");
             kept.push_back(t.Add("c"));
         },
         {"c1"},
         {"c2"}},
        {"adds one",
         [](EventTest& t, std::vector<Connection>& kept) {
             kept.reserve(4);  // the listener adds to `kept` while it is being called
             kept.push_back(t.event.AddListener([&t, &kept](int) {
                 if (t.event.ListenerCount() == 1) kept.push_back(t.Add("added"));
             }));
         },
         {},
         {"added2"}},
        {"removes all",
         [](EventTest& t, std::vector<Connection>& kept) {
             kept.push_back(t.event.AddListener([&t](int) { t.event.RemoveAllListeners(); }));
             kept.push_back(t.Add("b"));
         },
         {},
         {}},
        {"a permanent listener stays without a connection",
         [](EventTest& t, std::vector<Connection>&) {
             t.event.AddPermanentListener([&t](int v) { t.calls.push_back("kept" + std::to_string(v)); });
             (void)t.Add("dropped");  // its connection goes at once
         },
         {"kept1"},
         {"kept2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        event.RemoveAllListeners();
        std::vector<Connection> kept;
        c.arrange(*this, kept);
        event.Invoke(1);
        EXPECT_EQ(std::exchange(calls, {}), c.first);
        event.Invoke(2);
        EXPECT_EQ(std::exchange(calls, {}), c.second);
    }
}

TEST_F(EventTest, AConnectionHoldsItsListenerUntilItGoes) {
    struct Case {
        const char* name;
        // What happens to the connections of "a" and "b" between the two invokes; what it hands
        // back is kept until after the second one.
        std::optional<Connection> (*act)(Connection& a, Connection& b);
        Lines second;
    };
    const Case cases[] = {
        {"kept", [](Connection&, Connection&) { return std::optional<Connection>(); }, {"a2", "b2"}},
        {"disconnected",
         [](Connection& a, Connection&) {
             a.Disconnect();
             return std::optional<Connection>();
         },
         {"b2"}},
        {"disconnected twice",
         [](Connection& a, Connection&) {
             a.Disconnect();
             a.Disconnect();
             return std::optional<Connection>();
         },
         {"b2"}},
        {"destroyed",
         [](Connection& a, Connection&) {
             { Connection scoped(std::move(a)); }
             return std::optional<Connection>();
         },
         {"b2"}},
        {"moved: the new holder keeps it, the moved-from one does nothing",
         [](Connection& a, Connection&) {
             std::optional<Connection> holder(std::move(a));
             a.Disconnect();
             return holder;
         },
         {"a2", "b2"}},
        {"move-assigned over: the old listener goes",
         [](Connection& a, Connection& b) {
             a = std::move(b);
             return std::optional<Connection>();
         },
         {"b2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        event.RemoveAllListeners();
        Connection a = Add("a");
        Connection b = Add("b");
        event.Invoke(1);
        EXPECT_EQ(std::exchange(calls, {}), (Lines{"a1", "b1"}));
        const std::optional<Connection> kept = c.act(a, b);
        event.Invoke(2);
        EXPECT_EQ(std::exchange(calls, {}), c.second);
    }
}

TEST_F(EventTest, AConnectionOutlivingItsEventDisconnectsNothing) {
    Connection kept;
    {
        Event<int> gone;
        kept = gone.AddListener([](int) {});
        EXPECT_TRUE(kept.IsHeld());
    }
    kept.Disconnect();  // the event is gone: nothing to reach, nothing to crash on
    EXPECT_FALSE(kept.IsHeld());

    // A moved event keeps its listeners; the connections follow them.
    auto source = std::make_unique<Event<int>>();
    Connection moved = source->AddListener([this](int v) { calls.push_back("moved" + std::to_string(v)); });
    Event<int> target(std::move(*source));
    source.reset();
    target.Invoke(1);
    moved.Disconnect();
    target.Invoke(2);
    EXPECT_EQ(calls, (Lines{"moved1"}));
}

TEST_F(EventTest, ConnectionsDropEverythingTheyHoldAtOnce) {
    Connections held;
    held.Add(Add("a"));
    held.Add(Add("b"));
    Connection other = Add("c");
    event.Invoke(1);
    held.DisconnectAll();
    event.Invoke(2);
    held.Add(Add("a"));  // added again, after the listener still there
    event.Invoke(3);
    EXPECT_EQ(calls, (Lines{"a1", "b1", "c1", "c2", "c3", "a3"}));
    EXPECT_EQ(held.Size(), 1u);
}

TEST_F(EventTest, AnEmptyListenerIsRefusedWithAWarning) {
    Connection a = Add("a");
    Connection refused = event.AddListener({});
    EXPECT_FALSE(refused.IsHeld());
    EXPECT_TRUE(a.IsHeld());
    EXPECT_TRUE(Logged(LogLevel::Warning, "empty listener"));
    EXPECT_EQ(event.ListenerCount(), 1);
    event.Invoke(3);
    EXPECT_EQ(calls, (Lines{"a3"}));
}

TEST_F(EventTest, ThrowingListenerIsLoggedAndTheRestRun) {
    Connection thrower = event.AddListener([](int) { throw std::runtime_error("listener broke"); });
    Connection b = Add("b");
    event.Invoke(1);
    EXPECT_EQ(calls, (Lines{"b1"}));
    EXPECT_TRUE(Logged(LogLevel::Exception, "listener broke"));
}

}  // namespace
