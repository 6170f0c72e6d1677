/*
 * Turns authored JSON into shared, read-only audio settings and leaves loading the clip for later.
 * Load looks a name up in a process-wide map and, on a miss, reads the text and hands it to Parse,
 * which checks the fields in turn and throws on the first bad one. Parse catches that error
 * itself, so callers get a log line and a null pointer. The clip stays a mere path until clip() is
 * first called.
 */
#include "framework/audio/audio_config.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "platform/core/log.h"
#include "platform/core/json_parse.h"

namespace Zintra::Framework {
namespace {

using Json = nlohmann::json;

// A malformed field: the message names it.
struct FieldError {
    std::string text;
};

// The range is checked on the double, before narrowing: 1e300 is finite as a double but does not
// fit a float, and the 1e9 cap keeps the cast finite.
float ReadNumber(const Json& value, const char* field) {
    if (!value.is_number()) throw FieldError{std::string(field) + " must be a number"};
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < 0 || d > 1e9) throw FieldError{std::string(field) + " must be a finite number of at least 0"};
    return static_cast<float>(d);
}

// The map is built on first use, whatever the order of static initialisation. std::less<> lets
// Load search with a string_view without making a string.
std::map<std::string, AudioConfigPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioConfigPtr, std::less<>> s_cache;
    return s_cache;
}

}  // namespace

// The path is read from clip before the move empties it. This relies on _clipPath being declared
// ahead of _clip, as members are initialised in declaration order.
AudioConfig::AudioConfig(Engine::AudioClipPtr clip, AudioType type, float volumeScale, bool is3D, Engine::Vec2 distance)
    : _clipPath(clip ? clip->name() : ""),
      _clip(std::move(clip)),
      _clipLoaded(true),
      _type(type),
      _is3D(is3D),
      _distance(distance),
      _volumeScale(volumeScale) {}

const Engine::AudioClipPtr& AudioConfig::clip() const {
    if (!_clipLoaded) {
        // Set before loading, so a clip that fails to load is not tried again on each call.
        _clipLoaded = true;
        if (!_clipPath.empty()) _clip = Engine::AudioClips::Load(_clipPath);
    }
    return _clip;
}

std::shared_ptr<AudioConfig> AudioConfig::Parse(std::string_view text, std::string_view origin) {
    const Json doc = Platform::JsonParseOrDiscarded(text);
    if (doc.is_discarded() || !doc.is_object()) {
        Platform::Log::Error("audio config " + std::string(origin) + " is not a JSON object; it is ignored");
        return nullptr;
    }
    auto config = std::make_shared<AudioConfig>();
    try {
        if (auto it = doc.find("_clip"); it != doc.end() && !it->is_null()) {
            if (!it->is_string()) throw FieldError{"_clip must be a text (a clip path)"};
            config->_clipPath = it->get<std::string>();
        }
        if (auto it = doc.find("_type"); it != doc.end() && !it->is_null()) {
            // A number must be an integer: 1 selects Music, while 1.0 parses as a float and is
            // refused, as is 2.
            if (it->is_string()) {
                auto type = ParseAudioType(it->get<std::string>());
                if (!type) throw FieldError{"_type must be \"Sound\" or \"Music\""};
                config->_type = *type;
            } else if (it->is_number_integer() && (it->get<int64_t>() == 0 || it->get<int64_t>() == 1)) {
                config->_type = static_cast<AudioType>(it->get<int64_t>());
            } else {
                throw FieldError{"_type must be \"Sound\" or \"Music\""};
            }
        }
        if (auto it = doc.find("_is3D"); it != doc.end() && !it->is_null()) {
            if (!it->is_boolean()) throw FieldError{"_is3D must be true or false"};
            config->_is3D = it->get<bool>();
        }
        if (auto it = doc.find("_distance"); it != doc.end() && !it->is_null()) {
            Engine::Vec2 d;
            if (it->is_array() && it->size() == 2) {
                d = {ReadNumber((*it)[0], "_distance[0]"), ReadNumber((*it)[1], "_distance[1]")};
            } else if (it->is_object() && it->contains("x") && it->contains("y")) {
                d = {ReadNumber((*it)["x"], "_distance.x"), ReadNumber((*it)["y"], "_distance.y")};
            } else {
                throw FieldError{"_distance must be [x, y] or {\"x\": .., \"y\": ..}"};
            }
            // Equal values pass: [5, 5] is accepted, [10, 1] is refused.
            if (d.x > d.y) throw FieldError{"_distance x (full level) must not be above y (silent)"};
            config->_distance = d;
        }
        if (auto it = doc.find("_volumeScale"); it != doc.end() && !it->is_null())
            config->_volumeScale = ReadNumber(*it, "_volumeScale");
    } catch (const FieldError& e) {
        Platform::Log::Error("audio config " + std::string(origin) + " is malformed (" + e.text + "); it is ignored");
        return nullptr;
    }
    // Load passes the full path as origin for the log, then replaces this name with the short
    // asset name.
    config->_name = std::string(origin);
    return config;
}

AudioConfigPtr AudioConfig::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = s_folder + "/" + std::string(name);
    AudioConfigPtr config;
    if (auto text = Engine::Resources::LoadText(path)) {
        auto parsed = Parse(*text, path);
        if (parsed) parsed->_name = std::string(name);
        config = std::move(parsed);
    } else {
        Platform::Log::Error("audio config " + path + " not found");
    }
    // A null result is stored too, so a missing or malformed asset is read and logged once, until
    // ClearCache.
    cache.emplace(std::string(name), config);
    return config;
}

// Configs still held by callers live on through their shared pointers; the next Load of the same
// name reads the file again.
void AudioConfig::ClearCache() { Cache().clear(); }

}  // namespace Zintra::Framework
