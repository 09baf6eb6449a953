/*
 * Checks the key-value save store through its public calls and through the JSON file it leaves on
 * disk. Values go into memory first and are readable at once; Flush or the destructor waits until
 * they are written, so tests close a store's scope or flush before they read the file or open a
 * second store. Other tests plant broken files, bad entries or obstacles and then look at what is
 * kept, what is moved aside and how often it is logged. The last part covers the default folder
 * and the static calls, which reach the store of the current Runtime.
 */
#include "engine/core/platform/SaveStore.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/platform/AtomicFile.h"
#include "engine/core/platform/CaptureLogSink.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A fresh folder per test.
class TempDir : public testsupport::TempFolder {
public:
    TempDir() : TempFolder("desa-savestore") {}
};

// Reads in binary so zero bytes and line ends compare exactly. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The stream closes on return, so a store opened on the next line
// sees all of the contents.
void WriteFile(const fs::path& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

// Finds the copies set aside in this folder by the marker in their names; it does not look into
// subfolders.
std::vector<fs::path> CorruptFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    // Directory order is unspecified, so sorting gives a stable result.
    std::sort(out.begin(), out.end());
    return out;
}

int CountLevel(const CaptureLogSink& log, LogLevel level) {
    int n = 0;
    for (const auto& e : log.entries()) n += e.level == level;
    return n;
}

// "SaveFile.json.corrupt-YYYYMMDD-HHMMSS", optionally followed by "-N".
bool IsAsideName(const std::string& name) {
    const std::string prefix = std::string(SaveStore::kFileName) + ".corrupt-";
    // A search limited to position 0 is a starts-with test.
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    auto digits = [&](size_t from, size_t count) {
        // The length check comes first, so the loop cannot index past the end of a short name.
        if (rest.size() < from + count) return false;
        for (size_t i = from; i < from + count; ++i)
            if (rest[i] < '0' || rest[i] > '9') return false;
        return true;
    };
    // The stamp is 8 digits, a dash and 6 digits: positions 0 to 7, 8, and 9 to 14, which makes 15
    // characters.
    if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 6)) return false;
    if (rest.size() == 15) return true;
    // A counter needs at least one digit. For "-2" the rest is 17 long and one digit is checked at
    // position 16; a lone dash gives 16 and is rejected.
    return rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16);
}

// Compares representation instead of value: NaN is unequal to itself under ==, and -0.0 equals
// 0.0, so == would fail the first and miss a lost sign in the second.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class SaveStoreTest : public ::testing::Test {
protected:
    // The tests open their own stores, often several in turn on this folder, so the fixture holds
    // the path and not a store.
    fs::path File() const { return dir.path() / SaveStore::kFileName; }

    TempDir dir;
    CaptureLogSink log;
};

// ---------------------------------------------------------------------------------------

const float kFloats[] = {
    0.0f,
    -0.0f,
    2.0f,
    2.6f,
    0.1f,
    1.0f / 3.0f,
    -123456.789f,
    16777217.0f,
    std::numeric_limits<float>::max(),
    std::numeric_limits<float>::lowest(),
    std::numeric_limits<float>::min(),
    std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::epsilon(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(),
};

// Covers what JSON has to escape or encode, in keys as well as values. The last entry gives its
// length explicitly, because building it from a plain literal would stop at the zero byte and keep
// only "a".
const std::pair<const char*, std::string> kStrings[] = {
    {"LevelIndex", "Jalan"},
    {"Empty", ""},
    {"Quotes and lines", "say \"halo\"\nthen\\leave\t."},
    {"Unicode kunci \xC3\xA9", "Balai Desa \xE2\x80\x94 \xF0\x9F\x8C\xB4"},
    {"Embedded zero", std::string("a\0b", 3)},
};

TEST_F(SaveStoreTest, ValuesReadBackAtOnceAndAfterReopenBitForBit) {
    // The same checks run on the live store and on the reopened one, so both must give identical
    // answers.
    auto check = [&](SaveStore& store) {
        for (size_t i = 0; i < std::size(kFloats); ++i) {
            SCOPED_TRACE("float #" + std::to_string(i));
            // 42 is not in the table, so a lost key cannot pass by returning the default.
            float got = store.GetFloat("f" + std::to_string(i), 42.0f);
            EXPECT_EQ(Bits(got), Bits(kFloats[i])) << got << " vs " << kFloats[i];
        }
        for (const auto& [key, value] : kStrings) EXPECT_EQ(store.GetString(key, "default"), value) << key;
        // Each default is the opposite of the stored value, for the same reason.
        EXPECT_TRUE(store.GetBool("True", false));
        EXPECT_FALSE(store.GetBool("False", true));
    };
    {
        SaveStore store(dir.path());
        for (size_t i = 0; i < std::size(kFloats); ++i) store.SetFloat("f" + std::to_string(i), kFloats[i]);
        for (const auto& [key, value] : kStrings) store.SetString(key, value);
        store.SetBool("True", true);
        store.SetBool("False", false);
        check(store);  // before anything reached the disk
    }
    // The first store's destructor has finished the file by now, without any Flush.
    SaveStore reopened(dir.path());
    check(reopened);
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 0);
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
}

