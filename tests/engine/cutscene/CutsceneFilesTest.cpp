/*
 * Feeds faulty cutscene files to the parser and the builder, once through a whole scene load and
 * once by random damage. The first test writes a file to a temporary folder, points the sequencer
 * at it, loads a scene whose Cutscene components name files there, and then plays what was kept.
 * The second mangles copies of the content cutscenes and takes each one through Parse, Build and
 * Preview. It checks no results there: getting to the end is the pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneBuilder.h"
#include "engine/core/scene/SceneFile.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/CutsceneFile.h"
#include "engine/cutscene/CutsceneSequencer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestRuntime.h"

namespace {

// A scene whose cutscene file holds one bad entry of each kind: each gets one line, the good
// track plays, and the rest of the scene loads.
TEST(CutsceneFilesTest, ABadCutsceneFileIsLoggedEntryByEntryAndTheSceneLoads) {
    testsupport::TempFolder folder("desa-cutscenes");
    // The first track has no actor and is dropped with its clip. Of Walker's four clips the
    // unknown type and the one starting at 9 s are dropped; the start of -2 becomes 0, and the
    // clip from 3 s to 6 s is cut at the length of 4.
    std::ofstream(folder.path() / "Bad.json") << R"({"length": 4, "tracks": [
        {"name": "Nobody", "clips": [{"type": "MoveActorClip"}]},
        {"name": "Walker", "actor": "Walker", "clips": [
            {"type": "FlyToTheMoon", "start": 1},
            {"type": "MoveActorClip", "start": -2, "length": 1, "fields": {"targetPosition": [0, 0, 4]}},
            {"type": "MoveActorClip", "start": 9},
            {"type": "MoveActorClip", "start": 3, "length": 3, "fields": {"targetPosition": [0, 0, 1]}}]}]})";
    engine::CaptureLogSink log;
    testsupport::TestRuntime rt;
    // Has to come before the scene is loaded, because the components look up their files by name
    // in this folder while loading.
    rt.Get<engine::CutsceneSequencer>().SetFolder(folder.path().string());
    engine::Scene* scene = rt.CreateScene("Level");
    auto file = engine::SceneFile::Parse(R"({"objects": [
        {"name": "Walker", "position": [0, 0, 0]},
        {"name": "Cutscene", "components": [{"type": "Cutscene", "fields": {"_file": "Bad"}}]},
        {"name": "Missing", "components": [{"type": "Cutscene", "fields": {"_file": "NoSuchFile"}}]},
        {"name": "Sneaky", "components": [{"type": "Cutscene", "fields": {"_file": "../Bad"}}]},
        {"name": "After"}]})",
                                         "Level.json");
    engine::SceneBuilder::LoadNow(file, scene);
    const std::string at = (folder.path() / "Bad.json").string() + ": ";
    for (const std::string& line : {
             at + "/tracks/0/actor: a track needs the path of its actor; the track and its 1 clips are left out",
             at + "/tracks/1/clips/0/type: unknown clip type FlyToTheMoon; left out",
             at + "/tracks/1/clips/1/start: start must be a finite number of seconds from 0, not -2; 0 is used",
             at + "/tracks/1/clips/2: MoveActorClip starts at 9 s, not before the cutscene's end at 4 s; left out",
             at + "/tracks/1/clips/3: MoveActorClip runs past the cutscene's end at 4 s; it stops there",
             (folder.path() / "NoSuchFile.json").string() + ": /: the cutscene file cannot be read",
             std::string("Cutscene file name '../Bad' is not a plain name"),
         })
        EXPECT_EQ(log.Count(line), 1) << line;
    ASSERT_NE(scene->Find("After"), nullptr);

    auto* cutscene = scene->Find("Cutscene")->GetComponent<engine::Cutscene>();
    ASSERT_EQ(cutscene->tracks().size(), 1u);
    // The clip moved to 0 and the one cut at the end.
    EXPECT_EQ(cutscene->tracks()[0]->clips().size(), 2u);
    engine::GameObject* walker = scene->Find("Walker");
    cutscene->Play();
    // The moved clip lasts from 0 s to 1 s, so at 1.5 s the walker stands at its target and the
    // next clip has not begun.
    rt.StepSeconds(1.5);
    EXPECT_NEAR(walker->transform()->position().z, 4.0f, 1e-4f) << "the clip that started before 0 walked from 0";
    // This makes 4.5 s in all, past the length of 4. The last clip began at 3 s and led from z = 4
    // towards 1, so z must have dropped.
    rt.StepSeconds(3.0);
    EXPECT_EQ(cutscene->state(), engine::CutsceneState::Stopped);
    EXPECT_LT(walker->transform()->position().z, 4.0f) << "the clip past the end walked on until the end";
}

// Every content cutscene, mangled many ways (bytes flipped, cut short, spliced), parses and builds
// without a crash; each failure is a log line.
TEST(CutsceneFilesTest, MangledCutsceneFilesNeverCrashTheParserOrTheBuild) {
    testsupport::TestRuntime rt;
    engine::CaptureLogSink log;
    // One component takes all the rounds, so each Build also has to replace what the round before
    // left in it.
    auto* cutscene = engine::GameObject::Create("Cutscene")->AddComponent<engine::Cutscene>();
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(DESA_CONTENT_DIR) + "/cutscenes")) {
        // Binary mode keeps the bytes as they are on disk, without line-end conversion.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        seeds.push_back(text.str());
    }
    // An empty list would make the modulo in the loop below divide by zero.
    ASSERT_FALSE(seeds.empty());
    const std::string bytes = "{}[]\":,0123456789.-eE+ntruefalsl\\\n\xff";
    // The fixed seed repeats the same edits on every run. Which file a round starts from also
    // depends on the order in which the directory is listed, and that order is unspecified.
    std::minstd_rand random(20);
    for (int i = 0; i < 3000; ++i) {
        std::string text = seeds[static_cast<std::size_t>(i) % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 6);
        // Erasing or cutting at position 0 can leave nothing, and the next line takes a remainder
        // by the size, so the edits stop once the text is empty.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            std::size_t at = random() % text.size();
            switch (random() % 4) {
                case 0: text[at] = bytes[random() % bytes.size()]; break;
                // erase stops at the end of the string, so a count that reaches past it is fine.
                case 1: text.erase(at, 1 + random() % 12); break;
                case 2: text.insert(at, 1, bytes[random() % bytes.size()]); break;
                case 3: text.resize(at); break;
            }
        }
        engine::CutsceneFile file = engine::CutsceneFile::Parse(text, "mangled.json");
        cutscene->Build(file);
        // Going forward and then back to 0 exercises both directions on whatever clips survived
        // the damage.
        cutscene->Preview(0.5f);
        cutscene->Preview(0.0f);
    }
    SUCCEED();
}

}  // namespace
