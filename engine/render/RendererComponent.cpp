#include "engine/render/RendererComponent.h"

#include <atomic>

#include "engine/render/RenderWorld.h"
#include "engine/render/RendererIndex.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextSequence{1};
}

RendererComponent::RendererComponent() : _creationSequence(nextSequence++) {}

RendererComponent::~RendererComponent() {
    // Destruction hooks run first and take it out; this is the last resort, with the transform maybe gone.
    if (_index.owner) _index.owner->Forget(*this);
}

void RendererComponent::OnEnable() {
    // Registered once: a disabled renderer stays listed and is skipped while disabled.
    if (_registered) return;
    _registered = true;
    gameObject().scene().Service<RenderWorld>().Add(*this);
}

void RendererComponent::OnDestroy() {
    if (_index.owner) _index.owner->Remove(*this);
}

void RendererComponent::BoundsChanged() {
    if (_index.owner) _index.owner->MarkChanged(*this);
}

}  // namespace engine