TEST_F(SaveStoreTest, MissingKeysReadAsTheDefault) {
    SaveStore store(dir.path());
    EXPECT_EQ(store.GetString("LevelIndex", ""), "");
    EXPECT_EQ(store.GetString("LevelIndex", "Rumah"), "Rumah");
    EXPECT_TRUE(store.GetBool("CanShowAds", true));
    EXPECT_EQ(store.GetFloat("GlobalSensitivity", 2.0f), 2.0f);
    EXPECT_FALSE(store.HasKey("LevelIndex"));
    // With nothing to write, Flush counts as a success and creates no file.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(File())) << "nothing saved, nothing written";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SaveStoreTest, FileIsVersionedJsonWithTypedEntries) {
    SaveStore store(dir.path());
    store.SetString("LevelIndex", "Jalan");
    store.SetBool("CanShowAds", false);
    store.SetFloat("GlobalSensitivity", 2.6f);
    // Setters may return before the disk is touched, so the file is read only after this.
    ASSERT_TRUE(store.Flush());

    const std::string text = ReadFile(File());
    json doc = json::parse(text);
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["entries"]["LevelIndex"], json({{"type", "string"}, {"value", "Jalan"}}));
    EXPECT_EQ(doc["entries"]["CanShowAds"], json({{"type", "bool"}, {"value", false}}));
    EXPECT_EQ(doc["entries"]["GlobalSensitivity"]["type"], "float");
    // The shortest form that reads back as the same float, not the double expansion.
    EXPECT_NE(text.find("2.6"), std::string::npos) << text;
    // Widened to double, 2.6f is about 2.5999999046, which is what a plain conversion would print.
    EXPECT_EQ(text.find("2.59999"), std::string::npos) << text;
    // The temporary file must not remain after a successful save.
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(File())));
}

TEST_F(SaveStoreTest, ExistsAndDeleteSurviveReopen) {
    {
        SaveStore store(dir.path());
        store.SetString("LevelIndex", "Pasar");
        store.SetFloat("GlobalSensitivity", 1.5f);
        EXPECT_TRUE(store.HasKey("LevelIndex"));
        EXPECT_TRUE(store.RemoveKey("LevelIndex"));
        EXPECT_FALSE(store.HasKey("LevelIndex"));
        EXPECT_EQ(store.GetString("LevelIndex", "none"), "none");
        // RemoveKey tells whether there was something to remove, so a second call gives false.
        EXPECT_FALSE(store.RemoveKey("LevelIndex")) << "already gone";
        EXPECT_FALSE(store.RemoveKey("NeverSaved"));
    }
    {
        SaveStore store(dir.path());
        EXPECT_FALSE(store.HasKey("LevelIndex"));
        EXPECT_TRUE(store.HasKey("GlobalSensitivity"));
        // Deleting the last key still rewrites the file.
        EXPECT_TRUE(store.RemoveKey("GlobalSensitivity"));
    }
    SaveStore store(dir.path());
    EXPECT_FALSE(store.HasKey("GlobalSensitivity"));
    // The last removal leaves an empty entries object, not a missing one, which would make the
    // file unusable at the next opening.
    EXPECT_EQ(json::parse(ReadFile(File()))["entries"], json::object());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SaveStoreTest, DestructorWritesTheNewestOfABurst) {
    {
        SaveStore store(dir.path());
        // 4002 saves without a Flush. Intermediate states need not reach the disk, but the
        // destructor has to write the last one before it returns.
        for (int i = 0; i <= 2000; ++i) {
            store.SetFloat("Counter", static_cast<float>(i));
            store.SetString("Text", std::to_string(i));
        }
    }
    SaveStore store(dir.path());
    EXPECT_EQ(store.GetFloat("Counter", -1.0f), 2000.0f);
    EXPECT_EQ(store.GetString("Text", ""), "2000");
}

