/*
 * Converts sound kinds to and from text; ToString gives "Sound" for any value other than Music.
 */
#include "framework/audio/audio_type.h"

namespace Zintra::Framework {

std::string_view ToString(AudioType type) { return type == AudioType::Music ? "Music" : "Sound"; }

std::optional<AudioType> ParseAudioType(std::string_view name) {
    if (name == "Sound") return AudioType::Sound;
    if (name == "Music") return AudioType::Music;
    return std::nullopt;
}

}  // namespace Zintra::Framework
