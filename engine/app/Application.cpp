#include "engine/app/Application.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/FrameInput.h"
#include "engine/app/NavDebugView.h"
#include "engine/app/RenderHookup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAudioLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/SceneDump.h"
#include "engine/di/ScopeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

struct Application::Impl {
    ApplicationOptions options;
    bool sdlStarted = false;
    // Declared in teardown order, last first: the engine's scenes go before the systems they use.
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<AudioLibrary> audio;
    std::unique_ptr<RenderHookup> render;
    std::unique_ptr<DataSceneSource> source;
    std::unique_ptr<FrameInput> frameInput;
    std::unique_ptr<NavSystem> nav;
    std::unique_ptr<PhysicsSystem2D> physics;
    std::unique_ptr<AudioSystem> audioSystem;
    std::unique_ptr<NavDebugView> navDebug;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<Engine> engine;
    bool windowClosed = false;

    /// The screenshot and dump asked for; the process exit code.
    int WriteOutputs();

    ~Impl() {
        ui.reset();      // it unhooks itself from the engine and the render system
        engine.reset();  // unload scenes while every other system still exists
        // An Impl that never opened audio leaves the current library untouched.
        if (audio) AudioLibrary::SetCurrent(nullptr);
        audio.reset();
        render.reset();
        // The flag stays false when headless or when SDL_Init failed, so SDL_Quit is paired only
        // with a successful start.
        if (sdlStarted) SDL_Quit();
    }
};

Application::Application(ApplicationOptions options) : _impl(std::make_unique<Impl>()) {
    _impl->options = std::move(options);
}

Application::~Application() = default;

Engine& Application::engine() { return *_impl->engine; }
InputSystem& Application::input() { return *_impl->input; }
RenderSystem& Application::renderSystem() { return _impl->render->System(); }

Status Application::Start() {
    Impl& s = *_impl;
    const ApplicationOptions& o = s.options;
    Time::Reset();
    RegisterEngineComponents();
    // Every run has a seed, so any run can be replayed: the one given, or one from the clock (and said).
    Random::StartRun(o.seed ? *o.seed : Random::SeedFromClock());
    if (!o.seed) Log::Info("random seed {} (--seed {} replays this run)", Random::RunSeed(), Random::RunSeed());

    // Platform: no window and no sound when headless; the same code paths otherwise.
    if (!o.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)
            return Error{std::string("cannot start SDL: ") + SDL_GetError()};
        s.sdlStarted = true;
    }
    s.input = std::make_unique<InputSystem>();

    AudioSettings audioSettings;
    audioSettings.manifestFile = o.dataRoot + "/audio.json";
    audioSettings.assetDirectories.assign(o.assetDirectories.begin(), o.assetDirectories.end());
    audioSettings.headless = o.headless;
    audioSettings.recordCalls = o.recordAudioCalls;
    auto audio = OpenAudioLibrary(audioSettings);
    if (!audio) return Error{audio.ErrorMessage()};
    s.audio = std::move(audio.Value());
    AudioLibrary::SetCurrent(s.audio.get());

    s.engine = std::make_unique<Engine>();
    Engine& engine = *s.engine;

    auto render = RenderHookup::Open({.headless = o.headless, .title = o.title, .widthPixels = o.widthPixels,
                                      .heightPixels = o.heightPixels, .pixelsPerInch = o.pixelsPerInch,
                                      .assetDirectories = o.assetDirectories,
                                      .captureFrames = o.captureFrames || !o.screenshot.empty()});
    if (!render) return Error{render.ErrorMessage()};
    s.render = std::move(render.Value());
    if (int w = s.render->OutputWidth(), h = s.render->OutputHeight(); w > 0) s.input->SetScreenSize(w, h);
    s.input->SetTouchInUse(o.touch.value_or(!o.headless && InputSystem::PlatformIsTouchFirst()));

    // The frame's systems, in the order their hooks must run within each step.
    s.frameInput = std::make_unique<FrameInput>(*s.input, !o.headless);
    s.frameInput->SetEventHook([&s](const SDL_Event& e) {
        if (e.type == SDL_QUIT) s.windowClosed = true;
        s.render->System().HandleEvent(e);
    });
    engine.AddSystem(s.frameInput.get());
    s.nav = std::make_unique<NavSystem>();
    s.nav->SetWaitForBakes(o.waitForBakes.value_or(o.headless || o.frames > 0));
    engine.AddSystem(s.nav.get());        // agents move before contacts are found
    s.physics = std::make_unique<PhysicsSystem2D>();
    engine.AddSystem(s.physics.get());
    InstallTweens(engine);
    InstallAnimators(engine);
    s.navDebug = std::make_unique<NavDebugView>();
    engine.AddSystem(s.navDebug.get());
    if (o.drawFrames) s.render->Install(engine);
    s.ui = std::make_unique<UiSystem>(engine, &s.render->System());  // canvases draw over the world
    s.audioSystem = std::make_unique<AudioSystem>([&s]() { return s.render->ListenerPosition(); });
    engine.AddSystem(s.audioSystem.get());
    if (o.debugView) s.render->ToggleDebugView();

    if (!o.inputScript.empty()) {
        auto script = InputScript::Load(o.inputScript);
        if (!script) return Error{script.ErrorMessage()};
        s.frameInput->SetScript(std::move(script.Value()));
    }

    // Data: materials, the scene list, the game-wide scene, then the first scene. Everything is read from
    // the data folder, animator controllers included, whatever the working folder.
    AnimatorControllerLibrary::Instance().SetDirectory(o.dataRoot + "/animators");
    if (std::string materials = o.dataRoot + "/materials.json"; std::filesystem::exists(materials)) {
        if (Status loaded = MaterialLibrary::Instance().Load(materials); !loaded) return loaded;
    }
    auto source = DataSceneSource::Open(o.dataRoot);
    if (!source) return Error{source.ErrorMessage()};
    s.source = std::move(source.Value());
    engine.SetSceneSource(s.source.get());
    di::InstallScopeBuilder(engine);
    if (!s.source->PersistentSceneName().empty()) {
        if (Status status = engine.LoadPersistent(s.source->PersistentSceneName()); !status)
            return Error{"cannot load scene '" + s.source->PersistentSceneName() + "': " + status.ErrorMessage()};
    }
    std::string first = o.scene;
    if (first.empty()) {
        if (s.source->BuildOrder().empty()) return Error{o.dataRoot + "/scenes.json lists no scene"};
        first = s.source->BuildOrder().front();
    }
    if (Status status = engine.LoadSceneNow(first); !status)
        return Error{"cannot load scene '" + first + "': " + status.ErrorMessage()};
    return {};
}

