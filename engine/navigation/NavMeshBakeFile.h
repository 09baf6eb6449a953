#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A baked navigation mesh beside its scene (NAME.nav): a short header with the fingerprint of
// the geometry and settings it was made from, then Detour's tile data.
class NavMeshBakeFile {
public:
    enum class ReadResult { Missing, Fresh, Stale, Corrupt };

    // Reads `path`; Fresh (with `data` filled) when it was made from `fingerprint`'s input.
    // `why` says what is wrong with a corrupt file.
    static ReadResult Read(const std::string& path, std::uint64_t fingerprint, std::vector<unsigned char>& data,
                           std::string& why);
    // Writes the file in one piece (a temporary file renamed over it); false with `why` set.
    static bool Write(const std::string& path, std::uint64_t fingerprint, const std::vector<unsigned char>& data,
                      std::string& why);

    static constexpr char kMagic[4] = {'D', 'N', 'A', 'V'};
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::uint32_t kMaxData = 64u << 20;
};

}  // namespace engine
