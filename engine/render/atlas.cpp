/*
 * Turns a JSON atlas description into a map of named sprites on one shared texture. Atlas::Load
 * reads the text, ParseAtlasDescription checks it, AtlasTexturePath locates the picture, the
 * renderer's asset cache loads it, and FromDescription fits the regions to the real texture size.
 * Parsing needs no texture, so checks against its bounds wait until FromDescription. Bad input
 * costs as little as possible: an optional field falls back to its default, a region is skipped,
 * and an unusable file gives an empty atlas on the placeholder.
 */
#include "engine/render/atlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/asset_cache.h"
#include "engine/render/renderer.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/json_parse.h"

namespace Engine {
namespace {

using Json = nlohmann::json;
// Keeps rounded coordinates, and sums such as x + w (at most 131072), well within int.
constexpr double MAX_COORD = 65536;

bool ReadNumber(const Json& obj, const char* key, double lo, double hi, double& out) {
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    // NaN fails both comparisons and would pass as in range, hence the separate finite check. The
    // bounds are inclusive, and `out` is untouched on failure.
    if (!std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ReadNumbers(const Json& value, size_t count, double lo, double hi, double* out) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        const double v = value[i].get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) return false;
        out[i] = v;
    }
    return true;
}

}  // namespace

std::optional<AtlasDescription> ParseAtlasDescription(std::string_view json, std::string_view origin) {
    const std::string where(origin);
    const Json doc = Platform::JsonParseOrDiscarded(json);
    if (doc.is_discarded()) {
        Platform::Log::Error("atlas '" + where + "': not valid JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        Platform::Log::Error("atlas '" + where + "': the top level is not an object");
        return std::nullopt;
    }
    const auto tex = doc.find("texture");
    // The type test must come before get_ref, which throws when the value is not a string.
    if (tex == doc.end() || !tex->is_string() || tex->get_ref<const std::string&>().empty()) {
        Platform::Log::Error("atlas '" + where + "': missing \"texture\" file name");
        return std::nullopt;
    }
    AtlasDescription d;
    d.texture = tex->get<std::string>();
    // An absent key silently keeps the default; only a present but unusable value is worth a
    // warning.
    if (doc.contains("pixelsPerUnit")) {
        double ppu = 0;
        if (ReadNumber(doc, "pixelsPerUnit", 1e-6, 1e6, ppu)) d.pixelsPerUnit = static_cast<float>(ppu);
        else Platform::Log::Warning("atlas '" + where + "': bad \"pixelsPerUnit\", using 100");
    }
    const auto regions = doc.find("regions");
    // An atlas without regions is valid and keeps its texture name.
    if (regions == doc.end()) return d;
    if (!regions->is_object()) {
        Platform::Log::Error("atlas '" + where + "': \"regions\" is not an object; no regions loaded");
        return d;
    }
    for (const auto& [name, value] : regions->items()) {
        if (!value.is_object()) {
            Platform::Log::Error("atlas '" + where + "': region '" + name + "' is not an object; skipped");
            continue;
        }
        double x, y, w, h;
        // The four doubles start uninitialised and the chain stops at the first failure, so they
        // may be read only once all four calls succeed.
        if (!ReadNumber(value, "x", 0, MAX_COORD, x) || !ReadNumber(value, "y", 0, MAX_COORD, y) ||
            !ReadNumber(value, "w", 1, MAX_COORD, w) || !ReadNumber(value, "h", 1, MAX_COORD, h)) {
            Platform::Log::Error("atlas '" + where + "': region '" + name +
                                 "' needs numbers x, y >= 0 and w, h >= 1; skipped");
            continue;
        }
        AtlasRegion r;
        r.name = name;
        // Rounding cannot break the limits just checked: w = 1.4 becomes 1, never 0, and x = 10.5
        // becomes 11.
        r.rect = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                  static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
        // The range is far wider than 0 to 1, so a pivot may lie outside its region.
        if (const auto p = value.find("pivot"); p != value.end()) {
            double pv[2];
            if (ReadNumbers(*p, 2, -1e6, 1e6, pv)) r.pivot = {static_cast<float>(pv[0]), static_cast<float>(pv[1])};
            else Platform::Log::Warning("atlas '" + where + "': region '" + name + "' has a bad pivot; using the centre");
        }
        if (const auto b = value.find("border"); b != value.end()) {
            double bv[4];
            if (ReadNumbers(*b, 4, 0, MAX_COORD, bv))
                r.border = {static_cast<float>(bv[0]), static_cast<float>(bv[1]), static_cast<float>(bv[2]),
                            static_cast<float>(bv[3])};
            else Platform::Log::Warning("atlas '" + where + "': region '" + name + "' has a bad border; none used");
        }
        d.regions.push_back(std::move(r));
    }
    std::sort(d.regions.begin(), d.regions.end(), [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
    return d;
}

// The absolute result makes the asset cache use the path as given instead of trying its search
// folders. For "/a/ui/hub.json" and "btn.png" it is "/a/ui/btn.png"; if the working directory
// cannot be obtained, the plain joined path is returned.
std::filesystem::path AtlasTexturePath(const std::filesystem::path& jsonPath, const AtlasDescription& description) {
    std::filesystem::path png = description.texture;
    if (png.is_relative()) {
        std::error_code ec;
        png = std::filesystem::absolute(jsonPath.parent_path() / png, ec);
        if (ec) png = jsonPath.parent_path() / description.texture;
    }
    return png;
}

// Public because std::make_shared has to call it; the Private tag, which outside code cannot name,
// steers creation through FromDescription.
Atlas::Atlas(Private, TexturePtr texture, std::string origin) : _texture(std::move(texture)), _origin(std::move(origin)) {}

// Accepts a null texture and treats it like a placeholder, with an empty rectangle for each
// sprite.
AtlasPtr Atlas::FromDescription(TexturePtr texture, const AtlasDescription& description, std::string_view origin) {
    auto atlas = std::make_shared<Atlas>(Private{}, texture, std::string(origin));
    const bool placeholder = !texture || texture->isPlaceholder();
    const PixelRect bounds = texture ? PixelRect{0, 0, texture->width(), texture->height()} : PixelRect{};
    for (const AtlasRegion& r : description.regions) {
        Sprite s;
        s.texture = texture;
        s.name = r.name;
        s.pivot = r.pivot;
        s.pixelsPerUnit = description.pixelsPerUnit;
        // Region coordinates mean nothing on the placeholder, so each name stays available but
        // shows the whole picture, with the default border.
        if (placeholder) {
            s.rect = bounds;   // the whole magenta stand-in
        } else {
            // On a 256 pixel wide texture, a region at x = 240 with w = 32 shrinks to w = 16; one
            // at x = 300 becomes empty and is dropped below, so Find does not know its name.
            s.rect = r.rect.Intersect(bounds);
            if (!(s.rect == r.rect))
                Platform::Log::Warning("atlas '" + std::string(origin) + "': region '" + r.name +
                                       "' reaches outside the texture; clipped");
            if (s.rect.empty()) continue;
            s.border = r.border;
        }
        atlas->_sprites.emplace(r.name, std::move(s));
    }
    return atlas;
}

// Both failure paths pass an empty description, so the atlas has no sprites but keeps its origin
// for later log lines.
AtlasPtr Atlas::Load(Renderer& renderer, const std::filesystem::path& jsonPath) {
    const std::string origin = jsonPath.string();
    const auto text = Platform::ReadFileText(jsonPath);
    if (!text) {
        Platform::Log::Error("atlas '" + origin + "': cannot read the file");
        return FromDescription(renderer.placeholder(), {}, origin);
    }
    const auto description = ParseAtlasDescription(*text, origin);
    if (!description) return FromDescription(renderer.placeholder(), {}, origin);
    TexturePtr texture = renderer.assets().LoadTexture(AtlasTexturePath(jsonPath, *description));
    return FromDescription(std::move(texture), *description, origin);
}

std::vector<std::string> Atlas::names() const {
    std::vector<std::string> out;
    out.reserve(_sprites.size());
    for (const auto& [name, sprite] : _sprites) out.push_back(name);
    return out;
}

// Returns a copy that shares ownership of the texture, so the sprite stays usable after the atlas
// is gone.
std::optional<Sprite> Atlas::Find(std::string_view name) const {
    const auto it = _sprites.find(name);
    if (it == _sprites.end()) return std::nullopt;
    return it->second;
}

Sprite Atlas::Get(std::string_view name) const {
    if (auto s = Find(name)) return *s;
    // Once per atlas and name, so a missing picture drawn every frame does not flood the log.
    static std::set<std::string> s_reported;
    // insert reports true only for a new key. The set lasts for the whole run and is keyed by
    // origin, so reloading the same atlas does not log the name again.
    if (s_reported.insert(_origin + "#" + std::string(name)).second)
        Platform::Log::Error("atlas '" + _origin + "': no region named '" + std::string(name) + "'");
    // Without a texture or its renderer there is no placeholder to borrow, and the sprite is a
    // default one carrying just the requested name.
    Renderer* r = _texture ? _texture->renderer() : nullptr;
    Sprite s = r ? Sprite::FromTexture(r->placeholder()) : Sprite{};
    s.name = std::string(name);
    return s;
}

}  // namespace Engine
