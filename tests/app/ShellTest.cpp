/*
 * Pipes a list of commands into the `shell` subcommand as if typed at a terminal, then checks the
 * captured output for which screens (scene, buttons, HUD) were printed, and where they fall
 * between the echoed commands.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/DesaProcess.h"

namespace {

using testsupport::DesaRun;
using testsupport::RunCommand;

DesaRun Shell(const std::string& commands, const std::string& flags) {
    // The commands are printf's format inside single quotes: a test's "\\n" reaches printf as \n
    // and becomes a line break there, so a command must hold no single quote and no bare %.
    return RunCommand("printf '" + commands + "' | " + std::string(DESA_DESA_BINARY) + " shell " + flags);
}

// A person at a terminal sees the buttons and the HUD at the start and again after each
// command that changed them, and not after one that changed nothing.
TEST(ShellTest, PrintsTheShownButtonsAndTheHudWhenTheyChange) {
    DesaRun r = Shell("frames 1\\napproach Ibu 1.5\\nframes 1\\nget Ibu NpcAktor actor\\nclick-option 0\\nwait 1\\n", "--scene Rumah");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string start = "  scene: Rumah\n  buttons: none\n  HUD: shown, input on, quest: Pagi di rumah; - Bicara dengan Ibu";
    ASSERT_TRUE(r.Says(start)) << r.output;
    EXPECT_EQ(r.output.find(start), r.output.rfind(start)) << "the same screen is not printed twice\n" << r.output;
    const std::size_t focused = r.output.find("  buttons: [0] \"Bicara\"\n  HUD: shown, input on");
    ASSERT_NE(focused, std::string::npos) << r.output;
    const std::size_t get = r.output.find("> get Ibu NpcAktor actor");
    ASSERT_NE(get, std::string::npos) << r.output;
    const std::size_t click = r.output.find("> click-option 0");
    ASSERT_NE(click, std::string::npos) << r.output;
    // Each search finds the next screen from its starting point. A screen printed between the two
    // echoes would be found only from `get`, and the positions would differ.
    EXPECT_EQ(r.output.find("  scene: ", get), r.output.find("  scene: ", click)) << "nothing changed after get\n" << r.output;
    EXPECT_NE(r.output.find("HUD: hidden, input off, quest: Pagi di rumah; - Sarapan di meja", click), std::string::npos)
        << r.output;
}

TEST(ShellTest, OutsideALevelThereIsNoHud) {
    DesaRun r = Shell("frames 1\\n", "--scene MainMenu");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(r.Says("  scene: MainMenu\n  buttons: none\n  HUD: none in this scene")) << r.output;
}

}  // namespace
