/*
 * Sends messages through a runtime's MessageBus and checks who receives them, when, and with what
 * content. Handlers register a message name with an optional parameter, and Send calls the
 * matching ones before it returns, so the tests can check results straight away without stepping
 * the runtime. The bus works with pointers to handlers that live in the test, so each test removes
 * its listeners before they go out of scope.
 */
#include "engine/quest/MessageBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/quest/MessageHandler.h"

namespace engine {
namespace {

// Keeps a copy of each message and then runs an optional callback, through which a test can change
// listeners or send again in the middle of a delivery.
struct Recorder : MessageHandler {
    std::vector<MessageArgs> got;
    std::function<void(const MessageArgs&)> onMessage;
    void OnMessage(const MessageArgs& args) override {
        got.push_back(args);
        if (onMessage) onMessage(args);
    }
};

// Being a component as well as a handler ties the listener to a GameObject, which is what the
// per-object delivery logging goes by.
struct RecorderComponent : Component, MessageHandler {
    int count = 0;
    void OnMessage(const MessageArgs&) override { ++count; }
};

class MessageBusTest : public ::testing::Test {
protected:
    // Must stay above bus: members are initialised in the order of declaration, and the reference
    // is taken from this runtime.
    Runtime runtime;
    CaptureLogSink log;
    MessageBus& bus = runtime.Get<MessageBus>();
};

TEST_F(MessageBusTest, DeliversToListenersWhoseParameterIsEmptyOrEqual) {
    struct Case {
        const char* registeredMessage;
        const char* registeredParameter;
        const char* sentMessage;
        const char* sentParameter;
        bool delivered;
    };
    const Case cases[] = {
        {"Interact", "", "Interact", "Ibu", true},        // empty parameter: any
        {"Interact", "Ibu", "Interact", "Ibu", true},     // equal
        {"Interact", "Ibu", "Interact", "ibu", false},    // case matters
        {"Interact", "Ibu", "Interact", "", false},       // a parameter wanted, none sent
        {"Interact", "", "Open", "Ibu", false},           // another message
        {"Interact", "", "interact", "Ibu", false},       // message names are exact
    };
    for (const auto& c : cases) {
        Recorder r;
        bus.AddListener(&r, c.registeredMessage, c.registeredParameter);
        bus.Send(nullptr, c.sentMessage, c.sentParameter);
        EXPECT_EQ(r.got.size(), c.delivered ? 1u : 0u)
            << c.registeredMessage << "/" << c.registeredParameter << " <- " << c.sentMessage << "/" << c.sentParameter;
        // The recorder lives for one pass of the loop, so the bus has to forget it before the next
        // case.
        bus.RemoveListener(&r);
    }
    EXPECT_EQ(bus.listenerCount(), 0u);
}

TEST_F(MessageBusTest, DeliveryIsDuringTheSendAndCarriesSenderAndValues) {
    Recorder r;
    // Without a parameter the registration takes any, which is why the message with "Koin"
    // arrives.
    bus.AddListener(&r, "Add");
    GameObject* sender = GameObject::Create("Sender");
    bus.Send(sender, "Add", "Koin", {MessageValue{3}, MessageValue{std::string("x")}});
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].sender, sender);
    EXPECT_EQ(r.got[0].parameter, "Koin");
    ASSERT_EQ(r.got[0].values.size(), 2u);
    EXPECT_EQ(std::get<int>(r.got[0].values[0]), 3);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.got[0].Value(5)));  // past the end: nothing
    bus.RemoveListener(&r);
}

TEST_F(MessageBusTest, RemoveListenerDropsEveryRegistrationAndDoublesKeepOne) {
    Recorder r;
    bus.AddListener(&r, "A");
    // An exact repeat of the line above, which the bus must not store a second time; otherwise the
    // first send would arrive three times instead of twice.
    bus.AddListener(&r, "A");
    bus.AddListener(&r, "A", "p");
    bus.AddListener(&r, "B");
    bus.Send(nullptr, "A", "p");
    EXPECT_EQ(r.got.size(), 2u);  // the any-parameter and the "p" registration
    bus.RemoveListener(&r);
    // These two sends cover all the registrations made above, so any one that survived the removal
    // would raise the count.
    bus.Send(nullptr, "A", "p");
    bus.Send(nullptr, "B", "");
    EXPECT_EQ(r.got.size(), 2u);
}

