/*
 * Picks the main camera and converts between world and screen coordinates for an orthographic
 * view. The conversions go through View, which builds a fresh CameraView from the transform, the
 * orthographic size and the output size, so a moved camera or resized output shows in the next
 * call. SightWorldRect does its own sums, because it must not follow the exact window shape.
 * OnEnable adds the camera to its scene's RenderWorld, and main gathers its candidates from those
 * worlds.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"

namespace engine {

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // Asked for several times a frame; a kept list spares an allocation each time.
    thread_local std::vector<Camera*> cameras;
    // Clearing keeps the capacity but drops the last call's pointers, whose cameras may be gone by
    // now.
    cameras.clear();
    for (Scene* scene : engine->Scenes())
        if (auto* world = scene->FindService<RenderWorld>()) world->CollectCameras(cameras);
    for (Camera* camera : cameras)
        if (camera->CompareTag("MainCamera")) return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::SetOrthographicSize(float size) {
    // The negated test refuses NaN as well as zero and negatives; View divides by this size.
    if (!(size > 0.0f)) {
        Log::Error("Camera '{}': orthographic size {} refused (must be above 0)", name(), size);
        return;
    }
    _orthographicSize = size;
}

// Never below 1, so the aspect divisions have no zero divisor before Screen holds a size.
int Camera::pixelWidth() const { return Screen::width > 0 ? Screen::width : 1; }
int Camera::pixelHeight() const { return Screen::height > 0 ? Screen::height : 1; }

CameraView Camera::View(int w, int h) const {
    CameraView view;
    Vector3 p = transform().position();
    view.center = {p.x, p.y};
    view.cameraZ = p.z;
    float angle = transform().eulerZ() * Mathf::Deg2Rad;
    view.axis = {std::cos(angle), std::sin(angle)};
    view.screenSize = {static_cast<float>(w > 0 ? w : 1), static_cast<float>(h > 0 ? h : 1)};
    // 1280 by 720 with size 5 gives 720 / 10 = 72 pixels per unit, and so does 720 by 1280.
    view.pixelsPerUnit = std::min(view.screenSize.x, view.screenSize.y) / (2.0f * _orthographicSize);
    return view;
}

Rect Camera::SightWorldRect(float marginWorld) const {
    float shortSide = static_cast<float>(std::min(pixelWidth(), pixelHeight()));
    float longSide = static_cast<float>(std::max(pixelWidth(), pixelHeight()));
    // 1280 by 720 has aspect 1.78, raised here to 2.4, so size 5 gives half extents of 12 by 5.
    float aspect = std::max(kWidestAspect, longSide / shortSide);
    bool landscape = pixelWidth() >= pixelHeight();
    // The long side spans aspect times the short one, which spans twice the orthographic size.
    Vector2 half = landscape ? Vector2(_orthographicSize * aspect, _orthographicSize)
                             : Vector2(_orthographicSize, _orthographicSize * aspect);
    // A turned camera shows the box around its turned view. The engine's own sine and cosine, so the box
    // is the same on every processor.
    Vector3 p = transform().position();
    Vector2 axis = Mathf::CosSin(transform().eulerZ() * Mathf::Deg2Rad);
    float ex = std::abs(axis.x) * half.x + std::abs(axis.y) * half.y + marginWorld;
    float ey = std::abs(axis.y) * half.x + std::abs(axis.x) * half.y + marginWorld;
    return Rect::MinMax(Vector2(p.x - ex, p.y - ey), Vector2(p.x + ex, p.y + ey));
}

Vector2 Camera::HalfExtentsWorld() const {
    CameraView view = View();
    return view.screenSize * (0.5f / view.pixelsPerUnit);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    CameraView view = View();
    Vector2 s = view.WorldToScreen(world);
    return {s.x, s.y, world.z - view.cameraZ};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    CameraView view = View();
    Vector2 w = view.ScreenToWorld({screen.x, screen.y});
    return {w.x, w.y, view.cameraZ + screen.z};
}

void Camera::OnEnable() {
    // Enabling again must not add the same camera to the RenderWorld twice.
    if (_registered) return;
    _registered = true;
    gameObject().scene().Service<RenderWorld>().Add(*this);
}

void Camera::Describe(FieldVisitor& v) {
    v.Field("_orthographicSize", _orthographicSize, FieldRange::Above(0));
    v.Field("_backgroundColor", _backgroundColor);
    // Visiting the field can write a value that never passed SetOrthographicSize; an unusable one
    // falls back to the default.
    if (!(_orthographicSize > 0.0f)) _orthographicSize = 5.0f;
}

}  // namespace engine