TEST_F(SaveStoreTest, TypeMismatchReadsTheDefaultWithAWarning) {
    SaveStore store(dir.path());
    store.SetString("LevelIndex", "Jalan");
    store.SetBool("CanShowAds", true);
    store.SetFloat("GlobalSensitivity", 2.0f);

    struct Case {
        const char* key;
        const char* held;
        const char* asked;
        // Each lambda picks a default that a silent conversion would not produce: true read as a
        // float would be 1, not 7, and 2.0 read as a bool would be true, not false.
        std::function<bool()> readsDefault;
    };
    const Case cases[] = {
        {"LevelIndex", "string", "bool", [&] { return store.GetBool("LevelIndex", true) == true; }},
        {"LevelIndex", "string", "float", [&] { return store.GetFloat("LevelIndex", 7.0f) == 7.0f; }},
        {"CanShowAds", "bool", "string", [&] { return store.GetString("CanShowAds", "d") == "d"; }},
        {"CanShowAds", "bool", "float", [&] { return store.GetFloat("CanShowAds", 7.0f) == 7.0f; }},
        {"GlobalSensitivity", "float", "string", [&] { return store.GetString("GlobalSensitivity", "d") == "d"; }},
        {"GlobalSensitivity", "float", "bool", [&] { return store.GetBool("GlobalSensitivity", false) == false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " as " + c.asked);
        log.Clear();
        EXPECT_TRUE(c.readsDefault());
        ASSERT_EQ(log.entries().size(), 1u);
        const auto& line = log.entries()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        // The message has to name the quoted key, the type that is held and the type that was
        // asked for.
        EXPECT_NE(line.message.find(std::string("\"") + c.key + "\""), std::string::npos) << line.message;
        EXPECT_NE(line.message.find(c.held), std::string::npos) << line.message;
        EXPECT_NE(line.message.find(c.asked), std::string::npos) << line.message;
    }
    // The stored values are untouched by the wrong reads.
    EXPECT_EQ(store.GetString("LevelIndex", ""), "Jalan");
    EXPECT_TRUE(store.GetBool("CanShowAds", false));
    EXPECT_EQ(store.GetFloat("GlobalSensitivity", 0.0f), 2.0f);
}

TEST_F(SaveStoreTest, SavingUnderAnotherTypeReplacesTheEntry) {
    {
        SaveStore store(dir.path());
        store.SetString("Value", "text");
        // A key has one entry whatever its type, so this drops the string.
        store.SetFloat("Value", 3.0f);
    }
    SaveStore store(dir.path());
    EXPECT_EQ(store.GetFloat("Value", 0.0f), 3.0f);
}

TEST_F(SaveStoreTest, EmptyOrNonTextKeysAreRefusedWithAWarning) {
    SaveStore store(dir.path());
    // An empty key and two that are not valid UTF-8: 0xFF occurs in no UTF-8 text, and C0 AF is an
    // overlong form of the slash.
    for (std::string key : {std::string(), std::string("bad\xFF"), std::string("\xC0\xAF")}) {
        SCOPED_TRACE(key);
        log.Clear();
        store.SetString(key, "x");
        store.SetBool(key, true);
        store.SetFloat(key, 1.0f);
        EXPECT_EQ(store.GetString(key, "d"), "d");
        EXPECT_TRUE(store.GetBool(key, true));
        EXPECT_EQ(store.GetFloat(key, 5.0f), 5.0f);
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_FALSE(store.RemoveKey(key));
        // Three setters, three getters, HasKey and RemoveKey make 8 calls with one warning each.
        EXPECT_EQ(CountLevel(log, LogLevel::Warning), 8);
        EXPECT_EQ(log.entries().size(), 8u);
    }
    log.Clear();
    // Values are checked like keys. 0xE2 announces a three-byte character, but only two bytes are
    // there.
    store.SetString("Name", "bad\xE2\x82");  // a cut-off character
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 1);
    EXPECT_FALSE(store.HasKey("Name"));
    EXPECT_TRUE(store.Flush());
    // A refused save leaves nothing pending, so even the Flush above creates no file.
    EXPECT_FALSE(fs::exists(File()));
}

