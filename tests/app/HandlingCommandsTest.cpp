/*
 * Runs short scenario scripts through the desa program and checks how each one ends. A row of the
 * table pairs a script with the exit code and a piece of the output it must produce. Each script
 * gets a run of its own, so no row depends on what another did.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/DesaProcess.h"

namespace {

using testsupport::RunScenario;

// The handling commands fail with what they found: an expectation that does not hold exits 1
// and names the actual value; a malformed line exits 2 before anything runs.
TEST(HandlingCommandsTest, FailuresSayWhatWasFound) {
    struct Case {
        const char* script;
        int code;
        // Only a fragment is matched, which leaves out parts that may vary. In the crate's row the
        // script wants velocity 0 -3 0 within 0.1; a crate at rest misses that by 3, hence "3
        // off".
        const char* says;
    } cases[] = {
        {"#!desa --scene Rumah\nframes 1\nexpect-option 0 Ambil\n", 1, "option 0 is none, expected \"Ambil\""},
        {"#!desa --scene Rumah\nframes 1\nexpect-option 0 none\nshoot\n", 1, "cannot tap the shoot button"},
        {"#!desa --scene Pasar\nframes 1\nexpect-carried BarangPasar/Mangga\n", 1,
         "the hands carry none, expected BarangPasar/Mangga"},
        {"#!desa --scene Sungai\nframes 1\nexpect-held none\nexpect-held PetiSungai/Peti0\n", 1,
         "the grab holds none, expected PetiSungai/Peti0"},
        {"#!desa --scene Sungai\nframes 1\nexpect-held NoSuchCrate\n", 1, "NoSuchCrate"},
        {"#!desa --scene Sungai\nframes 1\nexpect-velocity Floor 0 0 0 0.1\n", 1, "Floor has no rigid body"},
        {"#!desa --scene Sungai\nwait 1\nexpect-velocity PetiSungai/Peti0 0 -3 0 0.1\n", 1,
         "m/s, 3 off"},
        {"#!desa --scene Pasar\nframes 1\nexpect-layer BarangPasar/Mangga Carried\n", 1,
         "BarangPasar/Mangga is on \"Default\", expected \"Carried\""},
        {"#!desa --scene Pasar\nexpect-option x Ambil\n", 2, "expect-option"},
        {"#!desa --scene Pasar\nexpect-velocity Floor 0 0 0 -1\n", 2, "expect-velocity"},
    };
    for (const Case& c : cases) {
        auto r = RunScenario(c.script);
        EXPECT_EQ(r.code, c.code) << c.script << r.output;
        EXPECT_TRUE(r.Says(c.says)) << c.script << r.output;
    }
}

}  // namespace
