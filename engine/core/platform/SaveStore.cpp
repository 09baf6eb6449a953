#include "engine/core/platform/SaveStore.h"

#include "engine/math/FloatText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/platform/AtomicFile.h"
#include "engine/core/platform/Log.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

bool IsValidUtf8(std::string_view text) {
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

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames `from` to `to` unless `to` exists. Returns 0, or the errno of the failure
// (EEXIST when the name is taken).
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    // The file system cannot refuse to replace; check first instead.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

const char* SaveStore::TypeName(Type type) {
    switch (type) {
        case Type::String: return "string";
        case Type::Bool: return "bool";
        case Type::Float: return "float";
    }
    return "string";
}

// ---------------------------------------------------------------------------------------
// Opening

SaveStore::SaveStore(std::filesystem::path directory)
    : directory_(std::move(directory)), filePath_(directory_ / kFileName) {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) {
        Log::Error("SaveStore: cannot create the save folder " + directory_.string() + ": " + ec.message());
    }
    Load();
    writer_ = std::thread([this] { WriterLoop(); });
}

SaveStore::~SaveStore() {
    Flush();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
    ReportWriterErrors();
}

void SaveStore::Load() {
    std::error_code ec;
    // A temporary file left by a process killed while saving is never the save itself.
    std::filesystem::remove(AtomicFile::TempPathFor(filePath_), ec);

    auto status = std::filesystem::status(filePath_, ec);
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (ec) {
        KeepAside("cannot be read (" + ec.message() + ")");
        return;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        KeepAside("cannot be read (not a regular file)");
        return;
    }

    std::string text;
    {
        std::ifstream in(filePath_, std::ios::binary);
        if (!in) {
            KeepAside(std::string("cannot be read (") + std::strerror(errno) + ")");
            return;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            KeepAside("cannot be read");
            return;
        }
    }

    json doc;
    try {
        doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    } catch (const std::exception&) {
        doc = json::value_t::discarded;
    }
    if (doc.is_discarded()) {
        KeepAside("is not valid JSON");
        return;
    }
    if (!doc.is_object()) {
        KeepAside("has the wrong shape (not a JSON object)");
        return;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<long long>() != kFormatVersion) {
        KeepAside("has the wrong shape (\"version\" is not " + std::to_string(kFormatVersion) + ")");
        return;
    }
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_object()) {
        KeepAside("has the wrong shape (\"entries\" is not an object)");
        return;
    }

    for (const auto& [key, entry] : entries->items()) {
        const std::string where = "SaveStore: entry " + Quote(key) + " in " + filePath_.string();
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
        if (type == TypeName(Type::String)) {
            if (value.is_string()) {
                entries_.emplace(key, value.get<std::string>());
                continue;
            }
        } else if (type == TypeName(Type::Bool)) {
            if (value.is_boolean()) {
                entries_.emplace(key, value.get<bool>());
                continue;
            }
        } else if (type == TypeName(Type::Float)) {
            if (auto f = FloatFromJson(value)) {
                entries_.emplace(key, *f);
                continue;
            }
        } else {
            Log::Warning(where + " has the unknown type " + Quote(type) + "; kept as it is.");
            kept_.emplace(key, entry.dump());
            continue;
        }
        Log::Warning(where + " has a value that is not a " + type + "; skipped.");
    }
}

void SaveStore::KeepAside(const std::string& reason) {
    const std::filesystem::path base = std::filesystem::path(filePath_.string() + ".corrupt-" + Timestamp());
    std::filesystem::path aside = base;
    int err = 0;
    for (int counter = 1; counter < 10000; ++counter) {
        err = RenameNoReplace(filePath_, aside);
        if (err != EEXIST) break;
        aside = std::filesystem::path(base.string() + "-" + std::to_string(counter));
    }
    if (err == 0) {
        Log::Error("SaveStore: the save file " + filePath_.string() + " " + reason + "; kept it as " +
                   aside.string() + " and started with an empty store.");
        return;
    }
    // Writing now would destroy the only copy; keep the progress of this run in memory only.
    writable_ = false;
    Log::Error("SaveStore: the save file " + filePath_.string() + " " + reason + " and could not be moved to " +
               aside.string() + " (" + std::strerror(err) +
               "); started with an empty store that will not be written this run.");
}

