/*
 * Runs registered component fields through their text form and back: a string is parsed for a
 * field, set on a live component, and the field is then formatted again for comparison. The
 * registrations at namespace scope describe two component types before the tests start, and the
 * fixture builds two small scenes plus a resolver that turns path text into objects. References
 * are therefore tested against real hierarchies, both within one scene and across two. Text that
 * does not fit and values that a field refuses both come back as a question mark.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/reflection/FieldText.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace {

class Target : public engine::Component {
public:
    int hits = 0;
    void Hit(int n) { hits += n; }
};

enum class Mood { Calm, Happy, Angry };

class Sample : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    engine::Vector2 size;
    engine::Vector3 offset;
    engine::Quaternion turn = engine::Quaternion::identity();
    Mood mood = Mood::Calm;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Target> target;
    std::vector<engine::Ref<engine::GameObject>> others;
    std::vector<engine::Ref<Target>> targets;
    std::vector<std::string> words;
    std::vector<float> weights;
    engine::Event onUse;
};

// This runs during static initialization, so the type is known before a test looks it up. The
// registered string, not the C++ class name, is what appears after # in a reference and before the
// method in an event's text.
const engine::TypeRegistration<Target> kTarget("FieldTextTest.Target", [](auto& t) { t.Method("Hit", &Target::Hit); });
const engine::TypeRegistration<Sample> kSample("FieldTextTest.Sample", [](auto& t) {
    t.Field("flag", &Sample::flag);
    t.Field("count", &Sample::count);
    t.Field("speed", &Sample::speed);
    t.Field("label", &Sample::label);
    t.Field("size", &Sample::size);
    t.Field("offset", &Sample::offset);
    t.Field("turn", &Sample::turn);
    // The names follow the enumerator order, so a number in the text selects by position: 1 reads
    // back as Happy, while 3 is past the last name and is refused.
    t.Field("mood", &Sample::mood).EnumNames({"Calm", "Happy", "Angry"});
    t.Field("other", &Sample::other);
    t.Field("target", &Sample::target);
    t.Field("others", &Sample::others);
    t.Field("targets", &Sample::targets);
    t.Field("words", &Sample::words);
    t.Field("weights", &Sample::weights);
    t.Field("onUse", &Sample::onUse);
});

class FieldTextTest : public ::testing::Test {
protected:
    // The order matters here: the child needs the root's transform as its parent. The sample lives
    // in Main, the scene that Get formats against, while far is placed in the second scene to give
    // a reference that has to cross over.
    void SetUp() override {
        scene = runtime.CreateScene("Main");
        root = engine::GameObject::Create("Root", nullptr, scene);
        child = engine::GameObject::Create("Child", root->transform());
        hit = child->AddComponent<Target>();
        other = runtime.CreateScene("Other");
        far = engine::GameObject::Create("Far", nullptr, other);
        sample = root->AddComponent<Sample>();
        resolve = [this](const std::string& path) -> engine::Object* {
            // The text is split at the first colon: Other:Far looks for Far in scene Other. An
            // unknown scene gives null, just as a missing object does, so the parser sees one kind
            // of failure.
            if (auto colon = path.find(':'); colon != std::string::npos) {
                engine::Scene* s = runtime.FindScene(path.substr(0, colon));
                return s ? s->Find(path.substr(colon + 1)) : nullptr;
            }
            return scene->Find(path);
        };
    }
    // The lookup result is dereferenced unchecked, so the name must be one registered for Sample.
    const engine::FieldInfo& Field(const std::string& name) { return *sample->typeInfo()->FindField(name); }
    std::string Get(const std::string& name) {
        const auto& f = Field(name);
        // Passing the scene makes objects in Main print as plain paths, while objects elsewhere
        // get their scene's name in front.
        return engine::FieldText::Format(f, f.get(*sample), scene);
    }
    // Parses and sets; the text the field reads back as, or "?" when the text did not fit.
    std::string SetAndGet(const std::string& name, const std::string& text) {
        const auto& f = Field(name);
        auto value = engine::FieldText::Parse(f, text, resolve);
        // The setter runs only when parsing gave a value. A refusal returns the mark and not the
        // field's present text, so a row can't pass on a value left behind by the row before it.
        if (!value || !f.set(*sample, *value)) return "?";
        return Get(name);
    }

    // Members are destroyed in reverse order, so the runtime outlives the resolver and the raw
    // pointers below it, none of which own what they point to.
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    engine::Scene* other = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* child = nullptr;
    engine::GameObject* far = nullptr;
    Target* hit = nullptr;
    Sample* sample = nullptr;
    engine::FieldText::Resolver resolve;
};

TEST_F(FieldTextTest, ValuesReadAndWriteInTheHostsForms) {
    struct Case {
        const char* field;
        const char* text;
        const char* reads;  // "?" when refused
    };
    // The rows share one sample and run in order. Several pairs sit on a boundary: -2147483648 is
    // the lowest 32-bit int and is accepted, while 2147483648 is one above the highest and is
    // refused. Others show that the text read back is normalised, such as 3,4 becoming (3, 4), or
    // a component reference with its type suffix coming back as the path alone.
    const Case cases[] = {
        {"flag", "true", "true"},
        {"flag", "false", "false"},
        {"flag", "yes", "?"},
        {"count", "42", "42"},
        {"count", "-2147483648", "-2147483648"},
        {"count", "2147483648", "?"},
        {"count", "1.5", "?"},
        {"count", "", "?"},
        {"speed", "0.1", "0.1"},
        {"speed", "2.6000001", "2.6000001"},
        {"speed", "1e20", "1E+20"},
        {"speed", "1.0", "1"},
        {"speed", "fast", "?"},
        {"label", "hello world", "hello world"},
        {"label", "\"\"", "\"\""},
        {"size", "(1.5, -2)", "(1.5, -2)"},
        {"size", "3,4", "(3, 4)"},
        {"size", "(1, 2, 3)", "?"},
        {"offset", "(0.1, 0, 100000)", "(0.1, 0, 100000)"},
        {"offset", "(1, 2", "?"},
        {"turn", "(0, 0, 0, 1)", "(0, 0, 0, 1)"},
        {"mood", "Angry", "Angry"},
        {"mood", "1", "Happy"},
        {"mood", "3", "?"},
        {"mood", "Sad", "?"},
        {"other", "Root/Child", "Root/Child"},
        {"other", "<none>", "<none>"},
        {"other", "Other:Far", "Other:Far"},
        {"other", "Root/Missing", "?"},
        {"target", "Root/Child", "Root/Child"},
        {"target", "Root/Child#FieldTextTest.Target", "Root/Child"},
        {"target", "Root", "?"},  // no Target there
        {"target", "<none>", "<none>"},
        {"others", "[Root/Child, <none>, Root]", "[Root/Child, <none>, Root]"},
        {"others", "[]", "[]"},
        {"others", "Root", "?"},
        {"others", "[Root, Missing]", "?"},
        {"targets", "[Root/Child]", "[Root/Child]"},
        {"words", "[a, \"\", b]", "[a, \"\", b]"},
        {"words", "[]", "[]"},
        {"weights", "[1, 0.5, -3]", "[1, 0.5, -3]"},
        {"weights", "[1, x]", "?"},
        {"onUse", "[]", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        EXPECT_EQ(SetAndGet(c.field, c.text), c.reads);
    }
}

TEST_F(FieldTextTest, DefaultsAndQuaternionEulerInput) {
    EXPECT_EQ(Get("label"), "\"\"");
    EXPECT_EQ(Get("other"), "<none>");
    EXPECT_EQ(Get("others"), "[]");
    EXPECT_EQ(Get("mood"), "Calm");
    // Three numbers are taken as Euler angles in degrees, where the four-number form in the table
    // above gives the quaternion's own parts. The result is compared with a tolerance because the
    // angle goes through a quaternion and back.
    ASSERT_NE(SetAndGet("turn", "(0, 90, 0)"), "?");
    EXPECT_NEAR(sample->turn.eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(FieldTextTest, ReferencesFollowTheirTargetAndReadAsNoneOnceDestroyed) {
    ASSERT_EQ(SetAndGet("target", "Root/Child"), "Root/Child");
    EXPECT_EQ(sample->target.get(), hit);
    // The reference holds the object and not the path it was parsed from, so moving the child to
    // the top level changes the text from Root/Child to Child.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(Get("target"), "Child");
    // Without a scene to compare against, paths are plain.
    const auto& f = Field("other");
    // Assigned directly, without the resolver, so that only formatting is tested here.
    sample->other = far;
    EXPECT_EQ(engine::FieldText::Format(f, f.get(*sample)), "Far");
    EXPECT_EQ(Get("other"), "Other:Far");
    // Immediate destruction takes effect without a frame step, so the next read must already find
    // the reference empty.
    engine::Object::DestroyImmediate(child);
    EXPECT_EQ(Get("target"), "<none>");
}

TEST_F(FieldTextTest, EventsReadAsTheirCalls) {
    engine::PersistentCall call;
    // The call carries both a handle on the live object and the path, type and method as strings.
    // The expected text joins these with the argument in brackets. Events are readable only: the
    // table above shows that even an empty list is refused as input.
    call.target = child->life();
    call.targetPath = "Root/Child";
    call.componentType = "FieldTextTest.Target";
    call.method = "Hit";
    call.argument = 3;
    sample->onUse.SetPersistentCalls({call});
    EXPECT_EQ(Get("onUse"), "[Root/Child FieldTextTest.Target.Hit(3)]");
}

}  // namespace
