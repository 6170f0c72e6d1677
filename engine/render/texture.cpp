#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/render/renderer.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

constexpr int MAX_TEXTURE_SIDE = 16384;

// Software renderers get ARGB8888, the format of their frame target: SDL blends, tints and
// scales that pair with its dedicated blitters, while other pairs fall to its slow generic one.
SDL_Texture* MakeSdlTexture(Renderer* renderer, int w, int h, const uint8_t* rgba) {
    SDL_Renderer* sdl = renderer ? renderer->sdl() : nullptr;
    if (!sdl) return nullptr;
    const bool native = renderer->isSoftware();
    SDL_Texture* t = SDL_CreateTexture(sdl, native ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    if (native) {
        std::vector<uint8_t> argb(static_cast<size_t>(w) * h * 4);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
        SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    } else {
        SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

Texture::Texture(Private, Renderer& renderer, int w, int h, std::vector<uint8_t> rgba, std::string name,
                 bool placeholder)
    : _renderer(&renderer), _w(w), _h(h), _rgba(std::move(rgba)), _name(std::move(name)), _placeholder(placeholder) {
    _texture = MakeSdlTexture(&renderer, _w, _h, _rgba.data());
    if (!_texture && renderer.sdl())
        Platform::Log::Error("texture: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                             " texture for '" + _name + "': " + SDL_GetError());
    _opaque = true;
    for (size_t i = 3; i < _rgba.size(); i += 4)
        if (_rgba[i] != 255) {
            _opaque = false;
            break;
        }
    renderer.RegisterTexture(this);
}

Texture::~Texture() {
    if (_renderer) _renderer->UnregisterTexture(this);
    ReleaseGpu();
}

void Texture::ReleaseGpu() const {
    if (_texture) SDL_DestroyTexture(_texture);
    if (_grey) SDL_DestroyTexture(_grey);
    _texture = _grey = nullptr;
    _renderer = nullptr;
}

TexturePtr Texture::FromRGBA(Renderer& renderer, int w, int h, std::span<const uint8_t> rgba, std::string name) {
    if (w <= 0 || h <= 0 || w > MAX_TEXTURE_SIDE || h > MAX_TEXTURE_SIDE ||
        rgba.size() < static_cast<size_t>(w) * h * 4) {
        Platform::Log::Error("texture: bad pixel data for '" + name + "' (" + std::to_string(w) + "x" +
                             std::to_string(h) + ", " + std::to_string(rgba.size()) + " bytes)");
        return renderer.placeholder();
    }
    std::vector<uint8_t> copy(rgba.begin(), rgba.begin() + static_cast<size_t>(w) * h * 4);
    return std::make_shared<const Texture>(Private{}, renderer, w, h, std::move(copy), std::move(name), false);
}

TexturePtr Texture::Load(Renderer& renderer, const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Platform::Log::Error("texture: cannot load '" + path.string() + "': " + IMG_GetError());
        return renderer.placeholder();
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Platform::Log::Error("texture: cannot convert '" + path.string() + "': " + SDL_GetError());
        return renderer.placeholder();
    }
    const int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (w > MAX_TEXTURE_SIDE || h > MAX_TEXTURE_SIDE) {
        Platform::Log::Error("texture: '" + path.string() + "' is too large");
        return renderer.placeholder();
    }
    return std::make_shared<const Texture>(Private{}, renderer, w, h, std::move(pixels), path.string(), false);
}

Color Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return Color::Clear();
    const uint8_t* p = _rgba.data() + (static_cast<size_t>(y) * _w + x) * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool Texture::IsOpaque(const PixelRect& region) const {
    if (_opaque) return true;
    const PixelRect r = region.Intersect(PixelRect{0, 0, _w, _h});
    if (r.empty()) return false;
    for (const auto& [known, answer] : _opaqueRegions)
        if (known == r) return answer;
    bool answer = true;
    for (int y = r.y; y < r.y + r.h && answer; ++y) {
        const uint8_t* row = _rgba.data() + (static_cast<size_t>(y) * _w + r.x) * 4;
        for (int x = 0; x < r.w; ++x)
            if (row[x * 4 + 3] != 255) {
                answer = false;
                break;
            }
    }
    // Sprites use a handful of regions each; a texture asked about many (an atlas) keeps the
    // most recent ones.
    constexpr size_t MEMO = 64;
    if (_opaqueRegions.size() >= MEMO) _opaqueRegions.erase(_opaqueRegions.begin());
    _opaqueRegions.emplace_back(r, answer);
    return answer;
}

SDL_Texture* Texture::sdl(bool grey) const {
    if (!grey || !_texture) return _texture;
    if (!_grey) {
        // Luma (BT.601 weights) with the alpha kept, made on first use.
        std::vector<uint8_t> g(_rgba.size());
        for (size_t i = 0; i + 3 < _rgba.size(); i += 4) {
            const auto l = static_cast<uint8_t>((299 * _rgba[i] + 587 * _rgba[i + 1] + 114 * _rgba[i + 2] + 500) / 1000);
            g[i] = g[i + 1] = g[i + 2] = l;
            g[i + 3] = _rgba[i + 3];
        }
        _grey = MakeSdlTexture(_renderer, _w, _h, g.data());
        if (!_grey) return _texture;
    }
    return _grey;
}

Sprite Sprite::FromTexture(TexturePtr texture) {
    Sprite s;
    if (texture) {
        s.rect = {0, 0, texture->width(), texture->height()};
        s.name = texture->name();
    }
    s.texture = std::move(texture);
    return s;
}

}  // namespace Engine
