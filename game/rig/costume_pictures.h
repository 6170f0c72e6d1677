#pragma once
// The pictures that stand for catalogue items, by skin key: the list pictures (item cells,
// swatches, background thumbnails) and the full-size background pictures, as tools/artgen
// writes them. Each kind has an index file naming its atlas pages:
//
//   items/items_index.json  {"sets": [{"cell": 192, "pages": ["items_hair_0.json", ...],
//                                      "items": {"hair/bob_brown": 0, ...}},      // skin -> page
//                                     {"cell": 96, "pages": [...], "items": {...}}]}
//   backgrounds/backgrounds_index.json  {"pages": ["backgrounds_0.json"], "items": {...}}
//
// A set is one drawing of the pictures at `cell` pixels square; the generator puts each slot's
// pictures on pages of their own, so a wardrobe tab reads only its slot's pages. An index
// without "sets" is one set (its "cell", default 0, "pages" and "items"). Page paths are
// relative to their index file; a region is named by the item's skin key.
//
// Memory follows what is shown: a page is read (PNG decoded) when a picture of it is asked
// for and stays in memory exactly as long as a sprite this object handed out of it is alive
// (the sprites share ownership of their page); asking again after that reads the file again.
// Keep the sprite you draw rather than asking every frame. Pages do not go through the
// renderer's asset cache, which would keep them for the whole run.
//
// A missing index leaves that kind without pictures (one log line); a malformed index is
// refused with a log line; entries of the wrong type are skipped. A page that cannot be read
// is logged once and not read again. Pictures given in code (SetItemPicture) are found before
// the files. Main thread only; the renderer must outlive this object.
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
    struct Set {
        int cell = 0;   // pixels square; 0: unknown
        std::vector<std::string> pages;
        std::map<std::string, int, std::less<>> items;   // skin -> page; pages out of range skipped
    };
    struct Index {
        std::vector<Set> sets;   // by cell size, smallest first
    };
    // `origin` names the text in log lines.
    static std::optional<Index> ParseIndex(std::string_view text, std::string_view origin);

    // A drawn picture may be this much larger than its set's cells (a slight upscale) before a
    // larger set is chosen.
    static constexpr float UPSCALE_ALLOWED = 1.15f;
    // The set of `index` to draw `skin` at `pixels` frame pixels: the smallest holding it whose
    // cells are at least pixels / UPSCALE_ALLOWED, else the largest holding it; `pixels` <= 0
    // asks for the largest. Nothing when no set holds it.
    static const Set* ChooseSet(const Index& index, std::string_view skin, float pixels);

    // No pictures at all (runs without art); SetItemPicture may still add some.
    CostumePictures() = default;
    // Reads the two index files (full paths; an empty path: none of that kind).
    CostumePictures(Engine::Renderer& renderer, const std::filesystem::path& itemIndex,
                    const std::filesystem::path& backgroundIndex);

    // The item's list picture for drawing at `pixels` frame pixels (see ChooseSet; 0: the
    // largest), or nothing.
    std::optional<Engine::Sprite> ItemPicture(std::string_view skin, float pixels = 0) const;
    // The full picture of a background item, else its largest list picture, else nothing.
    std::optional<Engine::Sprite> BackgroundPicture(std::string_view skin) const;

    void SetItemPicture(std::string skin, Engine::Sprite sprite) { _itemOverrides[std::move(skin)] = std::move(sprite); }
    void SetBackgroundPicture(std::string skin, Engine::Sprite sprite) { _backgroundOverrides[std::move(skin)] = std::move(sprite); }

    // Items with a list picture in some set, plus those given in code.
    size_t itemCount() const;
    // Pages of either kind in memory now (held by live sprites).
    size_t loadedPageCount() const;

private:
    struct Page {
        std::weak_ptr<const Engine::Atlas> atlas;   // alive while a sprite of it is
        bool failed = false;                        // unreadable: not read again
    };
    struct Kind {
        std::filesystem::path folder;
        Index index;
        mutable std::map<std::string, Page, std::less<>> pages;   // by page path
    };
    static Kind Read(const std::filesystem::path& indexPath, const char* what);
    std::optional<Engine::Sprite> Find(const Kind& kind, std::string_view skin, float pixels) const;

    Engine::Renderer* _renderer = nullptr;
    Kind _items, _backgrounds;
    std::map<std::string, Engine::Sprite, std::less<>> _itemOverrides, _backgroundOverrides;
};

}  // namespace Game
