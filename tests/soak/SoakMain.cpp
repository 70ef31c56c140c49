// spider-soak: the random-input bot plays one scene headless for a long while. Every game-minute it prints
// what the process holds; at the end, one summary line, and exit 0 only when no error was logged and memory
// stayed flat after the first minute. Under the sanitizer build a memory fault or a leak ends it non-zero.
//     spider-soak --scene Meadow --minutes 20
// --record FILE writes the input it gave as a script that `spider-game --input FILE` replays, and --dump
// FILE the scene as it stands at the end: a run and its replay must give the same dump.
// Run from the source root, as the game is.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MemoryReading.h"
#include "SoakBot.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/SceneDump.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "game/GameComponents.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

struct SoakOptions {
    std::string scene;
    double minutes = 20.0;
    int frames = 0;
    std::uint32_t seed = 1;
    std::optional<std::uint64_t> botSeed;
    std::string dataRoot = "data";
    std::string record;
    std::string dump;
};

struct Sample {
    int minute = 0;
    soak::MemoryReading memory;
    std::string scene;
    size_t objects = 0;  ///< in every loaded scene
};

double Megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

std::unique_ptr<engine::Application> OpenGame(const SoakOptions& o) {
    engine::ApplicationOptions options;
    options.headless = true;
    options.scene = o.scene;
    options.seed = o.seed;
    options.dataRoot = o.dataRoot;
    options.assetDirectories = {SPIDER_GENERATED_ASSETS, "assets"};
    auto app = std::make_unique<engine::Application>(std::move(options));
    if (engine::Status started = app->Start(); !started) {
        engine::Log::Error("{}", started.ErrorMessage());
        return nullptr;
    }
    return app;
}

std::vector<soak::TouchTarget> TouchTargets(engine::Engine& engine) {
    std::vector<engine::OnScreenControl*> controls;
    for (engine::Scene* scene : engine.Scenes()) scene->FindObjectsOfType(controls);
    std::vector<soak::TouchTarget> targets;
    for (engine::OnScreenControl* control : controls) {
        auto* rect = control->gameObject().GetComponent<engine::RectTransform>();
        if (!control->isActiveAndEnabled() || !rect) continue;
        engine::Rect r = rect->ScreenRect();
        targets.push_back({.centrePixels = r.center(),
                           .halfSizePixels = r.size() * 0.5f,
                           .isStick = dynamic_cast<engine::OnScreenStick*>(control) != nullptr});
    }
    return targets;
}

// One line of an input script, in the words InputScript reads.
std::string ScriptLine(int frame, const soak::ControlWrite& write) {
    if (write.dimensions == 2) return fmt::format("{} move {} {} {}", frame, write.path, write.value.x, write.value.y);
    if (write.value.x == 1.0f) return fmt::format("{} down {}", frame, write.path);
    if (write.value.x == 0.0f) return fmt::format("{} up {}", frame, write.path);
    return fmt::format("{} set {} {}", frame, write.path, write.value.x);
}

// Memory after the first minute, scene by scene: each sample is held against the first one taken in the
// same scene, since levels differ in what they hold and the bot travels between them. Trap lines stay
// until their level ends, however many are laid, so the objects a scene gains may cost memory; anything
// else that grows (a history kept for ever, a cache that never stops) is a fault.
struct Verdict {
    int closestMinute = 0;    ///< the sample nearest its limit
    double heapRise = 0;      ///< MB above its scene's first sample, there
    double heapAllowed = 0;   ///< MB the objects gained allow, there
    double residentRise = 0;  ///< MB, the most resident memory stood above its scene's first sample
    bool flat = true;
};

constexpr double kHeapSlackBytes = 256 * 1024;
constexpr double kBytesPerObject = 8 * 1024;
// Resident memory moves in pages and allocator chunks, and under the sanitizer it holds the quarantine of
// freed blocks as well: it is judged with room to spare, and only outside the sanitizer build.
constexpr double kResidentSlackBytes = 2 * 1024 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgeResident = false;
#else
constexpr bool kJudgeResident = true;
#endif

Verdict Judge(const std::vector<Sample>& samples) {
    Verdict v;
    std::map<std::string, const Sample*> firstIn;
    double closest = -1e300;
    for (const Sample& s : samples) {
        const Sample*& base = firstIn[s.scene];
        if (!base) {
            base = &s;
            continue;
        }
        long gain = std::max(0L, static_cast<long>(s.objects) - static_cast<long>(base->objects));
        double allowed = kHeapSlackBytes + gain * kBytesPerObject;
        double heap = static_cast<double>(s.memory.heapBytes - base->memory.heapBytes);
        double resident = static_cast<double>(s.memory.residentBytes - base->memory.residentBytes);
        v.residentRise = std::max(v.residentRise, resident / (1024.0 * 1024.0));
        if (heap - allowed > closest) {
            closest = heap - allowed;
            v.closestMinute = s.minute;
            v.heapRise = heap / (1024.0 * 1024.0);
            v.heapAllowed = allowed / (1024.0 * 1024.0);
        }
        if (heap > allowed || (kJudgeResident && resident > kResidentSlackBytes + gain * kBytesPerObject))
            v.flat = false;
    }
    return v;
}

// Error lines counted a minute at a time, so the capture never holds more than a minute of the log.
class ErrorCount {
public:
    void Collect() {
        _count += _log->Count(engine::LogLevel::Error);
        _log = std::make_unique<engine::LogCapture>(false);
    }
    int Total() const { return _count; }

private:
    std::unique_ptr<engine::LogCapture> _log = std::make_unique<engine::LogCapture>(false);
    int _count = 0;
};

