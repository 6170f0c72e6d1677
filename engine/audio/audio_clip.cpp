#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_device.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

struct Cache {
    std::vector<fs::path> folders;
    bool foldersSet = false;
    std::map<std::string, AudioClipPtr> clips;
};

Cache& C() {
    static Cache s_cache;
    return s_cache;
}

const std::vector<fs::path>& Folders() {
    Cache& c = C();
    if (!c.foldersSet) {
        c.foldersSet = true;
        c.folders = {Platform::Paths::AssetsDir()};
        if (fs::path generated = AudioClips::GeneratedAssetsDir(); !generated.empty()) c.folders.push_back(generated);
    }
    return c.folders;
}

int BytesPerFrame(Uint16 format, int channels) { return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels; }

}  // namespace

AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

AudioClipPtr AudioClip::Empty(std::string name) { return AudioClipPtr(new AudioClip(std::move(name))); }

AudioClipPtr AudioClip::LoadFromMemory(std::span<const uint8_t> bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    if (bytes.empty()) {
        Platform::Log::Error("audio: the clip " + clip->_name + " is empty");
        return clip;
    }
    AudioDevice::EnsureOpen();
    if (AudioDevice::isOpen()) {
        // The stream is closed here, not by the mixer: SDL_mixer 2.6 leaks it on some
        // decoding failures when asked to close it.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!chunk) {
            Platform::Log::Error("audio: " + clip->_name + " is not a playable sound (" + Mix_GetError() + ")");
            return clip;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const int frameBytes = BytesPerFrame(format, channels);
        clip->_chunk = chunk;
        clip->_frequency = frequency;
        clip->_channels = channels;
        clip->_frames = frameBytes > 0 ? static_cast<int64_t>(chunk->alen) / frameBytes : 0;
        clip->_length = frequency > 0 ? static_cast<double>(clip->_frames) / frequency : 0;
        return clip;
    }
    // No device at all: measure WAV data so timing still matches the real clip.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const bool measured = rw && SDL_LoadWAV_RW(rw, 0, &spec, &buffer, &length);
    if (rw) SDL_RWclose(rw);
    if (!measured) {
        Platform::Log::Error("audio: " + clip->_name + " cannot be measured without a sound device (" + SDL_GetError() + ")");
        return clip;
    }
    const int frameBytes = BytesPerFrame(spec.format, spec.channels);
    clip->_frequency = spec.freq;
    clip->_channels = spec.channels;
    clip->_frames = frameBytes > 0 ? static_cast<int64_t>(length) / frameBytes : 0;
    clip->_length = spec.freq > 0 ? static_cast<double>(clip->_frames) / spec.freq : 0;
    SDL_FreeWAV(buffer);
    return clip;
}

AudioClipPtr AudioClip::LoadFile(const fs::path& file) {
    auto bytes = Platform::ReadFileBytes(file);
    if (!bytes) {
        Platform::Log::Error("audio: cannot read the clip " + file.string());
        return Empty(file.string());
    }
    return LoadFromMemory(*bytes, file.string());
}

fs::path AudioClips::GeneratedAssetsDir() { return Platform::Paths::GeneratedAssetsDir(); }

fs::path AudioClips::Resolve(const fs::path& path) {
    if (path.empty()) return {};
    std::error_code ec;
    if (path.is_absolute()) return fs::is_regular_file(path, ec) ? path : fs::path();
    for (const fs::path& folder : Folders()) {
        fs::path candidate = folder / path;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

AudioClipPtr AudioClips::Load(const fs::path& path) {
    Cache& c = C();
    const std::string key = path.generic_string();
    if (auto it = c.clips.find(key); it != c.clips.end()) return it->second;
    AudioClipPtr clip;
    if (fs::path file = Resolve(path); !file.empty()) {
        clip = AudioClip::LoadFile(file);
    } else {
        Platform::Log::Error("audio: no clip " + key + " in the asset folders");
        clip = AudioClip::Empty(key);
    }
    c.clips.emplace(key, clip);
    return clip;
}

void AudioClips::SetSearchPaths(std::vector<fs::path> folders) {
    Cache& c = C();
    c.folders = std::move(folders);
    c.foldersSet = true;
}

void AudioClips::AddSearchPath(fs::path folder) {
    Folders();
    C().folders.push_back(std::move(folder));
}

std::vector<fs::path> AudioClips::searchPaths() { return Folders(); }
size_t AudioClips::count() { return C().clips.size(); }
void AudioClips::Clear() { C().clips.clear(); }

}  // namespace Engine
