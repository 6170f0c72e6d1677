#include "game/rig/costume_pictures.h"

#include <nlohmann/json.hpp>

#include "engine/render/asset_cache.h"
#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace Game {

std::optional<CostumePictures::Index> CostumePictures::ParseIndex(std::string_view text, std::string_view origin) {
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    const std::string where(origin);
    if (!root.is_object()) {
        Platform::Log::Warning(where + ": not a JSON object; no pictures from it");
        return std::nullopt;
    }
    auto pages = root.find("pages");
    auto items = root.find("items");
    if (pages == root.end() || !pages->is_array() || items == root.end() || !items->is_object()) {
        Platform::Log::Warning(where + ": needs a \"pages\" list and an \"items\" object; no pictures from it");
        return std::nullopt;
    }
    Index index;
    for (const auto& p : *pages) {
        // A page that is not text keeps its place (the items count pages by position).
        index.pages.push_back(p.is_string() ? p.get<std::string>() : std::string{});
        if (!p.is_string()) Platform::Log::Warning(where + ": page " + std::to_string(index.pages.size() - 1) + " is not text");
    }
    int skipped = 0;
    for (auto it = items->begin(); it != items->end(); ++it) {
        if (!it.value().is_number_integer()) {
            ++skipped;
            continue;
        }
        const auto page = it.value().get<int64_t>();
        if (page < 0 || page >= static_cast<int64_t>(index.pages.size()) || index.pages[static_cast<size_t>(page)].empty()) {
            ++skipped;
            continue;
        }
        index.items.emplace(it.key(), static_cast<int>(page));
    }
    if (skipped) Platform::Log::Warning(where + ": " + std::to_string(skipped) + " item(s) name no valid page; they have no picture");
    return index;
}

CostumePictures::Kind CostumePictures::Read(const std::filesystem::path& indexPath, const char* what) {
    Kind kind;
    if (indexPath.empty()) return kind;
    kind.folder = indexPath.parent_path();
    const auto text = Platform::ReadFileText(indexPath);
    if (!text) {
        Platform::Log::Info(std::string("no ") + what + " pictures: " + indexPath.string() + " is missing");
        return kind;
    }
    if (auto index = ParseIndex(*text, indexPath.string())) kind.index = std::move(*index);
    kind.pages.resize(kind.index.pages.size());
    return kind;
}

CostumePictures::CostumePictures(Engine::Renderer& renderer, const std::filesystem::path& itemIndex,
                                 const std::filesystem::path& backgroundIndex)
    : _renderer(&renderer), _items(Read(itemIndex, "item")), _backgrounds(Read(backgroundIndex, "background")) {}

std::optional<Engine::Sprite> CostumePictures::Find(const Kind& kind, std::string_view skin) const {
    auto it = kind.index.items.find(skin);
    if (it == kind.index.items.end() || !_renderer) return std::nullopt;
    const auto page = static_cast<size_t>(it->second);
    Engine::AtlasPtr& atlas = kind.pages[page];
    if (!atlas) atlas = _renderer->assets().LoadAtlas(kind.folder / kind.index.pages[page]);
    return atlas->Find(skin);
}

std::optional<Engine::Sprite> CostumePictures::ItemPicture(std::string_view skin) const {
    if (auto it = _itemOverrides.find(skin); it != _itemOverrides.end()) return it->second;
    return Find(_items, skin);
}

std::optional<Engine::Sprite> CostumePictures::BackgroundPicture(std::string_view skin) const {
    if (auto it = _backgroundOverrides.find(skin); it != _backgroundOverrides.end()) return it->second;
    if (auto sprite = Find(_backgrounds, skin)) return sprite;
    return ItemPicture(skin);
}

}  // namespace Game