// Unlike Run, this ignores a closed window and a quit request, so the caller decides when to stop.
// It also skips the pacing wait, which lets tests step as fast as the frames compute.
void Application::Frame() {
    _impl->engine->Frame(1.0f / 60.0f);
    _impl->render->AfterFrame(_impl->engine->cursorVisible, false);
}

int Application::Run() {
    Impl* s = _impl.get();
    using Clock = std::chrono::steady_clock;
    // Interactive runs follow real time; scripted ones (a frame budget) keep the fixed delta so they replay the
    // same way everywhere. The browser paces frames itself, so only a desktop window sleeps to the target rate.
    bool interactive = !s->options.headless && s->options.frames <= 0;
    bool pace = interactive && !PlatformPacesFrames();
    struct Clocks {
        int frame = 0;
        Clock::time_point last = Clock::now();
    };
    auto clocks = std::make_shared<Clocks>();
    FrameDriver driver;
    driver.frame = [s, clocks, interactive, pace]() {
        const ApplicationOptions& o = s->options;
        if (o.frames > 0 && clocks->frame >= o.frames) return false;
        float delta = 1.0f / 60.0f;
        if (interactive) {
            auto now = Clock::now();
            if (clocks->frame > 0) delta = std::chrono::duration<float>(now - clocks->last).count();
            clocks->last = now;
        }
        ++clocks->frame;
        s->engine->Frame(delta);
        s->render->AfterFrame(s->engine->cursorVisible, pace);
        return !s->windowClosed && !s->engine->QuitRequested();
    };
    driver.finish = [s]() { return s->WriteOutputs(); };
    return RunFrames(std::move(driver));
}

int Application::Impl::WriteOutputs() {
    int exitCode = engine->Failed() ? 1 : 0;
    if (!options.screenshot.empty()) {
        if (Status status = render->SaveScreenshot(options.screenshot); !status) {
            Log::Error("{}", status.ErrorMessage());
            exitCode = 1;
        }
    }
    if (!options.dump.empty()) {
        if (Status status = WriteSceneDump(engine->ActiveScene(), options.dump); !status) {
            Log::Error("{}", status.ErrorMessage());
            exitCode = 1;
        }
    }
    return exitCode;
}

}  // namespace engine
