/*
 * Maps a skin key to a sprite, reading atlas pages only when a picture on them is asked for. The
 * constructor parses both indexes into sorted sets. A request then goes from overrides to
 * ChooseSet, to a page path, to the page table of its Kind, and to ReadPage when no live atlas is
 * found there. Checks made while parsing let the lookup index pages without repeating them. The
 * page table holds weak references, so the sprites handed out are what keep a page in memory.
 */
#include "game/rig/costume_pictures.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/json_parse.h"

namespace Game {
namespace {

using Json = nlohmann::json;

// One set from its JSON object; nothing (logged) when it lacks the "pages" list or the
// "items" object.
std::optional<CostumePictures::Set> ParseSet(const Json& node, const std::string& where) {
    auto pages = node.find("pages");
    auto items = node.find("items");
    if (pages == node.end() || !pages->is_array() || items == node.end() || !items->is_object()) {
        Platform::Log::Warning(where + ": needs a \"pages\" list and an \"items\" object; no pictures from it");
        return std::nullopt;
    }
    CostumePictures::Set set;
    if (auto cell = node.find("cell"); cell != node.end()) {
        // The range is checked in 64 bits before narrowing to int. A refused value such as 0 or
        // 70000 leaves cell at 0, so the set sorts first and ChooseSet can return it only as the
        // fallback.
        if (cell->is_number_integer() && cell->get<int64_t>() > 0 && cell->get<int64_t>() <= 1 << 16)
            set.cell = static_cast<int>(cell->get<int64_t>());
        else
            Platform::Log::Warning(where + ": \"cell\" is not a pixel size; the set's size is unknown");
    }
    for (const auto& p : *pages) {
        // A page that is not text keeps its place (the items count pages by position).
        set.pages.push_back(p.is_string() ? p.get<std::string>() : std::string{});
        if (!p.is_string()) Platform::Log::Warning(where + ": page " + std::to_string(set.pages.size() - 1) + " is not text");
    }
    int skipped = 0;
    for (auto it = items->begin(); it != items->end(); ++it) {
        if (!it.value().is_number_integer()) {
            ++skipped;
            continue;
        }
        const auto page = it.value().get<int64_t>();
        // Find indexes pages with this number unchecked, so a bad one must stop here. With two
        // text pages, 0 and 1 pass while -1 and 2 are skipped; a page blanked above is refused
        // too.
        if (page < 0 || page >= static_cast<int64_t>(set.pages.size()) || set.pages[static_cast<size_t>(page)].empty()) {
            ++skipped;
            continue;
        }
        set.items.emplace(it.key(), static_cast<int>(page));
    }
    if (skipped) Platform::Log::Warning(where + ": " + std::to_string(skipped) + " item(s) name no valid page; they have no picture");
    return set;
}

// A page read straight from its files; null (logged) when either cannot be read.
Engine::AtlasPtr ReadPage(Engine::Renderer& renderer, const std::filesystem::path& json) {
    const std::string origin = json.string();
    const auto text = Platform::ReadFileText(json);
    if (!text) {
        Platform::Log::Warning(origin + ": cannot read the picture page; its items have no picture");
        return nullptr;
    }
    const auto description = Engine::ParseAtlasDescription(*text, origin);
    if (!description) return nullptr;
    std::filesystem::path png = description->texture;
    // A relative texture path is taken from the page's own folder, not the working directory.
    if (png.is_relative()) png = json.parent_path() / png;
    Engine::TexturePtr texture = Engine::Texture::Load(renderer, png);
    // A placeholder counts as a failure, so Find marks the page failed instead of handing out
    // sprites of the placeholder.
    if (!texture || texture->isPlaceholder()) return nullptr;
    return Engine::Atlas::FromDescription(std::move(texture), *description, origin);
}

}  // namespace

std::optional<CostumePictures::Index> CostumePictures::ParseIndex(std::string_view text, std::string_view origin) {
    const Json root = Platform::JsonParseOrDiscarded(text);
    const std::string where(origin);
    // A discarded parse result is not an object either, so this refuses it as well.
    if (!root.is_object()) {
        Platform::Log::Warning(where + ": not a JSON object; no pictures from it");
        return std::nullopt;
    }
    Index index;
    auto sets = root.find("sets");
    // Without "sets" the root itself is the one set, and a bad one refuses the index. In a list a
    // bad set is only dropped, so the result may hold no sets at all.
    if (sets == root.end()) {
        auto set = ParseSet(root, where);
        if (!set) return std::nullopt;
        index.sets.push_back(std::move(*set));
        return index;
    }
    if (!sets->is_array()) {
        Platform::Log::Warning(where + ": \"sets\" is not a list; no pictures from it");
        return std::nullopt;
    }
    for (size_t i = 0; i < sets->size(); ++i) {
        const Json& node = (*sets)[i];
        // Numbered by place in the file, because the sort below may move the sets.
        const std::string at = where + " set " + std::to_string(i);
        if (!node.is_object()) {
            Platform::Log::Warning(at + ": not an object; skipped");
            continue;
        }
        if (auto set = ParseSet(node, at)) index.sets.push_back(std::move(*set));
    }
    // ChooseSet depends on this order. Sets of equal cell size keep their file order.
    std::stable_sort(index.sets.begin(), index.sets.end(), [](const Set& a, const Set& b) { return a.cell < b.cell; });
    return index;
}

// The result points into `index` and is valid only while its sets stay unchanged.
const CostumePictures::Set* CostumePictures::ChooseSet(const Index& index, std::string_view skin, float pixels) {
    const Set* largest = nullptr;
    for (const Set& set : index.sets) {
        if (!set.items.count(skin)) continue;
        // With cells of 96 and 192, the smaller set serves up to 110.4 pixels: 110 takes 96, 111
        // takes 192, and 300 fits neither and falls back to 192.
        if (pixels > 0 && static_cast<float>(set.cell) * UPSCALE_ALLOWED >= pixels) return &set;
        largest = &set;   // sets are sorted smallest first
    }
    return largest;
}

// Each failure still returns a usable Kind whose index is empty, so lookups in it find nothing.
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
    return kind;
}

