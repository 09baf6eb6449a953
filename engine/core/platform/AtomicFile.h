#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file's contents so that a process killed at any instant leaves either the
// old file or the new one on disk, never a torn one: the bytes go to a temporary file in
// the same folder, which is synced, renamed over the target, and the folder is synced.
// Plain POSIX calls, safe to use from a background thread (it never logs).
class AtomicFile {
public:
    // The temporary file used while replacing `target` (one per target file).
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);

    // Writes `contents` to `target`. On failure returns false and describes the failing
    // step in `error`; the old file is then left as it was.
    static bool Write(const std::filesystem::path& target, std::string_view contents, std::string& error);
};

}  // namespace engine
