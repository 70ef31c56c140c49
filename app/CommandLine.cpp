#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <string_view>

namespace {
constexpr std::string_view kFlags[] = {"--headless", "--debug-view", "--touch"};

// The first "--flag=value" argument, for an error about a flag's value; "a flag" when there is none.
std::string_view FlagWithValue(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        for (std::string_view flag : kFlags)
            if (word.size() > flag.size() && word.substr(0, flag.size()) == flag && word[flag.size()] == '=')
                return word.substr(0, flag.size());
    }
    return "a flag";
}
}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, engine::ApplicationOptions& options,
                                    std::ostream& out, std::ostream& err) {
    options.title = "Spider";
    CLI::App cli{"Spider: steer the spider, spin silk rings, catch the bugs."};
    // An empty name would quietly mean "none" (the default scene, no screenshot) where one was asked for.
    const CLI::Validator named([](std::string& value) { return value.empty() ? "a name is needed" : ""; }, "NAME");
    cli.add_option("--scene", options.scene, "scene to start in (default: the first of data/scenes.json)")
        ->check(named);
    cli.add_flag("--headless", options.headless, "no window and no sound; frames advance by 1/60 s");
    cli.add_option("--frames", options.frames, "frames to run, then exit (0: until the game quits)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "seed of the random generator, for repeatable runs");
    cli.add_option("--input", options.inputScript, "replay device events from a script (\"120 down <Keyboard>/w\")")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshot, "write a PNG of the last frame at exit")->check(named);
    cli.add_option("--dump", options.dump, "write the loaded scene as JSON at exit")->check(named);
    cli.add_option("--data", options.dataRoot, "folder of the game's data")->check(CLI::ExistingDirectory);
    cli.add_flag("--debug-view", options.debugView, "start with the debug view on (F3 toggles it)");
    cli.add_option("--width", options.widthPixels, "window width in pixels")->check(CLI::Range(320, 7680));
    cli.add_option("--height", options.heightPixels, "window height in pixels")->check(CLI::Range(240, 4320));
    cli.add_option("--dpi", options.pixelsPerInch,
                   "the screen's pixels per inch, e.g. 400 to see a phone's layout (default: the display's own)")
        ->check(CLI::Range(50.0f, 1500.0f));
    cli.add_flag("--touch", options.touch, "start as on a touchscreen: hints point at the on-screen buttons");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e, out, err);
    } catch (const std::exception&) {
        // CLI11 reads a flag's value ("--touch=1") with std::stoll, whose own exception for a number beyond 64
        // bits is not one of CLI11's parse errors.
        err << FlagWithValue(argc, argv) << ": the value is out of range (a flag takes true, false, 0 or 1)\n"
            << "Run with --help for more information.\n";
        return 2;
    }
    if (options.headless && !options.screenshot.empty()) {
        err << "--screenshot needs a renderer: leave out --headless (SDL_VIDEODRIVER=offscreen renders without a "
               "display)\n";
        return 2;
    }
    return std::nullopt;
}
