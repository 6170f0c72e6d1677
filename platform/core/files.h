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

// Reads a whole file; nothing when it does not exist or cannot be read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

// Replaces `path` atomically with `bytes`: writes a sibling temporary file, flushes and fsyncs
// it, renames it over `path`, then fsyncs the folder. A crash at any moment leaves the old file
// or the new one, never a torn or empty one. On failure (full disk, no permission) the old file
// is left untouched, the temporary file is removed, and the error is returned.
std::error_code WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
std::error_code WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

// Same as WriteFileAtomic but throws std::system_error on failure, naming the path.
void WriteFileAtomicOrThrow(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Moves a damaged file out of the way as "<name>.corrupt-<unix seconds>[-n]" beside it and
// answers the new path (empty when the move failed). Used so bad data is kept, not overwritten.
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace Platform
