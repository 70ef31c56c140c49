// One rendered frame of a busy level: 500 sprites, 20 lines of 200 points, 2,000 live particles, through the
// SDL backend on the offscreen driver (the renderer SDL picks there, OpenGL through Mesa's rasteriser where it
// is installed; SDL_RENDER_DRIVER=software forces SDL's own) and through the headless backend, for which no
// world geometry is built (what is left is the engine's frame and the particles' simulation). Each SDL frame
// is waited for until it is drawn. `batches` counts the calls that reached SDL after merging neighbours that
// share a texture. RENDER_BENCH_SCREENSHOT=path saves the last frame of the SDL run, to look at.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

const char* const Pictures[] = {"assets/sprites/leaf.svg", "assets/sprites/circle.svg", "assets/sprites/square.svg",
                                "assets/sprites/placeholder.svg"};

void BuildLevel(Scene& scene) {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(9.0f);
    // Sprites on a jittered grid over the whole view, some tinted and mirrored.
    for (int i = 0; i < 500; ++i) {
        GameObject* object = scene.CreateGameObject("prop");
        float x = static_cast<float>(i % 25) * 1.3f - 15.6f, y = static_cast<float>(i / 25) * 0.9f - 8.5f;
        object->transform().SetPosition({x + std::sin(i * 1.7f) * 0.3f, y, 0});
        object->transform().SetRotation(RotationZ(static_cast<float>(i * 37 % 360)));
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSpritePath(Pictures[i % 3]);
        sprite->SetSize({1.0f, 0.7f});
        sprite->SetColor(Color{0.6f + 0.4f * std::sin(i * 0.3f), 0.8f, 0.7f, 1.0f});
        sprite->SetFlipX(i % 2 == 0);
        sprite->SetSortingOrder(i % 3);
    }
    // Silk-like lines: wavy polylines with width and colour ramps.
    for (int l = 0; l < 20; ++l) {
        auto* line = scene.CreateGameObject("line")->AddComponent<LineRenderer>();
        line->SetPositionCount(200);
        for (int k = 0; k < 200; ++k) {
            float t = static_cast<float>(k) / 199.0f;
            line->SetPosition(k, {t * 30.0f - 15.0f, static_cast<float>(l) * 0.85f - 8.0f + std::sin(t * 25.0f + l) * 0.4f, 0});
        }
        line->SetStartWidth(0.25f);
        line->SetEndWidth(0.05f);
        line->SetStartColor(Color{1, 1, 1, 0.9f});
        line->SetEndColor(Color{0.6f, 0.8f, 1.0f, 0.6f});
        line->SetSortingOrder(1);
    }
    // Four effects of 500 long-lived particles each.
    for (int e = 0; e < 4; ++e) {
        GameObject* object = scene.CreateGameObject("fx");
        object->transform().SetPosition({static_cast<float>(e) * 7.0f - 10.5f, 0, 0});
        auto* ps = object->AddComponent<ParticleSystem>();
        ps->main.startLifetime = MinMaxFloat::Constant(1000.0f);
        ps->main.startSpeed = MinMaxFloat{0.0f, 0.01f};
        ps->main.startSize = MinMaxFloat{0.1f, 0.3f};
        ps->main.startColor = Color{1.0f, 0.9f, 0.3f, 0.8f};
        ps->main.maxParticles = 500;
        ps->shape.radius = 3.0f;
        ps->emission.rateOverTime = 0.0f;
        ps->SetSortingOrder(2);
        ps->Emit(500);
    }
}

void RunFrames(benchmark::State& state, Renderer& renderer, Display* display, bool content = true) {
    Log::quiet = true;
    Time::Reset();
    Engine engine;
    RenderSystem system(renderer, display);
    engine.AddSystem(&system);
    if (content) {
        BuildLevel(engine.ActiveScene());
    } else {
        engine.ActiveScene().CreateGameObject("Main Camera")->AddComponent<Camera>();
    }
    engine.Frame(1.0f / 60.0f);  // rasterise the sprites once before timing
    auto* sdl = dynamic_cast<SdlRenderer*>(&renderer);
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        if (sdl) sdl->Finish();  // a frame is done when its picture is
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["batches"] = renderer.stats().batches;
    state.counters["triangles"] = renderer.stats().triangles;
    if (const char* path = std::getenv("RENDER_BENCH_SCREENSHOT"); path && display) (void)system.SaveScreenshot(path);
    engine.RemoveSystem(&system);
}

// state.range(0) = 0: an empty frame (clear, copy to the window, present): the backend's fixed cost.
void BM_FrameSdlOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto display = Display::Open({.title = "render bench", .widthPixels = 1280, .heightPixels = 720, .vsync = false,
                                  .hidden = true, .captureFrames = std::getenv("RENDER_BENCH_SCREENSHOT") != nullptr});
    if (!display) {
        state.SkipWithError(display.ErrorMessage().c_str());
        return;
    }
    RunFrames(state, display.Value()->renderer(), display.Value().get(), state.range(0) != 0);
}
BENCHMARK(BM_FrameSdlOffscreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FrameHeadless(benchmark::State& state) {
    NullRenderer renderer(1280, 720);
    RunFrames(state, renderer, nullptr);
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
