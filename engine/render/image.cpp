/*
 * Moves RGB24 images to and from PNG files. Both directions report failure through the return
 * value and log one line naming the path, so callers need not log again.
 */
#include "engine/render/image.h"

#include "engine/render/png.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace Engine {

bool WritePng(const Image& image, const std::filesystem::path& path) {
    // Widening to size_t first keeps the product from overflowing int. A 2 x 2 image needs 12
    // bytes; a longer buffer passes.
    if (image.w <= 0 || image.h <= 0 || image.rgb.size() < static_cast<size_t>(image.w) * image.h * 3) {
        Platform::Log::Error("png: nothing to write to '" + path.string() + "' (empty image)");
        return false;
    }
    std::string why;
    const auto bytes = EncodePng(image.w, image.h, 3, image.rgb, &why);
    if (!bytes) {
        Platform::Log::Error("png: cannot encode '" + path.string() + "': " + why);
        return false;
    }
    std::error_code ec;
    // An error here is overwritten by the write's result, so a folder that could not be made is
    // reported as a failed write.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    ec = Platform::WriteFileAtomic(path, *bytes);
    if (ec) {
        Platform::Log::Error("png: cannot write '" + path.string() + "': " + ec.message());
        return false;
    }
    return true;
}

std::optional<Image> ReadImageFile(const std::filesystem::path& path) {
    const auto file = Platform::ReadFileBytes(path);
    if (!file) {
        Platform::Log::Error("image: cannot load '" + path.string() + "': cannot read the file");
        return std::nullopt;
    }
    PngDecoder decoder(*file);
    Image image;
    // The buffer is sized only once the decoder has accepted the file; DecodeRgb runs either way,
    // so a single branch reports decoding failures.
    if (decoder.ok()) {
        image.w = decoder.width();
        image.h = decoder.height();
        image.rgb.resize(static_cast<size_t>(image.w) * image.h * 3);
    }
    if (!decoder.DecodeRgb(image.rgb.data())) {
        Platform::Log::Error("image: cannot load '" + path.string() + "': " + decoder.error());
        return std::nullopt;
    }
    return image;
}

}  // namespace Engine
