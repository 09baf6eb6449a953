#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Script/Quests/QuestMsg.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneSource.h"
#include "engine/core/scene/SceneSystem.h"
#include "engine/quest/MessageArgs.h"
#include "engine/quest/MessageBus.h"
#include "engine/quest/MessageHandler.h"
#include "tests/support/TestRuntime.h"

namespace {

// Counts its frames and, once half a second of its world's time has passed, says so.
struct Ticker : engine::Component {
    int updates = 0;
    int enables = 0;
    int disables = 0;
    bool waited = false;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Update() override { ++updates; }
    engine::Routine WaitHalfASecond() {
        co_await engine::WaitForSeconds(0.5f);
        waited = true;
    }
};

struct Inbox : engine::MessageHandler {
    std::vector<std::string> got;
    void OnMessage(const engine::MessageArgs& args) override { got.push_back(args.parameter); }
};

// A build with one empty scene.
class OneScene : public engine::SceneSource {
public:
    bool Contains(const std::string& name) const override { return name == "Rumah"; }
    std::vector<std::string> sceneNames() const override { return {"Rumah"}; }
    std::unique_ptr<engine::SceneBuildJob> Begin(const std::string&, engine::Scene*) override { return nullptr; }
};

std::vector<std::string> SceneNames(const engine::Runtime& world) {
    std::vector<std::string> names;
    for (const engine::Scene* scene : world.loadedScenes()) names.push_back(scene->name());
    return names;
}

// Two worlds stepped in turn; every call on world A's objects is made while world B is the
// newest one. Each world sees only its own objects, messages, routines and loads.
TEST(TwoWorldsTest, EachWorldSeesOnlyItsOwnObjectsMessagesAndLoads) {
    testsupport::TestRuntime a;
    engine::GameObject* aObject = a.CreateObject("Pintu", a.activeScene());
    Ticker* aTicker = aObject->AddComponent<Ticker>();
    engine::Camera* aCamera = aObject->AddComponent<engine::Camera>();
    aObject->SetTag("MainCamera");
    Inbox aInbox;
    a.Get<engine::MessageBus>().AddListener(&aInbox, "Open");

    testsupport::TestRuntime b;  // the newest world from here on
    ASSERT_EQ(&engine::Runtime::Current(), &b);
    engine::GameObject* bObject = b.CreateObject("Pintu", b.activeScene());
    Ticker* bTicker = bObject->AddComponent<Ticker>();
    Inbox bInbox;
    b.Get<engine::MessageBus>().AddListener(&bInbox, "Open");

    EXPECT_EQ(engine::Camera::main(a), aCamera);
    EXPECT_EQ(engine::Camera::main(b), nullptr) << "a camera belongs to the world of its object";

    // Routines wait on their own world's clock: A runs a second of frames, B none.
    aTicker->StartRoutine(aTicker->WaitHalfASecond());
    bTicker->StartRoutine(bTicker->WaitHalfASecond());
    for (int frame = 0; frame < 60; ++frame) {
        a.Step();
        if (frame % 10 == 0) b.Step();
    }
    EXPECT_EQ(aTicker->updates, 60);
    EXPECT_EQ(bTicker->updates, 6);
    EXPECT_TRUE(aTicker->waited);
    EXPECT_FALSE(bTicker->waited) << "six frames of B are a tenth of a second";

    // A message sent by A's object reaches A's bus only.
    Script::Quests::QuestMsg::Open(aObject, "PintuDepan");
    EXPECT_EQ(aInbox.got, std::vector<std::string>{"PintuDepan"});
    EXPECT_TRUE(bInbox.got.empty());

    // Switching off, copying and destroying A's objects happen in A.
    aObject->SetActive(false);
    EXPECT_EQ(aTicker->disables, 1);
    aObject->SetActive(true);
    EXPECT_EQ(aTicker->enables, 2);
    const std::size_t bObjects = b.objectCount();
    engine::GameObject* copy = engine::GameObject::Instantiate(aObject);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->world(), &a);
    EXPECT_EQ(copy->scene(), a.activeScene());
    EXPECT_EQ(b.objectCount(), bObjects);
    engine::Object::Destroy(copy);
    const std::size_t aObjects = a.objectCount();
    b.Step();
    EXPECT_EQ(a.objectCount(), aObjects) << "B's frame does not end A's objects";
    a.Step();
    EXPECT_EQ(a.objectCount(), aObjects - 1);
    EXPECT_EQ(b.objectCount(), bObjects);

    // A load asked for in A runs in A's next frame and loads nothing in B.
    OneScene scenes;
    a.Get<engine::SceneSystem>().SetSource(&scenes);
    ASSERT_TRUE(a.Get<engine::SceneSystem>().LoadScene("Rumah"));
    const std::vector<std::string> bScenes = SceneNames(b);
    b.Step();
    EXPECT_EQ(SceneNames(b), bScenes);
    EXPECT_TRUE(a.Get<engine::SceneSystem>().singleLoadPending());
    a.Step();
    EXPECT_EQ(a.activeScene()->name(), "Rumah");
    EXPECT_EQ(SceneNames(b), bScenes);
    EXPECT_EQ(bObject->scene(), b.activeScene()) << "B's objects stay where they were";

    a.Get<engine::MessageBus>().RemoveListener(&aInbox);
    b.Get<engine::MessageBus>().RemoveListener(&bInbox);
}

}  // namespace
