#pragma once
// Which global volume a sound follows.
#include <optional>
#include <string_view>

namespace Zintra::Framework {

enum class AudioType { Sound = 0, Music = 1 };

// "Sound" / "Music".
std::string_view ToString(AudioType type);
// The inverse of ToString (exact, case-sensitive); nothing for another name.
std::optional<AudioType> ParseAudioType(std::string_view name);

}  // namespace Zintra::Framework
