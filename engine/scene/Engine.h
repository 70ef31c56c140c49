#pragma once
// The loop. One frame runs, in this order (the only place the order is written):
//   1. systems' BeginFrame: platform events -> input devices -> action callbacks
//   2. Start of components not yet started
//   3. physics steps of Time::fixedDeltaTime while game time allows (at most 5 a frame), each:
//      FixedUpdate, systems' AfterFixedUpdate (physics tweens), routines waiting a physics step,
//      systems' PhysicsStep (navigation agents, then trigger contacts)
//   4. Update, routines waiting a frame or a time, systems' AfterUpdate (frame tweens), LateUpdate,
//      systems' LateFrame (camera follow)
//   5. systems' Render
//   6. deferred destroys, then a requested scene load
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSource.h"

namespace engine {

/// An engine module's share of the frame. Every hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void AfterFixedUpdate() {}
    virtual void PhysicsStep() {}
    virtual void AfterUpdate() {}
    virtual void LateFrame() {}
    virtual void Render() {}
    /// After a scene's destroy hooks have run, before its memory goes.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

/// Runs between making a loaded scene's objects and activating them (dependency-injection scopes).
using SceneBuilder = std::function<Status(Scene&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this run (the last one constructed and still alive).
    static Engine* Current();

    void SetSceneSource(SceneSource* source) { _source = source; }
    SceneSource* Source() const { return _source; }
    void AddSceneBuilder(SceneBuilder builder) { _builders.push_back(std::move(builder)); }

    /// Systems run in the order added, within each hook.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    /// The scene that survives loads (it holds the game-wide objects).
    Scene& PersistentScene() { return *_persistent; }
    /// The loaded level; the persistent scene when none is loaded.
    Scene& ActiveScene();
    /// Persistent first, then the loaded scene.
    const std::vector<Scene*>& Scenes() const { return _sceneList; }

    /// Loads at once, replacing the loaded scene; fails naming the scene (and the fault) and then keeps the
    /// old scene when the new one is unknown or its file is bad.
    Status LoadSceneNow(std::string_view name);
    /// Populates the persistent scene (once, at start).
    Status LoadPersistent(std::string_view name);
    /// Loads at the end of the frame; a second request in one frame replaces the first.
    void LoadScene(std::string name);
    void LoadScene(int buildIndex);
    int BuildIndexOf(std::string_view name) const;

    void Frame(float frameDeltaSeconds);
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    /// Whether the game had to stop because a requested scene would not load (it quits then: with no
    /// level to play it cannot go on); the fault was logged.
    bool Failed() const { return _failed; }

    /// Cursor visibility asked for by the game; the window backend honours it.
    bool cursorVisible = true;

private:
    void RunPendingStarts();
    void RunPhysicsStep();
    void RunUpdate(float frameDelta);
    void FlushDestroyed();
    Status Populate(std::string_view name, Scene& scene);
    void UnloadActive();
    void RebuildSceneList();

    SceneSource* _source = nullptr;
    std::vector<SceneBuilder> _builders;
    std::vector<EngineSystem*> _systems;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::vector<Scene*> _sceneList;
    std::string _pendingLoad;
    bool _loadPending = false;
    bool _quitRequested = false;
    bool _failed = false;
    double _frameTime = 0.0;
    double _fixedTime = 0.0;
    Engine* _previous = nullptr;
};

}  // namespace engine
