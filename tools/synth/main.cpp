// spider_synth --out DIR: writes the game's sounds into DIR and its music into DIR/music.
#include "tools/synth/Synth.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string output;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // A trailing "--out" with no value fails the bound check and is reported as unknown; a
        // repeated option replaces the earlier directory.
        if (argument == "--out" && i + 1 < argc) {
            output = argv[++i];
        } else {
            std::fprintf(stderr, "spider_synth: unknown argument \"%s\"\nusage: spider_synth --out DIR\n", argv[i]);
            return 2;
        }
    }
    // Catches both a run without arguments and an explicitly empty directory.
    if (output.empty()) {
        std::fprintf(stderr, "usage: spider_synth --out DIR\n");
        return 2;
    }
    std::string error;
    // Exit status 1 means generation failed, while 2 is kept for command-line mistakes.
    if (!synth::WriteAll(output, error)) {
        std::fprintf(stderr, "spider_synth: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
