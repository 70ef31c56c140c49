#pragma once
// An orthographic camera looking along +z at the xy plane (it usually stands at a negative z). Screen points are pixels with the origin at the
// bottom-left of the output, y up (like pointer positions); their z is the distance from the camera.
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera final : public Component {
    ENGINE_COMPONENT(Camera)
public:
    /// The first enabled camera tagged "MainCamera", else the first enabled camera (persistent scene first,
    /// then the loaded one, each in creation order); null when there is none.
    static Camera* main();

    /// Half the view's short side in world units (its height on a landscape screen, its width on an upright
    /// one, so a window turned upright still shows the same world across); above 0.
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeightWorld);
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    /// Output size used by the conversions: the last rendered frame's (Screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
    /// Half the view's width and height in world units, on the current output.
    Vector2 HalfExtentsWorld() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// `screen.z` is the distance in front of the camera; the result's z is the camera's z plus it.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The mapping for an output of that size.
    CameraView View(int widthPixels, int heightPixels) const;
    CameraView View() const { return View(pixelWidth(), pixelHeight()); }

    /// The widest screen, long side over short, that SightWorldRect allows for whatever the window.
    static constexpr float kWidestAspect = 2.4f;
    /// A world box holding all this camera may show on any screen of the current orientation up to
    /// kWidestAspect (wider windows: their own shape), grown by `marginWorld`. It depends on the window's
    /// orientation only, not its size, so what is left out of sight is the same on every device.
    Rect SightWorldRect(float marginWorld) const;

    void OnEnable() override;
    void Describe(FieldVisitor& v) override;

private:
    float _orthographicSize = 5.0f;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool _registered = false;
};

}  // namespace engine
