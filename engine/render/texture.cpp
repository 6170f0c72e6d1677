#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/renderer.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

constexpr int MAX_TEXTURE_SIDE = 16384;

SDL_Texture* MakeSdlTexture(SDL_Renderer* sdl, int w, int h, const uint8_t* rgba) {
    if (!sdl) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

Texture::Texture(Private, Renderer& renderer, int w, int h, std::vector<uint8_t> rgba, std::string name,
                 bool placeholder)
    : _renderer(&renderer), _w(w), _h(h), _rgba(std::move(rgba)), _name(std::move(name)), _placeholder(placeholder) {
    _texture = MakeSdlTexture(renderer.sdl(), _w, _h, _rgba.data());
    if (!_texture && renderer.sdl())
        Platform::Log::Error("texture: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                             " texture for '" + _name + "': " + SDL_GetError());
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
        _grey = MakeSdlTexture(_renderer ? _renderer->sdl() : nullptr, _w, _h, g.data());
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
