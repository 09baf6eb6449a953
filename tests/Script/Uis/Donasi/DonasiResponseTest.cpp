/*
 * Feeds JSON text to FromJson and checks what comes back: an optional answer that itself holds an
 * optional list of rows. Three outcomes are kept apart: no answer, an answer without a list, and
 * an answer with a list, which may be empty. The first test runs a table of bodies through these
 * outcomes, and the others look at the fields of a row and at the limits on rows and text lengths.
 */
#include "Script/Uis/Donasi/DonasiResponse.h"

#include <gtest/gtest.h>

#include <string>

namespace Script::Uis::Donasi {
namespace {

// What an answer reads as: nothing (not JSON, not an object), no items, or a number of items.
struct Case {
    const char* what;
    std::string body;
    int items;  // -2: no answer, -1: no items
};

TEST(DonasiResponseTest, AnswersReadAsTheListOrAsNothing) {
    const Case cases[] = {
        {"not JSON", "<html>502</html>", -2},
        {"empty body", "", -2},
        {"a JSON array", "[1, 2]", -2},
        {"a JSON string", "\"ok\"", -2},
        {"cut short", R"({"ok": true, "items": [{"name": "A"})", -2},
        {"trailing garbage", R"({"items": []} x)", -2},
        {"invalid UTF-8", "{\"items\": [{\"name\": \"\xff\"}]}", -2},
        {"deeper than the limit", std::string(40, '[') + std::string(40, ']'), -2},
        {"no items key", R"({"ok": true})", -1},
        {"items null", R"({"ok": true, "items": null})", -1},
        {"items an object", R"({"items": {"name": "A"}})", -1},
        {"items empty", R"({"ok": true, "items": []})", 0},
        {"ok false, two rows", R"({"ok": false, "items": [{"name": "A"}, {"name": "B"}]})", 2},
        {"an element that is no object", R"({"items": [7, {"name": "B"}]})", 2},
    };
    for (const Case& c : cases) {
        auto response = DonasiResponse::FromJson(c.body);
        if (c.items == -2) {
            EXPECT_FALSE(response) << c.what;
            continue;
        }
        // ASSERT, not EXPECT, because the lines below dereference the answer and then its list.
        ASSERT_TRUE(response) << c.what;
        if (c.items == -1) {
            EXPECT_FALSE(response->items) << c.what;
            continue;
        }
        ASSERT_TRUE(response->items) << c.what;
        // An element that is no object still counts as a row, so [7, {"name": "B"}] gives 2. The
        // cast makes the size signed like Case::items, which needs negative values for its two
        // markers.
        EXPECT_EQ(static_cast<int>(response->items->size()), c.items) << c.what;
    }
}

TEST(DonasiResponseTest, FieldsByExactNameAndWrongTypesReadAsMissing) {
    auto response = DonasiResponse::FromJson(R"({"ok": true, "items": [
        {"name": "Donor", "message": "", "amount": "50000", "created_at": "2026-12-01", "extra": 1},
        {"Name": "x", "amount": 50000, "message": null}]})");
    ASSERT_TRUE(response && response->items);
    EXPECT_TRUE(response->ok);
    const auto& items = *response->items;
    EXPECT_EQ(items[0].name, "Donor");
    EXPECT_EQ(items[0].amount, "50000");
    EXPECT_EQ(items[0].message, "");
    EXPECT_EQ(items[0].created_at, "2026-12-01");
    EXPECT_EQ(items[1].name, "") << "keys match exactly";
    EXPECT_EQ(items[1].amount, "") << "an amount is text";
    EXPECT_EQ(items[1].message, "");
}

TEST(DonasiResponseTest, RowsAndTextsAreCapped) {
    std::string body = R"({"items": [)";
    // The comma goes before each element but the first: i = 0 adds {"name": "N0"}, i = 1 adds
    // ,{"name": "N1"}.
    for (int i = 0; i < 1000; ++i) body += std::string(i ? "," : "") + R"({"name": "N)" + std::to_string(i) + R"("})";
    body += "]}";
    auto many = DonasiResponse::FromJson(body);
    ASSERT_TRUE(many && many->items);
    ASSERT_EQ(many->items->size(), DonasiResponse::kMaxItems);
    EXPECT_EQ(many->items->back().name, "N99") << "the first rows, in order";

    // "é" is two bytes: a cut never splits it.
    std::string longName(DonasiResponse::kMaxNameBytes - 1, 'a');
    // The two-byte letter starts on the last byte the cap allows and ends one byte past it, so the
    // whole letter has to go and the name ends one byte short of the cap.
    longName += "\xC3\xA9zzz";
    std::string longMessage(10000, 'm');
    auto cut = DonasiResponse::FromJson(R"({"items": [{"name": ")" + longName + R"(", "message": ")" + longMessage + R"("}]})");
    ASSERT_TRUE(cut && cut->items);
    EXPECT_EQ(cut->items->at(0).name, std::string(DonasiResponse::kMaxNameBytes - 1, 'a'));
    // One-byte letters can be cut anywhere, so here the text fills the cap exactly.
    EXPECT_EQ(cut->items->at(0).message.size(), DonasiResponse::kMaxMessageBytes);
}

}  // namespace
}  // namespace Script::Uis::Donasi
