#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

// An SDL_RWops that appends everything written to a byte vector (PNG encoding to memory, so
// the file itself can be written atomically).
SDL_RWops* VectorWriter(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = out;
    rw->hidden.unknown.data2 = nullptr;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        auto pos = reinterpret_cast<intptr_t>(ctx->hidden.unknown.data2);
        Sint64 next = whence == RW_SEEK_SET ? offset : whence == RW_SEEK_CUR ? pos + offset : static_cast<Sint64>(v->size()) + offset;
        if (next < 0) return -1;
        ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(next));
        return next;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t num) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        const auto pos = static_cast<size_t>(reinterpret_cast<intptr_t>(ctx->hidden.unknown.data2));
        const size_t bytes = size * num;
        if (v->size() < pos + bytes) v->resize(pos + bytes);
        if (bytes) std::memcpy(v->data() + pos, data, bytes);
        ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(pos + bytes));
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

bool WritePng(const Image& image, const std::filesystem::path& path) {
    if (image.w <= 0 || image.h <= 0 || image.rgb.size() < static_cast<size_t>(image.w) * image.h * 3) {
        Platform::Log::Error("png: nothing to write to '" + path.string() + "' (empty image)");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgb.data()), image.w, image.h,
                                                              24, image.w * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        Platform::Log::Error(std::string("png: cannot wrap the image: ") + SDL_GetError());
        return false;
    }
    std::vector<uint8_t> bytes;
    SDL_RWops* rw = VectorWriter(&bytes);
    const int rc = rw ? IMG_SavePNG_RW(surface, rw, 1) : -1;
    SDL_FreeSurface(surface);
    if (rc != 0 || bytes.empty()) {
        Platform::Log::Error("png: cannot encode '" + path.string() + "': " + IMG_GetError());
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    ec = Platform::WriteFileAtomic(path, bytes);
    if (ec) {
        Platform::Log::Error("png: cannot write '" + path.string() + "': " + ec.message());
        return false;
    }
    return true;
}

std::optional<Image> ReadImageFile(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Platform::Log::Error("image: cannot load '" + path.string() + "': " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        Platform::Log::Error("image: cannot convert '" + path.string() + "': " + SDL_GetError());
        return std::nullopt;
    }
    Image image{rgb->w, rgb->h, std::vector<uint8_t>(static_cast<size_t>(rgb->w) * rgb->h * 3)};
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(image.rgb.data() + static_cast<size_t>(y) * rgb->w * 3,
                    static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch,
                    static_cast<size_t>(rgb->w) * 3);
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return image;
}

}  // namespace Engine
