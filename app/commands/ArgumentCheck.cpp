/*
 * Builds the checks that the command table runs on a scenario's arguments, and the text readers
 * beneath them. A factory returns a closure that captures its bounds or words and gives back an
 * empty string for a pass or the complaint otherwise. The numeric factories go through ReadWhole
 * and ReadNumber, which handlers can call again on the same text to get the value, so check and
 * handler agree on what counts as a number.
 */
#include "app/commands/ArgumentCheck.h"

#include <charconv>
#include <cmath>

#include "engine/core/platform/DevConsole.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/math/FloatText.h"

namespace app {

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The 1e15 limit keeps the cast to long long in range: 600.0 prints as "600", while 0.5 goes on to
// the float formatter.
std::string NumberWord(double v) {
    // Whole bounds print without a fraction; the others in their shortest form.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return engine::FloatText::Format(static_cast<float>(v));
}

}  // namespace

// The whole text must be the number: from_chars takes no leading space or plus sign, "12x" leaves
// ptr short of e, and a value too big for long long sets ec. `out` is written only on success, so
// a caller's default survives a failure.
bool ArgumentCheck::ReadWhole(const std::string& text, long long min, long long max, long long& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    long long v = 0;
    auto [ptr, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || ptr != e || v < min || v > max) return false;
    out = v;
    return true;
}

bool ArgumentCheck::ReadNumber(const std::string& text, double min, double max, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    double v = 0;
    auto [ptr, ec] = std::from_chars(b, e, v);
    // from_chars also reads "inf" and "nan". A NaN would slip past both range comparisons, since
    // they are false for it, so isfinite has to reject it.
    if (ec != std::errc() || ptr != e || !std::isfinite(v) || v < min || v > max) return false;
    out = v;
    return true;
}

std::string ArgumentCheck::WholeText(long long min, long long max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

std::string ArgumentCheck::NumberText(double min, double max) {
    return "a number from " + NumberWord(min) + " to " + NumberWord(max);
}

ArgumentCheck::Check ArgumentCheck::Whole(std::size_t index, long long min, long long max) {
    return [=](const ScenarioRunner::Args& a) -> std::string {
        long long v = 0;
        // An index past the end means an optional argument was left out, which passes; the
        // command's minimum count is what makes an argument required.
        if (index >= a.size() || ReadWhole(a[index], min, max, v)) return {};
        return Quoted(a[index]) + " is not " + WholeText(min, max);
    };
}

ArgumentCheck::Check ArgumentCheck::Number(std::size_t index, double min, double max) {
    return [=](const ScenarioRunner::Args& a) -> std::string {
        double v = 0;
        if (index >= a.size() || ReadNumber(a[index], min, max, v)) return {};
        return Quoted(a[index]) + " is not " + NumberText(min, max);
    };
}

ArgumentCheck::Check ArgumentCheck::OneOf(std::size_t index, std::vector<std::string> words) {
    return [words = std::move(words), index](const ScenarioRunner::Args& a) -> std::string {
        if (index >= a.size()) return {};
        std::string list;
        // The list for the complaint grows while searching and is dropped when a word matches. The
        // comparison is exact, so case matters.
        for (const auto& w : words) {
            if (w == a[index]) return {};
            list += (list.empty() ? "" : ", ") + w;
        }
        return Quoted(a[index]) + " is not one of " + list;
    };
}

ArgumentCheck::Check ArgumentCheck::ComponentType(std::size_t index) {
    return [=](const ScenarioRunner::Args& a) -> std::string {
        if (index >= a.size() || engine::TypeRegistry::Instance().Find(a[index])) return {};
        return "no component type named " + a[index];
    };
}

ArgumentCheck::Check ArgumentCheck::ConsoleCommand(std::size_t index) {
    return [=](const ScenarioRunner::Args& a) -> std::string {
        if (index >= a.size()) return {};
        auto info = engine::DevConsole::Instance().Find(a[index]);
        if (!info) return "no console command named " + a[index];
        // The arguments after the command's own name: with index 0 and three words in total, 2
        // were given. The count must match the registered one exactly.
        std::size_t given = a.size() - index - 1;
        if (given == info->arguments.size()) return {};
        std::string names;
        for (const auto& arg : info->arguments) names += " " + arg.name;
        // Each name was added with a space in front, so substr(1) drops the first one.
        return "the console command " + a[index] + " takes " + std::to_string(info->arguments.size()) +
               " argument" + (info->arguments.size() == 1 ? "" : "s") + (names.empty() ? "" : " (" + names.substr(1) + ")");
    };
}

// Stops at the first complaint, so put a check that others build on ahead of them.
ArgumentCheck::Check ArgumentCheck::All(std::vector<Check> checks) {
    return [checks = std::move(checks)](const ScenarioRunner::Args& a) -> std::string {
        for (const auto& check : checks) {
            std::string why = check(a);
            if (!why.empty()) return why;
        }
        return {};
    };
}

}  // namespace app
