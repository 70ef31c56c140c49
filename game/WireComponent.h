#pragma once
// The spider's silk line: laid along the spider's own path while Draw is held, one point per physics step
// in which the spider has moved on; a line that crosses itself closes a ring, which goes to the capture test
// and to the ring animation, and drawing goes on with an empty line.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/input/InputAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

class Actions;

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine
namespace Agents {
class AgentBase;
}
namespace DefaultNamespace::Controllers {
class CommonStats;
}
namespace Managers {
class PlayerStats;
class VFXManager;
template <typename T>
class GenericRegistry;
}  // namespace Managers

class WireComponent : public engine::Component {
    ENGINE_COMPONENT(WireComponent)
public:
    using Ring = std::vector<engine::Vector2>;

    /// The points of one closed ring, as the history keeps them.
    struct RingView : std::span<const engine::Vector2> {
        using std::span<const engine::Vector2>::span;
        bool operator==(const Ring& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }
    };
    /// Every ring closed since the component was created, oldest first, in one run of points: with room
    /// kept for a long session's rings, closing one allocates nothing.
    class RingHistory {
    public:
        size_t size() const { return _starts.size(); }
        bool empty() const { return _starts.empty(); }
        RingView operator[](size_t i) const {
            size_t end = i + 1 < _starts.size() ? _starts[i + 1] : _points.size();
            return {_points.data() + _starts[i], end - _starts[i]};
        }
        RingView back() const { return (*this)[size() - 1]; }

    private:
        friend class WireComponent;
        std::vector<engine::Vector2> _points;
        std::vector<uint32_t> _starts;
    };

    /// Raised with the transform of each creature a ring captured.
    class CaptureEvent : public engine::EventList<engine::Transform*> {};
    /// Raised with the transform of each creature a ring hurt without killing.
    class HurtEvent : public engine::EventList<engine::Transform*> {};
    /// Raised with the midpoint of the cutting segment.
    class LineCutEvent : public engine::EventList<engine::Vector2> {};

    /// The line is being drawn; only the component changes it.
    bool IsDrawing() const { return _isDrawing; }
    /// Length of the current line in world units (0 below two points).
    float DrawDistance() const { return _drawDistance; }
    /// Smallest box holding the current line; the zero rectangle when it is empty.
    engine::Rect DrawBounds() const { return _drawBounds; }

    CaptureEvent& OnCapture() { return _onCapture; }
    HurtEvent& OnHurt() { return _onHurt; }
    LineCutEvent& OnLineCut() { return _onLineCut; }

    /// Ends the current line: drawing stops, the line is cleared and its copy retracts.
    void CancelDrawing();

    // Tests and cuts for creatures and projectiles. None of them looks at IsDrawing: callers test it first
    // (outside drawing the line is empty, so both tests are false).
    /// Cuts along the segment from-to: the cut effect always plays; held armour silk is used up and the line
    /// stays; otherwise drawing stops, the line is cleared and retracts, the cut event fires at the segment's
    /// midpoint and the spider pays the cut penalty (when above 0).
    void CutWire(engine::Vector2 from, engine::Vector2 to);
    /// Whether segment p1-p2 meets a segment of the line, oldest first; the newest segment is never tested,
    /// so a line of two points never reports a crossing.
    bool DoesIntersectWire(engine::Vector2 p1, engine::Vector2 p2) const;
    /// Whether a stored point of the line, oldest first, lies within `radius` (inclusive) of `center`; writes
    /// that point, or (0, 0), to `firstOverlappedPoint`. Only the points count, not the segments between them.
    bool IsCircleOverlappingWire(engine::Vector2 center, float radius, engine::Vector2& firstOverlappedPoint) const;

    /// Whether segment p1-p2 and segment q1-q2 meet. Exact: touching ends count, and collinear segments
    /// count when an end of one lies in the box of the other (so an overlapping track is a crossing).
    /// Whether `point` lies inside `polygon` (closed, last point joined to the first) by the even-odd rule.
    /// Points on a left or bottom edge count as inside, on a right or top edge as outside.
    static bool IsPointInPolygon(engine::Vector2 point, std::span<const engine::Vector2> polygon);
    static bool DoSegmentsIntersect(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 q1, engine::Vector2 q2);
    /// The self-crossing test of a line whose newest point was just laid: the index of the oldest segment
    /// (i, i + 1) that the newest segment, stretched 0.7 units ahead, meets, or -1. Lines of fewer than five
    /// points, and the two segments right before the newest, are never tested.
    static int FindSelfCrossing(const std::vector<engine::Vector2>& points);

    // Read-only views for the HUD, the debug view and tests.
    const std::vector<engine::Vector2>& Points() const { return _points; }
    const RingHistory& Rings() const { return _rings; }
    engine::LineRenderer* LineRenderer() const { return _lineRenderer.Get(); }
    float RingAnimationDuration() const { return _ringAnimationDuration; }

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(engine::FieldVisitor& v) override;
    void DescribeMethods(engine::MethodBinder& binder) override;

private:
    void OnPlayerDraw_started(const engine::InputAction::CallbackContext& context);
    void OnPlayerDraw_canceled(const engine::InputAction::CallbackContext& context);
    void AddPoint(engine::Vector2 point);
    void ClearLine();
    void OnIntersection(int fromIndex, int toIndex);
    /// What a closed ring does to the creatures inside it: damage (with the held thick or stun silk), hurt,
    /// or capture with rewards and rope cost. Gives back the last creature captured, to pull the line onto.
    void CheckTrap(std::span<const engine::Vector2> ring, engine::Transform*& captured);
    void SpawnRingVisual(const std::span<const engine::Vector2>* ring, engine::Transform* captured);
    void DrawDebug() const;
    /// Checks the editor data once, so a fault names its field at start instead of at the first line.
    void ValidateData() const;

    RingHistory _rings;
    std::vector<engine::Vector2> _points;
    Actions* _actions = nullptr;
    Managers::GenericRegistry<Agents::AgentBase>* _agentRegistry = nullptr;
    Managers::VFXManager* _vfxManager = nullptr;

    // Editor values.
    /// World units; a new point is laid only farther than this from the newest one.
    float drawOffset = 0.5f;
    /// Seconds the copy of a finished line animates.
    float _ringAnimationDuration = 0.6f;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::EventList<> _onReward;
    CaptureEvent _onCapture;
    HurtEvent _onHurt;
    LineCutEvent _onLineCut;
    /// Material names, indexed by the held ability: None, ThickRope, StunRope, ArmorRope.
    std::vector<std::string> _ropeMaterials;

    Managers::PlayerStats* _playerStats = nullptr;
    DefaultNamespace::Controllers::CommonStats* _commonStats = nullptr;
    float _drawDistance = 0.0f;
    engine::Rect _drawBounds;
    bool _isDrawing = false;
    engine::ListenerId _drawStartedListener = 0;
    engine::ListenerId _drawCanceledListener = 0;
};
