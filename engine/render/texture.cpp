#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/asset_loader.h"
#include "engine/core/jobs.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

constexpr int MAX_TEXTURE_SIDE = MAX_PNG_SIDE;

// SDL's software renderer keeps each texture as a plain surface in the texture's own format
// when it knows the format, and locking a streaming texture hands out that surface's pixels,
// which stay where they are and as they were written for the texture's life. There the
// surface is our only CPU copy. Other renderers keep theirs on the GPU, so we keep ours.
bool TexelsLiveInSdl(const Renderer& renderer) {
    if (!renderer.sdl() || !renderer.isSoftware()) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer.sdl(), &info) != 0 || std::string_view(info.name) != "software") return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) return true;
    return false;
}

void SetDrawModes(SDL_Texture* t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
}

// ARGB8888 everywhere: it is the software renderer's frame format (SDL blends, tints and scales
// that pair with its dedicated blitters) and native to the OpenGL renderers as well.
SDL_Texture* MakeStaticTexture(const Renderer* renderer, int w, int h, const uint32_t* texels, size_t pitch) {
    SDL_Renderer* sdl = renderer ? renderer->sdl() : nullptr;
    if (!sdl) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, texels, static_cast<int>(pitch * 4));
    SetDrawModes(t);
    return t;
}

// Texels decoded ahead of their texture (Texture::LoadAhead), by full path.
struct DecodedAhead {
    int w = 0, h = 0;
    bool opaque = false;
    std::unique_ptr<uint32_t[]> texels;
    std::string error;
};

std::shared_ptr<DecodedAhead> DecodeAhead(const std::filesystem::path& path) {
    auto out = std::make_shared<DecodedAhead>();
    const auto file = Platform::ReadFileBytes(path);
    if (!file) {
        out->error = "cannot read the file";
        return out;
    }
    PngDecoder decoder(*file);
    if (!decoder.ok()) {
        out->error = decoder.error();
        return out;
    }
    out->w = decoder.width();
    out->h = decoder.height();
    try {
        out->texels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(out->w) * out->h);
    } catch (const std::bad_alloc&) {
        out->error = "out of memory for " + std::to_string(out->w) + "x" + std::to_string(out->h);
        return out;
    }
    if (!decoder.DecodeArgb(out->texels.get(), static_cast<size_t>(out->w), &out->opaque)) {
        out->error = decoder.error();
        out->texels.reset();
    }
    return out;
}

// The texels of `path` decoded ahead, taken out of the loader (waiting for their decode), or
// null when the path was not loaded ahead.
std::shared_ptr<DecodedAhead> TakeDecodedAhead(const std::filesystem::path& path) {
    return AssetLoader::Take<DecodedAhead>(path);
}

}  // namespace

void Texture::LoadAhead(std::span<const std::filesystem::path> paths) {
    for (const std::filesystem::path& p : paths) AssetLoader::Ahead<DecodedAhead>(p, &DecodeAhead);
}

// One file on its way in: Read (any thread), MakeStorage (main thread: it may make an SDL
// texture), Decode (any thread, straight into the texture's texels), Finish (main thread).
struct Texture::Loader {
    std::filesystem::path path;
    std::optional<std::vector<uint8_t>> file;
    std::optional<PngDecoder> decoder;
    std::shared_ptr<Texture> texture;
    std::string error;
    bool opaque = false;

