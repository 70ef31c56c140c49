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

// Resolves each binding of the controller to a component and a property. It must run before the
// first pose is written, since the rest values are read from the object here and would otherwise
// be animated ones. A binding that fails is reported and keeps a null property, which sampling
// skips.
void Animator::BindTargets() {
    _bound = true;
    _bindings.assign(_controller->bindings.size(), {});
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
        b.property = property;
        // What the object shows without animation: restored whenever no state keys the property.
        if (property->kind == AnimValueKind::Text) b.restText = property->readText(*target);
        else b.rest = property->read(*target);
    }
    size_t n = _bindings.size();
    // These arrays share the index of _bindings, so a curve's binding number addresses all of
    // them.
    _final.resize(n);
    _layerValue.resize(n);
    _finalHas.resize(n);
    _layerHas.resize(n);
    _finalText.resize(n);
    _layerText.resize(n);
}

// Blends one state's clip into the layer arrays. The source comes first with a blend of 1, so its
// samples are taken whole; the destination then blends over them.
void Animator::SampleState(int stateIndex, const AnimatorLayer& layer, float played, float blend, uint8_t mark) {
    const AnimatorState& state = layer.states[stateIndex];
    if (state.clip < 0) return;
    const AnimationClip& clip = _controller->clips[state.clip];
    float t = clip.ClipTime(played);
    for (const AnimationCurve& curve : clip.curves) {
        int b = curve.binding;
        if (!_bindings[b].property) continue;
        if (curve.kind == AnimValueKind::Text) {
            // Text cannot be mixed, so it swaps at the halfway point. Before that the property is
            // still marked below, and the pointer keeps the source's text or null.
            if (blend >= 0.5f) _layerText[b] = &curve.SampleText(t);
        } else {
            // With a rest of 0, a source value of 10 and a destination sample of 20 at blend 0.25,
            // the result is 12.5. If the source does not key the property, the blend starts from
            // rest and gives 5.
            glm::vec4 below = (_layerHas[b] & kFromSource) ? _layerValue[b] : _bindings[b].rest;
            _layerValue[b] = below + (curve.Sample(t) - below) * blend;
        }
        _layerHas[b] |= mark;
    }
}

// Leaves the layer's own pose in the _layer arrays, before any layer weight. The layer must
// already have entered a state, as its index is used unchecked.
void Animator::SampleLayer(int layerIndex) {
    const AnimatorLayer& layer = _controller->layers[layerIndex];
    const LayerRuntime& runtime = _layers[layerIndex];
    std::fill(_layerHas.begin(), _layerHas.end(), 0);
    std::fill(_layerText.begin(), _layerText.end(), nullptr);
    SampleState(runtime.state, layer, runtime.played, 1.0f, kFromSource);
    if (runtime.next < 0) return;
    // Cross-fade: the destination blends in over the source; what only the source keys fades to rest.
    float p = runtime.fadeDuration > 0.0f ? std::clamp(runtime.fadeElapsed / runtime.fadeDuration, 0.0f, 1.0f) : 1.0f;
    SampleState(runtime.next, layer, runtime.nextPlayed, p, kFromDestination);
    for (size_t b = 0; b < _bindings.size(); ++b) {
        // Properties the destination keys were already blended in SampleState, so only those
        // marked by the source alone are left.
        if (_layerHas[b] != kFromSource || !_bindings[b].property) continue;
        if (_bindings[b].property->kind == AnimValueKind::Text) {
            if (p >= 0.5f) _layerText[b] = &_bindings[b].restText;
        } else {
            // A source value of 10 with a rest of 0 gives 7.5 at a quarter of the fade and reaches
            // 0 at its end.
            _layerValue[b] += (_bindings[b].rest - _layerValue[b]) * p;
        }
    }
}

// Starts each property at rest, blends the layers over it and then writes the result to the
// components. BindTargets must have run, since it sizes the arrays used here.
void Animator::ApplyPose() {
    for (size_t b = 0; b < _bindings.size(); ++b) {
        _final[b] = _bindings[b].rest;
        _finalHas[b] = 0;
        _finalText[b] = nullptr;
    }
    // Layers override in order: each blends over everything below it by its weight.
    for (int i = 0; i < layerCount(); ++i) {
        float w = std::clamp(_layers[i].weight, 0.0f, 1.0f);
        // A layer without weight is not sampled, so what it keys does not count as keyed.
        if (w <= 0.0f) continue;
        SampleLayer(i);
        for (size_t b = 0; b < _bindings.size(); ++b) {
            if (!_layerHas[b]) continue;
            _finalHas[b] = 1;
            // If the layers below give 10 and this one gives 20 at weight 0.5, the result is 15;
            // at weight 1 this layer replaces them.
            _final[b] += (_layerValue[b] - _final[b]) * w;
            if (_layerText[b] && w >= 0.5f) _finalText[b] = _layerText[b];
        }
    }
    for (size_t b = 0; b < _bindings.size(); ++b) {
        BindingRuntime& binding = _bindings[b];
        Component* target = binding.target.Get();
        if (!target) continue;
        // A property no state keys any more goes back to rest once, then is left to other code.
        if (!_finalHas[b] && !binding.written) continue;
        // Remembers whether this pass keyed the property. The first pass without a key still finds
        // the flag set, writes the rest value and clears it; later ones stop at the check above.
        binding.written = _finalHas[b] != 0;
        if (binding.property->kind == AnimValueKind::Text) {
            // Keyed only by layers too faint to swap it, the picture stays the rest one.
            const std::string* text = binding.written && _finalText[b] ? _finalText[b] : &binding.restText;
            binding.property->writeText(*target, *text);
        } else {
            binding.property->write(*target, binding.written ? _final[b] : binding.rest);
        }
    }
}

}  // namespace engine
