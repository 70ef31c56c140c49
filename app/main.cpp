// The spider game: command line, then the engine's application runs the game's data.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"

// The exit code tells where a run ended: CLI11's own code for a bad argument (0 after --help), 2
// for options that clash, 1 when the application fails to start, otherwise whatever Run returns.
int main(int argc, char** argv) {
    engine::ApplicationOptions options;
    options.title = "Spider";
    // Declared after `options` because it keeps references to the fields; locals are destroyed in
    // reverse order, so those references stay valid for as long as it lives.
    CLI::App cli{"Spider: steer the spider, spin silk rings, catch the bugs."};
    cli.add_option("--scene", options.scene, "scene to start in (default: the first of data/scenes.json)");
    cli.add_flag("--headless", options.headless, "no window and no sound; frames advance by 1/60 s");
    // Zero passes this check and means no frame limit; -1 is refused.
    cli.add_option("--frames", options.frames, "frames to run, then exit (0: until the game quits)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "seed of the random generator, for repeatable runs");
    cli.add_option("--input", options.inputScript, "replay device events from a script (\"120 down <Keyboard>/w\")")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshot, "write a PNG of the last frame at exit");
    cli.add_option("--dump", options.dump, "write the loaded scene as JSON at exit");
    cli.add_option("--data", options.dataRoot, "folder of the game's data")->check(CLI::ExistingDirectory);
    cli.add_flag("--debug-view", options.debugView, "start with the debug view on (F3 toggles it)");
    cli.add_option("--width", options.widthPixels, "window width in pixels")->check(CLI::Range(320, 7680));
    cli.add_option("--height", options.heightPixels, "window height in pixels")->check(CLI::Range(240, 4320));
    cli.add_option("--dpi", options.pixelsPerInch,
                   "the screen's pixels per inch, e.g. 400 to see a phone's layout (default: the display's own)")
        ->check(CLI::Range(50.0f, 1500.0f));
    cli.add_flag("--touch", options.touch, "start as on a touchscreen: hints point at the on-screen buttons");
    // This macro hides a return: on a ParseError, --help included, it leaves main with the code
    // from cli.exit, so nothing below runs.
    CLI11_PARSE(cli, argc, argv);

    // Generated sounds and the font live in the build's assets folder; hand-made art in the source tree.
    options.assetDirectories = {SPIDER_GENERATED_ASSETS, "assets"};
    // Runs before the application is built, so a clash ends the program without starting anything.
    if (options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "--screenshot needs a renderer: leave out --headless (SDL_VIDEODRIVER=offscreen "
                             "renders without a display)\n");
        return 2;
    }

    // Comes before Start, which loads the scene, so the game's components are already registered
    // by then.
    RegisterGameComponents();
    // `options` is moved from here; any change to it or read of its fields belongs above this
    // line.
    engine::Application app(std::move(options));
    // A Status converts to true on success, so the branch is taken on failure, while `started`
    // still holds the message to log.
    if (engine::Status started = app.Start(); !started) {
        engine::Log::Error("{}", started.ErrorMessage());
        return 1;
    }
    return app.Run();
}
