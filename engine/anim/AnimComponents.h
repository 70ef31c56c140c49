#pragma once
namespace engine {
/// Registers the animation module's component types (Animator) and its animatable properties.
void RegisterAnimComponents();
}  // namespace engine
