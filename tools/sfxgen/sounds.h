#pragma once
// The game's sounds: what each one is and how it is made. File names are what the audio
// configs (assets/config/audio/*.json) refer to as "audio/<file>".
#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

#include "tools/sfxgen/synth.h"

namespace Sfx {

struct SoundSpec {
    const char* file;     // "button_pop.wav"
    double seconds;       // length of the file
    bool loop;            // a seamless loop (music); one-shots fade in and out at the edges
    int channels;         // 1 mono effects, 2 stereo music
    Mix (*render)();
};

constexpr double PEAK_DBFS = -3.0;   // every file's highest sample

const std::vector<SoundSpec>& Catalogue();

// Renders and writes every sound (or only `only`, when not empty) into `folder`, listing each
// file with its length on `report`. False (with the reason on `report`) when a write fails or
// `only` names no sound.
bool WriteAll(const std::filesystem::path& folder, std::ostream& report, std::string_view only = {});

}  // namespace Sfx
