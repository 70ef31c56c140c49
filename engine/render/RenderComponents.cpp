/*
 * Adds seven component types to the shared ComponentRegistry in one call, so a new render
 * component that should be registered along with them needs its own Register line here and its
 * header included above.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraConfiner2D.h"
#include "engine/render/CameraRig.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PolygonFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Camera>();
    registry.Register<SpriteRenderer>();
    registry.Register<PolygonFill>();
    registry.Register<LineRenderer>();
    registry.Register<ParticleSystem>();
    registry.Register<CameraRig>();
    registry.Register<CameraConfiner2D>();
}

}  // namespace engine
