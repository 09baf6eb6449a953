#include "engine/core/platform/SaveFileFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/platform/Log.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// A float as JSON: finite values as the number with the shortest decimal form that reads
// back as the same float (2.6f is written 2.6); the three non-finite values as text.
json FloatToJson(float value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, value);
    *res.ptr = '\0';
    double shortest = std::strtod(buf, nullptr);
    // Going through double could in principle round differently; then keep the exact value.
    if (static_cast<float>(shortest) == value && std::signbit(shortest) == std::signbit(value)) return shortest;
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const json& value) {
    if (value.is_number()) {
        const double d = value.get<double>();
        const double largest = std::numeric_limits<float>::max();
        if (!std::isfinite(d)) return std::nullopt;
        if (std::fabs(d) > largest) {
            // The shortest form of the largest float reads as a double just above it; anything
            // from halfway to the next power of two on would be infinite, which we never write.
            static const double halfway = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
            if (std::fabs(d) >= halfway) return std::nullopt;
            return static_cast<float>(std::copysign(largest, d));
        }
        return static_cast<float>(d);
    }
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (s == kInfinity) return std::numeric_limits<float>::infinity();
        if (s == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

const char* SaveFileFormat::TypeName(std::size_t typeIndex) {
    switch (typeIndex) {
        case 1: return "bool";
        case 2: return "float";
        default: return "string";
    }
}

bool SaveFileFormat::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += len;
    }
    return true;
}

std::optional<std::string> SaveFileFormat::Parse(const std::string& text, const std::string& fileName, Map& entries,
                                                  KeptMap& kept) {
    // The game writes three levels; a file nested deeper than kMaxDepth is not ours, and
    // reading it through (dump() recurses per level) could exhaust the stack.
    bool tooDeep = false;
    auto depthCheck = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            tooDeep = true;
        return !tooDeep;  // once too deep, nothing more is kept
    };
    json doc;
    try {
        doc = json::parse(text, depthCheck, /*allow_exceptions=*/false);
    } catch (const std::exception&) {
        doc = json::value_t::discarded;
    }
    if (tooDeep) {
        return "is nested deeper than " + std::to_string(kMaxDepth) + " levels";
    }
    if (doc.is_discarded()) {
        return std::string("is not valid JSON");
    }
    if (!doc.is_object()) {
        return std::string("has the wrong shape (not a JSON object)");
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<long long>() != kVersion) {
        return "has the wrong shape (\"version\" is not " + std::to_string(kVersion) + ")";
    }
    auto list = doc.find("entries");
    if (list == doc.end() || !list->is_object()) {
        return std::string("has the wrong shape (\"entries\" is not an object)");
    }

    for (const auto& [key, entry] : list->items()) {
        const std::string where = "SaveStore: entry " + Quote(key) + " in " + fileName;
        if (key.empty()) {
            Log::Warning(where + " has an empty key; skipped.");
            continue;
        }
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() || !entry.contains("value")) {
            Log::Warning(where + " is not {\"type\":...,\"value\":...}; skipped.");
            continue;
        }
        const auto& type = entry["type"].get_ref<const std::string&>();
        const json& value = entry["value"];
        if (type == TypeName(0)) {
            if (value.is_string()) {
                entries.emplace(key, value.get<std::string>());
                continue;
            }
        } else if (type == TypeName(1)) {
            if (value.is_boolean()) {
                entries.emplace(key, value.get<bool>());
                continue;
            }
        } else if (type == TypeName(2)) {
            if (auto f = FloatFromJson(value)) {
                entries.emplace(key, *f);
                continue;
            }
        } else {
            Log::Warning(where + " has the unknown type " + Quote(type) + "; kept as it is.");
            kept.emplace(key, entry.dump());
            continue;
        }
        Log::Warning(where + " has a value that is not a " + type + "; skipped.");
    }
    return std::nullopt;
}

std::string SaveFileFormat::Serialize(const Map& entries, const KeptMap& kept) {
    json out = json::object();
    out["version"] = kVersion;
    json& list = out["entries"] = json::object();
    for (const auto& [key, text] : kept) list[key] = json::parse(text, nullptr, /*allow_exceptions=*/false);
    for (const auto& [key, value] : entries) {
        json entry = json::object();
        if (auto* s = std::get_if<std::string>(&value)) {
            entry["type"] = TypeName(0);
            entry["value"] = *s;
        } else if (auto* b = std::get_if<bool>(&value)) {
            entry["type"] = TypeName(1);
            entry["value"] = *b;
        } else {
            entry["type"] = TypeName(2);
            entry["value"] = FloatToJson(std::get<float>(value));
        }
        list[key] = std::move(entry);
    }
    // Keys and strings were checked to be UTF-8 when saved; "replace" only keeps dump() from throwing.
    return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
