#pragma once

/// Registers every component type of the game by name, so scenes and templates in data can create them.
/// Called by the app and by tests; calling it twice is harmless.
void RegisterGameComponents();
