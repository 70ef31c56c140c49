/*
 * Turns the program's arguments into engine::ApplicationOptions with CLI11. Each option declared
 * here is bound by reference to a field of the caller's struct, so the parse writes straight into
 * it, and a field whose option is absent keeps the value it came in with. Validators vet single
 * values during the parse; the one rule that spans two options has to wait until both are known. A
 * failure of either kind becomes an exit code, and an empty optional means carry on.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

namespace {
// What a switch may be given ("--touch=false"). CLI11 would read any other value as a number and add up
// repeated ones, which throws or overflows for long numbers.
std::string SwitchValue(std::string& value) {
    // Matching uses a lower-case copy, so "--touch=OFF" passes as "off" while `value` keeps the
    // user's spelling for the message.
    std::string lower;
    for (char c : value) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char* word : {"", "true", "false", "1", "0", "-1", "on", "off", "yes", "no"})
        if (lower == word) return "";
    // CLI11 takes a non-empty return as failure: "--touch=2" matches no word, and this text
    // travels in the ParseError caught around the parse.
    return "a switch takes true or false, not " + value;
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
    const CLI::Validator switchValue(SwitchValue, "BOOL");
    cli.add_flag("--headless", options.headless, "no window and no sound; frames advance by 1/60 s")
        ->check(switchValue);
    cli.add_option("--frames", options.frames, "frames to run, then exit (0: until the game quits)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "seed of the random generator, for repeatable runs");
    cli.add_option("--input", options.inputScript, "replay device events from a script (\"120 down <Keyboard>/w\")")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshot, "write a PNG of the last frame at exit")->check(named);
    cli.add_option("--dump", options.dump, "write the loaded scene as JSON at exit")->check(named);
    cli.add_option("--data", options.dataRoot, "folder of the game's data")->check(CLI::ExistingDirectory);
    cli.add_flag("--debug-view", options.debugView, "start with the debug view on (F3 toggles it)")
        ->check(switchValue);
    cli.add_option("--width", options.widthPixels, "window width in pixels")->check(CLI::Range(320, 7680));
    cli.add_option("--height", options.heightPixels, "window height in pixels")->check(CLI::Range(240, 4320));
    // Both bounds are accepted, and the check runs only on a value that was given, so the field's
    // default need not lie between them.
    cli.add_option("--dpi", options.pixelsPerInch,
                   "the screen's pixels per inch, e.g. 400 to see a phone's layout (default: the display's own)")
        ->check(CLI::Range(50.0f, 1500.0f));
    cli.add_flag("--touch", options.touch, "start as on a touchscreen: hints point at the on-screen buttons")
        ->check(switchValue);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help lands here too, because CLI11 reports it by throwing; exit() then prints the help
        // to `out` and returns 0.
        return cli.exit(e, out, err);
    }
    // Tests the parsed value, so "--headless=false" together with --screenshot passes.
    if (options.headless && !options.screenshot.empty()) {
        err << "--screenshot needs a renderer: leave out --headless (SDL_VIDEODRIVER=offscreen renders without a "
               "display)\n";
        return 2;
    }
    return std::nullopt;
}
