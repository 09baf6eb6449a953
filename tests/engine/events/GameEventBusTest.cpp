/*
 * Checks which listeners hear an event, in what order and with which values. Recording listeners
 * store what they receive and may run an action inside the handler, which lets a test add, remove,
 * raise or throw in the middle of a delivery. Raise returns after the listeners have been called,
 * so results are compared straight afterwards without stepping a runtime.
 */
#include "engine/events/GameEventBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/platform/CaptureLogSink.h"
#include "engine/events/GameEventListener.h"

namespace engine {
namespace {

// Records the events it hears and runs an optional action inside its handler.
class RecordingListener : public GameEventListener {
public:
    // The event is stored before the action runs, so it is on record even when the action throws
    // or removes this listener.
    void OnGameEvent(const GameEvent& gameEvent) override {
        received.push_back(gameEvent);
        if (onEvent) onEvent(gameEvent);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : received) names.push_back(e.name);
        return names;
    }

    // Copies in order of arrival, which stay readable after the delivery is over.
    std::vector<GameEvent> received;
    std::function<void(const GameEvent&)> onEvent;
};

TEST(GameEventBusTest, DeliversEveryParameterToEveryListenerBeforeRaiseReturns) {
    GameEventBus bus;
    RecordingListener first, second;
    bus.AddListener(&first);
    bus.AddListener(&second);

    // The numbers all differ, so a parameter delivered into the wrong field would show.
    bus.Raise("PintuTerbuka", 7, Vector2(1.5f, -2.0f), Vector3(3.0f, 4.0f, 5.0f), true, "teks");

    for (const RecordingListener* listener : {&first, &second}) {
        ASSERT_EQ(listener->received.size(), 1u);
        const GameEvent& e = listener->received[0];
        EXPECT_EQ(e.name, "PintuTerbuka");
        EXPECT_EQ(e.intValue, 7);
        EXPECT_FLOAT_EQ(e.vector2.x, 1.5f);
        EXPECT_FLOAT_EQ(e.vector2.y, -2.0f);
        EXPECT_FLOAT_EQ(e.vector3.x, 3.0f);
        EXPECT_FLOAT_EQ(e.vector3.y, 4.0f);
        EXPECT_FLOAT_EQ(e.vector3.z, 5.0f);
        EXPECT_TRUE(e.boolValue);
        EXPECT_EQ(e.text, "teks");
    }
}

TEST(GameEventBusTest, NameOnlyRaiseUsesZeroFalseAndEmptyText) {
    GameEventBus bus;
    RecordingListener listener;
    bus.AddListener(&listener);

    bus.Raise("PintuTerbuka");

    ASSERT_EQ(listener.received.size(), 1u);
    const GameEvent& e = listener.received[0];
    EXPECT_EQ(e.intValue, 0);
    EXPECT_EQ(e.vector2.x, 0.0f);
    EXPECT_EQ(e.vector2.y, 0.0f);
    EXPECT_EQ(e.vector3.x, 0.0f);
    EXPECT_EQ(e.vector3.y, 0.0f);
    EXPECT_EQ(e.vector3.z, 0.0f);
    EXPECT_FALSE(e.boolValue);
    EXPECT_EQ(e.text, "");
}

TEST(GameEventBusTest, AddingTheSameListenerTwiceKeepsOneRegistration) {
    GameEventBus bus;
    RecordingListener listener;
    bus.AddListener(&listener);
    // Adding again is not counted, so one removal below is enough to silence the listener.
    bus.AddListener(&listener);

    bus.Raise("A");
    EXPECT_EQ(listener.received.size(), 1u);

    // One removal ends the single registration.
    bus.RemoveListener(&listener);
    bus.Raise("B");
    EXPECT_EQ(listener.Names(), std::vector<std::string>{"A"});
}

TEST(GameEventBusTest, RemovedListenerHearsNothingAndUnknownRemovalIsHarmless) {
    GameEventBus bus;
    RecordingListener kept, removed, neverAdded;
    bus.AddListener(&kept);
    bus.AddListener(&removed);
    bus.RemoveListener(&removed);
    // Neither an unknown listener nor null may disturb the registrations that exist.
    bus.RemoveListener(&neverAdded);
    bus.RemoveListener(nullptr);
    bus.AddListener(nullptr);

    bus.Raise("A");

    EXPECT_EQ(kept.received.size(), 1u);
    EXPECT_TRUE(removed.received.empty());
}

TEST(GameEventBusTest, ListenerRemovedDuringDeliveryIsNotCalledAfterwards) {
    GameEventBus bus;
    RecordingListener first, second, third;
    // Delivery follows the order of adding, so this runs before the turn of second, which must
    // miss even the event already under way. The removal must not make third lose its turn.
    first.onEvent = [&](const GameEvent&) { bus.RemoveListener(&second); };
    bus.AddListener(&first);
    bus.AddListener(&second);
    bus.AddListener(&third);

    bus.Raise("A");
    bus.Raise("B");

    EXPECT_EQ(first.Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(second.received.empty());
    EXPECT_EQ(third.Names(), (std::vector<std::string>{"A", "B"}));
}

TEST(GameEventBusTest, ListenerRemovingItselfDuringDeliveryLetsTheOthersHearTheEvent) {
    GameEventBus bus;
    RecordingListener once, other;
    // The listener leaves while its own handler is running; the bus has to go on to the next one
    // without skipping it.
    once.onEvent = [&](const GameEvent&) { bus.RemoveListener(&once); };
    bus.AddListener(&once);
    bus.AddListener(&other);

    bus.Raise("A");
    bus.Raise("B");

    EXPECT_EQ(once.Names(), std::vector<std::string>{"A"});
    EXPECT_EQ(other.Names(), (std::vector<std::string>{"A", "B"}));
}

TEST(GameEventBusTest, ListenerAddedDuringDeliveryFirstHearsTheNextEvent) {
    GameEventBus bus;
    RecordingListener adder, added;
    // The new listener waits for the next event. During "B" this action adds it once more, but as
    // it is already registered it still hears "B" once.
    adder.onEvent = [&](const GameEvent&) { bus.AddListener(&added); };
    bus.AddListener(&adder);

    bus.Raise("A");
    EXPECT_TRUE(added.received.empty());

    bus.Raise("B");
    EXPECT_EQ(added.Names(), std::vector<std::string>{"B"});
    EXPECT_EQ(adder.Names(), (std::vector<std::string>{"A", "B"}));
}

TEST(GameEventBusTest, ListenerRemovedAndAddedAgainDuringDeliveryCountsAsAdded) {
    GameEventBus bus;
    RecordingListener juggler, target;
    // Target was registered when "A" was raised, but the removal ends that registration and the
    // new one counts from the next event, so being in the list again is not enough to hear "A".
    juggler.onEvent = [&](const GameEvent&) {
        bus.RemoveListener(&target);
        bus.AddListener(&target);
    };
    bus.AddListener(&juggler);
    bus.AddListener(&target);

    bus.Raise("A");
    EXPECT_TRUE(target.received.empty());

    // Without this the juggling would repeat during "B" and target would miss that event too.
    juggler.onEvent = nullptr;
    bus.Raise("B");
    EXPECT_EQ(target.Names(), std::vector<std::string>{"B"});
}

TEST(GameEventBusTest, EventRaisedFromAHandlerIsDeliveredInsideTheOuterDelivery) {
    GameEventBus bus;
    RecordingListener relay, observer;
    relay.onEvent = [&](const GameEvent& e) {
        if (e.name == "A") {
            // Relay leaves before raising "B", so it does not hear its own event.
            bus.RemoveListener(&relay);
            bus.Raise("B");
        }
    };
    bus.AddListener(&relay);
    bus.AddListener(&observer);

    bus.Raise("A");
    bus.Raise("C");

    EXPECT_EQ(relay.Names(), std::vector<std::string>{"A"});
    // "B" comes first because it is delivered in full while relay is still handling "A"; only then
    // does the outer delivery reach observer with "A".
    EXPECT_EQ(observer.Names(), (std::vector<std::string>{"B", "A", "C"}));
}

TEST(GameEventBusTest, FailingListenerIsLoggedAndTheOthersStillHearTheEvent) {
    CaptureLogSink log;
    GameEventBus bus;
    RecordingListener failing, other;
    // The exception must stop at the bus: it is logged with the event's name and its own text, and
    // the next listener gets its turn.
    failing.onEvent = [](const GameEvent&) { throw std::runtime_error("rusak"); };
    bus.AddListener(&failing);
    bus.AddListener(&other);

    bus.Raise("A");

    EXPECT_EQ(other.received.size(), 1u);
    EXPECT_TRUE(log.Contains("'A': rusak"));
}

}  // namespace
}  // namespace engine
