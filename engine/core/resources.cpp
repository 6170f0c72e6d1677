/*
 * Finds a text by trying each search folder with each extension and returning the first file that
 * can be read. Absolute paths and ".." are refused with a warning, while a missing resource gives
 * nullopt silently.
 */
#include "engine/core/resources.h"

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Engine {

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    std::filesystem::path rel(resourcePath);
    if (rel.is_absolute()) {
        Platform::Log::Warning("resource path must be relative: " + std::string(resourcePath));
        return std::nullopt;
    }
    for (auto& part : rel)
        if (part == "..") {
            Platform::Log::Warning("resource path may not leave the assets folder: " + std::string(resourcePath));
            return std::nullopt;
        }
    // Folders are the outer loop, so a ".json" in the first beats a ".txt" in the second.
    for (const auto& folder : Platform::Paths::AssetSearchPaths()) {
        const auto base = folder / rel;
        for (const char* ext : {".txt", ".json", ""}) {
            auto p = base;
            p += ext;
            if (auto text = Platform::ReadFileText(p)) return text;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
