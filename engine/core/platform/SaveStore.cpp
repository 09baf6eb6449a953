/*
 * Keeps typed key/value entries in memory and saves them as one file through a background thread.
 * A change edits entries_ on the calling thread, then Schedule hands a full copy to WriterLoop,
 * which writes it out; reads are answered from memory. entries_, kept_ and reported_ are used
 * without a lock, so calls on one store must come from one thread at a time. The mutex covers what
 * both threads share: the pending snapshot, the counters and the queued errors. The static
 * functions at the end forward to the store of the current runtime.
 */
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

#include "engine/core/Runtime.h"
#include "engine/core/platform/AtomicFile.h"
#include "engine/core/platform/Log.h"

namespace engine {

namespace {

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Local time to the second, so two calls within one second give the same text; KeepAside adds a
// counter when the name is taken.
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
    // The kernel checks and renames in one step, so a file created at `to` in the meantime cannot
    // be overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    // These two codes mean that the flag or the call is not supported here. Others, such as EEXIST
    // or EACCES, are real outcomes and go to the caller.
    if (err != EINVAL && err != ENOSYS) return err;
    // The file system cannot refuse to replace; check first instead.
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as a taken name.
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

// Relies on Type's enumerators having the same order as the alternatives of Value: 0 string, 1
// bool, 2 float. Get makes the reverse cast.
const char* SaveStore::TypeName(Type type) { return SaveFileFormat::TypeName(static_cast<std::size_t>(type)); }

// ---------------------------------------------------------------------------------------
// Opening

SaveStore::SaveStore(std::filesystem::path directory)
    : directory_(std::move(directory)), filePath_(directory_ / kFileName) {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    // Not fatal: the store still works in memory.
    if (ec) {
        Log::Error("SaveStore: cannot create the save folder " + directory_.string() + ": " + ec.message());
    }
    // Must finish before the thread starts, since it fills the maps and may clear writable_
    // without a lock.
    Load();
    writer_ = std::thread([this] { WriterLoop(); });
}

SaveStore::~SaveStore() {
    // Waits until the last scheduled snapshot has been tried, so changes made just before shutdown
    // still reach the writer.
    Flush();
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the writer cannot miss it between testing its wait condition
        // and falling asleep.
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
    // Comes before the test of ec, because status() can set ec for a missing file too. A first run
    // thus starts empty and moves nothing aside.
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (ec) {
        KeepAside("cannot be read (" + ec.message() + ")");
        return;
    }
    // status() follows links, so a link to a regular file is accepted, while a folder or a pipe is
    // not.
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

    // A problem is returned only when the whole document is unusable, and then both maps are still
    // empty. Loading schedules no write, so a usable file stays untouched until the first change.
    if (auto problem = SaveFileFormat::Parse(text, filePath_.string(), entries_, kept_)) KeepAside(*problem);
}

// Moves an unusable save file out of the way so that the next write cannot replace it. After a
// successful move the store stays writable and the next change creates a new file.
void SaveStore::KeepAside(const std::string& reason) {
    const std::filesystem::path base = std::filesystem::path(filePath_.string() + ".corrupt-" + Timestamp());
    std::filesystem::path aside = base;
    int err = 0;
    // Tries the plain name first, then the name with -1, -2 and so on. Only EEXIST leads to
    // another try; success or a different error ends the loop.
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

// The gate for keys from callers: on false they return without touching the maps. An empty key is
// refused because Parse would skip it on the next load.
bool CheckKey(std::string_view key, const char* operation) {
    if (key.empty()) {
        Log::Warning(std::string("SaveStore: refused an empty key (") + operation + ").");
        return false;
    }
    // Serialize replaces invalid bytes, so such a key would come back from the file as a different
    // one.
    if (!SaveFileFormat::IsValidUtf8(key)) {
        Log::Warning(std::string("SaveStore: refused a key that is not valid UTF-8 text (") + operation + ").");
        return false;
    }
    return true;
}

}  // namespace

// Expects a key that passed CheckKey. Storing an equal value of the same type returns early, so it
// costs no snapshot and no disk write.
void SaveStore::Set(std::string_view key, Value value) {
    ReportWriterErrors();
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Compare floats bit for bit so that -0 over 0 (or a NaN) is still saved.
        bool same = it->second.index() == value.index();
        if (same && std::holds_alternative<float>(value)) {
            float a = std::get<float>(it->second), b = std::get<float>(value);
            // An identical NaN counts as unchanged here; with == it would differ from itself and
            // be written again each time.
            same = std::memcmp(&a, &b, sizeof a) == 0;
        } else if (same) {
            same = it->second == value;
        }
        if (same) return;
        it->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
    // Keeps a key in at most one of the two maps.
    if (auto kept = kept_.find(key); kept != kept_.end()) kept_.erase(kept);  // the game's own value wins
    Schedule();
}

// True means the value was accepted in memory, not that it is on disk; Flush tells about the disk.
// The same holds for SetBool and SetFloat.
bool SaveStore::SetString(std::string_view key, std::string_view value) {
    if (!CheckKey(key, "save of a string")) return false;
    if (!SaveFileFormat::IsValidUtf8(value)) {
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

// The pointer leads into the map and is good only until that entry is changed or erased, so the
// getters copy from it at once. Types are not converted: a stored float 1 read as a bool gives
// null and a warning, while a missing key gives null silently.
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

// Works for any held type and does not warn. Text comes without quotes, so the string "true" and
// the bool true look the same.
std::optional<std::string> SaveStore::EntryText(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    if (auto* b = std::get_if<bool>(&it->second)) return std::string(*b ? "true" : "false");
    return FloatText::Format(std::get<float>(it->second));
}

// The default stands in for a refused key, a missing one and a value of another type. Reads see
// the latest Set even before it is written.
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

// True for a value of any type, so a typed getter may still return its default. Entries in kept_
// do not count here, though RemoveKey does delete them.
bool SaveStore::HasKey(std::string_view key) {
    if (!CheckKey(key, "key check")) return false;
    return entries_.find(key) != entries_.end();
}

bool SaveStore::RemoveKey(std::string_view key) {
    if (!CheckKey(key, "delete")) return false;
    ReportWriterErrors();
    auto it = entries_.find(key);
    auto kept = kept_.find(key);
    // Nothing to delete means nothing to write.
    if (it == entries_.end() && kept == kept_.end()) return false;
    if (it != entries_.end()) entries_.erase(it);
    if (kept != kept_.end()) kept_.erase(kept);
    Schedule();
    return true;
}

// ---------------------------------------------------------------------------------------
// Writing


void SaveStore::Schedule() {
    // Cleared when an unusable file could not be moved aside; from then on changes stay in memory.
    if (!writable_) return;
    // A complete copy, so the writer never reads the live maps. It is made before locking to keep
    // the lock short.
    auto snapshot = std::make_shared<const Snapshot>(Snapshot{entries_, kept_});
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(snapshot);  // an older snapshot not yet taken is simply dropped
        // Numbers the snapshots for Flush. If three changes arrive during write 1, the count
        // reaches 4; the writer then takes only the newest snapshot and sets done_ to 4.
        ++scheduled_;
    }
    wake_.notify_one();
}

void SaveStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_ != nullptr; });
        // Tests the snapshot and not stop_, so one still pending at shutdown is written before the
        // loop ends.
        if (!pending_) break;  // stopping, nothing left to write
        std::shared_ptr<const Snapshot> snapshot = std::move(pending_);
        pending_.reset();
        // Read under the same lock that took the snapshot, so the number belongs to exactly that
        // snapshot.
        const std::uint64_t generation = scheduled_;
        // The slow disk work runs unlocked, so Schedule does not have to wait for it.
        lock.unlock();

