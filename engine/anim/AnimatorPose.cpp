// Sampling the layers' clips and writing the blended pose onto the object and its children.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Bits of the per-binding marks while one layer is sampled.
constexpr uint8_t kFromSource = 1;
// A separate bit, so that a property keyed by both states reads 3 and can be told from one keyed
// by the source alone, which reads 1.
constexpr uint8_t kFromDestination = 2;

// Walks down one name at a time: "Body/Arm" finds Body under the root, then Arm under Body. The
// result is null as soon as a part is not found. An empty path would search for an empty name, so
// the caller handles that case itself.
Transform* FindChildPath(Transform& root, const std::string& path) {
    Transform* at = &root;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos
                                                                                                : slash - start);
        at = at->Find(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}
}  // namespace

void Animator::BindTargets() {
    _bound = true;
    _bindings.assign(_controller->bindings.size(), {});
    _restTexts.assign(_controller->bindings.size(), {});
    for (size_t i = 0; i < _bindings.size(); ++i) {
        const AnimationBinding& data = _controller->bindings[i];
        Transform* at = data.path.empty() ? &transform() : FindChildPath(transform(), data.path);
        if (!at) {
            ReportOnce("path " + data.path, fmt::format("controller '{}' animates a child '{}' that does not exist",
                                                        _controller->name, data.path));
            continue;
        }
        const AnimatedProperty* property = AnimatedProperties::Find(data.componentType, data.property);
        Component* target = property ? property->find(at->gameObject()) : nullptr;
        if (!target) {
            ReportOnce("component " + data.path + "/" + data.componentType,
                       fmt::format("controller '{}' animates {} of '{}', which has none", _controller->name,
                                   data.componentType, at->gameObject().name()));
            continue;
        }
        BindingRuntime& b = _bindings[i];
        b.target.Reset(target);
        b.prefetchTarget = target;
        b.property = property;
        // What the object shows without animation: restored whenever no state keys the property.
        if (property->kind == AnimValueKind::Text) _restTexts[i] = property->readText(*target);
        else b.rest = property->read(*target);
    }
}

void Animator::SampleState(int stateIndex, const AnimatorLayer& layer, float played, float blend, uint8_t mark) {
    const AnimatorState& state = layer.states[stateIndex];
    if (state.clip < 0) return;
    const AnimationClip& clip = _controller->clips[state.clip];
    float t = clip.ClipTime(played);
    for (const AnimationCurve& curve : clip.curves) {
        BindingRuntime& b = _bindings[curve.binding];
        if (!b.property) continue;
        if (curve.kind == AnimValueKind::Text) {
            if (blend >= 0.5f) b.layerText = &curve.SampleText(t);
        } else {
            glm::vec4 below = (b.layerHas & kFromSource) ? b.layerValue : b.rest;
            b.layerValue = below + (curve.Sample(t) - below) * blend;
        }
        b.layerHas |= mark;
    }
}

void Animator::SampleLayer(int layerIndex) {
    const AnimatorLayer& layer = _controller->layers[layerIndex];
    const LayerRuntime& runtime = _layers[layerIndex];
    for (BindingRuntime& b : _bindings) {
        b.layerHas = 0;
        b.layerText = nullptr;
    }
    SampleState(runtime.state, layer, runtime.played, 1.0f, kFromSource);
    if (runtime.next < 0) return;
    // Cross-fade: the destination blends in over the source; what only the source keys fades to rest.
    float p = runtime.fadeDuration > 0.0f ? std::clamp(runtime.fadeElapsed / runtime.fadeDuration, 0.0f, 1.0f) : 1.0f;
    SampleState(runtime.next, layer, runtime.nextPlayed, p, kFromDestination);
    for (size_t i = 0; i < _bindings.size(); ++i) {
        BindingRuntime& b = _bindings[i];
        if (b.layerHas != kFromSource || !b.property) continue;
        if (b.property->kind == AnimValueKind::Text) {
            if (p >= 0.5f) b.layerText = &_restTexts[i];
        } else {
            b.layerValue += (b.rest - b.layerValue) * p;
        }
    }
}

// Inlined into both callers: it runs for every binding every step.
[[gnu::always_inline]] inline void Animator::WriteBinding(size_t i) {
    BindingRuntime& binding = _bindings[i];
    // A property no state keys any more goes back to rest once, then is left to other code. Tested before
    // the handle, which costs more and is not needed to leave a binding alone.
    if (!binding.finalHas && !binding.written) return;
    Component* target = binding.target.Get();
    if (!target) return;
    binding.written = binding.finalHas != 0;
    if (binding.property->kind == AnimValueKind::Text) {
        // Keyed only by layers too faint to swap it, the picture stays the rest one.
        const std::string* text = binding.written && binding.finalText ? binding.finalText : &_restTexts[i];
        binding.property->writeText(*target, *text);
    } else {
        glm::vec4 value = binding.written ? binding.final : binding.rest;
        if (binding.property->writeDirect) binding.property->writeDirect(*target, value);
        else binding.property->write(*target, value);
    }
}

void Animator::ApplyPose() {
    if (layerCount() == 1 && _layers[0].next < 0) {
        float w = std::clamp(_layers[0].weight, 0.0f, 1.0f);
        if (w > 0.0f) {
            ApplySingleLayerPose(w);
            return;
        }
    }
    for (BindingRuntime& b : _bindings) {
        b.final = b.rest;
        b.finalHas = 0;
        b.finalText = nullptr;
    }
    // Layers override in order: each blends over everything below it by its weight.
    for (int i = 0; i < layerCount(); ++i) {
        float w = std::clamp(_layers[i].weight, 0.0f, 1.0f);
        if (w <= 0.0f) continue;
        SampleLayer(i);
        for (BindingRuntime& b : _bindings) {
            if (!b.layerHas) continue;
            b.finalHas = 1;
            b.final += (b.layerValue - b.final) * w;
            if (b.layerText && w >= 0.5f) b.finalText = b.layerText;
        }
    }
    for (size_t i = 0; i < _bindings.size(); ++i) WriteBinding(i);
}

void Animator::ApplySingleLayerPose(float w) {
    // What ApplyPose does for one visible layer playing one state, the same arithmetic in the same order:
    // the pose starts at rest, the state is sampled over it, and each binding is blended and written in
    // one pass, where the general case walks the bindings once per layer and once more to write.
    for (BindingRuntime& b : _bindings) {
        b.layerHas = 0;
        b.layerText = nullptr;
    }
    const LayerRuntime& runtime = _layers[0];
    SampleState(runtime.state, _controller->layers[0], runtime.played, 1.0f, kFromSource);
    for (size_t i = 0; i < _bindings.size(); ++i) {
        BindingRuntime& b = _bindings[i];
        b.final = b.rest;
        b.finalHas = 0;
        b.finalText = nullptr;
        if (b.layerHas) {
            b.finalHas = 1;
            b.final += (b.layerValue - b.final) * w;
            if (b.layerText && w >= 0.5f) b.finalText = b.layerText;
        }
        WriteBinding(i);
    }
}

}  // namespace engine
