// The spider game: command line, then the engine's application runs the game's data.
#include <iostream>

#include "app/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"

int main(int argc, char** argv) {
    engine::ApplicationOptions options;
    if (std::optional<int> done = ParseCommandLine(argc, argv, options, std::cout, std::cerr)) return *done;

    // Generated sounds and the font live in the build's assets folder; hand-made art in the source tree.
    options.assetDirectories = {SPIDER_GENERATED_ASSETS, "assets"};
    RegisterGameComponents();
    engine::Application app(std::move(options));
    if (engine::Status started = app.Start(); !started) {
        engine::Log::Error("{}", started.ErrorMessage());
        return 1;
    }
    return app.Run();
}
