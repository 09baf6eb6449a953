/*
 * Turns scenario text into ScenarioLine records and reads the host flags from a script's first
 * line. ParseFile and HostFlags each open the file for themselves through OpenScenario, and both
 * rely on Split for words and quotes. Split reports only the reason for a failure; its callers put
 * the file and line number in front.
 */
#include "app/ScenarioScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

// One pass over the characters. hasWord is kept apart from current, so that "" still yields an
// empty word, and quoted text joins what touches it: say "a b"c #x gives say and a bc.
std::optional<std::vector<std::string>> ScenarioScript::Split(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::string current;
    bool inQuotes = false, hasWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuotes) {
            // Inside quotes a backslash escapes only a quote or another backslash; before anything
            // else it stays as written. Outside quotes it is an ordinary character.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                current += c;
            }
            continue;
        }
        // A comment starts at a word's start: `@Type#N` keeps its number.
        if (c == '#' && !hasWord) break;
        if (c == '"') {
            inQuotes = true;
            hasWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (hasWord) words.push_back(std::move(current));
            // A moved-from string has no promised content, so it is cleared before the next word.
            current.clear();
            hasWord = false;
        } else {
            current += c;
            hasWord = true;
        }
    }
    if (inQuotes) {
        error = "a double quote is not closed";
        return std::nullopt;
    }
    if (hasWord) words.push_back(std::move(current));
    return words;
}

// Lines are appended to out, which is not cleared; after a failure it still holds the lines parsed
// before the bad one.
bool ScenarioScript::Parse(const std::string& text, const std::string& file, std::vector<ScenarioLine>& out,
                           std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches the file.
        ++number;
        std::string why;
        auto words = Split(line, why);
        if (!words) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        if (words->empty()) continue;
        ScenarioLine l;
        l.file = file;
        l.line = number;
        l.command = (*words)[0];
        l.args.assign(words->begin() + 1, words->end());
        l.text = line;
        out.push_back(std::move(l));
    }
    return true;
}

namespace {

bool OpenScenario(const std::string& path, std::ifstream& in, std::string& error) {
    std::error_code ec;
    // The error_code overloads keep a filesystem error from throwing.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": a folder, not a scenario file";
        return false;
    }
    if (!std::filesystem::exists(path, ec)) {
        error = path + ": no such file";
        return false;
    }
    in.open(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

}  // namespace

bool ScenarioScript::HostFlags(const std::string& path, std::vector<std::string>& flags, std::string& error) {
    std::ifstream in;
    if (!OpenScenario(path, in, error)) return false;
    std::string first;
    std::getline(in, first);
    const std::string marker = "#!desa";
    flags.clear();
    // The marker must stand at the very start of the line. It is cut off before Split, which would
    // otherwise take its # for a comment; Parse skips the whole line for that reason.
    if (first.rfind(marker, 0) != 0) return true;
    std::string why;
    auto words = Split(first.substr(marker.size()), why);
    if (!words) {
        error = path + ":1: " + why;
        return false;
    }
    flags = std::move(*words);
    return true;
}

bool ScenarioScript::ParseFile(const std::string& path, std::vector<ScenarioLine>& out, std::string& error) {
    std::ifstream in;
    if (!OpenScenario(path, in, error)) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path, out, error);
}

}  // namespace app
