/*
 * Builds the new contents in a temporary file, then renames it over the target. The file is synced
 * before the rename so that the target's name does not come to point at bytes still missing from
 * the disk. Steps that fail between creating the temporary file and renaming it remove that file
 * again.
 */
#include "engine/core/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string Describe(const char* step, const std::filesystem::path& path, int err) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // A write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers
        // the other 6.
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

int FsyncRetry(int fd) {
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace

// The name is fixed per target, so two writes to the same target must not overlap.
std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    return temp;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view contents, std::string& error) {
    const std::filesystem::path temp = TempPathFor(target);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("cannot create", temp, errno);
        return false;
    }
    if (!WriteAll(fd, contents)) {
        // The message is built first, since close and unlink may overwrite errno.
        error = Describe("cannot write", temp, errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (FsyncRetry(fd) != 0) {
        error = Describe("cannot sync", temp, errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // Some write errors are reported only on close, so it is checked before the old file is
    // replaced.
    if (::close(fd) != 0) {
        error = Describe("cannot close", temp, errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = Describe("cannot rename over", target, errno);
        ::unlink(temp.c_str());
        return false;
    }

    // The rename itself lives in the folder; sync it so the new name survives a power cut.
    std::filesystem::path folder = target.parent_path();
    // A bare file name has no parent path and lies in the working folder.
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = Describe("cannot open folder", folder, errno);
        return false;
    }
    int rc = FsyncRetry(dir);
    int err = errno;
    ::close(dir);
    if (rc != 0) {
        error = Describe("cannot sync folder", folder, err);
        return false;
    }
    return true;
}

}  // namespace engine
