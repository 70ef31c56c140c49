#include "engine/render/RendererComponent.h"

#include <atomic>

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextSequence{1};
}

RendererComponent::RendererComponent() : _creationSequence(nextSequence++) {}

void RendererComponent::OnEnable() {
    // Registered once: a disabled renderer stays listed and is skipped while disabled.
    if (_registered) return;
    _registered = true;
    gameObject().scene().Service<RenderWorld>().Add(*this);
}

}  // namespace engine
