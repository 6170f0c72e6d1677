// sfxgen: synthesises the game's sounds as 16-bit PCM WAV files.
//
//   sfxgen OUT_DIR [NAME]   writes every sound (or only NAME, e.g. coin_tick.wav) into OUT_DIR
//   sfxgen --list           prints the file names, one a line
#include <iostream>
#include <string>

#include "tools/sfxgen/sounds.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const Sfx::SoundSpec& spec : Sfx::Catalogue()) std::cout << spec.file << "\n";
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: sfxgen OUT_DIR [NAME] | sfxgen --list\n";
        return 2;
    }
    return Sfx::WriteAll(argv[1], std::cout, argc == 3 ? argv[2] : "") ? 0 : 1;
}
