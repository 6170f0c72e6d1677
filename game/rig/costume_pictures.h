#pragma once
// The pictures that stand for catalogue items, by skin key: the list pictures (item cells,
// swatches, background thumbnails) and the full-size background pictures, as tools/artgen
// writes them. Each kind has an index file naming its atlas pages:
//
//   items/items_index.json              {"cell": 252, "pages": ["items_0.json", ...],
//                                        "items": {"hat/beret_red": 0, ...}}   // skin -> page
//   backgrounds/backgrounds_index.json  {"pages": ["backgrounds_0.json"], "items": {...}}
//
// Page paths are relative to their index file. Pages are loaded on first use through the
// renderer's asset cache; a region is named by the item's skin key. A missing index leaves
// that kind without pictures (one log line); a malformed index is refused with a log line;
// entries of the wrong type are skipped. Pictures given in code (SetItemPicture) are found
// before the files. Main thread only; the renderer must outlive this object.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/fwd.h"
#include "engine/render/texture.h"

namespace Game {

class CostumePictures {
public:
    struct Index {
        std::vector<std::string> pages;
        std::map<std::string, int, std::less<>> items;   // skin -> page; pages out of range skipped
    };
    // `origin` names the text in log lines.
    static std::optional<Index> ParseIndex(std::string_view text, std::string_view origin);

    // No pictures at all (runs without art); SetItemPicture may still add some.
    CostumePictures() = default;
    // Reads the two index files (full paths; an empty path: none of that kind).
    CostumePictures(Engine::Renderer& renderer, const std::filesystem::path& itemIndex,
                    const std::filesystem::path& backgroundIndex);

    // The item's list picture, or nothing.
    std::optional<Engine::Sprite> ItemPicture(std::string_view skin) const;
    // The full picture of a background item, else its list picture, else nothing.
    std::optional<Engine::Sprite> BackgroundPicture(std::string_view skin) const;

    void SetItemPicture(std::string skin, Engine::Sprite sprite) { _itemOverrides[std::move(skin)] = std::move(sprite); }
    void SetBackgroundPicture(std::string skin, Engine::Sprite sprite) { _backgroundOverrides[std::move(skin)] = std::move(sprite); }

    size_t itemCount() const { return _items.index.items.size() + _itemOverrides.size(); }

private:
    struct Kind {
        std::filesystem::path folder;
        Index index;
        mutable std::vector<Engine::AtlasPtr> pages;   // loaded on first use
    };
    static Kind Read(const std::filesystem::path& indexPath, const char* what);
    std::optional<Engine::Sprite> Find(const Kind& kind, std::string_view skin) const;

    Engine::Renderer* _renderer = nullptr;
    Kind _items, _backgrounds;
    std::map<std::string, Engine::Sprite, std::less<>> _itemOverrides, _backgroundOverrides;
};

}  // namespace Game
