#include "game/SpawnRingVisual.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Managers/VFXManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {

/// A plain copy of the renderer's object, without a parent, in the same scene.
engine::LineRenderer* CopyLine(engine::LineRenderer& source) {
    engine::GameObject& original = source.gameObject();
    engine::InstantiateParams params;
    params.position = original.transform().position();
    params.scene = &original.scene();
    engine::GameObject* copy = engine::Instantiate(original, params);
    return copy ? copy->GetComponent<engine::LineRenderer>() : nullptr;
}

/// A list of positions for one animation, taken from those the finished animations gave back and given back
/// when it ends (or when its routine is stopped): a ring every few seconds reuses the same few lists.
class KeptPositions {
public:
    KeptPositions() {
        auto& spare = Spare();
        if (spare.empty()) return;
        _positions = std::move(spare.back());
        spare.pop_back();
        _positions.clear();
    }
    KeptPositions(KeptPositions&& other) noexcept : _positions(std::move(other._positions)) {}
    KeptPositions& operator=(KeptPositions&&) = delete;
    ~KeptPositions() {
        if (_positions.capacity() > 0) Spare().push_back(std::move(_positions));
    }
    std::vector<Vector3>& operator*() { return _positions; }

private:
    static std::vector<std::vector<Vector3>>& Spare() {
        static std::vector<std::vector<Vector3>> spare;
        return spare;
    }
    std::vector<Vector3> _positions;
};

engine::Routine Pull(engine::Ref<engine::LineRenderer> visual, engine::Ref<engine::Transform> captured,
                     KeptPositions starting, float durationSeconds, float endTime) {
    Vector2 target(0.0f);
    engine::Color startColor = visual->startColor();
    const std::vector<Vector3>& startingPosition = *starting;
    KeptPositions movedPositions;
    std::vector<Vector3>& moved = *movedPositions;
    moved.reserve(startingPosition.capacity());
    while (engine::Time::Now() < endTime) {
        auto* line = visual.Get();
        if (!line) co_return;  // removed by someone else (the scene is going)
        // A creature destroyed meanwhile keeps its last known position as the target.
        if (auto* creature = captured.Get()) target = engine::ToVector2(creature->position());
        float t = SpawnRingVisual::PullFraction(endTime - engine::Time::Now(), durationSeconds);
        SpawnRingVisual::PullPositions(startingPosition, target, engine::Mathf::Clamp01(t), moved);
        // Positions beyond the copy's count were never shown; keep the count as it is.
        line->SetPositions(moved);
        engine::Color faded{startColor.r, startColor.g, startColor.b, 1.0f - t};
        line->SetEndColor(faded);
        line->SetStartColor(faded);
        co_await engine::NextFrame{};
    }
    if (auto* line = visual.Get()) engine::Destroy(&line->gameObject());
}

engine::Routine Retract(engine::Ref<engine::LineRenderer> visual, float durationSeconds, float endTime) {
    int totalCount = visual->positionCount();
    while (engine::Time::Now() < endTime) {
        auto* line = visual.Get();
        if (!line) co_return;
        float k = SpawnRingVisual::RetractFraction(endTime - engine::Time::Now(), durationSeconds);
        // Dropped from the end of the reversed list: the oldest part of the line goes first.
        line->SetPositionCount(SpawnRingVisual::RetractCount(k, totalCount));
        co_await engine::NextFrame{};
    }
    if (auto* line = visual.Get()) engine::Destroy(&line->gameObject());
}

}  // namespace

float SpawnRingVisual::PullFraction(float remainingSeconds, float durationSeconds) {
    float elapsed = durationSeconds > 0.0f ? 1.0f - remainingSeconds / durationSeconds : 1.0f;
    return elapsed * elapsed * elapsed;
}

float SpawnRingVisual::RetractFraction(float remainingSeconds, float durationSeconds) {
    float left = durationSeconds > 0.0f ? remainingSeconds / durationSeconds : 0.0f;
    return engine::Mathf::Clamp01(left * left * left);
}

void SpawnRingVisual::PullPositions(const std::vector<Vector3>& start, Vector2 target, float k,
                                    std::vector<Vector3>& out) {
    out.resize(start.size());
    for (size_t i = 0; i < start.size(); ++i) {
        Vector3 p = start[i];
        out[i] = Vector3(p.x + (target.x - p.x) * k, p.y + (target.y - p.y) * k, p.z * (1.0f - k));
    }
}

int SpawnRingVisual::RetractCount(float k, int totalCount) {
    return static_cast<int>(std::floor(k * static_cast<float>(totalCount)));
}

engine::Routine SpawnRingVisual::Run(Request request) {
    // Everything up to the first wait runs inside the caller's step, before it empties the live renderer.
    if (!request.source) co_return;
    engine::LineRenderer* copy = CopyLine(*request.source);
    if (!copy) {
        engine::Log::Error("SpawnRingVisual: the silk line '{}' could not be copied", request.source->gameObject().name());
        co_return;
    }
    copy->ReservePositions(request.positionsAtMost);
    engine::Ref<engine::LineRenderer> visual(copy);
    engine::Ref<engine::Transform> captured(request.captured);
    float duration = request.durationSeconds;
    float endTime = engine::Time::Now() + duration;

    // Index 0 becomes the newest point, the one the spider laid last.
    KeptPositions starting;
    std::vector<Vector3>& startingPosition = *starting;
    startingPosition.reserve(static_cast<size_t>(std::max(request.positionsAtMost, 0)));
    copy->GetPositions(startingPosition);
    std::reverse(startingPosition.begin(), startingPosition.end());
    copy->SetPositions(startingPosition);

    const auto* ring = request.ring;
    if (ring && static_cast<int>(ring->size()) >= MinRingEffectPoints && request.vfxManager)
        request.vfxManager->SpawnRingEffects(*ring);

    if (captured) {
        co_await Pull(visual, captured, std::move(starting), duration, endTime);
    } else {
        co_await Retract(visual, duration, endTime);
    }
}
