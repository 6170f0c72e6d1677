#pragma once
// A GPU texture: a shared, immutable asset made by one Renderer and drawn only by it.
//
// Textures are std::shared_ptr<const Texture>. A texture keeps its texels readable on the CPU
// (alpha hit tests, the grey-scale variant made on first use, the software skeleton canvas) in
// one copy only: with the software renderer that copy is SDL's own texture memory, with an
// accelerated one it is ours beside the GPU's. Texels are uint32 0xAARRGGBB (SDL's ARGB8888),
// straight alpha. When its renderer is destroyed first, the texture stays a valid object of
// the same size that draws nothing and whose texels all read as transparent black. Main thread
// only (LoadMany uses the job system inside, for decoding alone).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/render/image.h"

namespace Engine {

class Texture {
    struct Private {};

public:
    // A texture from tightly packed RGBA8 rows, top row first (w * h * 4 bytes); the bytes are
    // copied. Bad sizes give the placeholder, with a log line; when SDL cannot make the GPU
    // side, that is logged and the texture draws nothing.
    static TexturePtr FromRGBA(Renderer& renderer, int w, int h, std::span<const uint8_t> rgba,
                               std::string name = {});
    // Loads a PNG file. A missing, damaged, non-PNG or too large file (png.h) logs one line
    // naming the path and answers the renderer's magenta placeholder; never null.
    static TexturePtr Load(Renderer& renderer, const std::filesystem::path& path);
    // Load for many files at once: reading and decoding run on up to hardware_concurrency - 1
    // jobs while this (main) thread makes the SDL textures. Answers one texture per
    // path, in order, each as Load would (failures logged here, on the calling thread).
    static std::vector<TexturePtr> LoadMany(Renderer& renderer, std::span<const std::filesystem::path> paths);
    // Starts reading and decoding the PNG files at `paths` (full paths, as Load gets them) on
    // the job system through the asset loader and returns at once, for pictures a later screen
    // will need: Load and LoadMany of such a path then take the decoded texels (waiting for
    // them if need be) instead of decoding. Works without a renderer; any thread may call it.
    // Decoded texels nobody asks for stay until AssetLoader::Drop.
    static void LoadAhead(std::span<const std::filesystem::path> paths);

    Texture(Private, Renderer& renderer, int w, int h, std::string name, bool placeholder);
    // Adopts tightly packed texels (w * h); the SDL side is made on first sdl().
    Texture(Private, Renderer& renderer, int w, int h, std::string name, std::unique_ptr<uint32_t[]> texels,
            bool opaque);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _w; }
    int height() const { return _h; }
    PixelSize size() const { return {_w, _h}; }
    const std::string& name() const { return _name; }     // file path or given name
    bool isPlaceholder() const { return _placeholder; }   // stands in for a missing file
    // RGBA of one texel (0 outside); alpha hit tests use this.
    Color PixelAt(int x, int y) const;
    // Every texel of the texture has alpha 255 (found at upload; false once the renderer is gone).
    bool opaque() const { return _opaque; }
    // Every texel of `region` (clipped to the texture) has alpha 255. Regions asked about
    // again are answered from a small memo, so per-frame calls stay cheap.
    bool IsOpaque(const PixelRect& region) const;
    // The width() texels 0xAARRGGBB of row `y` (0 <= y < height()), top row first. Valid while
    // the texture lives and is not drawn: a texture made from prefetched texels moves them into
    // SDL's memory on its first draw (sdl()), so read rows afresh rather than keep the pointer.
    const uint32_t* Row(int y) const { return _texels + static_cast<size_t>(y) * _pitch; }

    // Engine internal: the SDL texture to draw with (its grey-scale variant when `grey`);
    // nullptr once the renderer is gone. A texture made from prefetched texels gets its SDL
    // side here, on first use: textures only read on the CPU (the software skeleton canvas's
    // atlas pages) never get one.
    SDL_Texture* sdl(bool grey = false) const;
    // Makes the SDL side now if it is still to be made (see sdl()), for a texture about to be
    // drawn, while nothing waits for a frame.
    void PrepareToDraw() const { (void)sdl(); }
    Renderer* renderer() const { return _renderer; }

private:
    friend class Renderer;
    struct Loader;
    static std::vector<TexturePtr> LoadManyDecoding(Renderer& renderer, std::span<const std::filesystem::path> paths);
    // A texture of solid texels from straight RGBA8 rows (sizes already checked).
    static TexturePtr Make(Renderer& renderer, int w, int h, std::span<const uint8_t> rgba, std::string name,
                           bool placeholder);
    uint32_t* writableTexels() { return const_cast<uint32_t*>(_texels); }
    // After the texels are written: hands them to SDL (or ends SDL's lock) and registers.
    void Finish(bool opaque);
    void ReleaseGpu() const;   // renderer shutting down, or this texture going
    void MakeSdlSide() const;  // first sdl() of a texture made from adopted texels

    mutable Renderer* _renderer;
    mutable SDL_Texture* _texture = nullptr;
    mutable SDL_Texture* _grey = nullptr;
    int _w, _h;
    mutable const uint32_t* _texels = nullptr;    // into _own, or into _texture's surface
    mutable size_t _pitch = 0;                    // texels from one row to the next
    mutable std::unique_ptr<uint32_t[]> _own;     // null while the texels live in _texture
    mutable bool _locked = false;                 // _texture is locked for writing (before Finish)
    mutable bool _sdlPending = false;             // texels adopted into _own; no SDL side made yet
    std::string _name;
    bool _placeholder;
    mutable bool _opaque = false;
    mutable std::vector<std::pair<PixelRect, bool>> _opaqueRegions;   // memo of IsOpaque
};

// 9-slice borders in texture pixels, in the order left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A region of a texture as an image to draw. Value type; copying shares the texture.
//   rect     region in texture pixels (origin top-left of the image, y down)
//   pivot    normalised point in the region, (0,0) = bottom-left, (0.5,0.5) = centre
//   border   9-slice borders in texture pixels
//   pixelsPerUnit  texture pixels per world unit, for sprites placed in the world
struct Sprite {
    TexturePtr texture;   // null: nothing to draw
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float pixelsPerUnit = 100;
    std::string name;

    explicit operator bool() const { return texture != nullptr; }
    // Natural size in texture pixels (the UI's "native size").
    Vec2 size() const { return {static_cast<float>(rect.w), static_cast<float>(rect.h)}; }
    bool isPlaceholder() const { return texture && texture->isPlaceholder(); }
    // The whole texture as one sprite.
    static Sprite FromTexture(TexturePtr texture);
    bool operator==(const Sprite& o) const {
        return texture == o.texture && rect == o.rect && pivot == o.pivot && border == o.border &&
               pixelsPerUnit == o.pixelsPerUnit;
    }
};

}  // namespace Engine
