/*
 * Decodes WAV data into 16-bit samples in the open device's rate and channel count, and keeps the
 * finished clips in one process-wide cache keyed by path. Load answers from the cache, else takes
 * over a decode that LoadAhead started in the asset loader, else resolves the path and decodes on
 * the spot. Decoding runs through LoadFile, LoadFromMemory, Wav::Load and Wav::Convert, and the
 * device must be opened before the conversion because it fixes the target format. Failures give a
 * named clip without frames rather than a null pointer.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/audio_device.h"
#include "engine/core/asset_loader.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

// A key is in clips or in pending, not in both: LoadAhead skips keys found in either, and Load
// erases the pending entry before it adds the clip.
struct Cache {
    std::vector<fs::path> folders;
    // Tells a list that was set to empty from one not filled in yet, so SetSearchPaths({}) does
    // not bring the defaults back.
    bool foldersSet = false;
    std::map<std::string, AudioClipPtr> clips;
    std::map<std::string, fs::path> pending;   // key -> the file decoding in the asset loader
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

// A WAV file's samples as SDL_LoadWAV reads them (SDL's buffer, freed with the object).
struct Wav {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;   // bytes, whole frames

    Wav() = default;
    Wav(const Wav&) = delete;
    Wav& operator=(const Wav&) = delete;
    ~Wav() { SDL_FreeWAV(buffer); }

    // Bytes of one sample times the channels: 16-bit stereo gives 16 / 8 * 2 = 4.
    int frameBytes() const { return static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels; }
    int64_t frames() const { return frameBytes() > 0 ? length / frameBytes() : 0; }

    bool Load(std::span<const uint8_t> bytes, std::string& error) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw) {
            error = SDL_GetError();
            return false;
        }
        // The 0 tells SDL not to close rw itself, so the SDL_RWclose below is the single close on
        // success and failure alike.
        const bool loaded = SDL_LoadWAV_RW(rw, 0, &spec, &buffer, &length) != nullptr;
        SDL_RWclose(rw);
        if (!loaded) {
            error = SDL_GetError();
            buffer = nullptr;
            return false;
        }
        if (frameBytes() <= 0 || spec.freq <= 0) {
            error = "no sample layout";
            return false;
        }
        // Drops a trailing partial frame: 1,003 bytes of 4-byte frames become 1,000. Convert and
        // frames() count on whole frames.
        length -= length % static_cast<Uint32>(frameBytes());
        return true;
    }

    // The samples as 16-bit signed ones at `frequency` and `channels`.
    bool Convert(int frequency, int channels, std::vector<int16_t>& out, std::string& error) const {
        out.clear();
        if (length == 0) return true;
        // Data already in the target layout is copied as it is, without going through the
        // converter.
        if (spec.format == AUDIO_S16SYS && spec.channels == channels && spec.freq == frequency) {
            out.resize(length / sizeof(int16_t));
            std::memcpy(out.data(), buffer, length);
            return true;
        }
        // SDL_AudioCVT converts the whole clip in one go (an SDL_AudioStream of SDL 2.26 drops
        // the last few hundred frames of a resampled clip even when flushed).
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                              frequency) < 0) {
            error = SDL_GetError();
            return false;
        }
        // SDL_ConvertAudio works in place, so the buffer needs room for its largest intermediate
        // size, len * len_mult: 1,000 bytes with a len_mult of 4 take 4,000.
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return false;
        }
        const size_t frameSamples = static_cast<size_t>(channels);
        // Rounds the converted size down to whole frames: 4,006 bytes in stereo are 2,003 samples,
        // of which 2,002 are kept.
        out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t) / frameSamples * frameSamples);
        if (!out.empty()) std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
        return true;
    }
};

}  // namespace

// The members outlive the destructor's body, so the samples are still valid while EndClip runs.
// Clips without samples skip the call.
AudioClip::~AudioClip() {
    if (!_samples.empty()) AudioDevice::EndClip(*this);
}

// Uses new because the constructor is private, which std::make_shared could not reach.
AudioClipPtr AudioClip::Empty(std::string name) { return AudioClipPtr(new AudioClip(std::move(name))); }

AudioClipPtr AudioClip::LoadFromMemory(std::span<const uint8_t> bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    if (bytes.empty()) {
        Platform::Log::Error("audio: the clip " + clip->_name + " is empty");
        return clip;
    }
    AudioDevice::EnsureOpen();
    Wav wav;
    std::string error;
    if (!wav.Load(bytes, error)) {
        Platform::Log::Error("audio: " + clip->_name + " is not a playable sound (" + error + ")");
        return clip;
    }
    // The frames and rate are the file's own here, so 22,050 frames at 22,050 Hz still report 1
    // second. _samples stays empty, which makes playable() false although empty() is false.
    if (!AudioDevice::isOpen()) {
        // No device at all: measure the data so timing still matches the real clip.
        clip->_frequency = wav.spec.freq;
        clip->_channels = wav.spec.channels;
        clip->_frames = wav.frames();
        clip->_length = static_cast<double>(clip->_frames) / wav.spec.freq;
        return clip;
    }
    const int frequency = AudioDevice::frequency(), channels = AudioDevice::outputChannels();
    std::vector<int16_t> samples;
    if (!wav.Convert(frequency, channels, samples, error)) {
        Platform::Log::Error("audio: " + clip->_name + " cannot be converted to the device's format (" + error + ")");
        return clip;
    }
    clip->_frequency = frequency;
    clip->_channels = channels;
    // The samples are interleaved, so 96,000 of them in stereo are 48,000 frames, or 1 second at
    // 48,000 Hz.
    clip->_frames = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
    clip->_length = static_cast<double>(clip->_frames) / frequency;
    clip->_samples = std::move(samples);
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

// The error_code overloads make a path that cannot be examined count as not found instead of
// throwing.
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

void AudioClips::LoadAhead(const fs::path& path) {
    Cache& c = C();
    const std::string key = path.generic_string();
    if (c.clips.contains(key) || c.pending.contains(key)) return;
    const fs::path file = Resolve(path);
    if (file.empty()) return;   // Load logs it
    // The device is opened here, on the calling thread, so the job only reads its format.
    AudioDevice::EnsureOpen();
    AssetLoader::Ahead<const AudioClip>(file, &AudioClip::LoadFile);
    // Remembers the resolved file, so that Load asks the loader for the same one even if the
    // search folders change in between.
    c.pending.emplace(key, file);
}

// The key is the path's text as given, not the resolved file, so two spellings of one file are
// cached as two clips.
AudioClipPtr AudioClips::Load(const fs::path& path) {
    Cache& c = C();
    const std::string key = path.generic_string();
    if (auto it = c.clips.find(key); it != c.clips.end()) return it->second;
    if (auto it = c.pending.find(key); it != c.pending.end()) {
        // Copied before the erase, which destroys the string the iterator points to.
        const fs::path file = it->second;
        c.pending.erase(it);
        AudioClipPtr clip = AssetLoader::Take<const AudioClip>(file);
        if (!clip) clip = AudioClip::LoadFile(file);   // dropped from the loader meanwhile
        c.clips.emplace(key, clip);
        return clip;
    }
    AudioClipPtr clip;
    if (fs::path file = Resolve(path); !file.empty()) {
        clip = AudioClip::LoadFile(file);
    } else {
        Platform::Log::Error("audio: no clip " + key + " in the asset folders");
        clip = AudioClip::Empty(key);
    }
    // Empty clips are stored too; that is why a missing path is searched for and logged once until
    // Clear.
    c.clips.emplace(key, clip);
    return clip;
}

// Leaves the cache alone: a path already loaded keeps its clip from the old folders until Clear.
void AudioClips::SetSearchPaths(std::vector<fs::path> folders) {
    Cache& c = C();
    c.folders = std::move(folders);
    c.foldersSet = true;
}

void AudioClips::AddSearchPath(fs::path folder) {
    // Fills in the defaults first. Otherwise the next Folders() call would find foldersSet false
    // and overwrite the list, losing the added folder.
    Folders();
    C().folders.push_back(std::move(folder));
}

std::vector<fs::path> AudioClips::searchPaths() { return Folders(); }
size_t AudioClips::count() { return C().clips.size() + C().pending.size(); }
void AudioClips::Clear() {
    // Pending files are taken and their clips dropped before the map is cleared, as the map is the
    // only record here of what was started.
    for (const auto& [key, file] : C().pending) AssetLoader::Take<const AudioClip>(file);   // waits for running decodes
    C().pending.clear();
    C().clips.clear();
}

}  // namespace Engine
