/*
 * Checks that text written through reflection ends up in SetText, whichever route it takes: scene
 * loading, a field set by the host, a reset or an Instantiate copy. Each write is observed through
 * onTextChanged, and comparing the whole list of reports also catches a text written twice or not
 * at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/FieldText.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneBuilder.h"
#include "engine/core/scene/SceneFile.h"
#include "engine/ui/Text.h"

namespace {

// A global, because a WatchedText made by the scene loader or by Instantiate reports before the
// test holds a pointer to it. It outlives each test, so SetUp empties it.
std::vector<std::string> g_seen;

// A label that reports every SetText from the moment it exists, so that writes made while a
// scene is still being built are seen too.
class WatchedText : public engine::Text {
public:
    WatchedText() {
        onTextChanged = [](const std::string& text) { g_seen.push_back(text); };
    }
};
// Naming Text as the base lets scene data set the inherited fields, text and fontSize, on the
// registered test type.
const engine::TypeRegistration<WatchedText> kWatchedText("Test.WatchedText",
                                                         [](auto& t) { t.template Base<engine::Text>(); });

class TextTest : public ::testing::Test {
protected:
    void SetUp() override { g_seen.clear(); }
    engine::Runtime runtime;
};

TEST_F(TextTest, SceneDataWritesTheTextThroughSetText) {
    auto file = engine::SceneFile::Parse(R"({"name": "Labels", "objects": [
        {"name": "Title", "components": [{"type": "Test.WatchedText", "fields": {"text": "Desa", "fontSize": 30}}]}]})",
                                         "labels.json");
    engine::Scene* scene = runtime.CreateScene("Labels");
    ASSERT_TRUE(engine::SceneBuilder::LoadNow(file, scene));
    auto* label = scene->Find("Title")->GetComponent<WatchedText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Desa");
    EXPECT_FLOAT_EQ(label->fontSize, 30.0f);
    // Exactly one report: the text is written once, and setting fontSize does not trigger the
    // callback.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"Desa"}));
}

TEST_F(TextTest, HostSetCopiesAndResetsWriteTheTextThroughSetText) {
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    std::vector<std::string> seen;
    label->onTextChanged = [&](const std::string& text) { seen.push_back(text); };
    const engine::FieldInfo* field = label->typeInfo()->FindField("text");
    ASSERT_NE(field, nullptr);

    // What the host's `set` does: the value read from its text, then written to the field.
    auto value = engine::FieldText::Parse(*field, "Selamat datang", [](const std::string&) { return nullptr; });
    ASSERT_TRUE(value);
    ASSERT_TRUE(field->set(*label, *value));
    EXPECT_EQ(label->text(), "Selamat datang");
    EXPECT_EQ(engine::FieldText::Format(*field, field->get(*label)), "Selamat datang");

    // Resetting returns the text to its default, the empty string, and that write is reported too,
    // as the second entry in seen.
    engine::TypeRegistry::ResetFields(*label);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"Selamat datang", ""}));

    // An Instantiate copy takes the text through SetText as well.
    label->SetText("Kopi");
    engine::GameObject* copy = engine::GameObject::Instantiate(label->gameObject());
    EXPECT_EQ(copy->GetComponent<engine::Text>()->text(), "Kopi");
    auto* watchedOriginal = engine::GameObject::Create("Watched")->AddComponent<WatchedText>();
    watchedOriginal->SetText("Teh");
    // Drops the original's own report of "Teh", so the single entry expected below can only come
    // from the copy, whose constructor installed its own callback.
    g_seen.clear();
    engine::GameObject::Instantiate(watchedOriginal->gameObject());
    EXPECT_EQ(g_seen, (std::vector<std::string>{"Teh"}));
}

}  // namespace
