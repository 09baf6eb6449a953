/*
 * Turns key names into Key values and back through one table indexed by the enum's numeric value.
 * Parsing tries that table first and a short alias list second, so an alias such as "Esc" is
 * accepted on input while KeyName answers "Escape".
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// The order must follow the enumerators, since the index is the key's value: Key::Digit0 is 26 and
// finds "0". An enumerator added before Count without a name here leaves a null last entry, which
// KeyFromName must not reach.
constexpr std::array<const char*, static_cast<std::size_t>(Key::Count)> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Enter", "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl",
    "RightCtrl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (SameText(name, kNames[i])) return static_cast<Key>(i);
    struct Alias {
        const char* name;
        Key key;
    };
    static constexpr Alias kAliases[] = {{"Up", Key::UpArrow},       {"Down", Key::DownArrow},
                                         {"Left", Key::LeftArrow},   {"Right", Key::RightArrow},
                                         {"LeftControl", Key::LeftCtrl}, {"RightControl", Key::RightCtrl},
                                         {"Return", Key::Enter},     {"Esc", Key::Escape}};
    for (const auto& alias : kAliases)
        if (SameText(name, alias.name)) return alias.key;
    return std::nullopt;
}

const char* KeyName(Key key) {
    auto index = static_cast<std::size_t>(key);
    // Key::Count and values beyond it fall outside the table and read "None", a text KeyFromName
    // does not accept.
    return index < kNames.size() ? kNames[index] : "None";
}

}  // namespace engine
