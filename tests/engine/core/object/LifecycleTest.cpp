/*
 * Checks when components are created, enabled, started, updated, disabled and destroyed, how
 * changes made in the middle of a frame affect it, and what copying and reparenting objects
 * preserve. Recorders write label and event to the vector g_calls points at; a test makes objects,
 * steps the runtime and compares the list. The fixture reads it with Take, while World, used by
 * the table of mid-frame changes, gathers one frame into a string. Wake-ups arrive inside the call
 * that causes them, or at EndBatch when a batch is open; starts, updates and deferred destruction
 * wait for Step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace {

std::vector<std::string>* g_calls = nullptr;

class Recorder : public engine::Component {
public:
    std::string label = "?";
    std::function<void()> action;  // run once, in the next Update

    void Awake() override { Note("created"); }
    void OnEnable() override { Note("enabled"); }
    void Start() override { Note("started"); }
    void Update() override {
        Note("update");
        // The action is taken out of the member before it runs: it cannot run again in a later
        // frame, and being a temporary it stays alive for the call even if it destroys this
        // recorder.
        if (action) std::exchange(action, {})();
    }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disabled"); }
    void OnDestroy() override { Note("destroyed"); }

private:
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(label + ":" + what);
    }
};

class EarlyRecorder : public Recorder {};

const engine::TypeRegistration<Recorder> kRecorder("Test.Recorder", [](auto& t) { t.Field("label", &Recorder::label); });
// Order -100 puts these ahead of plain recorders, which register no order, in the wake-up at
// EndBatch and in each pass of a frame.
const engine::TypeRegistration<EarlyRecorder> kEarly("Test.EarlyRecorder", [](auto& t) {
    t.template Base<Recorder>().Order(-100);
});

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    // Members are destroyed in reverse order, calls before runtime, so a callback during the
    // runtime's end would write to a dead vector if the pointer were still set.
    void TearDown() override { g_calls = nullptr; }

    // Outside a batch, AddComponent wakes the recorder before the label is set, so its first two
    // lines read ?:created and ?:enabled. Tests that care only about later calls drop them with a
    // Take.
    Recorder* Make(const std::string& label, bool early = false, engine::GameObject* on = nullptr) {
        auto* go = on ? on : engine::GameObject::Create(label);
        Recorder* r = early ? go->AddComponent<EarlyRecorder>() : go->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    // Empties the list as it returns it, so each call covers only what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    engine::Runtime runtime;
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, BatchCreatesAndEnablesAllBeforeAnyStartsInExecutionOrder) {
    runtime.BeginBatch();
    auto* a = engine::GameObject::Create("a")->AddComponent<Recorder>();
    auto* b = engine::GameObject::Create("b")->AddComponent<EarlyRecorder>();
    // Closing the batch delivers the held-back wake-ups, with created and enabled together for one
    // component before the next one's turn.
    runtime.EndBatch();
    // Labels are set after creation here, so the wake-up lines carry the default.
    EXPECT_EQ(Take(), (std::vector<std::string>{"?:created", "?:enabled", "?:created", "?:enabled"}));
    a->label = "a";
    b->label = "b";
    runtime.Step();
    // Each pass finishes for both components before the next begins, and within each b goes first
    // despite being made second, because it is an EarlyRecorder.
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:started", "a:started", "b:update", "a:update", "b:late", "a:late"}));
}

TEST_F(LifecycleTest, BatchWakesEarlyTypesFirst) {
    runtime.BeginBatch();
    auto* goA = engine::GameObject::Create("a");
    auto* goB = engine::GameObject::Create("b");
    goA->AddComponent<Recorder>();
    goB->AddComponent<EarlyRecorder>();
    // Rename the recorders' labels through their objects' names before the batch closes.
    goA->GetComponent<Recorder>()->label = "a";
    goB->GetComponent<Recorder>()->label = "b";
    runtime.EndBatch();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:created", "b:enabled", "a:created", "a:enabled"}));
}

TEST_F(LifecycleTest, StartRunsOnceAndReEnablingRepeatsOnlyEnable) {
    auto* r = Make("r");
    Take();
    runtime.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:started", "r:update", "r:late"}));
    r->SetEnabled(false);
    // A frame while disabled adds nothing, which is why r:disabled and r:enabled stand side by
    // side below.
    runtime.Step();
    r->SetEnabled(true);
    runtime.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:disabled", "r:enabled", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    runtime.BeginBatch();
    auto* go = engine::GameObject::Create("g");
    // Set before the component is added, so that even Awake waits for activation, although the
    // batch closes and a frame runs in between.
    go->SetActive(false);
    go->AddComponent<Recorder>()->label = "g";
    runtime.EndBatch();
    runtime.Step();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"g:created", "g:enabled"}));
    go->SetActive(false);
    // No frame ran while the object was active, so the recorder is disabled without ever having
    // started.
    EXPECT_EQ(Take(), (std::vector<std::string>{"g:disabled"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildren) {
    auto* parent = engine::GameObject::Create("p");
    auto* child = engine::GameObject::Create("c", parent->transform());
    Make("c", false, child);
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:disabled"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* r = Make("r");
    engine::Ref<engine::GameObject> handle(r->gameObject());
    engine::Ref<Recorder> comp(r);
    runtime.Step();
    Take();
    // Asked for between frames, the destruction waits for the end of the next Step, so the
    // recorder still gets that frame's update and late call.
    engine::Object::Destroy(r->gameObject());
    EXPECT_TRUE(handle);  // still there until the frame ends
    runtime.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:update", "r:late", "r:disabled", "r:destroyed"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(comp);
    EXPECT_EQ(handle.get(), nullptr);
}

// Objects destroyed in one batch leave their parent's children and their scene's roots in one
// pass each; the survivors keep their order.
TEST(DestroyBatchTest, SurvivorsKeepTheirOrderInChildrenAndRoots) {
    engine::Runtime runtime;
    engine::Scene* scene = runtime.CreateScene("S");
    auto* parent = engine::GameObject::Create("P", nullptr, scene);
    std::vector<engine::GameObject*> children, roots;
    for (int i = 0; i < 6; ++i) children.push_back(engine::GameObject::Create("c" + std::to_string(i), parent->transform()));
    for (int i = 0; i < 6; ++i) roots.push_back(engine::GameObject::Create("r" + std::to_string(i), nullptr, scene));
    // First, middle and last of six, so indices 1, 3 and 4 should survive in both lists.
    for (int i : {0, 2, 5}) {
        engine::Object::Destroy(children[static_cast<std::size_t>(i)]);
        engine::Object::Destroy(roots[static_cast<std::size_t>(i)]);
    }
    runtime.Step();
    std::vector<std::string> names;
    for (auto* t : parent->transform()->children()) names.push_back(t->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"c1", "c3", "c4"}));
    names.clear();
    for (auto* go : scene->rootObjects()) names.push_back(go->name());
    EXPECT_EQ(names, (std::vector<std::string>{"P", "r1", "r3", "r4"}));
    runtime.UnloadScene(scene);
    EXPECT_EQ(runtime.FindScene("S"), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateTakesChildrenAtOnce) {
    auto* parent = engine::GameObject::Create("p");
    auto* child = engine::GameObject::Create("c", parent->transform());
    engine::Ref<engine::GameObject> childRef(child);
    Make("c", false, child);
    Take();
    engine::Object::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // Disable and destroy run inside the call, without a Step, and reach the child's component
    // through the parent.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:disabled", "c:destroyed"}));
    runtime.Step();  // nothing left to call
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto* r = Make("r");
    auto* go = r->gameObject();
    engine::Object::Destroy(r);
    runtime.Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : engine::Component {
        bool done = false;
        void Update() override {
            if (done) return;
            // Without this flag each frame would add another recorder, and the second list would
            // hold its wake-up lines too.
            done = true;
            auto* r = gameObject()->AddComponent<Recorder>();
            r->label = "late";
        }
    };
    engine::GameObject::Create("s")->AddComponent<Spawner>();
    runtime.Step();
    auto first = Take();
    // The new recorder wakes inside AddComponent, before its label is set, but gets neither Start,
    // Update nor LateUpdate in the frame that added it.
    EXPECT_EQ(first, (std::vector<std::string>{"?:created", "?:enabled"}));
    runtime.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"late:started", "late:update", "late:late"}));
}

// a, b and c (on a child of p) in creation order; n, made disabled, has never started; e, made
// last, runs first by its execution order.
struct World {
    std::vector<std::string> log;  // outlives the world, whose end is noted in it too
    engine::Runtime runtime;
    engine::GameObject* p = nullptr;
    Recorder *a = nullptr, *b = nullptr, *c = nullptr, *n = nullptr, *e = nullptr;

    World() {
        g_calls = &log;
        a = Make<Recorder>("a", engine::GameObject::Create("a"));
        b = Make<Recorder>("b", engine::GameObject::Create("b"));
        p = engine::GameObject::Create("p");
        c = Make<Recorder>("c", engine::GameObject::Create("c", p->transform()));
        n = Make<Recorder>("n", engine::GameObject::Create("n"));
        n->SetEnabled(false);
        e = Make<EarlyRecorder>("e", engine::GameObject::Create("e"));
    }
    ~World() { g_calls = nullptr; }
    template <class T>
    Recorder* Make(const char* label, engine::GameObject* on) {
        Recorder* recorder = on->AddComponent<T>();
        recorder->label = label;
        return recorder;
    }
    // Any other letter gives e, so n cannot be picked as the acting component.
    Recorder* ByLabel(char label) { return label == 'a' ? a : label == 'b' ? b : label == 'c' ? c : e; }
    std::string Frame() {
        // Drops what was recorded since the last frame, such as the constructor's wake-ups or a
        // b:disabled from a case's before step, so the string holds only this Step.
        log.clear();
        runtime.Step();
        std::string calls;
        for (const auto& call : log) calls += (calls.empty() ? "" : " ") + call;
        return calls;
    }
};

// What one component does to others (or itself) in its Update decides who else is called in
// the same pass: the flags the dispatch reads are those of the moment each one's turn comes.
TEST(DispatchPassTest, ChangesMadeDuringAnUpdatePassTakeEffectAtEachComponentsTurn) {
    // An ordinary frame once all have started: e leads by its order, the rest follow as made, and
    // the disabled n is absent.
    const std::string all = "e:update a:update b:update c:update e:late a:late b:late c:late";
    // The string second is the frame in which the change happens and third the one after it, which
    // shows what lasts once the action has been used up.
    struct Case {
        const char* name;
        std::function<void(World&)> before;  // between the first frame and the second
        char who;                            // whose Update in the second frame does `during`
        std::function<void(World&)> during;
        std::string second, third;
    };
    auto none = [](World&) {};
    // Place in the pass decides. When a enables b, whose turn is still ahead, b is updated in the
    // same frame; when a enables e, whose turn has passed, e gets only its late call. n has no
    // Start behind it, so it waits for the next frame even though its turn would come after a's.
    const std::vector<Case> cases = {
        {"a later one disabled by an earlier one is not called", none, 'a',
         [](World& w) { w.c->SetEnabled(false); },
         "e:update a:update c:disabled b:update e:late a:late b:late",
         "e:update a:update b:update e:late a:late b:late"},
        {"one disabled and enabled again before its turn is called", none, 'a',
         [](World& w) {
             // Both callbacks run at once, inside a's Update, yet c still gets its turn after b,
             // because only its state at that moment counts.
             w.c->SetEnabled(false);
             w.c->SetEnabled(true);
         },
         "e:update a:update c:disabled c:enabled b:update c:update e:late a:late b:late c:late", all},
        {"a started one enabled again before its turn is called in its place", [](World& w) { w.b->SetEnabled(false); },
         'a', [](World& w) { w.b->SetEnabled(true); },
         "e:update a:update b:enabled b:update c:update e:late a:late b:late c:late", all},
        {"one enabled after its turn has passed waits for the after-frame calls",
         [](World& w) { w.e->SetEnabled(false); }, 'a', [](World& w) { w.e->SetEnabled(true); },
         "a:update e:enabled b:update c:update e:late a:late b:late c:late", all},
        {"one never started, enabled during the pass, starts and is called next frame", none, 'a',
         [](World& w) { w.n->SetEnabled(true); }, "e:update a:update n:enabled b:update c:update e:late a:late b:late c:late",
         "n:started e:update a:update b:update c:update n:update e:late a:late b:late c:late n:late"},
        {"one destroyed at once by an earlier one is not called", none, 'a',
         [](World& w) { engine::Object::DestroyImmediate(w.c->gameObject()); },
         "e:update a:update c:disabled c:destroyed b:update e:late a:late b:late",
         "e:update a:update b:update e:late a:late b:late"},
        {"one destroyed at once by a later one misses only what is left of the frame", none, 'c',
         [](World& w) { engine::Object::DestroyImmediate(w.a->gameObject()); },
         "e:update a:update b:update c:update a:disabled a:destroyed e:late b:late c:late",
         "e:update b:update c:update e:late b:late c:late"},
        {"one whose destruction is asked for is called until the frame ends", none, 'a',
         [](World& w) { engine::Object::Destroy(w.c); }, all + " c:disabled c:destroyed",
         "e:update a:update b:update e:late a:late b:late"},
        {"one whose parent is deactivated by an earlier one is not called", none, 'a',
         [](World& w) { w.p->SetActive(false); },
         "e:update a:update c:disabled b:update e:late a:late b:late",
         "e:update a:update b:update e:late a:late b:late"},
        {"one whose parent is deactivated and activated again before its turn is called", none, 'a',
         [](World& w) {
             w.p->SetActive(false);
             w.p->SetActive(true);
         },
         "e:update a:update c:disabled c:enabled b:update c:update e:late a:late b:late c:late", all},
        {"one that disables itself gets no after-frame call", none, 'b', [](World& w) { w.b->SetEnabled(false); },
         "e:update a:update b:update b:disabled c:update e:late a:late c:late",
         "e:update a:update c:update e:late a:late c:late"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        World world;
        EXPECT_EQ(world.Frame(), "e:started a:started b:started c:started " + all);
        test.before(world);
        Recorder* who = world.ByLabel(test.who);
        // Set after the before step and outside a frame, so it fires in the next Update of who. It
        // captures by reference, which holds because world and test both outlive the Step that
        // runs it.
        who->action = [&world, &test] { test.during(world); };
        EXPECT_EQ(world.Frame(), test.second);
        EXPECT_EQ(world.Frame(), test.third);
    }
}

TEST(InstantiateTest, CopiesFieldsChildrenAndInnerReferences) {
    engine::Runtime runtime;
    struct Holder : engine::Component {
        engine::Ref<engine::GameObject> target;
        float speed = 1.0f;
    };
    // Static, so the type is registered once even if the test is repeated in the same process.
    // Both registered fields are expected in the copy.
    static const engine::TypeRegistration<Holder> reg("Test.Holder", [](auto& t) {
        t.Field("target", &Holder::target).Field("speed", &Holder::speed);
    });
    auto* root = engine::GameObject::Create("Template");
    auto* child = engine::GameObject::Create("Child", root->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* outside = engine::GameObject::Create("Outside");
    auto* h = root->AddComponent<Holder>();
    // The root refers to an object inside the template and the child to one outside, the two kinds
    // of reference that copying must treat differently.
    h->target = child;
    h->speed = 4.5f;
    auto* h2 = child->AddComponent<Holder>();
    h2->target = outside;
    auto* parent = engine::GameObject::Create("Parent");

    auto* copy = engine::GameObject::Instantiate(root, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    ASSERT_EQ(copy->transform()->childCount(), 1);
    auto* copyChild = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copyChild->name(), "Child");
    EXPECT_EQ(copyChild->transform()->localPosition(), engine::Vector3(1, 2, 3));
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_FLOAT_EQ(ch->speed, 4.5f);
    EXPECT_EQ(ch->target.get(), copyChild);  // points into the copy
    EXPECT_EQ(copyChild->GetComponent<Holder>()->target.get(), outside);  // outside stays
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    engine::Runtime runtime;
    auto* parent = engine::GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* a = engine::GameObject::Create("a");
    a->transform()->SetPosition({10, 0, 5});
    // Keeping the world pose means new local values: the offset (0, 0, 5) from the parent becomes
    // about (-5, 0, 0) in its turned axes.
    a->transform()->SetParent(parent->transform(), true);
    EXPECT_TRUE(engine::Vector3::Approximately(a->transform()->position(), {10, 0, 5}, 1e-4f));
    auto* b = engine::GameObject::Create("b");
    b->transform()->SetLocalPosition({0, 0, 1});
    // Keeping the local values moves the object in the world instead, from (0, 0, 1) to (11, 0,
    // 0).
    b->transform()->SetParent(parent->transform(), false);
    EXPECT_TRUE(engine::Vector3::Approximately(b->transform()->localPosition(), {0, 0, 1}, 1e-6f));
    // The parent's yaw of 90 turns its forward (local z) to world +x.
    EXPECT_TRUE(engine::Vector3::Approximately(b->transform()->position(), {11, 0, 0}, 1e-4f));
    EXPECT_EQ(b->transform()->path(), "p/b");
}

TEST(TransformTest, RefusesNonFiniteValues) {
    engine::Runtime runtime;
    auto* a = engine::GameObject::Create("a");
    a->transform()->SetPosition({1, 2, 3});
    // One NaN refuses the whole vector; the valid zeros for y and z are not applied either.
    a->transform()->SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_EQ(a->transform()->position(), engine::Vector3(1, 2, 3));
}

}  // namespace
