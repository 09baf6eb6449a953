/*
 * Checks that UrlOpener records addresses and passes them on untouched, and that SdlUrlHandler
 * turns some away.
 */
#include "engine/services/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/SdlUrlHandler.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, RecordsEveryAddressAsGivenAndHandsItToTheHandlerUnchanged) {
    UrlOpener opener;
    // Without a handler the address is still recorded and counted, and the call succeeds.
    EXPECT_TRUE(opener.OpenURL("https://desa.example.com/donasi"));
    std::vector<std::string> handed;
    opener.SetHandler([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    const std::string odd = "  a b;$(rm -rf ~)\n";
    EXPECT_TRUE(opener.OpenURL(odd));
    EXPECT_EQ(handed, (std::vector<std::string>{odd}));
    EXPECT_EQ(opener.opened().back(), odd);
    // Printable alters only the text it returns: the newline becomes the four characters \x0A.
    EXPECT_EQ(UrlOpener::Printable(odd), "  a b;$(rm -rf ~)\\x0A");

    for (int i = 0; i < 200; ++i) opener.OpenURL("https://x.example/" + std::to_string(i));
    // The list is capped and drops the oldest entries, while the count goes on: 1 + 1 + 200 = 202.
    EXPECT_EQ(opener.opened().size(), UrlOpener::kMaxRecorded);
    EXPECT_EQ(opener.opened().back(), "https://x.example/199");
    EXPECT_EQ(opener.openedCount(), 202u);
}

// The window's opener refuses what the desktop's opener program could misread; these never
// reach SDL.
TEST(UrlOpenerTest, TheWindowOpenerRefusesOptionsAndControlCharacters) {
    for (const char* url : {"", "--help", "-x", "https://a.example/\nb", "https://a.example/\x7f"})
        EXPECT_FALSE(SdlUrlHandler::Open(url)) << url;
}

}  // namespace
}  // namespace engine
