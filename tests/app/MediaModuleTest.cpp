// The desa program starts without the window, sound and web libraries: it loads its media
// module (libdesa_media.so beside it) only to draw or to open a sound device, and libcurl only
// when a web request is sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/DesaProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::RunCommand;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(MediaModuleTest, TheProgramLinksNoWindowSoundOrWebLibrary) {
    auto ldd = RunCommand(std::string("ldd ") + DESA_DESA_BINARY);
    ASSERT_EQ(ldd.code, 0) << ldd.output;
    ASSERT_TRUE(ldd.Says("liblua")) << ldd.output;
    for (const char* library : {"libSDL2", "libopenal", "libepoxy", "libGL", "libEGL", "libX11", "libcurl", "libstb"})
        EXPECT_FALSE(ldd.Says(library)) << library << " is loaded at start-up:\n" << ldd.output;
}

TEST(MediaModuleTest, DrawingLoadsTheModuleBesideTheProgram) {
    testsupport::TempFolder dir("desa-media");
    const std::string shot = (dir.path() / "shot.png").string();
    auto run = testsupport::RunScenario("frames 2\nscreenshot " + shot + "\n", "--render offscreen --screen 320 180");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(run.Says("screenshot " + shot + " (320x180)")) << run.output;
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

// A desa program without its module beside it: drawing and the window say so in one line and
// fail; a headless run does not notice.
TEST(MediaModuleTest, WithoutTheModuleDrawingFailsInOneLineAndHeadlessRunsPass) {
    testsupport::TempFolder dir("desa-media");
    const auto program = dir.path() / "desa";
    std::filesystem::copy_file(DESA_DESA_BINARY, program);
    const auto scenario = dir.path() / "case.scn";
    std::ofstream(scenario) << "frames 2\n";
    const std::string run = program.string() + " run " + scenario.string();

    for (const std::string& command : {run + " --render offscreen", "DISPLAY=:0 " + program.string() + " window"}) {
        auto drawn = RunCommand(command);
        EXPECT_NE(drawn.code, 0) << command << "\n" << drawn.output;
        EXPECT_EQ(Count(drawn.output, "the window and sound module could not be loaded"), 1) << command << "\n" << drawn.output;
        EXPECT_TRUE(drawn.Says("libdesa_media.so")) << drawn.output;
    }
    auto headless = RunCommand(run);
    EXPECT_EQ(headless.code, 0) << headless.output;
    EXPECT_TRUE(headless.Says("case.scn: passed")) << headless.output;
}

}  // namespace
