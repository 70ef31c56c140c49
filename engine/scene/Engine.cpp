/*
 * Drives the game one frame at a time: input, pending starts, fixed physics steps, the update
 * passes, drawing, then destroys and a requested scene load. Each pass walks the scene list and
 * the systems in a fixed order, with routine resumes placed between them. A persistent scene lives
 * as long as the engine, beside at most one active scene that loads replace. Scene changes
 * requested by name or index wait for the end of the frame, while LoadSceneNow acts at once.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 5;
}  // namespace

// The engine current until now is remembered and put back by the destructor, so engines may nest
// if they are destroyed in reverse order of creation.
Engine::Engine() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)), _previous(g_current) {
    g_current = this;
    RebuildSceneList();
}

// The active scene goes before the persistent one. Systems are still called here, so each one
// registered must outlive the engine or be removed first. The scheduler is shared by the whole
// process, so its queued waits are dropped too.
Engine::~Engine() {
    UnloadActive();
    _persistent->Unload();
    for (EngineSystem* s : _systems) s->OnSceneUnloading(*_persistent);
    _persistent.reset();
    RoutineScheduler::Instance().ClearQueues();
    g_current = _previous;
}

Engine* Engine::Current() { return g_current; }

// Systems are not owned, and every pass calls them in the order they were added.
void Engine::AddSystem(EngineSystem* system) { _systems.push_back(system); }
void Engine::RemoveSystem(EngineSystem* system) { std::erase(_systems, system); }

Scene& Engine::ActiveScene() { return _active ? *_active : *_persistent; }

// The list holds raw pointers, so it must be rebuilt whenever the active scene changes. The
// persistent scene comes first and is therefore stepped first in each pass.
void Engine::RebuildSceneList() {
    _sceneList.clear();
    _sceneList.push_back(_persistent.get());
    if (_active) _sceneList.push_back(_active.get());
}

// A scene the source has but its build order lacks also gets -1, and can still be loaded by name.
int Engine::BuildIndexOf(std::string_view name) const {
    if (!_source) return -1;
    auto& order = _source->BuildOrder();
    auto it = std::find(order.begin(), order.end(), name);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

Status Engine::Populate(std::string_view name, Scene& scene) {
    scene.BeginDeferredActivation();
    if (Status populated = _source->Populate(name, scene); !populated) return populated;
    // Scopes are built before any other component of the scene is created.
    for (auto& builder : _builders) {
        if (Status built = builder(scene); !built) return built;
    }
    scene.EndDeferredActivation();
    return {};
}

void Engine::UnloadActive() {
    if (!_active) return;
    _active->Unload();
    // Systems hear of the unload after the scene has run its own, but while the Scene object still
    // exists to be looked up.
    for (EngineSystem* s : _systems) s->OnSceneUnloading(*_active);
    _active.reset();
    RebuildSceneList();
}

Status Engine::LoadSceneNow(std::string_view name) {
    if (!_source) return Error{"no scene source to load '" + std::string(name) + "'"};
    if (!_source->Has(name)) return Error{"unknown scene '" + std::string(name) + "'"};
    UnloadActive();
    auto scene = std::make_unique<Scene>(std::string(name), BuildIndexOf(name));
    // Installed before it is populated, so code run while the scene is built already finds it
    // through ActiveScene. The old scene is gone by now, so a failed load leaves no active scene.
    _active = std::move(scene);
    RebuildSceneList();
    if (Status status = Populate(name, *_active); !status) {
        // Nothing half-loaded: the scene goes whole.
        UnloadActive();
        return status;
    }
    return {};
}

Status Engine::LoadPersistent(std::string_view name) {
    if (!_source) return Error{"no scene source to load '" + std::string(name) + "'"};
    if (!_source->Has(name)) return Error{"unknown scene '" + std::string(name) + "'"};
    return Populate(name, *_persistent);
}

// Only records the request; a later call in the same frame replaces it.
void Engine::LoadScene(std::string name) {
    _pendingLoad = std::move(name);
    _loadPending = true;
}

void Engine::LoadScene(int buildIndex) {
    if (!_source || buildIndex < 0 || buildIndex >= static_cast<int>(_source->BuildOrder().size())) {
        Log::Error("cannot load scene with build index {}: no such scene in the scene list", buildIndex);
        return;
    }
    LoadScene(_source->BuildOrder()[buildIndex]);
}

void Engine::RunPendingStarts() {
    for (Scene* scene : _sceneList) scene->RunPendingStarts();
}

void Engine::RunPhysicsStep() {
    auto& scheduler = RoutineScheduler::Instance();
    RunPendingStarts();  // objects made in the previous step start before their first FixedUpdate
    // Advancing the pass first makes waits queued earlier due in this step. A wait begun during
    // FixedUpdate carries the new number and is held until the next step.
    scheduler.BeginPhysicsStep();
    for (Scene* scene : _sceneList) scene->FixedUpdatePass();
    for (EngineSystem* s : _systems) s->AfterFixedUpdate();  // physics-step tweens
    scheduler.ResumePhysicsStep();
    // Agents move and contacts are found after every behaviour has had its say for the step.
    for (EngineSystem* s : _systems) s->PhysicsStep();
}

void Engine::RunUpdate(float frameDelta) {
    auto& scheduler = RoutineScheduler::Instance();
    RunPendingStarts();
    // Comes after the starts, so a next-frame wait begun in Start resumes in this frame, while one
    // begun in Update waits for the following frame.
    scheduler.BeginUpdatePass();
    for (Scene* scene : _sceneList) scene->UpdatePass();
    scheduler.ResumeFrame();
    for (EngineSystem* s : _systems) s->AfterUpdate();  // frame tweens
    for (Scene* scene : _sceneList) scene->LateUpdatePass();
    for (EngineSystem* s : _systems) s->LateFrame();    // camera follow, after everything has moved
    (void)frameDelta;
}

void Engine::FlushDestroyed() {
    for (Scene* scene : _sceneList) scene->FlushDestroyed();
}

void Engine::Frame(float frameDeltaSeconds) {
    float frameDelta = std::clamp(frameDeltaSeconds, 0.0f, Time::maximumDeltaTime);

    // 1. Input first, so every step of this frame sees the same state.
    Time::deltaTime = frameDelta;
    // Still the time the last frame reached: input and the starts below run before the clock
    // advances.
    Time::time = _frameTime;
    for (EngineSystem* s : _systems) s->BeginFrame();

    // 2. Start before any step of the frame.
    RunPendingStarts();

    // 3. Physics steps catch up with game time; a long stall is dropped rather than replayed.
    _frameTime += frameDelta;
    float fixed = Time::fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02 and 0.05 to cover, two steps run and 0.01 carries over to the next
    // frame. The small tolerance keeps rounding from delaying a step that is just due.
    while (_fixedTime + fixed <= _frameTime + 1e-7 && steps < kMaxPhysicsStepsPerFrame) {
        _fixedTime += fixed;
        Time::time = _fixedTime;
        Time::deltaTime = fixed;
        Time::inFixedTimeStep = true;
        RunPhysicsStep();
        Time::inFixedTimeStep = false;
        ++steps;
    }
    // Drops whole steps beyond the limit but keeps the fraction. With a step of 0.02, fixed time
    // 0.10 and frame time 0.33, the remainder of 0.23 is 0.01, so fixed time jumps to 0.32.
    if (_frameTime - _fixedTime > fixed) _fixedTime = _frameTime - std::fmod(_frameTime - _fixedTime, fixed);

    // 4. The frame proper.
    Time::time = _frameTime;
    // The steps left both clock values at fixed time, so they are put back for the Update pass.
    Time::deltaTime = frameDelta;
    // The first frame seeds the average; after that, 0.016 followed by a frame of 0.026 gives
    // 0.018.
    Time::smoothDeltaTime = Time::frameCount == 0 ? frameDelta : Time::smoothDeltaTime * 0.8f + frameDelta * 0.2f;
    RunUpdate(frameDelta);

    // 5. Draw what the frame left.
    for (EngineSystem* s : _systems) s->Render();

    // 6. Destroys take effect, then a requested load replaces the scene.
    FlushDestroyed();
    if (_loadPending) {
        // Cleared before loading, so a LoadScene called while the new scene is built survives
        // until the end of the next frame.
        _loadPending = false;
        std::string name = std::move(_pendingLoad);
        if (Status status = LoadSceneNow(name); !status) {
            Log::Error("cannot load scene: {}", status.ErrorMessage());
            // The old scene is already unloaded, so a failed load asks the engine to quit.
            _failed = true;
            _quitRequested = true;
        }
    }
    ++Time::frameCount;
}

}  // namespace engine