Sample TakeSample(engine::Application& app, int minute) {
    Sample sample{minute, soak::ReadMemory(), app.engine().ActiveScene().name()};
    for (engine::Scene* scene : app.engine().Scenes()) sample.objects += scene->Objects().size();
    return sample;
}

// The bot's writes for this frame go to the game's virtual devices, and to the script when one is kept.
void GiveInput(soak::SoakBot& bot, engine::Application& app, int gameFrame, std::ofstream& script,
               std::vector<soak::ControlWrite>& writes) {
    writes.clear();
    bot.Frame([&] { return TouchTargets(app.engine()); }, writes);
    for (const soak::ControlWrite& w : writes) {
        engine::Status written = w.dimensions == 2 ? app.input().SetControlValue(w.path, w.value)
                                                   : app.input().SetControlValue(w.path, w.value.x);
        if (!written) engine::Log::Error("soak: {}", written.ErrorMessage());
        if (script.is_open()) script << ScriptLine(gameFrame, w) << '\n';
    }
}

bool Report(const SoakOptions& o, const std::vector<Sample>& samples, const Sample& end, int frames, int restarts,
            int errors) {
    Verdict verdict = Judge(samples);
    const Sample& first = samples.empty() ? end : samples.front();
    bool passed = errors == 0 && verdict.flat;
    std::printf("soak %s: %.1f game-minutes (%d frames, %d restarts), %d errors; resident %.1f -> %.1f MB (at "
                "most +%.1f); heap %.2f -> %.2f MB, objects %zu -> %zu; nearest its limit at minute %d, +%.2f MB "
                "of +%.2f allowed: %s\n",
                o.scene.c_str(), frames / double(kFramesPerMinute), frames, restarts, errors,
                Megabytes(first.memory.residentBytes), Megabytes(end.memory.residentBytes), verdict.residentRise,
                Megabytes(first.memory.heapBytes), Megabytes(end.memory.heapBytes), first.objects, end.objects,
                verdict.closestMinute, verdict.heapRise, verdict.heapAllowed,
                passed ? "passed" : (errors ? "FAILED (errors)" : "FAILED (memory rises)"));
    return passed;
}

int Soak(const SoakOptions& o) {
    const int frames = o.frames > 0 ? o.frames : static_cast<int>(o.minutes * kFramesPerMinute + 0.5);
    const bool replayable = !o.record.empty() || !o.dump.empty();
    std::ofstream script;
    if (!o.record.empty()) {
        script.open(o.record);
        if (!script) {
            std::fprintf(stderr, "%s: cannot write the input script\n", o.record.c_str());
            return 2;
        }
        script << fmt::format("# spider-soak --scene {} --seed {} --frames {}\n", o.scene, o.seed, frames);
    }

    RegisterGameComponents();
    std::unique_ptr<engine::Application> app = OpenGame(o);
    if (!app) return 1;
    soak::SoakBot bot(o.botSeed.value_or(o.seed));
    std::vector<soak::ControlWrite> writes;
    std::vector<Sample> samples;
    ErrorCount errors;
    int restarts = 0, frame = 0, gameFrame = 0;
    for (; frame < frames; ++frame, ++gameFrame) {
        GiveInput(bot, *app, gameFrame, script, writes);
        app->Frame();
        if ((frame + 1) % kFramesPerMinute == 0) {
            errors.Collect();
            const Sample& s = samples.emplace_back(TakeSample(*app, (frame + 1) / kFramesPerMinute));
            std::printf("soak %s: minute %d: resident %.1f MB, heap %.2f MB, %zu objects, in %s\n", o.scene.c_str(),
                        s.minute, Megabytes(s.memory.residentBytes), Megabytes(s.memory.heapBytes), s.objects,
                        s.scene.c_str());
            std::fflush(stdout);
        }
        if (!app->engine().QuitRequested()) continue;
        // A replay ends where the game would; a soak starts the game again, as a player would.
        if (replayable) {
            ++frame;
            break;
        }
        ++restarts;
        app.reset();
        app = OpenGame(o);
        if (!app) return 1;
        gameFrame = -1;
    }
    errors.Collect();

    bool dumped = true;
    if (!o.dump.empty()) {
        if (engine::Status status = engine::WriteSceneDump(app->engine().ActiveScene(), o.dump); !status) {
            engine::Log::Error("{}", status.ErrorMessage());
            dumped = false;
        }
    }
    bool passed = Report(o, samples, TakeSample(*app, frame / kFramesPerMinute), frame, restarts, errors.Total());
    return passed && dumped ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions o;
    CLI::App cli{"spider-soak: a random-input bot plays one scene headless, memory sampled every game-minute."};
    cli.add_option("--scene", o.scene, "scene to play (names in data/scenes.json)")->required();
    cli.add_option("--minutes", o.minutes, "game-minutes to play (default 20)")->check(CLI::PositiveNumber);
    cli.add_option("--frames", o.frames, "frames to play instead of minutes")->check(CLI::PositiveNumber);
    cli.add_option("--seed", o.seed, "seed of the game's random generator (default 1)");
    cli.add_option("--bot-seed", o.botSeed, "seed of the bot's own choices (default: the game's seed)");
    cli.add_option("--data", o.dataRoot, "folder of the game's data")->check(CLI::ExistingDirectory);
    cli.add_option("--record", o.record, "write the input given as a script for spider-game --input");
    cli.add_option("--dump", o.dump, "write the scene as JSON at the end");
    CLI11_PARSE(cli, argc, argv);
    return Soak(o);
}
