/*
 * Turns a sequence text into steps in two layers: Parse cuts the text at each `;` and trims the
 * pieces, then ReadCommand checks one piece and either fills a step or returns the reason it
 * cannot. The reason is phrased to follow the quoted command in the warning, so an empty string
 * means success. A bad command costs only itself; reaching the command limit is what ends the loop
 * early. Nothing is kept between calls.
 */
#include "engine/dialogue/SequenceParser.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/platform/Log.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Shown(std::string_view command) {
    constexpr std::size_t kShown = 80;
    std::string s(command.substr(0, kShown));
    if (command.size() > kShown) s += "...";
    return "'" + s + "'";
}

bool IsWord(std::string_view word) {
    for (unsigned char c : word)
        if (!std::isalnum(c) && c != '_') return false;
    return !word.empty();
}

// Why the command cannot be read; empty when `out` holds it.
std::string ReadCommand(std::string_view command, SequenceStep& out) {
    const std::size_t open = command.find('(');
    const std::size_t close = command.find(')');
    if (open == std::string_view::npos && close == std::string_view::npos) return "has no parentheses";
    // npos is the largest size_t, so a missing ')' does not satisfy `close < open` and reaches its
    // own message on the next line. Past these checks open < close holds, which the length `close
    // - open - 1` below relies on.
    if (open == std::string_view::npos || close < open) return "has a ')' without its '('";
    if (close == std::string_view::npos) return "has a '(' without its ')'";
    const std::string_view word = Trim(command.substr(0, open));
    if (word.empty()) return "has no command name";
    if (!IsWord(word)) return "has a command name that is not letters, digits and '_'";
    const std::string_view inside = command.substr(open + 1, close - open - 1);
    if (inside.find('(') != std::string_view::npos) return "has a '(' inside its parentheses";
    const std::string_view rest = Trim(command.substr(close + 1));
    if (rest.find_first_of("()") != std::string_view::npos) return "has unbalanced parentheses";
    float at = 0.0f;
    if (!rest.empty()) {
        if (rest.front() != '@') return "has text after its ')' that is not a start time";
        const std::string number(Trim(rest.substr(1)));
        char* end = nullptr;
        // strtod needs the null-terminated copy. `end` must reach the end of that copy, so "1.5s"
        // is refused, and isfinite refuses "inf" and "nan", which strtod itself accepts.
        const double value = number.empty() ? NAN : std::strtod(number.c_str(), &end);
        if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value) || value < 0.0 ||
            value > SequenceParser::kMaxStartSeconds)
            return "has a start time that is not a number of seconds from 0 to " +
                   std::to_string(static_cast<int>(SequenceParser::kMaxStartSeconds));
        at = static_cast<float>(value);
    }
    // `out` is written only once every check has passed, so a refused command leaves it untouched.
    out.word = std::string(word);
    out.startTime = at;
    out.parameters.clear();
    // Blank parentheses give no parameters, but otherwise each comma separates two, empty ones
    // included: `a,,b` gives "a", "" and "b".
    if (!Trim(inside).empty()) {
        std::size_t from = 0;
        while (true) {
            const std::size_t comma = inside.find(',', from);
            out.parameters.emplace_back(Trim(inside.substr(from, comma == std::string_view::npos ? comma : comma - from)));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
    }
    return {};
}

}  // namespace

std::vector<SequenceStep> SequenceParser::Parse(std::string_view text, bool warn) {
    std::vector<SequenceStep> steps;
    std::size_t from = 0;
    // size() + 1 marks the end. With "A();" `from` becomes 4, equal to the size, and one more pass
    // reads an empty piece before it becomes 5.
    while (from <= text.size()) {
        const std::size_t semicolon = text.find(';', from);
        const std::string_view command =
            Trim(text.substr(from, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - from));
        from = semicolon == std::string_view::npos ? text.size() + 1 : semicolon + 1;
        if (command.empty()) continue;
        // Counts accepted steps, so skipped commands do not use up the limit. It is tested after
        // the blank check, so a trailing `;` behind the last allowed command gives no warning.
        if (steps.size() >= kMaxCommands) {
            if (warn)
                Log::Warning("Sequencer: a sequence holds more than " + std::to_string(kMaxCommands) +
                             " commands; the rest, from " + Shown(command) + ", are skipped.");
            break;
        }
        SequenceStep step;
        const std::string why = ReadCommand(command, step);
        if (!why.empty()) {
            if (warn) Log::Warning("Sequencer: the command " + Shown(command) + " " + why + "; it is skipped.");
            continue;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace engine
