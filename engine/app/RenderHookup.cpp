/*
 * Opens either a window with its renderer or a null renderer, and puts one render system on top.
 * Open returns a complete object or the display's error, so the other methods use _system without
 * a check. Afterwards an empty _display is what marks a headless run.
 */
#include "engine/app/RenderHookup.h"

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace engine {

RenderHookup::~RenderHookup() = default;

Result<std::unique_ptr<RenderHookup>> RenderHookup::Open(const RenderHookupSettings& settings) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<RenderHookup> hookup(new RenderHookup());
    Renderer* renderer = nullptr;
    if (settings.headless) {
        hookup->_null = std::make_unique<NullRenderer>(settings.widthPixels, settings.heightPixels);
        renderer = hookup->_null.get();
        Screen::pixelsPerMillimetre = Display::PixelsPerMillimetre(nullptr, settings.pixelsPerInch);
    } else {
        auto display = Display::Open({.title = settings.title,
                                      .widthPixels = settings.widthPixels,
                                      .heightPixels = settings.heightPixels,
                                      .resizable = true,
                                      .vsync = true,
                                      .hidden = false,
                                      .pixelsPerInch = settings.pixelsPerInch});
        if (!display) return Error{display.ErrorMessage()};
        hookup->_display = std::move(display.Value());
        renderer = &hookup->_display->renderer();
    }
    // Whichever member owns the renderer is declared before _system, so it is destroyed after the
    // system that refers to it.
    hookup->_system = std::make_unique<RenderSystem>(*renderer, hookup->_display.get());
    return hookup;
}

int RenderHookup::OutputWidth() const { return _system->renderer().OutputWidth(); }
int RenderHookup::OutputHeight() const { return _system->renderer().OutputHeight(); }

// Ownership stays here, so this object must outlive the engine's use of the system; Application
// destroys its engine first.
void RenderHookup::Install(Engine& engine) { engine.AddSystem(_system.get()); }

void RenderHookup::ToggleDebugView() { _system->SetDebugView(!_system->debugView()); }

std::optional<Vector3> RenderHookup::ListenerPosition() const {
    if (Camera* camera = Camera::main()) return camera->transform().position();
    return std::nullopt;
}

void RenderHookup::AfterFrame(bool cursorVisible, bool pace) {
    // Headless runs have no cursor to set and do not wait here, even when pace is true.
    if (!_display) return;
    _display->SetCursorVisible(cursorVisible);
    if (pace) _display->WaitForNextFrame();
}

Status RenderHookup::SaveScreenshot(const std::string& path) { return _system->SaveScreenshot(path); }

}  // namespace engine
