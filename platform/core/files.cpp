#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {
// Opens `path` for a whole-file read: a regular file of at most `maxBytes`. Answers the open
// descriptor and its size, or -1.
int OpenForRead(const fs::path& path, uint64_t maxBytes, size_t& size) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        // A folder is probed by some callers on purpose; anything else was named by mistake.
        if (!S_ISDIR(st.st_mode)) Log::Warning("cannot read " + path.string() + ": not a regular file");
        return -1;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        Log::Warning("cannot read " + path.string() + ": " + std::to_string(st.st_size) + " bytes, more than the limit of " +
                     std::to_string(maxBytes));
        return -1;
    }
    size = static_cast<size_t>(st.st_size);
    return fd;
}

// Reads up to `maxBytes` into `bytes` (sized from fstat, read in large blocks: pictures are
// megabytes); reads on to the real end in case the file grew meanwhile, within the bound.
template <class Buffer>
bool ReadAllBounded(int fd, const fs::path& path, size_t size, uint64_t maxBytes, Buffer& bytes) {
    bytes.resize(size + 1);
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > maxBytes) {
                Log::Warning("cannot read " + path.string() + ": it grew past the limit of " + std::to_string(maxBytes) +
                             " bytes");
                return false;
            }
            bytes.resize(std::min<uint64_t>(bytes.size() * 2 + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) {
        Log::Warning("cannot read " + path.string() + ": it grew past the limit of " + std::to_string(maxBytes) + " bytes");
        return false;
    }
    bytes.resize(used);
    return true;
}

template <class Buffer>
std::optional<Buffer> ReadWhole(const fs::path& path, uint64_t maxBytes) {
    size_t size = 0;
    const int fd = OpenForRead(path, maxBytes, size);
    if (fd < 0) return std::nullopt;
    Buffer bytes;
    const bool ok = ReadAllBounded(fd, path, size, maxBytes, bytes);
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}
}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path, uint64_t maxBytes) {
    return ReadWhole<std::vector<uint8_t>>(path, maxBytes);
}

std::optional<std::string> ReadFileText(const fs::path& path, uint64_t maxBytes) {
    return ReadWhole<std::string>(path, maxBytes);
}

namespace {
std::error_code LastError() { return {errno, std::generic_category()}; }

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the data, so the loop goes on from the first unwritten
        // byte.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::error_code WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes) {
    static std::atomic<unsigned> s_counter{0};
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // Only a regular file (or nothing) at `path` is replaced: a link, a folder, a device or a
    // pipe someone put there is left alone and the write fails.
    struct stat target {};
    if (::lstat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
        return std::make_error_code(S_ISDIR(target.st_mode) ? std::errc::is_a_directory : std::errc::file_exists);
    // Unique per process and call, so two writers never share a temporary file. Made
    // exclusively and never through a link: a name already taken (a stale file of an earlier
    // process with the same id, a planted link) is never written through; the next is tried.
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        std::string tmpName = ".";
        tmpName += path.filename().string();
        tmpName += ".tmp-";
        tmpName += std::to_string(::getpid());
        tmpName += '-';
        tmpName += std::to_string(s_counter.fetch_add(1));
        tmp = folder / tmpName;
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return LastError();
    }
    if (fd < 0) return LastError();
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        std::error_code ec = LastError();
        ::close(fd);
        ::unlink(tmp.c_str());
        return ec;
    }
    if (::close(fd) != 0) {
        std::error_code ec = LastError();
        ::unlink(tmp.c_str());
        return ec;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::error_code ec = LastError();
        ::unlink(tmp.c_str());
        return ec;
    }
    // Make the rename itself durable.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

std::error_code WriteFileAtomic(const fs::path& path, std::string_view text) {
    return WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void WriteFileAtomicOrThrow(const fs::path& path, std::span<const uint8_t> bytes) {
    if (std::error_code ec = WriteFileAtomic(path, bytes))
        throw std::system_error(ec, "cannot write " + path.string());
}

fs::path MoveAside(const fs::path& path) {
    using namespace std::chrono;
    const auto now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    const std::string base = path.string() + ".corrupt-" + std::to_string(now);
    for (int n = 0; n < 100; ++n) {
        // Tries base, then base-1 up to base-99, so files moved within one second get different
        // names.
        fs::path target = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        std::error_code ec;
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        if (!ec) return target;
        return {};
    }
    return {};
}

}  // namespace Platform
