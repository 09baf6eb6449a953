/*
 * Writes small content folders to disk and loads scenes from them through ContentSceneSource. A
 * load goes in a fixed order: Begin makes a job for an empty scene, Step is called until it
 * returns true, and Activate finishes it; only then are objects looked up by path. The captured
 * log shows which template names were refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/ContentSceneSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/platform/Log.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneSource.h"
#include "tests/support/TempFolder.h"

namespace {

// Creates the parent folders first, since opening a stream does not. The temporary stream closes
// at the end of its statement, so the text is on disk before anything reads it.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A content folder whose scene names templates: one in content/templates, one that tries to
// reach a file outside it.
TEST(ContentSceneSourceTest, TemplatesComeOnlyFromTheTemplatesFolderByPlainName) {
    testsupport::TempFolder dir("desa-content");
    Write(dir.path() / "BuildSettings.json", R"({"scenes": ["S"]})");
    Write(dir.path() / "templates/Lamp.json", R"({"name": "Lamp", "children": [{"name": "${WHAT}"}]})");
    // This file really exists where "../Outside" leads from the templates folder, so the refusal
    // below is due to the name and not to a missing file.
    Write(dir.path() / "Outside.json", R"({"name": "Outside"})");
    Write(dir.path() / "scenes/S.json", R"({"name": "S", "objects": [
        {"template": "Lamp"}, {"template": "../Outside"}, {"name": "Kept"}]})");

    engine::CaptureLogSink log;
    engine::Log::AddSink(&log);
    engine::Runtime rt;
    app::ContentSceneSource source(dir.path().string());
    // Set before Begin, so that ${WHAT} in the template becomes Bulb.
    source.SetVariable("WHAT", "Bulb");
    engine::Scene* scene = rt.CreateScene("S");
    auto job = source.Begin("S", scene);
    ASSERT_NE(job, nullptr);
    while (!job->Step(1000)) {
    }
    job->Activate();
    // The sink is a local, so Log has to drop it before the test returns.
    engine::Log::RemoveSink(&log);

    EXPECT_NE(scene->Find("Lamp/Bulb"), nullptr);  // variables reach templates too
    EXPECT_NE(scene->Find("Kept"), nullptr);
    EXPECT_EQ(scene->Find("Outside"), nullptr);
    EXPECT_TRUE(log.Contains("unknown template ../Outside"));
}

// A template used by several entries and scenes is read and parsed once for the folder.
TEST(ContentSceneSourceTest, EachTemplateIsParsedOncePerContentFolder) {
    testsupport::TempFolder dir("desa-content");
    Write(dir.path() / "BuildSettings.json", R"({"scenes": ["A", "B"]})");
    Write(dir.path() / "templates/Lamp.json", R"({"name": "Lamp", "children": [{"name": "Bulb"}]})");
    // The second entry gives its own name, so two objects from one template can be told apart.
    Write(dir.path() / "scenes/A.json", R"({"name": "A", "objects": [{"template": "Lamp"}, {"template": "Lamp", "name": "Lamp2"}]})");
    Write(dir.path() / "scenes/B.json", R"({"name": "B", "objects": [{"template": "Lamp"}, {"template": "Missing"}]})");

    engine::CaptureLogSink log;
    engine::Log::AddSink(&log);
    engine::Runtime rt;
    app::ContentSceneSource source(dir.path().string());
    // One source serves both scenes, which is what lets B use the template that A has already
    // parsed.
    for (const char* name : {"A", "B"}) {
        engine::Scene* scene = rt.CreateScene(name);
        auto job = source.Begin(name, scene);
        ASSERT_NE(job, nullptr);
        while (!job->Step(1000)) {
        }
        job->Activate();
        EXPECT_NE(scene->Find("Lamp/Bulb"), nullptr) << name;
    }
    engine::Log::RemoveSink(&log);
    // Lamp is used three times, twice in A and once in B, yet parsed once; Missing has no file and
    // adds nothing to the count.
    EXPECT_EQ(source.templates().parseCount(), 1);
    EXPECT_TRUE(log.Contains("unknown template Missing"));
}

}  // namespace
