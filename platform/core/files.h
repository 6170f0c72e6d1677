#pragma once
// File helpers: whole-file reads and crash-safe whole-file writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Platform {

// Largest file the whole-file reads take unless the caller names another bound. The game's own
// largest files (atlas pages) are a few megabytes; paths come from settings, scripts and data.
constexpr uint64_t MAX_READ_BYTES = 64ull << 20;

// Reads a whole regular file; nothing when it does not exist or cannot be read. A path that
// names something other than a regular file (a folder, a device, a pipe) or a file larger than
// `maxBytes` answers nothing too, with a warning naming the path and the reason, and is never
// read (a device like /dev/zero never ends).
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                  uint64_t maxBytes = MAX_READ_BYTES);
std::optional<std::string> ReadFileText(const std::filesystem::path& path, uint64_t maxBytes = MAX_READ_BYTES);

// Replaces `path` atomically with `bytes`: writes a sibling temporary file, flushes and fsyncs
// it, renames it over `path`, then fsyncs the folder. A crash at any moment leaves the old file
// or the new one, never a torn or empty one. On failure (full disk, no permission) the old file
// is left untouched, the temporary file is removed, and the error is returned. The temporary
// file is created exclusively and never through a symbolic link; `path` is replaced only when
// it is a regular file or absent (a link, a folder or a device there fails with the error).
std::error_code WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
std::error_code WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

// Same as WriteFileAtomic but throws std::system_error on failure, naming the path.
void WriteFileAtomicOrThrow(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Moves a damaged file out of the way as "<name>.corrupt-<unix seconds>[-n]" beside it and
// answers the new path (empty when the move failed). Used so bad data is kept, not overwritten.
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace Platform