// ---------------------------------------------------------------------------------------
// Files we cannot use

struct BadFile {
    const char* name;
    std::string contents;  // empty name with "<dir>" makes a folder in the file's place
};

// The rows go from text that does not parse to valid JSON of the wrong shape: a wrong top level, a
// version that is absent, 2 or a string, and entries that are absent or an array. The binary row
// passes its length because it begins with a zero byte.
const BadFile kBadFiles[] = {
    {"not json", "this is not json"},
    {"truncated", R"({"version":1,"entries":{"LevelIndex":{"type":"string","val)"},
    {"empty file", ""},
    {"binary", std::string("\0\xFF\xFE\x01", 4)},
    {"array", R"([1,2,3])"},
    {"no version", R"({"entries":{}})"},
    {"future version", R"({"version":2,"entries":{}})"},
    {"version as text", R"({"version":"1","entries":{}})"},
    {"no entries", R"({"version":1})"},
    {"entries as array", R"({"version":1,"entries":[]})"},
    {"folder in the way", "<dir>"},
};

TEST_F(SaveStoreTest, UnusableFileIsKeptAsideLoggedAndTheStoreStartsEmpty) {
    for (const auto& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        // Each row gets its own folder, so exactly one set-aside copy can be expected in it.
        TempDir folder;
        const fs::path file = folder.path() / SaveStore::kFileName;
        const bool isDir = bad.contents == "<dir>";
        if (isDir) {
            fs::create_directory(file);
            // A file inside shows that the folder is moved with its contents and not emptied.
            WriteFile(file / "inside", "keep me");
        } else {
            WriteFile(file, bad.contents);
        }
        log.Clear();
        {
            SaveStore store(folder.path());
            EXPECT_FALSE(store.HasKey("LevelIndex"));

            // Looked up before anything is saved: moving the file aside is part of opening the
            // store.
            auto aside = CorruptFiles(folder.path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(IsAsideName(aside[0].filename().string())) << aside[0];
            if (isDir) EXPECT_EQ(ReadFile(aside[0] / "inside"), "keep me");
            else EXPECT_EQ(ReadFile(aside[0]), bad.contents);

            ASSERT_EQ(log.entries().size(), 1u);
            const auto& line = log.entries()[0];
            EXPECT_EQ(line.level, LogLevel::Error);
            // The trailing space matters. The new name starts with the same path followed by
            // ".corrupt-", so without the space the new name alone would satisfy this check.
            EXPECT_NE(line.message.find(file.string() + " "), std::string::npos) << line.message;
            EXPECT_NE(line.message.find(aside[0].string()), std::string::npos) << line.message;

            store.SetString("LevelIndex", "Sungai");
            EXPECT_TRUE(store.Flush());
        }
        SaveStore reopened(folder.path());
        EXPECT_EQ(reopened.GetString("LevelIndex", ""), "Sungai");
        // The rewritten file opens normally, so there is no second copy and no second error.
        EXPECT_EQ(CorruptFiles(folder.path()).size(), 1u);
        EXPECT_EQ(CountLevel(log, LogLevel::Error), 1);
    }
}

// Formats a time like the stamp in a set-aside name, in local time; the result has to match the
// store's own form for the names to collide.
std::string StampAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

TEST_F(SaveStoreTest, KeepingAsideNeverOverwritesAnEarlierCopy) {
    // Occupy the names of the seconds around now, so the store must count past them.
    std::vector<std::pair<fs::path, std::string>> occupied;
    const std::time_t now = std::time(nullptr);
    // Takes five names, from one second ago to three seconds ahead, so a store opened in that span
    // finds its first choice in use.
    for (std::time_t t = now - 1; t <= now + 3; ++t) {
        fs::path p = dir.path() / (std::string(SaveStore::kFileName) + ".corrupt-" + StampAt(t));
        occupied.emplace_back(p, "earlier copy " + std::to_string(t));
        WriteFile(p, occupied.back().second);
    }
    WriteFile(File(), "first broken file");
    { SaveStore store(dir.path()); }
    WriteFile(File(), "second broken file");
    { SaveStore store(dir.path()); }

    for (const auto& [p, contents] : occupied) EXPECT_EQ(ReadFile(p), contents) << p;
    auto all = CorruptFiles(dir.path());
    // Five earlier copies plus two new ones. Both broken files may be set aside within the same
    // second and still need separate names.
    ASSERT_EQ(all.size(), occupied.size() + 2);
    std::vector<std::string> found;
    for (const auto& p : all) found.push_back(ReadFile(p));
    EXPECT_EQ(std::count(found.begin(), found.end(), "first broken file"), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), "second broken file"), 1);
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 2);
}

