/*
 * Checks the table of layer and tag names and the bit masks built from it. Settings come from a
 * file or from text, and a successful load replaces the names in use, while a failed one brings
 * back the built-in names. LayerMask then looks names up in whatever table is current, so the
 * result of a lookup depends on the last load or reset. Log entries are captured to count the
 * warnings.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/scene/Layers.h"

namespace engine {
namespace {

class LayerMaskTest : public ::testing::Test {
protected:
    // The names are reached through static calls and not through the fixture, so they are reset
    // before and after a test to keep one test's load out of the next.
    void SetUp() override { Layers::UseDefaults(); }
    void TearDown() override { Layers::UseDefaults(); }
    CaptureLogSink log;
};

TEST_F(LayerMaskTest, TheShippedSettingsNameTheGamesLayersAndTags) {
    ASSERT_TRUE(Layers::Load(std::string(DESA_CONTENT_DIR) + "/ProjectSettings.json"));
    EXPECT_TRUE(log.entries().empty());
    for (const char* name : {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Player", "Interactable", "Carried"})
        EXPECT_GE(LayerMask::NameToLayer(name), 0) << name;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_TRUE(Layers::IsTag("Player"));
    EXPECT_TRUE(Layers::IsTag("MainCamera"));
    EXPECT_TRUE(Layers::IsTag("Untagged"));
}

TEST_F(LayerMaskTest, AMissingNameIsMinusOneWithAWarning) {
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), -1);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("Lava"));
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
}

TEST_F(LayerMaskTest, GetMaskSetsTheBitsOfTheNamedLayers) {
    int interactable = LayerMask::NameToLayer("Interactable");
    EXPECT_EQ(LayerMask::GetMask("Default"), 1);
    EXPECT_EQ(LayerMask::GetMask("Default", "Interactable"), 1 | (1 << interactable));
    // An unknown name adds no bit, so the mask stays at bit 0 alone and the -1 of the failed
    // lookup is never used as a shift.
    EXPECT_EQ(LayerMask::GetMask("Default", "Lava"), 1);
    EXPECT_EQ(LayerMask::GetMask(), 0);
    EXPECT_EQ(LayerMask::LayerToName(interactable), "Interactable");
    // Index 31 is a valid layer without a name; 32 and -1 lie outside the 32 bits of a mask. The
    // three give an empty string alike.
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST_F(LayerMaskTest, BadSettingsLogOnceAndKeepTheBuiltInNames) {
    const char* bad[] = {
        "{ not json",
        "[1, 2]",
        "{\"tags\": []}",
        "{\"layers\": [\"Default\", 7]}",
        "{\"layers\": \"Default\"}",
    };
    for (const char* text : bad) {
        log.Clear();
        // A good load first removes the built-in names, so finding Carried at 7 afterwards proves
        // that the failed load restored them and did not merely keep the table it found.
        ASSERT_TRUE(Layers::LoadText("{\"layers\": [\"Only\"]}", "good"));
        EXPECT_FALSE(Layers::LoadText(text, "bad.json")) << text;
        EXPECT_EQ(log.entries().size(), 1u) << text;
        EXPECT_TRUE(log.Contains("bad.json")) << text;
        EXPECT_EQ(LayerMask::NameToLayer("Carried"), 7) << "defaults back after " << text;
    }
    log.Clear();
    EXPECT_FALSE(Layers::Load("/nonexistent/ProjectSettings.json"));
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(LayerMaskTest, AFileReplacesTheNames) {
    std::string path = std::string(DESA_TEST_BINARY_DIR) + "/layer_mask_test_settings.json";
    {
        // The inner block closes the stream, which flushes the text to disk before Load reads it.
        std::ofstream out(path);
        out << R"({"layers": ["Default", "", "", "", "", "", "", "", "Ground"], "tags": ["Enemy"]})";
    }
    ASSERT_TRUE(Layers::Load(path));
    // A layer's number is its position in the array: Ground follows Default and seven empty names,
    // so it is 8.
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::GetMask("Ground"), 1 << 8);
    EXPECT_TRUE(Layers::IsTag("Enemy"));
    // Untagged holds although the file does not list it, while Player, also unlisted, is gone.
    EXPECT_TRUE(Layers::IsTag("Untagged"));
    EXPECT_FALSE(Layers::IsTag("Player"));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace engine
