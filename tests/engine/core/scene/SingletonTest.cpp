/*
 * Checks which instance the two singleton bases hand out as objects, scenes and whole runtimes
 * come and go. A persistent singleton keeps its first instance and moves it to the persistent
 * scene; a scene singleton answers with the latest one and falls back when that scene is unloaded.
 * Instance() creates an object when there is none, so a test that must not create one asks
 * HasInstance() instead.
 */
#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/scene/PersistentSingleton.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneSingleton.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace {

// starts counts the Start calls, which shows that the move to the persistent scene and the arrival
// of a second copy do not start the first one again.
struct Keeper : engine::PersistentSingleton<Keeper> {
    int value = 0;
    int starts = 0;
    void Start() override { ++starts; }
};
struct PerScene : engine::SceneSingleton<PerScene> {};

// The registered name is also the name of the object that Instance() makes, which the accessor
// test compares.
const engine::TypeRegistration<Keeper> kKeeper("Test.Keeper", [](auto& t) { t.Field("value", &Keeper::value); });
const engine::TypeRegistration<PerScene> kPerScene("Test.PerScene", [](auto&) {});

TEST(PersistentSingletonTest, FirstInstanceWinsDetachesAndSurvivesUnloads) {
    engine::Runtime rt;
    auto* parent = engine::GameObject::Create("Parent");
    auto* go = engine::GameObject::Create("First", parent->transform());
    auto* first = go->AddComponent<Keeper>();
    first->value = 7;
    EXPECT_EQ(first->transform()->parent(), nullptr);  // detached when created
    EXPECT_EQ(go->scene(), rt.persistentScene());
    EXPECT_EQ(Keeper::Instance(), first);

    // A Ref turns false once its object is destroyed; a raw pointer could not be tested after
    // that.
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("Second"));
    second->AddComponent<Keeper>();
    rt.Step();
    EXPECT_FALSE(second);  // a later copy destroys its own object
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(first->starts, 1);

    // The Keeper's object sits in the persistent scene, so unloading the active one does not reach
    // it.
    rt.UnloadScene(rt.activeScene());
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(Keeper::Instance()->value, 7);
}

TEST(PersistentSingletonTest, AccessorMakesOneOnFirstUse) {
    engine::Runtime rt;
    Keeper* made = Keeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Test.Keeper");
    EXPECT_EQ(made->value, 0);
    EXPECT_EQ(Keeper::Instance(), made);
}

TEST(SceneSingletonTest, LastCreatedWinsAndEndsWithItsScene) {
    engine::Runtime rt;
    engine::Scene* a = rt.CreateScene("A");
    engine::Scene* b = rt.CreateScene("B");
    auto* inA = engine::GameObject::Create("x", nullptr, a)->AddComponent<PerScene>();
    auto* inB = engine::GameObject::Create("y", nullptr, b)->AddComponent<PerScene>();
    EXPECT_EQ(PerScene::Instance(), inB);
    rt.UnloadScene(b);
    EXPECT_EQ(PerScene::Instance(), inA);  // the loaded one is found again
    rt.UnloadScene(a);
    // Both scenes are gone, so this call makes a new instance, and it must not land in the
    // persistent scene.
    PerScene* fresh = PerScene::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->gameObject()->scene(), rt.persistentScene());
}

}  // namespace

// Each world has its own instances: a world made while another lives starts with none, and
// the outer world's come back when it ends.
TEST(SingletonWorldsTest, EachWorldHasItsOwnInstances) {
    engine::Runtime outer;
    Keeper* keeper = Keeper::Instance();
    PerScene* perScene = PerScene::Instance();
    {
        engine::Runtime inner;
        // HasInstance() has to come before Instance() here, since the latter would create the
        // instance whose absence is being checked.
        EXPECT_FALSE(Keeper::HasInstance());
        EXPECT_FALSE(PerScene::HasInstance());
        Keeper* own = Keeper::Instance();
        EXPECT_NE(own, keeper);
        EXPECT_EQ(Keeper::Instance(), own);
    }
    EXPECT_EQ(Keeper::Instance(), keeper);
    EXPECT_EQ(PerScene::Instance(), perScene);
}
