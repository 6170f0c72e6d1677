// artgen: writes the game's generated art (rig, atlases, item and background pictures) and,
// on request, the catalogue asset and preview sheets.
//
//   artgen --out DIR [--preview DIR] [--catalogue FILE] [--stamp FILE] [--threads N]
//   artgen --preview DIR --preview-only        (sheets only, no assets)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/artgen/generator.h"

int main(int argc, char** argv) {
    ArtGen::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "artgen: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out") options.outDir = value();
        else if (arg == "--preview") options.previewDir = value();
        else if (arg == "--catalogue") options.catalogueOut = value();
        else if (arg == "--stamp") options.stamp = value();
        else if (arg == "--threads") options.threads = std::atoi(value().c_str());
        else if (arg == "--preview-only") options.previewOnly = true;
        else {
            std::fprintf(stderr, "usage: artgen --out DIR [--preview DIR] [--catalogue FILE] [--stamp FILE] [--threads N] [--preview-only]\n");
            return 2;
        }
    }
    if (options.outDir.empty() && !options.previewOnly) {
        std::fprintf(stderr, "artgen: --out is required\n");
        return 2;
    }
    return ArtGen::Run(options);
}