TEST_F(SaveStoreTest, BadEntriesAreSkippedWithAWarningAndTheRestLoads) {
    WriteFile(File(), R"({"version":1,"entries":{
        "LevelIndex":{"type":"string","value":"Jalan"},
        "Score":{"type":"int","value":3},
        "GlobalSensitivity":{"type":"float","value":"fast"},
        "CanShowAds":{"type":"bool","value":1},
        "Loose":"just text",
        "NoValue":{"type":"string"},
        "Huge":{"type":"float","value":1e300},
        "":{"type":"string","value":"no key"},
        "Volume":{"type":"float","value":0.5}
    }})");
    // Opening gives seven warnings: an unknown type, text for a float, a number for a bool, an
    // entry that is no object, a missing value, 1e300 (a float ends near 3.4e38) and an empty key.
    SaveStore store(dir.path());
    EXPECT_EQ(store.GetString("LevelIndex", ""), "Jalan");
    EXPECT_EQ(store.GetFloat("Volume", 0.0f), 0.5f);
    // Six of the seven are looked up by name; the empty key shows only in the total below.
    for (const char* key : {"Score", "GlobalSensitivity", "CanShowAds", "Loose", "NoValue", "Huge"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(log.Count(std::string("\"") + key + "\""), 1) << key;
    }
    EXPECT_EQ(log.Count("unknown type \"int\""), 1);
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 7);
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
    // Bad entries do not condemn the file, so it stays in place.
    EXPECT_TRUE(CorruptFiles(dir.path()).empty());
}

TEST_F(SaveStoreTest, LeftoverTempFileDoesNotDisturbOpening) {
    {
        SaveStore store(dir.path());
        store.SetString("LevelIndex", "Rumah");
    }
    // Looks like a save cut off before its temporary file replaced the real one. Opening must
    // ignore it, and the next save must get past it.
    WriteFile(AtomicFile::TempPathFor(File()), R"({"version":1,"entries":{"LevelIn)");
    SaveStore store(dir.path());
    EXPECT_EQ(store.GetString("LevelIndex", ""), "Rumah");
    EXPECT_TRUE(log.entries().empty());
    store.SetString("LevelIndex", "Jalan");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(json::parse(ReadFile(File()))["entries"]["LevelIndex"]["value"], "Jalan");
}

TEST_F(SaveStoreTest, WriteFailureIsReportedOnceAndTheOldFileStays) {
    SaveStore store(dir.path());
    store.SetString("LevelIndex", "Rumah");
    ASSERT_TRUE(store.Flush());

    // A folder where the temporary file should go makes every write fail.
    fs::create_directory(AtomicFile::TempPathFor(File()));
    store.SetString("LevelIndex", "Jalan");
    EXPECT_FALSE(store.Flush());
    store.SetString("LevelIndex", "Sungai");
    EXPECT_FALSE(store.Flush());
    // Two writes failed for the same reason, but only the first is logged.
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 1);
    EXPECT_EQ(log.Count(File().string()), 1);
    EXPECT_EQ(store.GetString("LevelIndex", ""), "Sungai") << "memory keeps the newest value";
    // A failed write does not touch the real file, so the last good save is still there while
    // memory is already ahead.
    EXPECT_EQ(json::parse(ReadFile(File()))["entries"]["LevelIndex"]["value"], "Rumah");

    fs::remove(AtomicFile::TempPathFor(File()));
    // Once the obstacle is gone the store works again without being reopened.
    store.SetString("LevelIndex", "Pasar");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(json::parse(ReadFile(File()))["entries"]["LevelIndex"]["value"], "Pasar");
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 1);
}