    bool Read() {
        file = Platform::ReadFileBytes(path);
        if (!file) {
            error = "cannot read the file";
            return false;
        }
        decoder.emplace(*file);
        if (!decoder->ok()) error = decoder->error();
        return decoder->ok();
    }
    void MakeStorage(Renderer& renderer) {
        try {
            texture = std::make_shared<Texture>(Private{}, renderer, decoder->width(), decoder->height(),
                                                path.string(), false);
        } catch (const std::bad_alloc&) {
            error = "out of memory for " + std::to_string(decoder->width()) + "x" + std::to_string(decoder->height());
        }
    }
    void Decode() {
        if (texture && !decoder->DecodeArgb(texture->writableTexels(), texture->_pitch, &opaque))
            error = decoder->error();
        decoder.reset();
        file.reset();
    }
    TexturePtr Finish(Renderer& renderer) {
        if (!error.empty() || !texture) {
            Platform::Log::Error("texture: cannot load '" + path.string() + "': " + error);
            texture.reset();
            return renderer.placeholder();
        }
        texture->Finish(opaque);
        return std::move(texture);
    }
    // A texture of texels decoded ahead (LoadAhead), or the placeholder for a failed decode.
    // The decoded texels are adopted, not copied: the SDL side is made when first drawn.
    static TexturePtr FromDecodedAhead(Renderer& renderer, const std::filesystem::path& path, DecodedAhead& ahead) {
        if (!ahead.error.empty() || !ahead.texels) {
            Platform::Log::Error("texture: cannot load '" + path.string() + "': " + ahead.error);
            return renderer.placeholder();
        }
        return std::make_shared<Texture>(Private{}, renderer, ahead.w, ahead.h, path.string(), std::move(ahead.texels),
                                         ahead.opaque);
    }
};

Texture::Texture(Private, Renderer& renderer, int w, int h, std::string name, bool placeholder)
    : _renderer(&renderer), _w(w), _h(h), _name(std::move(name)), _placeholder(placeholder) {
    if (TexelsLiveInSdl(renderer)) {
        _texture = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        if (_texture && SDL_LockTexture(_texture, nullptr, &pixels, &pitch) == 0 && pitch >= w * 4 && pitch % 4 == 0) {
            _texels = static_cast<const uint32_t*>(pixels);
            _pitch = static_cast<size_t>(pitch) / 4;
            _locked = true;
        } else if (_texture) {
            SDL_DestroyTexture(_texture);
            _texture = nullptr;
        }
    }
    if (!_texels) {
        _own = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(w) * h);
        _texels = _own.get();
        _pitch = static_cast<size_t>(w);
    }
    renderer.RegisterTexture(this);
}

Texture::Texture(Private, Renderer& renderer, int w, int h, std::string name, std::unique_ptr<uint32_t[]> texels,
                 bool opaque)
    : _renderer(&renderer), _w(w), _h(h), _name(std::move(name)), _placeholder(false) {
    _own = std::move(texels);
    _texels = _own.get();
    _pitch = static_cast<size_t>(w);
    _opaque = opaque;
    _sdlPending = true;
    renderer.RegisterTexture(this);
}

void Texture::MakeSdlSide() const {
    _sdlPending = false;
    if (!_renderer || !_renderer->sdl()) return;
    if (TexelsLiveInSdl(*_renderer)) {
        // Into SDL's surface, which then holds the only copy (as for textures decoded in place).
        SDL_Texture* t = SDL_CreateTexture(_renderer->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, _w, _h);
        void* pixels = nullptr;
        int pitch = 0;
        if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0 && pitch >= _w * 4 && pitch % 4 == 0) {
            const size_t to = static_cast<size_t>(pitch) / 4;
            for (int y = 0; y < _h; ++y)
                std::memcpy(static_cast<uint32_t*>(pixels) + static_cast<size_t>(y) * to, Row(y),
                            static_cast<size_t>(_w) * 4);
            SDL_UnlockTexture(t);
            SetDrawModes(t);
            _texture = t;
            _texels = static_cast<const uint32_t*>(pixels);
            _pitch = to;
            _own.reset();
            return;
        }
        if (t) SDL_DestroyTexture(t);
    }
    _texture = MakeStaticTexture(_renderer, _w, _h, _texels, _pitch);
    if (!_texture)
        Platform::Log::Error("texture: cannot make a " + std::to_string(_w) + "x" + std::to_string(_h) + " texture for '" +
                             _name + "': " + SDL_GetError());
}

Texture::~Texture() {
    if (_renderer) _renderer->UnregisterTexture(this);
    ReleaseGpu();
}

