#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/support/DesaProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// `desa bake-nav SCENE` writes the mesh beside the scene; a level load reads it without a word,
// and after the file is spoiled rebuilds it with one line.
TEST(BakeNavTest, ABakedMeshIsWrittenReadAndRebuiltWhenCorrupt) {
    testsupport::TempFolder folder{"desa-bake"};
    const auto content = folder.path() / "content";
    std::filesystem::copy(DESA_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const std::string flags = " --content " + content.string();

    // Right after its bake a level reads its mesh: the river's, whose bridge cutscene makes the
    // mesh while the level is still waking, as well as the road's.
    for (const auto& [scene, ends] : {std::pair<std::string, std::string>{"Sungai", "SungaiJembatan/TitikAwal SungaiJembatan/TitikTujuan"},
                                      {"Jalan", "Pengikut Player"}}) {
        SCOPED_TRACE(scene);
        auto baked = testsupport::RunDesaArgs("bake-nav " + scene + flags);
        ASSERT_EQ(baked.code, 0) << baked.output;
        const auto walk = folder.path() / (scene + ".scn");
        std::ofstream(walk) << "frames 1\nnavpath " << ends << "\nexpect-no-log Navigation:\n";
        auto loaded = testsupport::RunDesaArgs("run " + walk.string() + " --scene " + scene + flags);
        EXPECT_EQ(loaded.code, 0) << loaded.output;
        EXPECT_FALSE(loaded.Says("made from other colliders")) << loaded.output;
        EXPECT_TRUE(loaded.Says("corners")) << loaded.output;
    }

    auto bake = testsupport::RunDesaArgs("bake-nav Jalan" + flags);
    ASSERT_EQ(bake.code, 0) << bake.output;
    EXPECT_TRUE(bake.Says("bake-nav: wrote " + (content / "scenes" / "Jalan.nav").string())) << bake.output;
    ASSERT_TRUE(std::filesystem::exists(content / "scenes" / "Jalan.nav"));

    const auto scenario = folder.path() / "walk.scn";
    std::ofstream(scenario) << "frames 1\nnavpath Pengikut Player\nexpect-no-log Navigation:\n";
    auto run = testsupport::RunDesaArgs("run " + scenario.string() + " --scene Jalan" + flags);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(run.Says("corners")) << run.output;

    std::ofstream(content / "scenes" / "Jalan.nav", std::ios::trunc) << "not a mesh";
    run = testsupport::RunDesaArgs("run " + scenario.string() + " --scene Jalan" + flags);
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_TRUE(run.Says("is corrupt (its size (10 bytes) is not a baked mesh's); building it from the scene instead"))
        << run.output;
    EXPECT_TRUE(run.Says("corners")) << run.output;

    auto bad = testsupport::RunDesaArgs("bake-nav" + flags);
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.Says("bake-nav needs a scene name")) << bad.output;
}

}  // namespace