TEST_F(MessageBusTest, ListenersChangedDuringADeliveryFollowTheNextMessage) {
    Recorder first, second, late;
    first.onMessage = [&](const MessageArgs&) {
        // second is registered after first and has not been called yet when it is removed, so it
        // must be skipped even in the delivery already under way.
        bus.RemoveListener(&second);
        // A listener added during a delivery waits for the next message. The second send runs this
        // line again, but the repeated registration is dropped, so late still receives just one.
        bus.AddListener(&late, "M");
    };
    bus.AddListener(&first, "M");
    bus.AddListener(&second, "M");
    bus.Send(nullptr, "M", "");
    EXPECT_EQ(second.got.size(), 0u);
    EXPECT_EQ(late.got.size(), 0u);
    bus.Send(nullptr, "M", "");
    EXPECT_EQ(late.got.size(), 1u);
    bus.RemoveListener(&first);
    bus.RemoveListener(&late);
}

TEST_F(MessageBusTest, NestedSendsAreDeliveredInsideTheOuterOne) {
    Recorder outer, inner;
    std::vector<std::string> order;
    outer.onMessage = [&](const MessageArgs&) {
        order.push_back("outer");
        // This send runs to its end before the outer handler goes on, so "inner" is recorded
        // between the two outer entries.
        bus.Send(nullptr, "Inner", "");
        order.push_back("outer done");
    };
    inner.onMessage = [&](const MessageArgs&) { order.push_back("inner"); };
    bus.AddListener(&outer, "Outer");
    bus.AddListener(&inner, "Inner");
    bus.Send(nullptr, "Outer", "");
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "outer done"}));
    bus.RemoveListener(&outer);
    bus.RemoveListener(&inner);
}

TEST_F(MessageBusTest, DeliveryLoggingIsPerObjectAndSwitchable) {
    GameObject* watched = GameObject::Create("Watched");
    GameObject* other = GameObject::Create("Other");
    auto* a = watched->AddComponent<RecorderComponent>();
    auto* b = other->AddComponent<RecorderComponent>();
    bus.AddListener(a, "Open");
    bus.AddListener(b, "Open");
    bus.SetDeliveryLogging(watched, true);
    bus.Send(nullptr, "Open", "Pintu");
    // Both components receive the message, but only the watched object's delivery is logged, hence
    // one line and not two.
    EXPECT_EQ(log.Count("Message System: 'Open','Pintu'"), 1);
    bus.SetDeliveryLogging(watched, false);
    bus.Send(nullptr, "Open", "Pintu");
    EXPECT_EQ(log.Count("Message System: 'Open','Pintu'"), 1);
    // Switching the logging off changes nothing about delivery: both components got both messages.
    EXPECT_EQ(a->count, 2);
    EXPECT_EQ(b->count, 2);
    bus.RemoveListener(a);
    bus.RemoveListener(b);
}

TEST_F(MessageBusTest, ObserversSeeEverySendEvenWithoutListeners) {
    std::vector<std::string> seen;
    // An observer is a plain function without a handler object, so the returned id is the means of
    // removing it.
    int id = bus.AddSendObserver([&](const MessageArgs& a) { seen.push_back(a.message + "/" + a.parameter); });
    bus.Send(nullptr, "Shoot", "Npc");
    bus.RemoveSendObserver(id);
    bus.Send(nullptr, "Shoot", "Npc");
    EXPECT_EQ(seen, (std::vector<std::string>{"Shoot/Npc"}));
}

TEST_F(MessageBusTest, EachRuntimeHasItsOwnBus) {
    Recorder r;
    bus.AddListener(&r, "M");
    {
        // Both runtimes are alive at the same time here, so a bus shared between them would
        // deliver this message to r.
        Runtime other;
        other.Get<MessageBus>().Send(nullptr, "M", "");
    }
    EXPECT_TRUE(r.got.empty());
    bus.RemoveListener(&r);
}

}  // namespace
}  // namespace engine