void Texture::Finish(bool opaque) {
    _opaque = opaque;
    if (_locked) {
        SDL_UnlockTexture(_texture);
        _locked = false;
        SetDrawModes(_texture);
        return;
    }
    _texture = MakeStaticTexture(_renderer, _w, _h, _texels, _pitch);
    if (!_texture && _renderer && _renderer->sdl())
        Platform::Log::Error("texture: cannot make a " + std::to_string(_w) + "x" + std::to_string(_h) +
                             " texture for '" + _name + "': " + SDL_GetError());
}

void Texture::ReleaseGpu() const {
    if (_locked) {
        SDL_UnlockTexture(_texture);
        _locked = false;
    }
    if (_texture) SDL_DestroyTexture(_texture);
    if (_grey) SDL_DestroyTexture(_grey);
    _texture = _grey = nullptr;
    _renderer = nullptr;
    _sdlPending = false;
    // The texels may have lived in the SDL texture; keeping a copy would cost every texture
    // that outlives the renderer (at exit, most of them) a copy of its picture, so none keeps
    // any: every row reads as the same transparent one.
    static const uint32_t s_clear[MAX_TEXTURE_SIDE] = {};
    _own.reset();
    _texels = s_clear;
    _pitch = 0;
    _opaque = false;
    _opaqueRegions.clear();
}

TexturePtr Texture::Make(Renderer& renderer, int w, int h, std::span<const uint8_t> rgba, std::string name,
                         bool placeholder) {
    auto t = std::make_shared<Texture>(Private{}, renderer, w, h, std::move(name), placeholder);
    uint32_t alpha = 0xFF;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = t->writableTexels() + static_cast<size_t>(y) * t->_pitch;
        const uint8_t* src = rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, src += 4) {
            row[x] = static_cast<uint32_t>(src[3]) << 24 | static_cast<uint32_t>(src[0]) << 16 |
                     static_cast<uint32_t>(src[1]) << 8 | src[2];
            alpha &= src[3];
        }
    }
    t->Finish(alpha == 0xFF);
    return t;
}

TexturePtr Texture::FromRGBA(Renderer& renderer, int w, int h, std::span<const uint8_t> rgba, std::string name) {
    if (w <= 0 || h <= 0 || w > MAX_TEXTURE_SIDE || h > MAX_TEXTURE_SIDE ||
        rgba.size() < static_cast<size_t>(w) * h * 4) {
        Platform::Log::Error("texture: bad pixel data for '" + name + "' (" + std::to_string(w) + "x" +
                             std::to_string(h) + ", " + std::to_string(rgba.size()) + " bytes)");
        return renderer.placeholder();
    }
    return Make(renderer, w, h, rgba, std::move(name), false);
}

TexturePtr Texture::Load(Renderer& renderer, const std::filesystem::path& path) {
    if (std::shared_ptr<DecodedAhead> ahead = TakeDecodedAhead(path)) return Loader::FromDecodedAhead(renderer, path, *ahead);
    Loader job;
    job.path = path;
    if (job.Read()) {
        job.MakeStorage(renderer);
        job.Decode();
    }
    return job.Finish(renderer);
}

std::vector<TexturePtr> Texture::LoadMany(Renderer& renderer, std::span<const std::filesystem::path> paths) {
    // Pictures decoded ahead are only copied in; the others are decoded here.
    std::vector<TexturePtr> all(paths.size());
    std::vector<std::filesystem::path> rest;
    std::vector<size_t> restAt;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (std::shared_ptr<DecodedAhead> ahead = TakeDecodedAhead(paths[i])) {
            all[i] = Loader::FromDecodedAhead(renderer, paths[i], *ahead);
        } else {
            rest.push_back(paths[i]);
            restAt.push_back(i);
        }
    }
    const std::vector<TexturePtr> decoded = LoadManyDecoding(renderer, rest);
    for (size_t k = 0; k < rest.size(); ++k) all[restAt[k]] = decoded[k];
    return all;
}

