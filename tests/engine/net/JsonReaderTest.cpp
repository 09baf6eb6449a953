/*
 * Checks the JSON reader's limits on items, string bytes and depth, and its cutting of UTF-8 text.
 * Content over a size limit is dropped, while malformed or too deeply nested text makes the read
 * fail.
 */
#include "engine/net/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JsonReaderTest, KeepsWithinItsLimitsButChecksTheWholeText) {
    JsonReader::Limits limits;
    limits.maxArrayItems = 3;
    limits.maxStringBytes = 4;
    limits.maxDepth = 4;
    auto doc = JsonReader::Read(R"({"a": [1, 2, 3, [4, 5], {"x": 6}], "long": "abcdefgh", "b": 1, "c": 2, "d": 3})", limits);
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["a"].size(), 3u);
    EXPECT_EQ((*doc)["long"], "abcd");
    // The item limit of 3 caps object members too: five are given, three stay.
    EXPECT_EQ(doc->size(), 3u) << "members beyond the limit are dropped";
    // A dropped element is still checked: a fault inside it makes the text unreadable.
    EXPECT_FALSE(JsonReader::Read(R"([1, 2, 3, [4, )", limits));
    EXPECT_FALSE(JsonReader::Read(R"([1, 2, 3, {"x": tru}])", limits));
    EXPECT_FALSE(JsonReader::Read("[[[[[1]]]]]", limits)) << "deeper than the limit";
    EXPECT_TRUE(JsonReader::Read("[[[1]]]", limits));
}

TEST(JsonReaderTest, CutsAtCharacterBoundaries) {
    // The last character takes bytes 3 and 4, so a limit of 3 would split it and the cut falls
    // back to 2.
    EXPECT_EQ(JsonReader::Cut("ab\xC3\xA9", 3), "ab");
    EXPECT_EQ(JsonReader::Cut("ab\xC3\xA9", 4), "ab\xC3\xA9");
    EXPECT_EQ(JsonReader::Cut("\xE2\x82\xAC\xE2\x82\xAC", 5), "\xE2\x82\xAC");
    EXPECT_EQ(JsonReader::Cut("abc", 0), "");
}

}  // namespace
}  // namespace engine
