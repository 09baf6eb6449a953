#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads JSON text from outside the game (a web answer) into a document of bounded size,
// whatever the text holds: every array and object keeps at most maxArrayItems elements or
// members (the rest is checked and dropped), every string at most maxStringBytes bytes (cut at a character
// boundary), and nesting deeper than maxDepth makes the text unreadable. Malformed text,
// invalid UTF-8 and trailing garbage give nullopt; nothing is thrown.
//
// The work is one pass over the text, so its cost follows the text's length; callers bound
// that (HttpRequest::SetMaxBodyBytes). Memory stays within the limits whatever the length.
class JsonReader {
public:
    struct Limits {
        std::size_t maxArrayItems = 100;
        std::size_t maxStringBytes = 1024;
        std::size_t maxDepth = 32;
    };

    static std::optional<nlohmann::json> Read(std::string_view text, const Limits& limits);
    static std::optional<nlohmann::json> Read(std::string_view text) { return Read(text, Limits{}); }

    // The text cut to at most maxBytes bytes without splitting a UTF-8 character.
    static std::string_view Cut(std::string_view text, std::size_t maxBytes);
};

}  // namespace engine
