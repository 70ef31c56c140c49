#include "game/Managers/VFXManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Delaunay.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Utilities/ExtensionMethods.h"

using engine::Vector2;
using engine::Vector3;

namespace Managers {
namespace {

bool AllOnOneLine(std::span<const Vector2> points) {
    size_t other = 1;
    while (other < points.size() && points[other] == points[0]) ++other;
    if (other == points.size()) return true;
    Vector2 a = points[0], ab = points[other] - a;
    for (size_t i = other + 1; i < points.size(); ++i) {
        Vector2 ap = points[i] - a;
        if (ab.x * ap.y - ab.y * ap.x != 0.0f) return false;
    }
    return true;
}

}  // namespace

bool VFXManager::Triangulate(std::span<const Vector2> points, std::vector<uint16_t>& triangles) {
    triangles.clear();
    if (points.size() < 3 || points.size() > 65535) return false;
    // A straight ring simply has no area.
    if (AllOnOneLine(points)) return false;
    static engine::DelaunayBuffers buffers;  // main thread only, like every effect
    return engine::DelaunayTriangulate(points, triangles, buffers);
}

float VFXManager::CalculateMeshArea(std::span<const Vector2> vertices, std::span<const uint16_t> triangles) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector2 a = vertices[triangles[i]];
        Vector2 ab = vertices[triangles[i + 1]] - a;
        Vector2 ac = vertices[triangles[i + 2]] - a;
        area += std::fabs(ab.x * ac.y - ab.y * ac.x) / 2.0f;
    }
    return area;
}

void VFXManager::Awake() {
    // The data layer cannot tell a missing effect from an intended null, so the fault is named here, once,
    // rather than when the first line is drawn.
    const std::string& owner = gameObject().name();
    auto missing = [&owner](const char* field, const char* effect) {
        engine::Log::Error("VFXManager on '{}': {} is not set; {} will not show", owner, field, effect);
    };
    if (!_lineCutEffect) missing("_lineCutEffect", "the line-cut effect");
    if (!_ropeRingEffect) missing("_ropeRingEffect", "the ring particles");
    if (!_ropeRingEffectSprite) missing("_ropeRingEffectSprite", "the ring fill");
    if (!_ropeStartEffect) missing("_ropeStartEffect", "the rope-start effect");
}

void VFXManager::SpawnRopeStart(Vector2 pos) {
    auto* effect = _ropeStartEffect.Get();
    if (!effect) return;
    effect->transform().SetPosition(Vector3(pos.x, pos.y, 0.0f));
    effect->Play(true);
}

void VFXManager::DestroyRopeStart() {
    if (auto* effect = _ropeStartEffect.Get())
        effect->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}

void VFXManager::SpawnCutEffects(Vector2 from, Vector2 to) {
    auto* effect = _lineCutEffect.Get();
    if (!effect) return;
    effect->transform().SetPosition(Vector3(from.x, from.y, 0.0f));
    float length = engine::Magnitude(to - from);
    Vector2 dir = length > 0.00001f ? (to - from) / length : Vector2(0.0f);
    // Local z along the cut, local y out of the plane; a zero direction leaves the identity.
    effect->transform().SetRotation(engine::LookRotation(Vector3(dir.x, dir.y, 0.0f), Vector3(0.0f, 0.0f, 1.0f)));
    // A replay restarts an effect that is still showing the previous cut.
    effect->Stop(true);
    effect->Play(true);
}

std::shared_ptr<engine::Sprite> VFXManager::RingSprite() {
    for (auto& sprite : _ringSprites)
        if (sprite.use_count() == 1) return sprite;
    auto texture = engine::Texture2D::whiteTexture();
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    _ringSprites.push_back(engine::Sprite::Create(texture, engine::Rect{0.0f, 0.0f, w, h}, Vector2(0.0f)));
    return _ringSprites.back();
}

VFXManager::RingEffects VFXManager::SpawnRingEffects(std::span<const Vector2> ring) {
    RingEffects result;
    // Triangulation and area, before the vertices move into the sprite's pixel space.
    if (!Triangulate(ring, _triangles)) return result;
    result.areaWorld = CalculateMeshArea(ring, _triangles);

    // Plain instances (no injection) in this manager's scene, at the template's own place: the origin. Made
    // first: an instance made again lets go of the sprite its predecessor showed.
    engine::InstantiateParams inScene;
    inScene.scene = &gameObject().scene();
    auto* particles = engine::Instantiate(_ropeRingEffect, inScene);
    auto* fill = engine::Instantiate(_ropeRingEffectSprite, inScene);

    // A sprite on the plain white texture, its geometry the triangulation mapped onto the texture's pixels.
    std::shared_ptr<engine::Sprite> sprite = RingSprite();
    float w = sprite->rect().width, h = sprite->rect().height;
    float ppu = sprite->pixelsPerUnit();
    engine::Rect box{ring[0].x, ring[0].y, 0.0f, 0.0f};
    for (Vector2 v : ring) box = Utilities::ExtensionMethods::Encompass(box, v);
    Vector2 min = box.min(), size = box.size();
    _pixels.clear();
    for (Vector2 v : ring) {
        _pixels.emplace_back(std::clamp((v.x - min.x) / size.x * w, 0.0f, w),
                             std::clamp((v.y - min.y) / size.y * h, 0.0f, h));
    }
    Vector3 scale(size.x * ppu / w, size.y * ppu / h, 1.0f);
    sprite->OverrideGeometry(std::span<const Vector2>(_pixels), std::span<const uint16_t>(_triangles));

    // Particles: one burst, one particle per square unit, spread over the ring's mesh.
    if (particles) {
        particles->shape.shapeType = engine::ParticleShapeType::SpriteMesh;
        particles->shape.sprite = sprite;
        particles->shape.scale = scale;
        particles->shape.position = Vector3(min.x, min.y, 0.0f);
        engine::ParticleBurst burst = particles->emission.GetBurst(0);
        burst.count = result.areaWorld;
        particles->emission.SetBurst(0, burst);
        particles->Play(true);
        result.particles = particles;
    }

    // Fill: fades out, then removes itself.
    if (fill) {
        fill->SetSprite(sprite);
        fill->transform().SetLocalScale(scale);
        fill->transform().SetLocalPosition(Vector3(min.x, min.y, 0.0f));
        engine::Ref<engine::SpriteRenderer> fillRef(fill);
        engine::Tween::To([fillRef] { return fillRef ? fillRef->color().a : 0.0f; },
                          [fillRef](float alpha) {
                              if (auto* f = fillRef.Get()) {
                                  engine::Color c = f->color();
                                  c.a = alpha;
                                  f->SetColor(c);
                              }
                          },
                          0.0f, RingFadeSeconds)
            .SetLink(*fill)
            .OnComplete([fillRef] {
                if (auto* f = fillRef.Get()) engine::Destroy(&f->gameObject());
            });
        result.fill = fill;
    }
    return result;
}

void VFXManager::Describe(engine::FieldVisitor& v) {
    v.Field("_lineCutEffect", _lineCutEffect);
    v.Field("_ropeRingEffect", _ropeRingEffect);
    v.Field("_ropeRingEffectSprite", _ropeRingEffectSprite);
    v.Field("_ropeStartEffect", _ropeStartEffect);
}

}  // namespace Managers
