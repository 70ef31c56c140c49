#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TransformWatcher.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine
namespace Managers {
template <typename T>
class GenericRegistry;
class TrapLineGrid;
}  // namespace Managers

namespace DefaultNamespace {

/// A straight trap line between two end objects. It is laid in two steps (first end, then second end) and
/// counts as laid once both ends are active; creatures find the lines near them through the scene's trap-line
/// grid, in the trap registry's order, and spring laid ones.
/// A line placed in a scene with both ends active is laid from its creation on.
class Trap : public engine::Component {
    ENGINE_COMPONENT(Trap)
public:
    /// Both end objects are active, each by its own flag.
    bool Deployed() const;
    /// (x, y) of the first end's position.
    engine::Vector2 Start() const;
    /// (x, y) of the second end's position, also while that end is not laid yet: then it is wherever the
    /// template left it.
    engine::Vector2 End() const;

    /// Lays the first end at `point`; the line shrinks to that point.
    void SetStart(engine::Vector2 point);
    /// Lays the second end at `point`, which finishes the line.
    void SetEnd(engine::Vector2 point);
    /// Stretches a half-laid line from its first end to `point`; a laid line stays as it is.
    void UpdateLine(engine::Vector2 point);

    void Inject(engine::di::Resolver& resolver) override;
    void Awake() override;
    void OnDestroy() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    /// Tells the trap-line grid when an end moves, by its own setters or a parent's.
    class EndWatcher final : public engine::TransformWatcher {
    public:
        explicit EndWatcher(Trap& trap) : _trap(trap) {}
        void TransformChanged() override;

    private:
        Trap& _trap;
    };
    void WatchEnds(bool watch);

    engine::Ref<engine::GameObject> _start;
    engine::Ref<engine::GameObject> _end;
    engine::Ref<engine::LineRenderer> _line;
    Managers::GenericRegistry<Trap>* _trapRegistry = nullptr;
    Managers::TrapLineGrid* _grid = nullptr;
    EndWatcher _startWatcher{*this};
    EndWatcher _endWatcher{*this};
    bool _registered = false;
    bool _filed = false;
};

}  // namespace DefaultNamespace
