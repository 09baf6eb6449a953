#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/DesaProcess.h"

namespace {

std::string ReadReadme() {
    std::ifstream in(std::filesystem::path(DESA_CONTENT_DIR).parent_path() / "README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The backticked spans of the README's command table rows.
std::vector<std::string> TableSpans(const std::string& readme) {
    std::vector<std::string> spans;
    std::istringstream in(readme);
    std::string line;
    const std::regex span("`([^`]*)`");
    while (std::getline(in, line)) {
        if (line.rfind("| `", 0) != 0) continue;
        std::string cell = line.substr(0, line.find(" | "));  // the first column
        for (std::sregex_iterator it(cell.begin(), cell.end(), span), end; it != end; ++it) spans.push_back((*it)[1]);
    }
    return spans;
}

bool Documented(const std::vector<std::string>& spans, const std::string& name) {
    for (const auto& s : spans)
        if (s == name || s.rfind(name + " ", 0) == 0) return true;
    return false;
}

// What a help line names: the command, and a sub-verb when its second word is one (a plain
// lower-case word, where arguments are upper-case names or choices with |).
std::string NameOf(const std::string& helpLine) {
    std::istringstream words(helpLine);
    std::string first, second;
    words >> first >> second;
    if (std::regex_match(second, std::regex("[a-z][a-z-]*"))) return first + " " + second;
    return first;
}

// The shell's `help` comes from the table that checks scripts; the README's command table and
// its option list name every command, sub-verb and option that the host has.
TEST(CommandTableTest, TheReadmeAndHelpListEveryRegisteredCommand) {
    auto help = testsupport::RunCommand("echo help | " + std::string(DESA_DESA_BINARY) + " shell");
    ASSERT_EQ(help.code, 0) << help.output;
    const std::string readme = ReadReadme();
    ASSERT_FALSE(readme.empty());
    const auto spans = TableSpans(readme);

    std::istringstream lines(help.output.substr(help.output.find("commands (")));
    std::string line;
    std::getline(lines, line);
    std::set<std::string> names;
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0) names.insert(NameOf(line.substr(line.find_first_not_of(' '))));
    for (const char* expected : {"wait", "frames", "help", "ads ready", "endpoint probe", "teleport", "expect-near"})
        EXPECT_TRUE(names.count(expected)) << "help does not list " << expected << "\n" << help.output;
    for (const auto& name : names) EXPECT_TRUE(Documented(spans, name)) << "the README's command table lacks " << name;

    auto usage = testsupport::RunDesaArgs("--help");
    ASSERT_EQ(usage.code, 0) << usage.output;
    const std::regex flag("--[a-z-]+");
    for (std::sregex_iterator it(usage.output.begin(), usage.output.end(), flag), end; it != end; ++it)
        EXPECT_NE(readme.find(it->str()), std::string::npos) << "the README lacks the option " << it->str();
}

}  // namespace
