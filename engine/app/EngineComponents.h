#pragma once

namespace engine {

/// Registers the component types of every engine module, so data can name them. Harmless to call twice.
void RegisterEngineComponents();

}  // namespace engine
