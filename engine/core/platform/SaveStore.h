#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/platform/SaveFileFormat.h"

namespace engine {

class Runtime;

// The game's persistent key/value store: strings, bools and floats under text keys, kept in
// one JSON file ("SaveFile.json") in a folder.
//
// Reads and writes work on the in-memory map at once, so a read always sees the latest
// value. Writing the file is handed to one background thread that replaces the file
// atomically (AtomicFile) with the newest snapshot; bursts of saves collapse into one write.
// Flush() waits until everything saved so far is on disk; the destructor flushes.
//
// Each runtime has one store as a system, made on first use; it serves the game through the
// static functions (SaveStore::SaveString(...), SaveStore::LoadBool(...), ...). Its folder is,
// in order: RuntimeOptions::saveDirectory (the host's --save-dir), $DESA_SAVE_DIR,
// $XDG_DATA_HOME/desa, ~/.local/share/desa. Tests may also construct a store on a folder.
//
// A file that cannot be read or parsed is renamed aside with a timestamp (never deleted) and
// the store starts empty. An entry of a type this game does not know (a newer version's, say)
// is kept as it was and written back with every save; the game reads it as absent. Use one
// store per folder at a time.
//
// A write that fails is logged at the end of the frame it failed in (or at the next save),
// each distinct failure once; failedWrites() counts them, so the host can end the run with
// the number of writes that never reached the disk.
class SaveStore : public System {
public:
    enum class Type { String, Bool, Float };

    static constexpr const char* kFileName = "SaveFile.json";
    static constexpr int kFormatVersion = SaveFileFormat::kVersion;

    // Opens (or prepares) the store in `directory`, creating the folder when needed, and
    // loads its file.
    explicit SaveStore(std::filesystem::path directory);
    // The runtime's store, in the folder its options name (else DefaultDirectory()).
    explicit SaveStore(Runtime& runtime);
    ~SaveStore() override;
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // At the end of each frame: the writes that failed since, logged.
    static constexpr FrameSlot kSlots[] = {{FramePhase::EndFrame, 50}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase) override { ReportWriterErrors(); }

    // Where a runtime's store lives when its options name no folder (environment based).
    static std::filesystem::path DefaultDirectory();

    // Each returns false (after a warning) when the store refused the key or the value.
    static bool SaveString(std::string_view key, std::string_view value);
    static bool SaveBool(std::string_view key, bool value);
    static bool SaveFloat(std::string_view key, float value);
    static std::string LoadString(std::string_view key, std::string_view defaultValue);
    static bool LoadBool(std::string_view key, bool defaultValue);
    static float LoadFloat(std::string_view key, float defaultValue);
    static bool KeyExists(std::string_view key);
    static bool DeleteKey(std::string_view key);

    // ---- this store ----
    // False (after a warning) when the key or the value is refused.
    bool SetString(std::string_view key, std::string_view value);
    bool SetBool(std::string_view key, bool value);
    bool SetFloat(std::string_view key, float value);
    // A missing key reads as the default; so does a key saved under another type (warning).
    std::string GetString(std::string_view key, std::string_view defaultValue);
    bool GetBool(std::string_view key, bool defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    bool HasKey(std::string_view key);
    // Returns whether the key was there.
    bool RemoveKey(std::string_view key);

    // Blocks until every change made so far is on disk. Returns false when the last write
    // failed (already logged) or the file cannot be written at all.
    bool Flush();
    // Logs the writes that failed since the last call, each distinct failure once per store.
    void ReportFailures() { ReportWriterErrors(); }
    // Writes of the file that failed so far.
    int failedWrites();

    const std::filesystem::path& directory() const { return directory_; }
    const std::filesystem::path& filePath() const { return filePath_; }

    static const char* TypeName(Type type);

    // The entry as text, whatever its type ("true", shortest float, the string); nullopt when
    // absent. For tools that do not know what type a key holds.
    std::optional<std::string> EntryText(std::string_view key);

private:
    using Value = SaveFileFormat::Value;  // index matches Type
    using Map = SaveFileFormat::Map;
    using KeptMap = SaveFileFormat::KeptMap;  // key -> the entry's JSON text
    // What the writer writes: the entries, and those of unknown types as they were read.
    struct Snapshot {
        Map entries;
        KeptMap kept;
    };

    void Load();
    void KeepAside(const std::string& reason);
    void Set(std::string_view key, Value value);
    const Value* Get(std::string_view key, Type wanted);
    void Schedule();
    void WriterLoop();
    void ReportWriterErrors();

    std::filesystem::path directory_;
    std::filesystem::path filePath_;
    Map entries_;          // main thread only
    KeptMap kept_;         // main thread only: entries of unknown types, kept as read
    bool writable_ = true;  // false when a file we could not keep aside would be overwritten

    // Shared with the writer thread, guarded by mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;      // the writer waits here for work
    std::condition_variable written_;   // Flush() waits here
    std::shared_ptr<const Snapshot> pending_;
    std::uint64_t scheduled_ = 0;  // generation of the newest snapshot handed over
    std::uint64_t done_ = 0;       // generation of the newest snapshot the writer finished
    bool lastWriteOk_ = true;
    bool stop_ = false;
    std::vector<std::string> writerErrors_;
    int failedWrites_ = 0;

    std::vector<std::string> reported_;  // main thread: the failures logged so far, once each
    std::thread writer_;
};

}  // namespace engine