std::vector<TexturePtr> Texture::LoadManyDecoding(Renderer& renderer, std::span<const std::filesystem::path> paths) {
    const size_t n = paths.size();
    std::vector<Loader> jobs(n);
    for (size_t i = 0; i < n; ++i) jobs[i].path = paths[i];
    std::vector<TexturePtr> out(n);
    const size_t cores = DefaultParallelism();
    const size_t threads = std::min<size_t>(n, cores > 1 ? cores - 1 : 0);
    if (threads == 0) {
        for (size_t i = 0; i < n; ++i) out[i] = Load(renderer, paths[i]);
        return out;
    }

    // Jobs read and decode; a job that knows a picture's size asks this thread for its
    // texels (SDL calls stay here), waits for them, decodes into them and reports back.
    std::mutex mutex;
    std::condition_variable toMain, toWorkers;
    std::vector<size_t> wantStorage, finished;
    std::vector<char> hasStorage(n, 0);
    std::atomic<size_t> next{0};
    {
        std::vector<std::future<void>> workers;
        workers.reserve(threads);
        for (size_t t = 0; t < threads; ++t)
            workers.push_back(Jobs::Run([&] {
                for (size_t i; (i = next.fetch_add(1)) < n;) {
                    Loader& job = jobs[i];
                    if (job.Read()) {
                        std::unique_lock lock(mutex);
                        wantStorage.push_back(i);
                        toMain.notify_one();
                        toWorkers.wait(lock, [&] { return hasStorage[i] != 0; });
                        lock.unlock();
                        job.Decode();
                    }
                    const std::lock_guard lock(mutex);
                    finished.push_back(i);
                    toMain.notify_one();
                }
            }));
        for (size_t done = 0; done < n;) {
            std::vector<size_t> storage, ready;
            {
                std::unique_lock lock(mutex);
                toMain.wait(lock, [&] { return !wantStorage.empty() || !finished.empty(); });
                storage.swap(wantStorage);
                ready.swap(finished);
            }
            if (!storage.empty()) {
                for (const size_t i : storage) jobs[i].MakeStorage(renderer);
                {
                    const std::lock_guard lock(mutex);
                    for (const size_t i : storage) hasStorage[i] = 1;
                }
                toWorkers.notify_all();
            }
            for (const size_t i : ready) {
                out[i] = jobs[i].Finish(renderer);
                ++done;
            }
        }
        for (auto& w : workers) w.wait();   // they reach the locals above
    }   // the workers have ended
    return out;
}

Color Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return Color::Clear();
    const uint32_t v = Row(y)[x];
    return Color::FromBytes(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
                            static_cast<uint8_t>(v >> 24));
}

bool Texture::IsOpaque(const PixelRect& region) const {
    if (_opaque) return true;
    const PixelRect r = region.Intersect(PixelRect{0, 0, _w, _h});
    if (r.empty()) return false;
    for (const auto& [known, answer] : _opaqueRegions)
        if (known == r) return answer;
    bool answer = true;
    for (int y = r.y; y < r.y + r.h && answer; ++y) {
        const uint32_t* row = Row(y) + r.x;
        for (int x = 0; x < r.w; ++x)
            if ((row[x] >> 24) != 255) {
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
    if (_sdlPending) MakeSdlSide();
    if (!grey || !_texture) return _texture;
    if (!_grey) {
        // Luma (BT.601 weights) with the alpha kept, made on first use.
        auto g = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(_w) * _h);
        for (int y = 0; y < _h; ++y) {
            const uint32_t* src = Row(y);
            uint32_t* dst = g.get() + static_cast<size_t>(y) * _w;
            for (int x = 0; x < _w; ++x) {
                const uint32_t v = src[x];
                const uint32_t l = (299 * ((v >> 16) & 255) + 587 * ((v >> 8) & 255) + 114 * (v & 255) + 500) / 1000;
                dst[x] = (v & 0xFF000000u) | l << 16 | l << 8 | l;
            }
        }
        _grey = MakeStaticTexture(_renderer, _w, _h, g.get(), static_cast<size_t>(_w));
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
