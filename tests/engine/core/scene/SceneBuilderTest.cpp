/*
 * Loads scenes from JSON and checks the objects, field values, references, event calls and log
 * lines that result. Test components write each wake-up callback to a shared list, which lets the
 * tests verify order as well as outcome. Most tests use the one-call load, while others step a
 * builder by hand, where building and activation are separate stages and nothing wakes before the
 * second. A text dump of a whole scene is used to compare the two ways.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/object/Component.h"
#include "engine/core/reflection/FieldText.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneBuilder.h"
#include "engine/core/scene/SceneFile.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace {

// Points at the running test's list. It is null outside a fixture's lifetime, and notes made then
// are dropped.
std::vector<std::string>* g_life = nullptr;

void Note(const std::string& who, const char* what) {
    if (g_life) g_life->push_back(who + ":" + what);
}

// Stands at the far end of references and event calls. Its callbacks log under the label, so a log
// line with the label from the data also proves that fields are set before the component wakes. A
// question mark means that no data reached it.
class Receiver : public engine::Component {
public:
    std::string label = "?";
    int pings = 0;
    std::vector<std::string> said;
    float total = 0.0f;

    // These three cover the shapes of call used by the events: no argument, a string and a number.
    // Each leaves a trace that a test can read.
    void Ping() { ++pings; }
    void Say(std::string text) { said.push_back(std::move(text)); }
    void Add(float amount) { total += amount; }

    void Awake() override { Note(label, "created"); }
    void OnEnable() override { Note(label, "enabled"); }
    void Start() override { Note(label, "started"); }
};

// Behaves exactly like its base. Only the execution order given at registration differs.
class EarlyReceiver : public Receiver {};

enum class Mood { Calm, Happy, Angry };

// Holds one field of each kind that the loader has to fill. Several defaults are deliberately not
// zero, such as 7, 1.5 and a list holding x, so a field left alone can be told from one that was
// cleared.
class Kinds : public engine::Component {
public:
    bool flag = false;
    int count = 7;
    float speed = 1.5f;
    std::string label = "default";
    engine::Vector2 size{1.0f, 2.0f};
    engine::Vector3 offset;
    engine::Quaternion turn = engine::Quaternion::identity();
    Mood mood = Mood::Calm;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Receiver> receiver;
    std::vector<engine::Ref<engine::GameObject>> others;
    std::vector<engine::Ref<Receiver>> receivers;
    std::vector<std::string> words{"x"};
    std::vector<float> weights;
    engine::Event onUse;

    void Awake() override { Note("kinds", "created"); }
    void OnEnable() override { Note("kinds", "enabled"); }
    void Start() override { Note("kinds", "started"); }
};

// Only the label is registered as a field. The counters stay out of it, so they do not show up in
// a dump.
const engine::TypeRegistration<Receiver> kReceiver("SceneTest.Receiver", [](auto& t) {
    t.Field("label", &Receiver::label);
    t.Method("Ping", &Receiver::Ping);
    t.Method("Say", &Receiver::Say);
    t.Method("Add", &Receiver::Add);
});

const engine::TypeRegistration<EarlyReceiver> kEarly("SceneTest.EarlyReceiver", [](auto& t) {
    // A lower order wakes earlier, so -100 puts this type ahead of a plain Receiver wherever the
    // two sit in the scene.
    t.template Base<Receiver>().Order(-100);
});

const engine::TypeRegistration<Kinds> kKinds("SceneTest.Kinds", [](auto& t) {
    t.Field("flag", &Kinds::flag);
    t.Field("count", &Kinds::count);
    t.Field("speed", &Kinds::speed).Range(0.0f, 10.0f);
    t.Field("label", &Kinds::label);
    t.Field("size", &Kinds::size);
    t.Field("offset", &Kinds::offset);
    t.Field("turn", &Kinds::turn);
    t.Field("mood", &Kinds::mood).EnumNames({"Calm", "Happy", "Angry"});
    t.Field("other", &Kinds::other);
    t.Field("receiver", &Kinds::receiver);
    t.Field("others", &Kinds::others);
    t.Field("receivers", &Kinds::receivers);
    t.Field("words", &Kinds::words);
    t.Field("weights", &Kinds::weights);
    t.Field("onUse", &Kinds::onUse);
});

const std::string kFixture = std::string(DESA_CONTENT_DIR) + "/../tests/data/scenes/Fixture.json";

// Counts only entries at error level, so a test that must also rule out warnings checks the whole
// log instead.
int Errors(const engine::CaptureLogSink& log) {
    return static_cast<int>(std::count_if(log.entries().begin(), log.entries().end(),
                                          [](const engine::LogEntry& e) { return e.level == engine::LogLevel::Error; }));
}

// Every object of a scene with its state and every registered field, as text.
std::string Dump(const engine::Scene* scene) {
    std::string out;
    std::vector<engine::Transform*> stack;
    // Roots are pushed in reverse because the stack hands back the last one first. The dump then
    // lists them in scene order.
    for (auto it = scene->rootObjects().rbegin(); it != scene->rootObjects().rend(); ++it) stack.push_back((*it)->transform());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        engine::GameObject* go = t->gameObject();
        // On or off is the object's own switch, while live also needs its parents to be active. A
        // switched-on child of an inactive parent therefore prints on without live.
        out += t->path() + " " + go->tag() + " " + std::to_string(go->layer()) + (go->activeSelf() ? " on" : " off") +
               (go->activeInHierarchy() ? " live" : "") + "\n";
        for (auto& c : go->components()) {
            const engine::TypeInfo* info = c->typeInfo();
            // A component of an unregistered type has no fields to list and is skipped.
            if (!info) continue;
            out += "  " + info->name + (c->enabled() ? "" : " (disabled)") + "\n";
            // Formatting relative to the dumped scene keeps its name out of the paths, so two
            // scenes with different names but equal contents give equal text.
            for (const engine::FieldInfo* f : info->AllFields())
                out += "    " + f->name + " = " + engine::FieldText::Format(*f, f->get(*c), scene) + "\n";
        }
        // Reversed for the same reason as the roots. Pushing children on top of the waiting
        // siblings makes the walk depth first, with each subtree finished before the next sibling.
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    return out;
}

class SceneBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { g_life = &life; }
    // Cleared before the members are destroyed, as the global would otherwise point at a dead
    // list.
    void TearDown() override { g_life = nullptr; }

    // Uses a non-fatal check, so the scene is returned even if the load reported a failure. The
    // objects are already awake on return, but not started.
    engine::Scene* LoadFixture() {
        engine::Scene* scene = runtime.CreateScene("Fixture");
        EXPECT_TRUE(engine::SceneBuilder::LoadNow(kFixture, scene));
        return scene;
    }
    template <class T>
    T* Get(engine::Scene* scene, const std::string& path) {
        // A missing object and a missing component both give null, so callers that go on to use
        // the result assert it first.
        engine::GameObject* go = scene->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    engine::Runtime runtime;
    engine::CaptureLogSink log;
    std::vector<std::string> life;
};

TEST_F(SceneBuilderTest, FixtureLoadsHierarchyTransformsAndEveryFieldKind) {
    engine::Scene* scene = LoadFixture();
    EXPECT_EQ(Errors(log), 0);

    engine::GameObject* canvas = scene->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->tag(), "MainCamera");
    EXPECT_EQ(canvas->layer(), 5);
    EXPECT_FLOAT_EQ(canvas->transform()->localPosition().y, 2.0f);
    EXPECT_NEAR(canvas->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, 2.0f);
    // Children keep their authored local pose; a flat entry joins its parent after the nested child.
    engine::GameObject* menu = scene->Find("Canvas/Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->transform()->localPosition().y, 1.0f);
    ASSERT_EQ(menu->childObjectCount(), 2);
    EXPECT_EQ(menu->childObject(0)->name(), "ButtonStart");
    EXPECT_EQ(menu->childObject(1)->name(), "Flat");
    // Canvas, Later and Hidden. Flat was attached to Menu and must not be counted here.
    EXPECT_EQ(scene->rootObjects().size(), 3u);

    auto* k = Get<Kinds>(scene, "Canvas");
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, -3);
    EXPECT_FLOAT_EQ(k->speed, 0.1f);
    EXPECT_EQ(k->label, "hello");
    EXPECT_FLOAT_EQ(k->size.y, 4.5f);
    EXPECT_FLOAT_EQ(k->offset.y, -2.0f);
    // 0.7071068 is the sine of 45 degrees, the z part of a 90 degree turn about z.
    EXPECT_NEAR(k->turn.z, 0.7071068f, 1e-6f);
    EXPECT_EQ(k->mood, Mood::Angry);
    EXPECT_EQ(k->words, (std::vector<std::string>{"a", "", "b c"}));
    EXPECT_EQ(k->weights, (std::vector<float>{1.0f, 2.5f}));

    // References forward (to objects authored later) and to components through their object.
    auto* later = Get<Receiver>(scene, "Later");
    auto* start = Get<Receiver>(scene, "Canvas/Menu/ButtonStart");
    EXPECT_EQ(k->other.get(), scene->Find("Canvas/Menu/ButtonStart"));
    EXPECT_EQ(k->receiver.get(), later);
    ASSERT_EQ(k->others.size(), 3u);
    EXPECT_EQ(k->others[0].get(), scene->Find("Later"));
    // An empty reference keeps its slot, so Menu stays at index 2.
    EXPECT_EQ(k->others[1].get(), nullptr);
    EXPECT_EQ(k->others[2].get(), menu);
    ASSERT_EQ(k->receivers.size(), 2u);
    EXPECT_EQ(k->receivers[0].get(), later);
    EXPECT_EQ(k->receivers[1].get(), start);
    EXPECT_EQ(start->label, "start");

    // A backward reference, an enum by number and a disabled component.
    auto* laterKinds = Get<Kinds>(scene, "Later");
    ASSERT_NE(laterKinds, nullptr);
    EXPECT_EQ(laterKinds->other.get(), canvas);
    EXPECT_EQ(laterKinds->mood, Mood::Happy);
    EXPECT_FALSE(laterKinds->enabled());

    engine::GameObject* hidden = scene->Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(SceneBuilderTest, UnsetFieldsKeepTheRegisteredDefaults) {
    engine::Scene* scene = LoadFixture();
    auto* k = Get<Kinds>(scene, "Later");
    ASSERT_NE(k, nullptr);
    for (const engine::FieldInfo* f : k->typeInfo()->AllFields()) {
        // These are the two fields that the data sets on this component, so they are expected to
        // differ from the defaults.
        if (f->name == "other" || f->name == "mood") continue;
        // Comparing text lets one loop cover each field kind without unpacking the values. Both
        // sides are formatted without a scene, so they follow the same rules.
        EXPECT_EQ(engine::FieldText::Format(*f, f->get(*k)), engine::FieldText::Format(*f, k->typeInfo()->DefaultOf(*f))) << f->name;
    }
    EXPECT_EQ(k->words, (std::vector<std::string>{"x"}));
    EXPECT_EQ(k->count, 7);
}

TEST_F(SceneBuilderTest, EventCallsReachTheirTargetsWithTheirArguments) {
    engine::Scene* scene = LoadFixture();
    auto* k = Get<Kinds>(scene, "Canvas");
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->onUse.persistentCalls().size(), 4u);
    // Checked before the call so that the later true can only come from the event.
    EXPECT_FALSE(scene->Find("Hidden")->activeSelf());

    // One invocation runs all four calls. Three land on Receiver methods, with hi, 2.5 and no
    // argument, and the fourth shows in Hidden becoming active.
    k->onUse.Invoke();
    auto* later = Get<Receiver>(scene, "Later");
    EXPECT_EQ(later->said, (std::vector<std::string>{"hi"}));
    EXPECT_FLOAT_EQ(later->total, 2.5f);
    EXPECT_EQ(Get<Receiver>(scene, "Canvas/Menu/ButtonStart")->pings, 1);
    EXPECT_TRUE(scene->Find("Hidden")->activeSelf());
    EXPECT_EQ(Errors(log), 0);
    // Stricter than the error count, since a warning would fail here as well.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SceneBuilderTest, EveryObjectIsCreatedAndEnabledBeforeAnyStarts) {
    LoadFixture();
    // Inactive objects (Hidden) do not wake; the disabled Kinds on Later is created, not enabled.
    std::vector<std::string> woke = life;
    // Canvas and Later each carry a Kinds. Both are created, but only the one on Canvas is
    // enabled.
    EXPECT_EQ(std::count(woke.begin(), woke.end(), "kinds:created"), 2);
    EXPECT_EQ(std::count(woke.begin(), woke.end(), "kinds:enabled"), 1);
    for (const char* label : {"start", "later", "flat"}) {
        EXPECT_NE(std::find(woke.begin(), woke.end(), std::string(label) + ":created"), woke.end()) << label;
        EXPECT_NE(std::find(woke.begin(), woke.end(), std::string(label) + ":enabled"), woke.end()) << label;
    }
    EXPECT_EQ(std::find(woke.begin(), woke.end(), "hidden:created"), woke.end());
    // Loading must not start anything; starts belong to the next frame.
    for (const auto& line : woke) EXPECT_EQ(line.find(":started"), std::string::npos) << line;

    runtime.Step();
    // The list only grows, so what lies beyond its earlier length was added by this one step.
    std::vector<std::string> started(life.begin() + static_cast<std::ptrdiff_t>(woke.size()), life.end());
    EXPECT_EQ(started.size(), 4u);  // Canvas's Kinds, ButtonStart, Later's Receiver, Flat
    for (const auto& line : started) EXPECT_NE(line.find(":started"), std::string::npos) << line;
}

TEST_F(SceneBuilderTest, TheWholeSceneWakesInExecutionOrderAcrossItsRoots) {
    auto file = engine::SceneFile::Parse(R"({"objects": [
        {"name": "First", "components": [{"type": "SceneTest.Receiver", "fields": {"label": "first"}}]},
        {"name": "Second", "children": [
            {"name": "Inner", "components": [{"type": "SceneTest.EarlyReceiver", "fields": {"label": "early"}}]}]}]})",
                                         "order.json");
    engine::SceneBuilder::LoadNow(file, runtime.CreateScene("Order"));
    // Inner sits deeper and in a later root, yet wakes first because of its order. Each component
    // is created and enabled before the next one is created, so there are not two separate passes.
    EXPECT_EQ(life, (std::vector<std::string>{"early:created", "early:enabled", "first:created", "first:enabled"}));
}

TEST_F(SceneBuilderTest, IncrementalBuildMatchesLoadNowAndLeavesOtherCodeAlone) {
    engine::Scene* whole = LoadFixture();
    // Without this step the starts of the first scene would still be pending and would land in the
    // list after it is cleared.
    runtime.Step();  // its starts
    life.clear();

    engine::Scene* scene = runtime.CreateScene("Stepped");
    engine::SceneBuilder job(kFixture, scene);
    EXPECT_FLOAT_EQ(job.progress(), 0.0f);
    float last = 0.0f;
    int steps = 0;
    // Step returns true once there is nothing left to build. The argument is the amount of work
    // allowed in one call, and 1 is the smallest slice, which leaves the most gaps for other code
    // to run in.
    while (!job.Step(1)) {
        ++steps;
        EXPECT_GE(job.progress(), last);
        EXPECT_LE(job.progress(), 1.0f);
        last = job.progress();
        // A full frame between slices gives half-built objects every chance to wake too early.
        runtime.Step();
        if (steps == 3) {
            // Other code creating objects between the build's frames wakes them as usual.
            engine::GameObject::Create("Outside")->AddComponent<Receiver>();
        }
        // Stops the test if the build never reports that it is done.
        ASSERT_LT(steps, 100);
    }
    EXPECT_GT(steps, 5);  // one object per step: the parse, then creation and linking of 6 objects
    EXPECT_FLOAT_EQ(job.progress(), 1.0f);
    // Nothing of the scene woke while it was built; the outside object did.
    EXPECT_EQ(life, (std::vector<std::string>{"?:created", "?:enabled", "?:started"}));
    life.clear();

    // Finishing the build does not wake the scene. That waits for this call, which creates and
    // enables but leaves the starts to a later frame.
    job.Activate();
    EXPECT_TRUE(job.activated());
    EXPECT_EQ(job.errorCount(), 0);
    EXPECT_EQ(std::count_if(life.begin(), life.end(), [](const std::string& s) { return s.find(":started") != std::string::npos; }), 0);
    // Four times two, plus one, makes nine.
    EXPECT_EQ(life.size(), 9u);  // four components created and enabled, the disabled one created
    EXPECT_EQ(Dump(scene), Dump(whole));
    // Guards the comparison above: two dumps that both lacked their references would also be
    // equal.
    EXPECT_NE(Dump(scene).find("other = Canvas/Menu/ButtonStart"), std::string::npos);
}

TEST_F(SceneBuilderTest, AReferenceMayNameAnotherLoadedSceneOrThePersistentOne) {
    engine::Scene* other = runtime.CreateScene("Other");
    engine::GameObject* thing = engine::GameObject::Create("Thing", nullptr, other);
    engine::GameObject* child = engine::GameObject::Create("Child", thing->transform());
    engine::GameObject* keeper = engine::GameObject::Create("Keeper");
    // Makes the keeper reachable under the scene name persistent, which the data below relies on.
    runtime.KeepAcrossLoads(keeper);

    auto file = engine::SceneFile::Parse(R"({"name": "Refs", "objects": [
        {"name": "A", "components": [{"type": "SceneTest.Kinds", "fields": {
            "other": "Other:Thing/Child",
            "others": ["persistent:Keeper", "Refs:B", "Nowhere:B", "Other:Missing"]}}]},
        {"name": "B"}]})",
                                         "refs.json");
    engine::Scene* scene = runtime.CreateScene("Refs");
    // Two entries of the list cannot be resolved, which makes the result false, but the object and
    // its good references are still there.
    EXPECT_FALSE(engine::SceneBuilder::LoadNow(file, scene));
    auto* k = Get<Kinds>(scene, "A");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->other.get(), child);
    // Failed entries stay as empty slots, so the positions match the data and the index in each
    // error message. The prefix Refs names the scene being built, so a scene may refer to itself
    // by name.
    ASSERT_EQ(k->others.size(), 4u);
    EXPECT_EQ(k->others[0].get(), keeper);
    EXPECT_EQ(k->others[1].get(), scene->Find("B"));
    EXPECT_EQ(k->others[2].get(), nullptr);
    EXPECT_EQ(k->others[3].get(), nullptr);
    EXPECT_EQ(Errors(log), 2);
    EXPECT_TRUE(log.Contains("refs.json: /objects/0/components/0/fields/others/2: no loaded scene Nowhere"));
    EXPECT_TRUE(log.Contains("refs.json: /objects/0/components/0/fields/others/3: no object at Missing in scene Other"));
    // Formatting from this scene names the other scenes.
    const engine::FieldInfo* others = k->typeInfo()->FindField("others");
    // B was written with its scene's name but prints without it, because the text is relative to
    // that same scene. The two failed entries cannot be told from empty ones any more.
    EXPECT_EQ(engine::FieldText::Format(*others, others->get(*k), scene), "[persistent:Keeper, B, <none>, <none>]");
}

TEST_F(SceneBuilderTest, LayerNamesGoThroughTheLookup) {
    // An empty result means that the name is unknown. The object is then kept on layer 0, and the
    // error gives its place in the file.
    auto lookup = [](const std::string& name) -> std::optional<int> {
        if (name == "UI") return 5;
        return std::nullopt;
    };
    auto file = engine::SceneFile::Parse(R"({"objects": [{"name": "A", "layer": "UI"}, {"name": "B", "layer": "Water"}]})",
                                         "layers.json", lookup);
    engine::Scene* scene = runtime.CreateScene("Layers");
    engine::SceneBuilder::LoadNow(file, scene);
    EXPECT_EQ(scene->Find("A")->layer(), 5);
    EXPECT_EQ(scene->Find("B")->layer(), 0);
    EXPECT_EQ(Errors(log), 1);
    EXPECT_TRUE(log.Contains("layers.json: /objects/1/layer: unknown layer Water"));
}

TEST_F(SceneBuilderTest, ASceneUnloadedWhileBuildingStopsTheBuild) {
    engine::Scene* scene = runtime.CreateScene("Gone");
    engine::SceneBuilder job(kFixture, scene);
    job.Step(1);
    // The job is now part way through, since the same file takes more than five single steps to
    // build.
    job.Step(2);
    runtime.UnloadScene(scene);
    // A build whose scene is gone reports itself as done, so a loop that waits for true ends and
    // does not spin.
    EXPECT_TRUE(job.Step(1));
    // Activating after that must wake nothing, which the empty list confirms, and must not bring
    // the scene back.
    job.Activate();
    EXPECT_TRUE(log.Contains("the scene being built is gone"));
    EXPECT_TRUE(life.empty());
    EXPECT_EQ(runtime.FindScene("Gone"), nullptr);
}

}  // namespace

namespace {

// An interface graphic left without a rectangle in the data gets one that fills its parent,
// with one warning naming the object; one with its own rectangle keeps it, and an object
// without a graphic is left alone.
TEST_F(SceneBuilderTest, AGraphicWithoutARectIsGivenOneFillingItsParentWithAWarning) {
    // Bare has two graphics but should get one rectangle and one warning, which names the first of
    // them. Placed lists its Text ahead of its RectTransform, so looking only at the components
    // before the graphic would wrongly add a second one.
    auto file = engine::SceneFile::Parse(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bare", "components": [{"type": "Text", "fields": {"text": "hi"}}, {"type": "Image"}]},
            {"name": "Placed", "components": [{"type": "Text"}, {"type": "RectTransform", "fields": {"sizeDelta": [30, 40]}}]},
            {"name": "Group", "components": [{"type": "CanvasGroup"}]}]}]})",
                                         "ui.json");
    engine::Scene* scene = runtime.CreateScene("Ui");
    engine::SceneBuilder::LoadNow(file, scene);
    std::vector<std::string> warnings;
    for (const auto& e : log.entries())
        if (e.level == engine::LogLevel::Warning) warnings.push_back(e.message);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ui.json: /objects/0/children/0: Canvas/Bare: its Text has no RectTransform"), std::string::npos)
        << warnings[0];

    // Collects every rectangle on the object instead of asking for one, so an extra rectangle
    // added beside an authored one would show up in the count.
    auto rects = [&](const char* path) {
        std::vector<engine::RectTransform*> all;
        for (auto& c : scene->Find(path)->components())
            if (auto* rt = dynamic_cast<engine::RectTransform*>(c.get())) all.push_back(rt);
        return all;
    };
    auto bare = rects("Canvas/Bare");
    ASSERT_EQ(bare.size(), 1u);
    // Anchors at opposite corners with no size difference make the rectangle the same size as its
    // parent.
    EXPECT_EQ(bare[0]->anchorMin, engine::Vector2(0, 0));
    EXPECT_EQ(bare[0]->anchorMax, engine::Vector2(1, 1));
    EXPECT_EQ(bare[0]->sizeDelta, engine::Vector2(0, 0));
    auto placed = rects("Canvas/Placed");
    ASSERT_EQ(placed.size(), 1u);
    // The authored size is still there and the count above is one, so nothing was added or
    // replaced.
    EXPECT_EQ(placed[0]->sizeDelta, engine::Vector2(30, 40));
    EXPECT_TRUE(rects("Canvas/Group").empty());
}

}  // namespace
