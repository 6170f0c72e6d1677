// Cosplay Closet: the game executable.
#include <iostream>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseOptions(args);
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
