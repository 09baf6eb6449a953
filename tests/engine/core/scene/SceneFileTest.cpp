/*
 * Checks how scene JSON is parsed and built: a wrong value must cost one error line that names the
 * file and the JSON path, while the rest of the scene still loads. Load parses a text and builds
 * it into a new scene of the fixture's runtime. The tests then compare the captured error lines
 * and look at the Probe components that came out, whose defaults show which values were not
 * applied. The log keeps adding up within a test, so loops over several inputs clear it before
 * each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneBuilder.h"
#include "engine/core/scene/SceneFile.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace {

enum class Side { Left, Right };

// The defaults are part of the tests: a refused value must leave count at 7, speed at 1.5, offset
// at zero and side at Left.
class Probe : public engine::Component {
public:
    int count = 7;
    float speed = 1.5f;
    std::string label = "default";
    engine::Vector3 offset;
    Side side = Side::Left;
    engine::Ref<engine::GameObject> other;
    engine::Event onUse;
    int calls = 0;
    void Use() { ++calls; }
};

// Registers Probe under the exact type name the JSON texts use, and the strings given to Field are
// the keys looked up under "fields". That is why "_speed" is an unknown field although Probe has a
// speed.
const engine::TypeRegistration<Probe> kProbe("SceneFileTest.Probe", [](auto& t) {
    t.Field("count", &Probe::count);
    t.Field("speed", &Probe::speed);
    t.Field("label", &Probe::label);
    t.Field("offset", &Probe::offset);
    // The names follow the order of the enumerators: 0 is Left and 1 is Right, so the number 2 is
    // refused as outside 0 to 1.
    t.Field("side", &Probe::side).EnumNames({"Left", "Right"});
    t.Field("other", &Probe::other);
    t.Field("onUse", &Probe::onUse);
    // Event entries name their method by this string; "Fly" has no registration, so its case fails
    // at the entry's method path.
    t.Method("Use", &Probe::Use);
});

// Only a label here: the texts are passed to Parse directly, and this path is expected at the
// start of their error lines.
const std::string kFile = "content/scenes/Rumah.json";

// Keeps the logging order, so tests may index the result, and drops other levels so that they
// don't upset the expected line counts.
std::vector<std::string> ErrorLines(const engine::CaptureLogSink& log) {
    std::vector<std::string> out;
    for (const auto& e : log.entries())
        if (e.level == engine::LogLevel::Error) out.push_back(e.message);
    return out;
}

class SceneFileTest : public ::testing::Test {
protected:
    // Parses and builds `text` into a fresh scene.
    engine::Scene* Load(const std::string& text) {
        engine::Scene* scene = runtime.CreateScene("Rumah");
        // The result of LoadNow is not passed on; callers judge by the log and the scene. The
        // scene stays in the runtime until it is unloaded.
        engine::SceneBuilder::LoadNow(engine::SceneFile::Parse(text, kFile), scene);
        return scene;
    }
    // Gives null both when nothing is at the path and when the object there has no Probe, so
    // callers check before they read.
    Probe* ProbeAt(engine::Scene* scene, const std::string& path) {
        engine::GameObject* go = scene->Find(path);
        return go ? go->GetComponent<Probe>() : nullptr;
    }

    engine::Runtime runtime;
    engine::CaptureLogSink log;
};

struct BadCase {
    const char* what;
    const char* object;  // the first object's JSON; a good second object follows it
    const char* line;    // the one error line, after "FILE: "
};

// Except in the two cases where count itself is bad, each object also sets count to 1, to show
// that a valid value beside a bad one is still taken. 3000000000 is above 2147483647, the largest
// 32-bit int, and 1e300 fits a double but not a float, which ends near 3.4e38. The unknown-method
// case targets Good, which comes later in the file, so a forward reference must not add a second
// line.
const BadCase kBadCases[] = {
    {"unknown component type",
     R"({"name": "A", "components": [{"type": "Nope"}, {"type": "SceneFileTest.Probe", "fields": {"count": 1}}]})",
     "/objects/0/components/0/type: unknown component type Nope"},
    {"unknown field", R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"_speed": 2, "count": 1}}]})",
     "/objects/0/components/0/fields/_speed: unknown field _speed of SceneFileTest.Probe"},
    {"wrong value type", R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"speed": "fast", "count": 1}}]})",
     "/objects/0/components/0/fields/speed: speed of SceneFileTest.Probe wants a finite number, not text"},
    {"dangling reference",
     R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"other": "Canvas/Nowhere", "count": 1}}]})",
     "/objects/0/components/0/fields/other: no object at Canvas/Nowhere"},
    {"int beyond range", R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"count": 3000000000}}]})",
     "/objects/0/components/0/fields/count: count of SceneFileTest.Probe wants a whole number"},
    {"fraction for an int", R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"count": 1.5}}]})",
     "/objects/0/components/0/fields/count: count of SceneFileTest.Probe wants a whole number"},
    {"float beyond range", R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"speed": 1e300, "count": 1}}]})",
     "/objects/0/components/0/fields/speed: speed of SceneFileTest.Probe wants a finite number, not a number out of range"},
    {"short vector", R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"offset": [1, 2], "count": 1}}]})",
     "/objects/0/components/0/fields/offset: offset of SceneFileTest.Probe wants [x, y, z], not array"},
    {"unknown enum name", R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"side": "Up", "count": 1}}]})",
     "/objects/0/components/0/fields/side: side of SceneFileTest.Probe has no value named Up"},
    {"enum number out of range", R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"side": 2, "count": 1}}]})",
     "/objects/0/components/0/fields/side: side of SceneFileTest.Probe wants a value from 0 to 1, not number"},
    {"event method unknown",
     R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"count": 1,
         "onUse": [{"target": "Good", "type": "SceneFileTest.Probe", "method": "Fly"}]}}]})",
     "/objects/0/components/0/fields/onUse/0/method: SceneFileTest.Probe has no method Fly that events may call"},
    {"event target dangling",
     R"({"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"count": 1,
         "onUse": [{"target": "Gone", "type": "SceneFileTest.Probe", "method": "Use"}]}}]})",
     "/objects/0/components/0/fields/onUse/0/target: no object at Gone"},
    {"non-object component entry", R"({"name": "A", "components": [3, {"type": "SceneFileTest.Probe", "fields": {"count": 1}}]})",
     "/objects/0/components/0: a component entry must be a JSON object, not number"},
    {"layer out of range", R"({"name": "A", "layer": 40, "components": [{"type": "SceneFileTest.Probe", "fields": {"count": 1}}]})",
     "/objects/0/layer: a layer must be from 0 to 31, not 40"},
    {"bad position", R"({"name": "A", "position": [0, "up", 0], "components": [{"type": "SceneFileTest.Probe", "fields": {"count": 1}}]})",
     "/objects/0/position: a position must be [x, y, z]"},
    {"unknown object key", R"({"name": "A", "postion": [1, 2, 3], "components": [{"type": "SceneFileTest.Probe", "fields": {"count": 1}}]})",
     "/objects/0/postion: unknown key postion"},
};

TEST_F(SceneFileTest, EachBadValueLogsOneLineNamingFileAndJsonPathAndTheRestLoads) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // The bad object comes first, which fixes its paths at /objects/0; Good follows it to show
        // that loading goes on past the error.
        engine::Scene* scene = Load(std::string(R"({"name": "Rumah", "objects": [)") + c.object +
                                    R"(, {"name": "Good", "components": [{"type": "SceneFileTest.Probe", "fields": {"label": "ok"}}]}]})");
        auto lines = ErrorLines(log);
        ASSERT_EQ(lines.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The message may go on: the unknown component line also ends in "; left out".
        EXPECT_EQ(lines[0].rfind(kFile + ": " + c.line, 0), 0u) << lines[0];

        // The object stays; the bad value keeps its default; everything else is set.
        ASSERT_NE(scene->Find("A"), nullptr);
        Probe* good = ProbeAt(scene, "Good");
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->label, "ok");
        if (Probe* a = ProbeAt(scene, "A")) {
            EXPECT_EQ(a->other.get(), nullptr);
            EXPECT_FLOAT_EQ(a->speed, 1.5f);
            EXPECT_FLOAT_EQ(a->offset.x, 0.0f);
            EXPECT_EQ(a->side, Side::Left);
            // 1 where the file gives a valid count, 7 where 3000000000 or 1.5 was refused.
            EXPECT_TRUE(a->count == 1 || a->count == 7);
        }
        // Without this, the scenes of all the cases, which share one name, would pile up in the
        // runtime.
        runtime.UnloadScene(scene);
    }
}

TEST_F(SceneFileTest, MalformedJsonLogsOneLineAndBuildsNothing) {
    // In turn: brackets left open, no text at all, an array at the top level, objects that is not
    // an array, and a number too large for a double.
    for (const char* text : {R"({"objects": [ {"name": "A"} )", "", "[1, 2]", R"({"objects": 5})", R"({"objects": [{"name": 1e999}]})"}) {
        SCOPED_TRACE(text);
        log.Clear();
        auto file = engine::SceneFile::Parse(text, kFile);
        EXPECT_FALSE(file.ok());
        // Read before LoadNow runs, so the single line must come from Parse itself.
        auto lines = ErrorLines(log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(kFile + ": /", 0), 0u) << lines[0];
        engine::Scene* scene = runtime.CreateScene("Rumah");
        EXPECT_FALSE(engine::SceneBuilder::LoadNow(file, scene));
        EXPECT_TRUE(scene->rootObjects().empty());
    }
    // The log was cleared at the start of each pass, so this looks at the last text only, the one
    // with 1e999.
    EXPECT_NE(ErrorLines(log)[0].find("malformed JSON"), std::string::npos);
}

TEST_F(SceneFileTest, UnknownTypeUnknownFieldAndDanglingReferenceGiveThreeLines) {
    engine::Scene* scene = Load(R"({"name": "Rumah", "objects": [
        {"name": "Canvas", "children": [
            {"name": "Menu", "components": [
                {"type": "LevelInputTypo"},
                {"type": "SceneFileTest.Probe", "fields": {"_speed": 3, "label": "menu", "other": "Canvas/Menu/Missing",
                 "onUse": [{"target": "Canvas", "type": "SceneFileTest.Probe", "method": "Use"}]}}]}]},
        {"name": "Second", "components": [{"type": "SceneFileTest.Probe", "fields": {"other": "Canvas/Menu", "count": 4}}]}]})");
    // Paths count entries as they stand in the file: the Probe stays components/1 although the
    // entry before it was left out.
    EXPECT_EQ(ErrorLines(log),
              (std::vector<std::string>{
                  kFile + ": /objects/0/children/0/components/0/type: unknown component type LevelInputTypo; left out",
                  kFile + ": /objects/0/children/0/components/1/fields/_speed: unknown field _speed of SceneFileTest.Probe",
                  kFile + ": /objects/0/children/0/components/1/fields/other: no object at Canvas/Menu/Missing",
              }));
    Probe* menu = ProbeAt(scene, "Canvas/Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label, "menu");
    EXPECT_EQ(menu->other.get(), nullptr);
    // Canvas carries no Probe, yet the call is kept and no error line is expected for it.
    EXPECT_EQ(menu->onUse.persistentCalls().size(), 1u);
    Probe* second = ProbeAt(scene, "Second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->count, 4);
    EXPECT_EQ(second->other.get(), scene->Find("Canvas/Menu"));
}

TEST_F(SceneFileTest, ObjectsNestedTooDeepAreLeftOutWithOneLine) {
    // 70 levels of children; levels beyond 64 are refused, the rest loads.
    std::string text = R"({"objects": [)";
    // Each pass opens one object and its children array inside the previous one, from L1 down to
    // L70; the next loop closes them in pairs.
    for (int i = 0; i < 70; ++i) text += R"({"name": "L)" + std::to_string(i + 1) + R"(", "children": [)";
    for (int i = 0; i < 70; ++i) text += "]}";
    text += "]}";
    engine::Scene* scene = Load(text);
    auto lines = ErrorLines(log);
    // Six levels, L65 to L70, are over the limit, but only the cut is reported, not each object
    // below it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nest deeper than 64 levels"), std::string::npos);
    std::string path = "L1";
    for (int i = 2; i <= 64; ++i) path += "/L" + std::to_string(i);
    EXPECT_NE(scene->Find(path), nullptr);
    EXPECT_EQ(scene->Find(path + "/L65"), nullptr);
}

TEST_F(SceneFileTest, AbsurdInputNeverCrashes) {
    // A very deep array as a value, non-object entries, wrong top-level shapes.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The offset value nests 100000 arrays, enough to exhaust the stack of code that recurses once
    // per level without a limit.
    engine::Scene* scene =
        Load(R"({"objects": [7, "x", null, {"name": "A", "components": [{"type": "SceneFileTest.Probe", "fields": {"offset": )" +
             deep + R"(, "count": 2}}], "children": 5}]})");
    auto lines = ErrorLines(log);
    // Three entries that are not objects, the children that is a number, and the offset. The
    // children line is expected before the field line, although the file has them the other way
    // round.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], kFile + ": /objects/0: an object entry must be a JSON object, not number");
    EXPECT_EQ(lines[2], kFile + ": /objects/2: an object entry must be a JSON object, not null");
    EXPECT_NE(lines[3].find("/objects/3/children: children must be an array"), std::string::npos);
    EXPECT_NE(lines[4].find("/objects/3/components/0/fields/offset"), std::string::npos);
    Probe* a = ProbeAt(scene, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count, 2);
}

TEST_F(SceneFileTest, AMissingFileLogsOneLine) {
    engine::Scene* scene = runtime.CreateScene("Nowhere");
    // This overload takes a path instead of a parsed file, so the failure to read must show up
    // both in the result and in the log.
    EXPECT_FALSE(engine::SceneBuilder::LoadNow("/nonexistent/content/scenes/Nowhere.json", scene));
    auto lines = ErrorLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/content/scenes/Nowhere.json"), std::string::npos);
}

TEST(SceneFileJsonPath, EscapesPointerCharacters) {
    // JSON Pointer writes "~" as "~0" and "/" as "~1". The tilde has to be replaced first: the
    // other way round, "a/b~c" would become "a~01b~0c", because the tilde of the new "~1" would be
    // escaped again.
    EXPECT_EQ(engine::SceneFile::JsonPath("/objects/0/fields", "a/b~c"), "/objects/0/fields/a~1b~0c");
    EXPECT_EQ(engine::SceneFile::JsonPath("/objects", 12u), "/objects/12");
}

}  // namespace
