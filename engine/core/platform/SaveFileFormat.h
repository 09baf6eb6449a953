#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The save file's format, one JSON document:
//   {"version": 1, "entries": {"KEY": {"type": "string"|"bool"|"float", "value": ...}, ...}}
// Floats are written as the shortest decimal that reads back as the same float, the three
// non-finite values as the texts "NaN", "Infinity" and "-Infinity". Keys and strings are UTF-8.
class SaveFileFormat {
public:
    using Value = std::variant<std::string, bool, float>;  // index: 0 string, 1 bool, 2 float
    using Map = std::map<std::string, Value, std::less<>>;
    // Entries of a type this version does not know: key -> the entry's JSON text, written back
    // as they were read.
    using KeptMap = std::map<std::string, std::string, std::less<>>;

    static constexpr int kVersion = 1;
    // How deep a save file may nest (the game writes three levels).
    static constexpr int kMaxDepth = 128;

    // "string", "bool" or "float" for a Value's index.
    static const char* TypeName(std::size_t typeIndex);
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static bool IsValidUtf8(std::string_view text);

    static std::string Serialize(const Map& entries, const KeptMap& kept);
    // Reads the document into `entries` (and `kept`). A bad entry is skipped with a warning
    // naming it and `fileName`; a document that cannot be used at all gives what is wrong with
    // it ("is not valid JSON", "is nested deeper than 128 levels", "has the wrong shape (...)") and leaves both maps as they were.
    static std::optional<std::string> Parse(const std::string& text, const std::string& fileName, Map& entries,
                                            KeptMap& kept);
};

}  // namespace engine