TEST_F(SaveStoreTest, EntriesOfUnknownTypesAreKeptAsTheyWereOnTheNextSave) {
    WriteFile(File(), R"({"version":1,"entries":{
        "LevelIndex":{"type":"string","value":"Rumah"},
        "Score":{"type":"int","value":3},
        "Outfit":{"type":"colour","value":{"r":1,"g":0.5},"note":"from a newer game"}
    }})");
    {
        SaveStore store(dir.path());
        EXPECT_FALSE(store.HasKey("Score")) << "the game reads an unknown type as absent";
        EXPECT_EQ(log.Count("unknown type \"int\"; kept as it is"), 1);
        // Saving an unrelated key rewrites the whole file, which is when unknown entries could get
        // lost.
        ASSERT_TRUE(store.SetString("LevelIndex", "Jalan"));
        ASSERT_TRUE(store.Flush());
    }
    json saved = json::parse(ReadFile(File()));
    EXPECT_EQ(saved["entries"]["LevelIndex"]["value"], "Jalan");
    EXPECT_EQ(saved["entries"]["Score"], json::parse(R"({"type":"int","value":3})"));
    // The whole object is compared, including "note", which is neither type nor value.
    EXPECT_EQ(saved["entries"]["Outfit"],
              json::parse(R"({"type":"colour","value":{"r":1,"g":0.5},"note":"from a newer game"})"));

    // The game's own value under such a key replaces it; a delete removes it.
    SaveStore store(dir.path());
    ASSERT_TRUE(store.SetFloat("Score", 2.5f));
    // Gives true although the type is unknown: the entry is in the file, so there is something to
    // remove.
    EXPECT_TRUE(store.RemoveKey("Outfit"));
    EXPECT_FALSE(store.RemoveKey("Outfit"));
    ASSERT_TRUE(store.Flush());
    saved = json::parse(ReadFile(File()));
    EXPECT_EQ(saved["entries"]["Score"]["type"], "float");
    EXPECT_FALSE(saved["entries"].contains("Outfit"));
}

TEST_F(SaveStoreTest, RefusedKeysAndValuesAreReportedToTheCaller) {
    SaveStore store(dir.path());
    EXPECT_TRUE(store.SetString("LevelIndex", "Jalan"));
    EXPECT_FALSE(store.SetString("", "x"));
    EXPECT_FALSE(store.SetBool("", true));
    EXPECT_FALSE(store.SetFloat("\xff", 1.0f));
    // 0xC3 needs a following byte from 0x80 to 0xBF, and "(" is 0x28.
    EXPECT_FALSE(store.SetString("Name", "\xc3("));
    // One warning for each of the four refusals; the accepted save adds none.
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 4);
}

// Each way the disk fails is logged once, as soon as the store is polled (each frame), not at
// some later save; every failed write is counted.
TEST_F(SaveStoreTest, EachDistinctWriteFailureIsLoggedOnceWhenItHappensAndCounted) {
    SaveStore store(dir.path());
    store.SetString("LevelIndex", "Rumah");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.failedWrites(), 0);

    fs::create_directory(AtomicFile::TempPathFor(File()));  // every write fails the same way
    store.SetString("LevelIndex", "Jalan");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Neither saves nor flushes while waiting, so the error can only come out through
    // ReportFailures. The deadline keeps a missing report from hanging the test.
    while (CountLevel(log, LogLevel::Error) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        store.ReportFailures();
    }
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 1) << "logged without waiting for another save";
    store.SetString("LevelIndex", "Sungai");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 1) << "the same failure once";
    // The count goes by failed write, the log by kind of failure: Jalan and Sungai make 2 writes
    // but 1 message.
    EXPECT_EQ(store.failedWrites(), 2);

    // Another kind of failure is news: the folder itself is gone, a file in its place.
    fs::remove(AtomicFile::TempPathFor(File()));
    const fs::path aside = dir.path().string() + "-aside";
    fs::rename(dir.path(), aside);
    // A plain file now has the folder's name, so the write fails for a different reason than
    // before and is logged again.
    WriteFile(dir.path(), "not a folder");
    store.SetString("LevelIndex", "Pasar");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.failedWrites(), 3);
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 2) << log.entries().back().message;
    // The plain file has to go first, since a folder cannot be renamed onto a file. Putting the
    // folder back leaves the fixture's path as it was.
    fs::remove(dir.path());
    fs::rename(aside, dir.path());
}

