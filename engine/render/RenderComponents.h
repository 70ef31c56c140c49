#pragma once
namespace engine {
/// Registers Camera, SpriteRenderer, LineRenderer, ParticleSystem, CameraRig and CameraConfiner2D by name.
void RegisterRenderComponents();
}  // namespace engine
