/*
 * Lays a line between two end objects and keeps the registry and the grid informed of it. Laying
 * runs SetStart, then UpdateLine while the far end is undecided, then SetEnd. Whether the trap is
 * laid is not stored but read from the active flags of both ends. Awake files the trap and watches
 * the ends, whose moves are passed on to the grid, and OnDestroy undoes this.
 */
#include "game/Trap.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/TrapLineGrid.h"

namespace DefaultNamespace {

namespace {
engine::Vector3 OnGround(engine::Vector2 p) { return engine::Vector3(p.x, p.y, 0.0f); }
// A missing end reads as the origin, so a result of (0, 0) does not prove that the end exists.
engine::Vector2 PositionOf(const engine::Ref<engine::GameObject>& end) {
    const engine::GameObject* object = end.Get();
    return object ? engine::ToVector2(object->transform().position()) : engine::Vector2(0.0f);
}
}  // namespace

bool Trap::Deployed() const {
    const engine::GameObject* start = _start.Get();
    const engine::GameObject* end = _end.Get();
    return start && end && start->activeSelf() && end->activeSelf();
}

engine::Vector2 Trap::Start() const { return PositionOf(_start); }

engine::Vector2 Trap::End() const { return PositionOf(_end); }

void Trap::Inject(engine::di::Resolver& resolver) {
    // Asked for softly, so a scope without it reports this one line instead of failing its whole build.
    _trapRegistry = resolver.TryResolve<Managers::GenericRegistry<Trap>>();
    _grid = resolver.TryResolve<Managers::TrapLineGrid>();
}

// Unset ends or an unset line do not stop the registration. Without a registry the grid is not
// tried either, and the two flags tell OnDestroy how far this got.
void Trap::Awake() {
    const std::string& owner = gameObject().name();
    if (!_start || !_end)
        engine::Log::Error("Trap '{}' in scene '{}': _start or _end is not set; the line can never be laid", owner,
                           gameObject().scene().name());
    if (engine::LineRenderer* line = _line.Get()) {
        if (Deployed()) {
            line->SetPositionCount(2);
            line->SetPosition(0, _start->transform().position());
            line->SetPosition(1, _end->transform().position());
        } else {
            line->SetPositionCount(0);
        }
    } else {
        engine::Log::Error("Trap '{}' in scene '{}': _line is not set; the line is not drawn", owner,
                           gameObject().scene().name());
    }
    if (!_trapRegistry) {
        engine::Log::Error("Trap '{}' in scene '{}': no trap registry was injected; creatures will not find it",
                           owner, gameObject().scene().name());
        return;
    }
    _trapRegistry->Register(this);
    _registered = true;
    if (!_grid) {
        engine::Log::Error("Trap '{}' in scene '{}': no trap-line grid was injected; creatures will not find it",
                           owner, gameObject().scene().name());
        return;
    }
    _grid->Add(this);
    WatchEnds(true);
    // Set last, because TransformChanged ignores moves until the trap is in the grid.
    _filed = true;
}

// Watching stops before the grid drops the trap, so no move is reported for one already removed.
// Clearing the flags makes a second call do nothing.
void Trap::OnDestroy() {
    if (_registered) _trapRegistry->UnRegister(this);
    _registered = false;
    if (_filed) {
        WatchEnds(false);
        _grid->Remove(this);
    }
    _filed = false;
}

void Trap::WatchEnds(bool watch) {
    // An end already gone took its list of watchers with it.
    for (auto [end, watcher] : {std::pair{_start.Get(), &_startWatcher}, std::pair{_end.Get(), &_endWatcher}}) {
        if (!end) continue;
        if (watch)
            end->transform().AddWatcher(*watcher);
        else
            end->transform().RemoveWatcher(*watcher);
    }
}

void Trap::EndWatcher::TransformChanged() {
    if (_trap._filed) _trap._grid->Moved(&_trap);
}

void Trap::SetStart(engine::Vector2 point) {
    if (engine::GameObject* start = _start.Get()) {
        start->SetActive(true);
        start->transform().SetPosition(OnGround(point));
    }
    if (engine::LineRenderer* line = _line.Get()) {
        // Both positions start on the same point, giving a line of no length that UpdateLine then
        // stretches.
        line->SetPositionCount(2);
        line->SetPosition(0, OnGround(point));
        line->SetPosition(1, OnGround(point));
    }
}

void Trap::SetEnd(engine::Vector2 point) {
    if (engine::GameObject* end = _end.Get()) {
        // Activated before it is moved, so a watcher told of the move finds Deployed() already
        // true if the start is laid.
        end->SetActive(true);
        end->transform().SetPosition(OnGround(point));
    }
    // A line whose first end was never laid has no position 1; the renderer reports that itself.
    if (engine::LineRenderer* line = _line.Get()) line->SetPosition(1, OnGround(point));
}

// Previews the line without touching the end object: with the start at (1, 2) and `point` (4, 6)
// it draws from (1, 2, 0) to (4, 6, 0). It needs the two positions SetStart made, and a late call
// cannot drag a line that is already laid.
void Trap::UpdateLine(engine::Vector2 point) {
    if (Deployed()) return;
    engine::LineRenderer* line = _line.Get();
    if (!line) return;
    line->SetPosition(0, OnGround(Start()));
    line->SetPosition(1, OnGround(point));
}

void Trap::Describe(engine::FieldVisitor& v) {
    v.Field("_start", _start);
    v.Field("_end", _end);
    v.Field("_line", _line);
}

}  // namespace DefaultNamespace