CostumePictures::CostumePictures(Engine::Renderer& renderer, const std::filesystem::path& itemIndex,
                                 const std::filesystem::path& backgroundIndex)
    : _renderer(&renderer), _items(Read(itemIndex, "item")), _backgrounds(Read(backgroundIndex, "background")) {}

std::optional<Engine::Sprite> CostumePictures::Find(const Kind& kind, std::string_view skin, float pixels) const {
    if (!_renderer) return std::nullopt;
    const Set* set = ChooseSet(kind.index, skin, pixels);
    if (!set) return std::nullopt;
    // ChooseSet returns only a set that holds the skin, so this find cannot miss.
    const std::string& file = set->pages[static_cast<size_t>(set->items.find(skin)->second)];
    // Creates the entry on first request; the table is mutable so that this const method can
    // record the outcome. Sets naming the same path share one entry.
    Page& page = kind.pages[file];
    if (page.failed) return std::nullopt;
    Engine::AtlasPtr atlas = page.atlas.lock();
    if (!atlas) {
        atlas = ReadPage(*_renderer, kind.folder / file);
        if (!atlas) {
            page.failed = true;
            return std::nullopt;
        }
        // Only a weak reference is stored; the local pointer keeps the page alive until the sprite
        // takes a share below.
        page.atlas = atlas;
    }
    std::optional<Engine::Sprite> sprite = atlas->Find(skin);
    // The sprite owns its page (aliasing the atlas's texture), so the page lives as long as the
    // sprites handed out of it and no longer.
    if (sprite) sprite->texture = Engine::TexturePtr(atlas, sprite->texture.get());
    return sprite;
}

std::optional<Engine::Sprite> CostumePictures::ItemPicture(std::string_view skin, float pixels) const {
    // An override is returned whatever size was asked for.
    if (auto it = _itemOverrides.find(skin); it != _itemOverrides.end()) return it->second;
    return Find(_items, skin, pixels);
}

std::optional<Engine::Sprite> CostumePictures::BackgroundPicture(std::string_view skin) const {
    if (auto it = _backgroundOverrides.find(skin); it != _backgroundOverrides.end()) return it->second;
    // Zero pixels asks for the largest set. The fallback below also sees item overrides, as it
    // goes through ItemPicture.
    if (auto sprite = Find(_backgrounds, skin, 0)) return sprite;
    return ItemPicture(skin);
}

size_t CostumePictures::itemCount() const {
    // Keyed by skin so that one found in several sets, or also overridden, counts once. The views
    // point at keys of maps that do not change during the call.
    std::map<std::string_view, bool> skins;
    for (const Set& set : _items.index.sets)
        for (const auto& [skin, page] : set.items) skins[skin] = true;
    for (const auto& [skin, sprite] : _itemOverrides) skins[skin] = true;
    return skins.size();
}

size_t CostumePictures::loadedPageCount() const {
    size_t n = 0;
    for (const Kind* kind : {&_items, &_backgrounds})
        for (const auto& [file, page] : kind->pages) n += page.atlas.expired() ? 0 : 1;
    return n;
}

}  // namespace Game
