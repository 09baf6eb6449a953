/*
 * Stores a packed navigation tile behind a 20-byte little-endian header and checks that header
 * before handing the tile back. Write lays out magic, version, fingerprint and length in the order
 * whose offsets Read relies on, so the two must change together, along with kVersion. Read leaves
 * `data` untouched unless it returns Fresh.
 */
#include "engine/navigation/NavMeshBakeFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/platform/AtomicFile.h"

namespace engine {

namespace {

constexpr std::size_t kHeader = 4 + 4 + 8 + 4;

// Each byte is widened to T before its shift, so bytes 4 to 7 of a 64-bit value keep their bits.
// The bytes 01 02 00 00 read as 513.
template <class T>
T ReadLE(const unsigned char* p) {
    T v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<T>(p[i]) << (8 * i));
    return v;
}

template <class T>
void WriteLE(std::string& out, T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

NavMeshBakeFile::ReadResult NavMeshBakeFile::Read(const std::string& path, std::uint64_t fingerprint,
                                                  std::vector<unsigned char>& data, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::Missing;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A failed tellg gives -1, which the lower bound rejects too; the upper bound caps the
    // allocation below.
    if (size < static_cast<std::streamoff>(kHeader) || size > static_cast<std::streamoff>(kHeader + kMaxData)) {
        why = "its size (" + std::to_string(size) + " bytes) is not a baked mesh's";
        return ReadResult::Corrupt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        why = "it could not be read";
        return ReadResult::Corrupt;
    }
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) {
        why = "it does not start as a baked mesh";
        return ReadResult::Corrupt;
    }
    if (ReadLE<std::uint32_t>(bytes.data() + 4) != kVersion) {
        why = "it is of another format version";
        return ReadResult::Corrupt;
    }
    std::uint32_t length = ReadLE<std::uint32_t>(bytes.data() + 16);
    if (length != bytes.size() - kHeader) {
        why = "its length field says " + std::to_string(length) + " bytes of " +
              std::to_string(bytes.size() - kHeader);
        return ReadResult::Corrupt;
    }
    // Compared last, so a damaged file is reported as Corrupt even when its fingerprint differs as
    // well.
    if (ReadLE<std::uint64_t>(bytes.data() + 8) != fingerprint) return ReadResult::Stale;
    data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(kHeader), bytes.end());
    return ReadResult::Fresh;
}

bool NavMeshBakeFile::Write(const std::string& path, std::uint64_t fingerprint,
                            const std::vector<unsigned char>& data, std::string& why) {
    std::string out(kMagic, 4);
    WriteLE<std::uint32_t>(out, kVersion);
    WriteLE<std::uint64_t>(out, fingerprint);
    WriteLE<std::uint32_t>(out, static_cast<std::uint32_t>(data.size()));
    out.append(reinterpret_cast<const char*>(data.data()), data.size());
    return AtomicFile::Write(path, out, why);
}

}  // namespace engine