// ---------------------------------------------------------------------------------------
// Values

namespace {

bool CheckKey(std::string_view key, const char* operation) {
    if (key.empty()) {
        Log::Warning(std::string("SaveStore: refused an empty key (") + operation + ").");
        return false;
    }
    if (!IsValidUtf8(key)) {
        Log::Warning(std::string("SaveStore: refused a key that is not valid UTF-8 text (") + operation + ").");
        return false;
    }
    return true;
}

}  // namespace

void SaveStore::Set(std::string_view key, Value value) {
    ReportWriterErrors();
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Compare floats bit for bit so that -0 over 0 (or a NaN) is still saved.
        bool same = it->second.index() == value.index();
        if (same && std::holds_alternative<float>(value)) {
            float a = std::get<float>(it->second), b = std::get<float>(value);
            same = std::memcmp(&a, &b, sizeof a) == 0;
        } else if (same) {
            same = it->second == value;
        }
        if (same) return;
        it->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
    if (auto kept = kept_.find(key); kept != kept_.end()) kept_.erase(kept);  // the game's own value wins
    Schedule();
}

bool SaveStore::SetString(std::string_view key, std::string_view value) {
    if (!CheckKey(key, "save of a string")) return false;
    if (!IsValidUtf8(value)) {
        Log::Warning("SaveStore: the string for key " + Quote(key) + " is not valid UTF-8 text; not saved.");
        return false;
    }
    Set(key, std::string(value));
    return true;
}

bool SaveStore::SetBool(std::string_view key, bool value) {
    if (!CheckKey(key, "save of a bool")) return false;
    Set(key, value);
    return true;
}

bool SaveStore::SetFloat(std::string_view key, float value) {
    if (!CheckKey(key, "save of a float")) return false;
    Set(key, value);
    return true;
}

const SaveStore::Value* SaveStore::Get(std::string_view key, Type wanted) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    auto held = static_cast<Type>(it->second.index());
    if (held != wanted) {
        Log::Warning("SaveStore: key " + Quote(key) + " holds a " + TypeName(held) + ", not a " + TypeName(wanted) +
                     "; read the default.");
        return nullptr;
    }
    return &it->second;
}

std::optional<std::string> SaveStore::EntryText(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    if (auto* b = std::get_if<bool>(&it->second)) return std::string(*b ? "true" : "false");
    return FloatText::Format(std::get<float>(it->second));
}

std::string SaveStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (!CheckKey(key, "load of a string")) return std::string(defaultValue);
    const Value* v = Get(key, Type::String);
    return v ? std::get<std::string>(*v) : std::string(defaultValue);
}

bool SaveStore::GetBool(std::string_view key, bool defaultValue) {
    if (!CheckKey(key, "load of a bool")) return defaultValue;
    const Value* v = Get(key, Type::Bool);
    return v ? std::get<bool>(*v) : defaultValue;
}

float SaveStore::GetFloat(std::string_view key, float defaultValue) {
    if (!CheckKey(key, "load of a float")) return defaultValue;
    const Value* v = Get(key, Type::Float);
    return v ? std::get<float>(*v) : defaultValue;
}

bool SaveStore::HasKey(std::string_view key) {
    if (!CheckKey(key, "key check")) return false;
    return entries_.find(key) != entries_.end();
}

bool SaveStore::RemoveKey(std::string_view key) {
    if (!CheckKey(key, "delete")) return false;
    ReportWriterErrors();
    auto it = entries_.find(key);
    auto kept = kept_.find(key);
    if (it == entries_.end() && kept == kept_.end()) return false;
    if (it != entries_.end()) entries_.erase(it);
    if (kept != kept_.end()) kept_.erase(kept);
    Schedule();
    return true;
}

// ---------------------------------------------------------------------------------------
// Writing

