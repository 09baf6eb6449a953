/*
 * Requests assets by name and kind and checks what the completion callbacks receive, how
 * references are counted and what is logged. The parameterised tests run twice, with completion
 * inside the request and on a later frame, and step the world so that both ways reach the same
 * state. Completions collects the results in order. The last test stands apart: it writes a
 * damaged content folder and uses the direct Acquire call.
 */
#include "engine/assets/AssetLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestRuntime.h"

namespace {

engine::RuntimeOptions CompletingLater() {
    engine::RuntimeOptions o;
    o.assetsCompleteInRequest = false;
    return o;
}

// Records every completion, null ones included, so a test can tell "completed with nothing" from
// "never completed".
struct Completions {
    std::vector<const engine::Asset*> got;
    // The callback holds a pointer to this object, which must therefore stay in place until the
    // pending requests have completed.
    engine::AssetLoader::Completion Note() {
        return [this](const engine::Asset* a) { got.push_back(a); };
    }
};

// Both ways a request may complete, as the runtime's option chooses.
class AssetLoaderTest : public ::testing::TestWithParam<bool> {
protected:
    AssetLoaderTest() : world(GetParam() ? engine::RuntimeOptions{} : CompletingLater()) {
        // The clip file is written before the loader is pointed at the folder.
        content.Animation("wave", R"({"length": 1, "loop": true})");
        loader.SetContentFolder(content.path());
    }
    engine::CaptureLogSink log;
    testsupport::TestContent content{{{"tone", 0.5}}};
    testsupport::TestRuntime world;
    // Bound from `world`, so it must stay declared after it.
    engine::AssetLoader& loader = world.Get<engine::AssetLoader>();
};

TEST_P(AssetLoaderTest, ARequestCompletesInsideTheCallOrOnALaterFrame) {
    Completions c;
    ASSERT_TRUE(loader.Request("tone", engine::AudioClip::kAssetType, c.Note()));
    ASSERT_TRUE(loader.Request("wave", engine::AnimationClip::kAssetType, c.Note()));
    // A well-formed name with no asset behind it is still accepted; the failure arrives as a null
    // completion, checked last.
    ASSERT_TRUE(loader.Request("nothing", engine::AudioClip::kAssetType, c.Note()));
    if (GetParam()) {
        ASSERT_EQ(c.got.size(), 3u);
    } else {
        EXPECT_TRUE(c.got.empty());
        world.Step();
        ASSERT_EQ(c.got.size(), 3u);
    }
    auto* clip = dynamic_cast<const engine::AudioClip*>(c.got[0]);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
    auto* wave = dynamic_cast<const engine::AnimationClip*>(c.got[1]);
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE(wave->loop);
    EXPECT_EQ(c.got[2], nullptr);
    EXPECT_EQ(log.Count("there is no audio clip 'nothing'"), 1);
}

TEST_P(AssetLoaderTest, TheLastHandBackFreesTheAsset) {
    Completions c;
    loader.Request("tone", engine::AudioClip::kAssetType, c.Note());
    loader.Request("tone", engine::AudioClip::kAssetType, c.Note());
    // Needed only when completion comes later; in the other mode both results are already there.
    world.Step();
    ASSERT_EQ(c.got.size(), 2u);
    ASSERT_EQ(c.got[0], c.got[1]);  // loaded once
    // One loaded asset, but each request holds its own reference, so it takes two releases to free
    // it.
    EXPECT_EQ(loader.References(c.got[0]), 2);
    loader.Release(c.got[0]);
    EXPECT_EQ(loader.loadedCount(), 1);
    loader.Release(c.got[0]);
    EXPECT_EQ(loader.loadedCount(), 0);
    loader.Release(c.got[0]);  // handed back once too often: ignored
    EXPECT_TRUE(log.entries().empty());
}

TEST_P(AssetLoaderTest, NamesThatAreNotPlainAreRefusedAndNothingCompletes) {
    Completions c;
    // The explicit length 5 keeps the zero byte and the x after it in the last name; without it
    // the string would end at "nul" and be a plain name.
    for (const std::string& name : std::vector<std::string>{"", "../secret", "audio/tone", "a\\b", std::string(200, 'x'), std::string("nul\0x", 5)})
        EXPECT_FALSE(loader.Request(name, engine::AudioClip::kAssetType, c.Note())) << name;
    world.StepFrames(2);
    EXPECT_TRUE(c.got.empty());
    // One line for each of the six names.
    EXPECT_EQ(log.Count("is not a name of an AudioClip"), 6);
}

TEST_P(AssetLoaderTest, AMissingAssetCanBeLeftToTheCallerToReport) {
    Completions c;
    // The final false turns off the loader's own message; the null completion still arrives.
    loader.Request("nothing", engine::AudioClip::kAssetType, c.Note(), false);
    world.Step();
    ASSERT_EQ(c.got.size(), 1u);
    EXPECT_EQ(c.got[0], nullptr);
    EXPECT_TRUE(log.entries().empty());
}

TEST_P(AssetLoaderTest, AKindNoDecoderServesCompletesWithNothingAndOneLine) {
    Completions c;
    // "tone" exists as an audio clip, so it is the kind alone that makes this fail.
    ASSERT_TRUE(loader.Request("tone", engine::AssetType{"Mesh"}, c.Note()));
    world.Step();
    ASSERT_EQ(c.got.size(), 1u);
    EXPECT_EQ(c.got[0], nullptr);
    EXPECT_EQ(log.Count("nothing loads an asset of the kind 'Mesh'"), 1);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(loader.loadedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Completion, AssetLoaderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("InTheRequest") : std::string("Later"); });

TEST(AssetLoaderFilesTest, ABrokenClipListOrClipFileIsOneLineAndLoadsNothing) {
    testsupport::TempFolder dir("desa-content");
    std::filesystem::create_directories(dir.path() / "audio");
    std::ofstream(dir.path() / "audio" / "clips.json")
        << R"({"clips": [{"name": "a", "file": "a.wav"}, {"name": "b", "file": "../b.wav"}, 7]})";
    std::ofstream(dir.path() / "audio" / "a.wav") << "not a wave";
    engine::CaptureLogSink log;
    testsupport::TestRuntime world;
    auto& loader = world.Get<engine::AssetLoader>();
    loader.SetContentFolder(dir.path().string());
    // "a" is listed correctly, but its file holds plain text, so decoding fails rather than the
    // lookup.
    EXPECT_EQ(loader.Acquire("a", engine::AudioClip::kAssetType), nullptr);
    EXPECT_EQ(log.Count("not a RIFF/WAVE file"), 1);
    // The two bad entries are "b", whose file name leaves the folder, and the bare number 7.
    // Neither stops "a" from being listed.
    EXPECT_EQ(log.Count("a clip needs a name and a plain file name"), 2);
    EXPECT_EQ(loader.Acquire("b", engine::AudioClip::kAssetType), nullptr);
}

}  // namespace