        std::string error;
        bool ok = false;
        // An exception leaving the thread function would end the process; here it becomes an
        // ordinary write error.
        try {
            ok = AtomicFile::Write(filePath_, SaveFileFormat::Serialize(snapshot->entries, snapshot->kept), error);
        } catch (const std::exception& e) {
            error = std::string("cannot prepare the save data: ") + e.what();
        }
        snapshot.reset();

        lock.lock();
        // Advances after a failure too, or Flush would wait forever. A failed snapshot is not
        // retried, but the next change sends the whole state again.
        done_ = generation;
        lastWriteOk_ = ok;
        if (!ok) {
            writerErrors_.push_back(std::move(error));
            ++failedWrites_;
        }
        written_.notify_all();
    }
}

// The writer only queues its errors, because log sinks expect to be called on the main thread. The
// queue is swapped out under the lock and logged after it is released.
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

// Counts every failed write, including repeats that ReportWriterErrors logs just once.
int SaveStore::failedWrites() {
    std::lock_guard lock(mutex_);
    return failedWrites_;
}

bool SaveStore::Flush() {
    // Nothing is ever scheduled in this state, so there is no write to wait for.
    if (!writable_) return false;
    bool ok;
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = scheduled_;
        // The test is >= because done_ can jump past the target. With a target of 5 and done_ at
        // 3, the wait ends once snapshot 5 or a later one has been tried, whether or not it
        // succeeded.
        written_.wait(lock, [&] { return done_ >= target; });
        ok = lastWriteOk_;
    }
    ReportWriterErrors();
    return ok;
}

// ---------------------------------------------------------------------------------------
// The default store

std::filesystem::path SaveStore::DefaultDirectory() {
    // Used exactly as given, with no subfolder added. A variable that is set but empty counts as
    // unset, here and for HOME.
    if (const char* dir = std::getenv("DESA_SAVE_DIR"); dir && *dir) return dir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "desa";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "desa";
    // Last resort, relative to the working directory, so it depends on where the program was
    // started.
    return std::filesystem::path("desa-save");
}

SaveStore::SaveStore(Runtime& runtime)
    : SaveStore(runtime.options().saveDirectory.empty() ? DefaultDirectory()
                                                        : std::filesystem::path(runtime.options().saveDirectory)) {}

namespace {

// The static save operations are a front of the game's, with no object to ask: the store of the
// world the game runs in.
SaveStore& Store() { return Runtime::Current().Get<SaveStore>(); }

}  // namespace

// These look up the store on each call, so they follow whichever runtime is current, and they need
// one to exist.
bool SaveStore::SaveString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool SaveStore::SaveBool(std::string_view key, bool value) { return Store().SetBool(key, value); }
bool SaveStore::SaveFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
std::string SaveStore::LoadString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool SaveStore::LoadBool(std::string_view key, bool defaultValue) { return Store().GetBool(key, defaultValue); }
float SaveStore::LoadFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
bool SaveStore::KeyExists(std::string_view key) { return Store().HasKey(key); }
bool SaveStore::DeleteKey(std::string_view key) { return Store().RemoveKey(key); }

}  // namespace engine
