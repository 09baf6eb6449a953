/*
 * Parses scene text whose objects name templates, and checks what the expanded object list holds.
 * The fixture keeps template texts in a map and hands the parser a lookup over it, while a
 * captured log collects the lines that expansion writes. A test parses a string, finds objects by
 * slash-separated path, and compares their fields or the number of error lines. The tests look at
 * the parsed file only and build no scene from it. The log keeps growing within a test, so one
 * that parses several texts clears it in between.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneFile.h"

namespace {

// The component that the template texts carry. The tests read the fields the file lists for it,
// not a live instance, so these defaults do not show up in the parsed components.
class Marker : public engine::Component {
public:
    int value = 1;
    std::string label = "plain";
};

// The type and field names here are spelled out in the JSON texts and in override keys, so a
// rename has to be made in both places.
const engine::TypeRegistration<Marker> kMarker("SceneTemplatesTest.Marker", [](auto& t) {
    t.Field("value", &Marker::value);
    t.Field("label", &Marker::label);
});

class SceneTemplatesTest : public ::testing::Test {
protected:
    // The sink is registered by address, so TearDown has to take it out again before the fixture
    // and its log are destroyed. The runtime member already exists when this runs.
    void SetUp() override { engine::Log::AddSink(&log); }
    void TearDown() override { engine::Log::RemoveSink(&log); }

    engine::SceneFile Parse(const std::string& text) {
        // An empty optional tells the parser that there is no such template, which the "unknown
        // template" case relies on. The lambda reads the fixture's map through this and returns a
        // copy of the text.
        auto lookup = [this](const std::string& name) -> std::optional<std::string> {
            auto it = templates.find(name);
            if (it == templates.end()) return std::nullopt;
            return it->second;
        };
        return engine::SceneFile::Parse(text, "scene.json", {}, lookup);
    }

    int Errors() const {
        int n = 0;
        // The comparison adds 0 or 1, so lines of other levels pass without counting.
        for (const auto& e : log.entries()) n += e.level == engine::LogLevel::Error;
        return n;
    }

    // Hud has a Marker with value 5 on its root and a child Stick whose Marker sets no fields; the
    // override test depends on that empty list. Outer nests Hud, Loop contains itself, and Broken
    // ends in the middle of its JSON.
    std::map<std::string, std::string> templates{
        {"Hud", R"({"name": "Hud", "components": [{"type": "SceneTemplatesTest.Marker", "fields": {"value": 5}}],
                    "children": [{"name": "Stick", "components": [{"type": "SceneTemplatesTest.Marker"}]}]})"},
        {"Outer", R"({"name": "Outer", "children": [{"template": "Hud"}]})"},
        {"Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})"},
        {"Broken", R"({"name": )"},
    };
    engine::CaptureLogSink log;
    engine::Runtime runtime;
};

TEST_F(SceneTemplatesTest, EntryKeysLayOverTheTemplate) {
    auto file = Parse(R"({"name": "S", "objects": [
        {"template": "Hud", "position": [1, 2, 3], "active": false,
         "children": [{"name": "Extra"}],
         "overrides": {"Hud/Stick#SceneTemplatesTest.Marker": {"label": "moved"}}}]})");
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(Errors(), 0);
    int hud = file.FindObject("Hud");
    ASSERT_GE(hud, 0);
    const auto& root = file.objects()[static_cast<std::size_t>(hud)];
    // The template gives no position, so the 2 can only come from the entry's [1, 2, 3].
    EXPECT_FLOAT_EQ(root.position.y, 2.0f);
    EXPECT_FALSE(root.active);
    ASSERT_EQ(root.components.size(), 1u);
    EXPECT_GE(file.FindObject("Hud/Stick"), 0);
    EXPECT_GE(file.FindObject("Hud/Extra"), 0);  // the entry's children are added
    const auto& stick = file.objects()[static_cast<std::size_t>(file.FindObject("Hud/Stick"))];
    ASSERT_EQ(stick.components.size(), 1u);
    // Stick's Marker lists no fields in the template, so the single field here is the label that
    // the override added.
    ASSERT_EQ(stick.components[0].fields.size(), 1u);
    EXPECT_EQ(std::get<std::string>(stick.components[0].fields[0].value), "moved");
}

TEST_F(SceneTemplatesTest, TemplatesNestAndEachUseIsItsOwnCopy) {
    // Outer brings Hud in as a child, which gives a three-part path. The second entry renames its
    // root, so its Stick is found under Hud2 and not under Hud.
    auto file = Parse(R"({"name": "S", "objects": [{"template": "Outer"}, {"template": "Hud", "name": "Hud2"}]})");
    EXPECT_EQ(Errors(), 0);
    EXPECT_GE(file.FindObject("Outer/Hud/Stick"), 0);
    EXPECT_GE(file.FindObject("Hud2/Stick"), 0);
}

TEST_F(SceneTemplatesTest, BadTemplatesAreLoggedAndLeftOutWhileTheRestLoads) {
    struct Case {
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {R"({"template": "Nope"})", "unknown template Nope"},
        {R"({"template": "Loop"})", "uses itself"},
        {R"({"template": "Broken"})", "malformed JSON"},
        {R"({"template": 3})", "named by non-empty text"},
        {R"({"template": "Hud", "overrides": {"Hud/Missing#SceneTemplatesTest.Marker": {"value": 2}}})",
         "has no SceneTemplatesTest.Marker at Hud/Missing"},
    };
    for (const Case& c : cases) {
        // Without this the errors of earlier cases would add up and the count of 1 would hold for
        // the first case only.
        log.Clear();
        // Kept follows the bad entry in the same array, so finding it shows that parsing went on
        // past the failure.
        auto file = Parse(std::string(R"({"name": "S", "objects": [)") + c.entry + R"(, {"name": "Kept"}]})");
        EXPECT_TRUE(file.ok()) << c.entry;
        EXPECT_GE(file.FindObject("Kept"), 0) << c.entry;
        EXPECT_EQ(Errors(), 1) << c.entry;
        EXPECT_TRUE(log.Contains(c.message)) << c.entry;
    }
}

// Objects nested far past the reader's limit, with templates in play: expansion stops where
// the reader would, with the reader's one line, instead of walking (and naming) every level.
TEST_F(SceneTemplatesTest, ObjectsNestedTooDeepStopExpansionWithTheReadersLine) {
    const int levels = 20000;
    std::string text = R"({"name": "S", "objects": [)";
    // Each round opens an object and its children array; the later loop appends the same number of
    // "]}" to close them, so the text is well-formed and only its depth is at fault.
    for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
    text += R"({"template": "Hud"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    text += R"(, {"name": "Kept"}]})";
    auto file = Parse(text);
    EXPECT_TRUE(file.ok());
    EXPECT_EQ(Errors(), 1);
    // The path names the first object that is left out. The loop runs kMaxDepth times, so with a
    // limit of 64 there are 64 "/children/0" steps below /objects/0, which is the object at level
    // 65.
    EXPECT_TRUE(log.Contains("/objects/0" + [] {
        std::string path;
        for (int i = 1; i < engine::SceneFile::kMaxDepth + 1; ++i) path += "/children/0";
        return path;
    }() + ": objects nest deeper than 64 levels; this one is left out with its children"));
    // The 64 levels that fit, plus Kept.
    EXPECT_EQ(file.objects().size(), static_cast<std::size_t>(engine::SceneFile::kMaxDepth) + 1);
    EXPECT_GE(file.FindObject("Kept"), 0);

    // A template whose own children cross the limit is cut at the same level.
    log.Clear();
    text = R"({"name": "S", "objects": [)";
    // With a limit of 64 this makes 63 wrappers, so Hud lands on level 64 and still fits, while
    // its Stick would be level 65 and is cut. That leaves 63 + 1 = 64 objects.
    for (int i = 0; i < engine::SceneFile::kMaxDepth - 1; ++i) text += R"({"name": "L", "children": [)";
    text += R"({"template": "Hud"})";
    for (int i = 0; i < engine::SceneFile::kMaxDepth - 1; ++i) text += "]}";
    text += "]}";
    file = Parse(text);
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(log.Contains("objects nest deeper than 64 levels"));
    EXPECT_EQ(file.objects().size(), static_cast<std::size_t>(engine::SceneFile::kMaxDepth));
}

}  // namespace