// ---------------------------------------------------------------------------------------
// The default store

class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // Copied, because the memory returned by getenv may change with the next setenv.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        // A variable that was not set is removed again instead of being left empty.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // Null removes the variable and "" sets it to empty; the table below needs both.
    void Set(const char* value) {
        if (value) ::setenv(name_, value, 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SaveStoreDefaultDirectory, FollowsTheEnvironment) {
    EnvGuard saveDir("DESA_SAVE_DIR"), dataHome("XDG_DATA_HOME"), home("HOME");
    struct Case {
        const char* saveDir;
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // DESA_SAVE_DIR wins and is used as it is. Next comes XDG_DATA_HOME with "desa" added, then
    // HOME with ".local/share/desa". An empty variable counts as unset, and a relative
    // XDG_DATA_HOME is passed over.
    const Case cases[] = {
        {"/saves/here", "/data", "/home/u", "/saves/here"},
        {nullptr, "/data", "/home/u", "/data/desa"},
        {"", "/data", "/home/u", "/data/desa"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/desa"},
        {nullptr, "", "/home/u", "/home/u/.local/share/desa"},
        {nullptr, "relative/data", "/home/u", "/home/u/.local/share/desa"},
    };
    for (const auto& c : cases) {
        // All three are set in every row, so nothing carries over from the row before.
        saveDir.Set(c.saveDir);
        dataHome.Set(c.dataHome);
        home.Set(c.home);
        EXPECT_EQ(SaveStore::DefaultDirectory(), fs::path(c.expected)) << c.expected;
    }
}

TEST_F(SaveStoreTest, EachRuntimeHasTheStoreOfItsOptionsFolder) {
    TempDir other;
    RuntimeOptions inDir;
    inDir.saveDirectory = dir.path().string();
    RuntimeOptions inOther;
    inOther.saveDirectory = other.path().string();
    {
        // The static calls below name no folder; they work on the store of whichever Runtime is
        // current. Each Runtime here ends before the next one starts.
        Runtime runtime(inDir);
        EXPECT_EQ(engine::Runtime::Current().Get<engine::SaveStore>().directory(), dir.path());
        SaveStore::SaveString("LevelIndex", "Jalan");
        SaveStore::SaveBool("CanShowAds", false);
        SaveStore::SaveFloat("GlobalSensitivity", 2.0f);
        EXPECT_EQ(SaveStore::LoadString("LevelIndex", ""), "Jalan");
        EXPECT_FALSE(SaveStore::LoadBool("CanShowAds", true));
        EXPECT_EQ(SaveStore::LoadFloat("GlobalSensitivity", 1.0f), 2.0f);
        EXPECT_TRUE(SaveStore::KeyExists("LevelIndex"));
        EXPECT_TRUE(SaveStore::DeleteKey("CanShowAds"));
        EXPECT_FALSE(SaveStore::KeyExists("CanShowAds"));
    }
    // The first world's file was completed when the world went.
    json doc = json::parse(ReadFile(File()));
    EXPECT_EQ(doc["entries"]["LevelIndex"]["value"], "Jalan");
    EXPECT_FALSE(doc["entries"].contains("CanShowAds"));
    {
        Runtime runtime(inOther);
        EXPECT_EQ(engine::Runtime::Current().Get<engine::SaveStore>().directory(), other.path());
        // The key saved in the first folder must not show up here.
        EXPECT_FALSE(SaveStore::KeyExists("LevelIndex"));
        EXPECT_TRUE(SaveStore::LoadBool("CanShowAds", true));
    }
    Runtime runtime(inDir);
    // A new Runtime on the first folder finds the earlier values again.
    EXPECT_EQ(SaveStore::LoadString("LevelIndex", ""), "Jalan");
    EXPECT_EQ(SaveStore::LoadFloat("GlobalSensitivity", 1.0f), 2.0f);
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace engine