namespace {

std::string Serialize(const std::map<std::string, std::variant<std::string, bool, float>, std::less<>>& entries,
                      const std::map<std::string, std::string, std::less<>>& kept) {
    json out = json::object();
    out["version"] = SaveStore::kFormatVersion;
    json& list = out["entries"] = json::object();
    for (const auto& [key, text] : kept) list[key] = json::parse(text, nullptr, /*allow_exceptions=*/false);
    for (const auto& [key, value] : entries) {
        json entry = json::object();
        if (auto* s = std::get_if<std::string>(&value)) {
            entry["type"] = SaveStore::TypeName(SaveStore::Type::String);
            entry["value"] = *s;
        } else if (auto* b = std::get_if<bool>(&value)) {
            entry["type"] = SaveStore::TypeName(SaveStore::Type::Bool);
            entry["value"] = *b;
        } else {
            entry["type"] = SaveStore::TypeName(SaveStore::Type::Float);
            entry["value"] = FloatToJson(std::get<float>(value));
        }
        list[key] = std::move(entry);
    }
    // Keys and strings were checked to be UTF-8 when saved; "replace" only keeps dump() from throwing.
    return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace

void SaveStore::Schedule() {
    if (!writable_) return;
    auto snapshot = std::make_shared<const Snapshot>(Snapshot{entries_, kept_});
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(snapshot);  // an older snapshot not yet taken is simply dropped
        ++scheduled_;
    }
    wake_.notify_one();
}

void SaveStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_ != nullptr; });
        if (!pending_) break;  // stopping, nothing left to write
        std::shared_ptr<const Snapshot> snapshot = std::move(pending_);
        pending_.reset();
        const std::uint64_t generation = scheduled_;
        lock.unlock();

        std::string error;
        bool ok = false;
        try {
            ok = AtomicFile::Write(filePath_, Serialize(snapshot->entries, snapshot->kept), error);
        } catch (const std::exception& e) {
            error = std::string("cannot prepare the save data: ") + e.what();
        }
        snapshot.reset();

        lock.lock();
        done_ = generation;
        lastWriteOk_ = ok;
        if (!ok) {
            writerErrors_.push_back(std::move(error));
            ++failedWrites_;
        }
        written_.notify_all();
    }
}

void SaveStore::ReportWriterErrors() {
    std::vector<std::string> errors;
    {
        std::lock_guard lock(mutex_);
        errors.swap(writerErrors_);
    }
    // A disk that keeps failing the same way is reported once; a new kind of failure again.
    for (const auto& error : errors) {
        if (std::find(reported_.begin(), reported_.end(), error) != reported_.end()) continue;
        reported_.push_back(error);
        Log::Error("SaveStore: could not write the save file " + filePath_.string() + ": " + error);
    }
}

int SaveStore::failedWrites() {
    std::lock_guard lock(mutex_);
    return failedWrites_;
}

bool SaveStore::Flush() {
    if (!writable_) return false;
    bool ok;
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = scheduled_;
        written_.wait(lock, [&] { return done_ >= target; });
        ok = lastWriteOk_;
    }
    ReportWriterErrors();
    return ok;
}

// ---------------------------------------------------------------------------------------
// The default store

std::filesystem::path SaveStore::DefaultDirectory() {
    if (const char* dir = std::getenv("DESA_SAVE_DIR"); dir && *dir) return dir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "desa";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "desa";
    return std::filesystem::path("desa-save");
}

SaveStore::SaveStore(Runtime& runtime)
    : SaveStore(runtime.options().saveDirectory.empty() ? DefaultDirectory()
                                                        : std::filesystem::path(runtime.options().saveDirectory)) {}

SaveStore& SaveStore::Default() { return Runtime::Current().Get<SaveStore>(); }

bool SaveStore::SaveString(std::string_view key, std::string_view value) { return Default().SetString(key, value); }
bool SaveStore::SaveBool(std::string_view key, bool value) { return Default().SetBool(key, value); }
bool SaveStore::SaveFloat(std::string_view key, float value) { return Default().SetFloat(key, value); }
std::string SaveStore::LoadString(std::string_view key, std::string_view defaultValue) {
    return Default().GetString(key, defaultValue);
}
bool SaveStore::LoadBool(std::string_view key, bool defaultValue) { return Default().GetBool(key, defaultValue); }
float SaveStore::LoadFloat(std::string_view key, float defaultValue) { return Default().GetFloat(key, defaultValue); }
bool SaveStore::KeyExists(std::string_view key) { return Default().HasKey(key); }
bool SaveStore::DeleteKey(std::string_view key) { return Default().RemoveKey(key); }

}  // namespace engine
