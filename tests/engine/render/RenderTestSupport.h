#pragma once
// A real SDL renderer on the offscreen video driver, with the render system in the loop, and pixel reads of
// the saved screenshot.
#include <SDL.h>
#include <fmt/format.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace render_testing {

/// A picture read back from a PNG, addressed in screen pixels (origin bottom-left).
class Picture {
public:
    // Converting to RGBA32 fixes the byte order as red, green, blue, alpha on every platform,
    // which At relies on. If loading or converting fails the surface stays null; ok() then returns
    // false, and the size and pixel methods must not be called.
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (_surface) SDL_FreeSurface(_surface);
    }
    bool ok() const { return _surface != nullptr; }
    int width() const { return _surface->w; }
    int height() const { return _surface->h; }
    // Surfaces store the top row first, so y is flipped: in a picture 240 high, yUp = 0 reads row
    // 239. Rows are stepped by the pitch because they may be padded. Coordinates are not checked
    // and must lie inside the picture.
    engine::Color32 At(int x, int yUp) const {
        int y = _surface->h - 1 - yUp;
        const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* _surface = nullptr;
};

/// The frame the render system drew last (it must capture frames), read back.
inline std::unique_ptr<Picture> ReadLastFrame(engine::RenderSystem& system) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("render_test_" + std::to_string(::getpid()) + ".png")).string();
    auto status = system.SaveScreenshot(path);
    EXPECT_TRUE(status.Ok()) << status.ErrorMessage();
    auto picture = std::make_unique<Picture>(path);
    std::filesystem::remove(path);
    return picture;
}

/// The colour where `camera` shows a world point.
inline engine::Color32 ColorAt(const Picture& picture, const engine::Camera& camera, engine::Vector2 world) {
    engine::Vector3 s = camera.WorldToScreenPoint({world.x, world.y, 0});
    return picture.At(static_cast<int>(s.x), static_cast<int>(s.y));
}

// Compares each channel separately and ignores alpha. With the default tolerance 255 matches 231
// but not 230. The channels are widened to int before subtracting, so a negative difference does
// not wrap.
inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(engine::Color32 c) {
    return fmt::format("({}, {}, {})", c.r, c.g, c.b);
}

class RenderFixture : public testing_support::EngineFixture {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;
    // Camera: half height 5 world units -> 24 pixels per unit, the origin at the picture's centre.
    static constexpr float PixelsPerUnit = Height / 10.0f;
    const engine::Color32 Background{0, 0, 0, 255};

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        EngineFixture::SetUp();
        auto display = engine::Display::Open({.title = "render test", .widthPixels = Width, .heightPixels = Height,
                                              .vsync = false, .hidden = true, .captureFrames = true});
        ASSERT_TRUE(display.Ok()) << display.ErrorMessage();
        _display = std::move(display.Value());
        _system = std::make_unique<engine::RenderSystem>(_display->renderer());
        Engine().AddSystem(_system.get());
        engine::GameObject* cam = Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        _camera = cam->AddComponent<engine::Camera>();
        _camera->SetOrthographicSize(5.0f);
        _camera->SetBackgroundColor(engine::Color::Black());
    }
    void TearDown() override {
        Engine().RemoveSystem(_system.get());
        EngineFixture::TearDown();
        _system.reset();
        _display.reset();
    }

    /// One frame, then its picture.
    std::unique_ptr<Picture> Shoot() {
        Step();
        return ReadLastFrame(*_system);
    }
    /// The colour at a world point.
    engine::Color32 At(const Picture& picture, engine::Vector2 world) { return ColorAt(picture, *_camera, world); }

    std::unique_ptr<engine::Display> _display;
    std::unique_ptr<engine::RenderSystem> _system;
    // Owned by its game object, not by the fixture.
    engine::Camera* _camera = nullptr;
};

}  // namespace render_testing
