// Cosplay Closet: the game executable.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseOptions(args);
    // A script's first line may say how its run starts (a recorded session's seed, clock and
    // window); the command line still wins.
    if (parsed.error.empty() && !parsed.options.script.empty()) {
        std::ifstream script(parsed.options.script);
        std::string first;
        std::vector<std::string> ignored;
        if (script && std::getline(script, first)) {
            std::vector<std::string> header = App::ScriptHeaderArguments(first, &ignored);
            for (const std::string& word : ignored)
                std::cerr << "cosplay-closet: the script's first line may not give '" << word << "'; left out\n";
            if (!header.empty()) {
                header.insert(header.end(), args.begin(), args.end());
                parsed = App::ParseOptions(header);
            }
        }
    }
    if (!parsed.error.empty()) {
        std::cerr << "cosplay-closet: " << parsed.error << "\n" << App::Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << App::Usage();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << App::VersionLine() << "\n";
        return 0;
    }
    // A run without its assets would start a game without texts, settings or art.
    if (std::string why = App::CheckAssetsDir(parsed.options); !why.empty()) {
        std::cerr << "cosplay-closet: " << why << "\n";
        return 2;
    }
    return App::Run(parsed.options);
}
