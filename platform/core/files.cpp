/*
 * Reads whole files into memory, replaces whole files and sets damaged ones aside. Both
 * WriteFileAtomic overloads and the throwing variant end in one routine, whose steps must keep
 * their order: write the temporary file, sync it, close it, rename it, sync the folder. Failures
 * come back as an empty optional, an error code or an empty path, and WriteFileAtomicOrThrow turns
 * the error code into an exception.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Platform {
namespace fs = std::filesystem;

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path) {
    // Sized from fstat and read in large blocks (pictures are megabytes); reads on to the real
    // end in case the file grew meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // The spare byte leaves room for the read that reports the end. A 10-byte file gets 11 bytes:
    // the first read can fill 10, the next returns 0, and the buffer never grows.
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
    size_t used = 0;
    for (;;) {
        // Growing first keeps the requested length above zero, since a zero-length read returns 0
        // and would pass for the end of the file.
        if (used == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

std::optional<std::string> ReadFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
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
    // The temporary file must share the target's folder, because rename cannot cross file systems.
    // A bare "a.txt" uses ".".
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // Unique per process and call, so two writers never share a temporary file.
    std::string tmpName = ".";
    tmpName += path.filename().string();
    tmpName += ".tmp-";
    tmpName += std::to_string(::getpid());
    tmpName += '-';
    tmpName += std::to_string(s_counter.fetch_add(1));
    const fs::path tmp = folder / tmpName;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        // Take errno before close and unlink, which may overwrite it.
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
    // Syncing the folder is best effort: the new content is already in place, so a failure here is
    // not reported.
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
