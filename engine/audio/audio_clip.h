#pragma once
// Sound clips: decoded samples shared by every player (std::shared_ptr<const AudioClip>).
//
// A clip is decoded once, from WAV (any encoding SDL_LoadWAV reads: PCM of 8 to 32 bits,
// float, ADPCM, a-law, mu-law), into the open device's sample format: 16-bit signed samples at
// the device's rate and channel count (so it opens the device first, see AudioDevice). Other
// containers (OGG, MP3) are not decoded. A file that is missing or cannot be decoded gives an
// empty clip (no samples, length 0) and one log line naming it; an empty clip plays nothing.
// When no device could be opened at all, clips still report their length (and play
// silently).
//
// AudioClips is the cache by path: relative paths are looked up in its search folders in
// order (default: the assets folder Platform::Paths::AssetsDir(), then the build's folder of
// generated assets, where tools/sfxgen writes "audio/*.wav"); absolute paths are used as
// given. Each path is loaded once per run; a failed path is not retried until Clear().
// Main thread only (LoadAhead decodes on the job system).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Decodes WAV bytes; `name` is used in log lines and by name().
    static AudioClipPtr LoadFromMemory(std::span<const uint8_t> bytes, std::string name);
    // Reads and decodes a file (no caching; see AudioClips::Load).
    static AudioClipPtr LoadFile(const std::filesystem::path& file);
    // A clip with no samples.
    static AudioClipPtr Empty(std::string name);

    const std::string& name() const { return _name; }
    float length() const { return static_cast<float>(_length); }   // seconds
    double lengthAsDouble() const { return _length; }
    int64_t frames() const { return _frames; }                      // sample frames
    int frequency() const { return _frequency; }                    // Hz; 0 when empty
    int channels() const { return _channels; }                      // 0 when empty
    bool empty() const { return _frames == 0; }
    // Whether the mixer can play it (false for empty clips and for clips measured without a
    // device).
    bool playable() const { return !_samples.empty(); }

    // Engine internals (AudioDevice): the decoded samples, interleaved, frames() x channels().
    std::span<const int16_t> samples() const { return _samples; }

private:
    explicit AudioClip(std::string name) : _name(std::move(name)) {}

    std::string _name;
    std::vector<int16_t> _samples;
    double _length = 0;
    int64_t _frames = 0;
    int _frequency = 0;
    int _channels = 0;
};

class AudioClips {
public:
    // The clip at `path` (see the search folders above); an empty clip, logged once, when it
    // cannot be found or decoded.
    static AudioClipPtr Load(const std::filesystem::path& path);
    // Starts reading and decoding the clip at `path` on the job system through the asset
    // loader (the device is opened here first), so a later Load finds it ready or waits only
    // for the rest; for long music that would otherwise hold up the frame that starts it.
    // Nothing for a cached, pending or missing path (Load reports the latter).
    static void LoadAhead(const std::filesystem::path& path);
    // The file a relative path resolves to (the first existing one), or empty.
    static std::filesystem::path Resolve(const std::filesystem::path& path);

    static void SetSearchPaths(std::vector<std::filesystem::path> folders);
    static void AddSearchPath(std::filesystem::path folder);
    static std::vector<std::filesystem::path> searchPaths();
    // The build's folder of generated assets (empty in builds that do not record one).
    static std::filesystem::path GeneratedAssetsDir();

    static size_t count();
    // Forgets every cached clip (players keep the clips they hold).
    static void Clear();
};

}  // namespace Engine
