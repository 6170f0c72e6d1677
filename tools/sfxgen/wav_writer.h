#pragma once
// Writes 16-bit PCM WAV files (RIFF, little-endian) from a mix.
#include <filesystem>
#include <string>

#include "tools/sfxgen/synth.h"

namespace Sfx {

// `channels` 1 writes the left channel only (mono sounds are mixed centred). Samples are
// clipped to -1..1 and rounded. Writes a sibling temporary file and renames it over `path`,
// so an interrupted build never leaves a torn file. False with `error` set on failure.
bool WriteWav(const std::filesystem::path& path, const Mix& mix, int channels, std::string& error);

}  // namespace Sfx
