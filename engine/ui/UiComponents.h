#pragma once
namespace engine {
/// Registers the UI's component types by name and its animatable properties (Image colour and fill
/// amount, Text colour, CanvasGroup alpha).
void RegisterUiComponents();
}  // namespace engine
