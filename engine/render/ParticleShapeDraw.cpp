// Where particles are born, and how they are drawn.
#include <algorithm>
#include <cmath>

#include "engine/core/Room.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Returns a birth point in the object's space and sets the unit direction of travel; EmitOne
// carries both into the world when the simulation space asks for it. The angle is drawn even for
// shapes that do not use it, and changing how many numbers are drawn shifts all later particles of
// the same seed.
Vector3 ParticleSystem::SampleShape(Vector3& direction) {
    float angle = NextFloat() * 2.0f * Mathf::PI;
    Vector3 planar(std::cos(angle), std::sin(angle), 0.0f);
    Vector3 offset(0.0f);
    direction = planar;
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::Point: break;
            case ParticleShapeType::Circle:
                // Uniform by area; the direction points away from the centre.
                offset = planar * (shape.radius * std::sqrt(NextFloat()));
                break;
            case ParticleShapeType::Cone: {
                // Maps [0, 1) to [-angle, angle): with 25 degrees, a draw of 0.75 gives 12.5
                // degrees.
                float spread = (NextFloat() * 2.0f - 1.0f) * shape.angleDegrees * Mathf::Deg2Rad;
                direction = Vector3(std::sin(spread), 0.0f, std::cos(spread));
                // The offset lies on the side the direction leans to, so particles fan outwards; a
                // spread of 0 starts at the centre.
                offset = Vector3(std::sin(spread), 0.0f, 0.0f) * (shape.radius * NextFloat());
                break;
            }
            case ParticleShapeType::SpriteMesh: offset = SampleSpriteMesh(); break;
        }
    }
    // Scale stretches the birth area but not the direction, so it leaves the speed unchanged.
    return shape.position + offset * shape.scale;
}

// Picks a triangle with a chance proportional to its area, then a uniform point inside it. The
// running area sums are kept between calls, so the mesh is walked again only when the key below
// changes.
Vector3 ParticleSystem::SampleSpriteMesh() {
    // A sprite set in code wins over the path; a loaded one is kept for later samples.
    if (!shape.sprite && !shape.spritePath.empty()) shape.sprite = Sprite::Load(shape.spritePath);
    const Sprite* sprite = shape.sprite.get();
    if (!sprite || sprite->triangles().size() < 3) return Vector3(0.0f);
    const auto& v = sprite->vertices();
    const auto& tri = sprite->triangles();
    if (_areaSprite != sprite || _areaVertexCount != v.size() + tri.size() * 65536) {
        // Triangles are picked by area so the points spread evenly over the mesh.
        _areaSprite = sprite;
        // Packs both counts into one number: 4 vertices and 6 indices give 4 + 6 * 65536 = 393220.
        _areaVertexCount = v.size() + tri.size() * 65536;
        _areaSums.clear();
        MakeRoom(_areaSums, tri.size() / 3, kFirstAreaRoom);
        float sum = 0.0f;
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            Vector2 a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
            // Half the cross product of two edges; abs makes the winding order irrelevant.
            sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
            _areaSums.push_back(sum);
        }
    }
    // A mesh with no area offers nothing to weigh, so its first corner serves as the point.
    if (_areaSums.empty() || _areaSums.back() <= 0.0f) return Vector3(sprite->LocalPoint(v[tri[0]]), 0.0f);
    float pick = NextFloat() * _areaSums.back();
    // Finds the first sum that reaches the pick: areas 1 and 3 give sums 1 and 4, so a pick of 2
    // lands in the second triangle.
    size_t t = static_cast<size_t>(std::lower_bound(_areaSums.begin(), _areaSums.end(), pick) - _areaSums.begin());
    t = std::min(t, _areaSums.size() - 1);
    Vector2 a = v[tri[t * 3]], b = v[tri[t * 3 + 1]], c = v[tri[t * 3 + 2]];
    float r1 = NextFloat(), r2 = NextFloat();
    // Two free draws cover a parallelogram; the half beyond the triangle is folded back, so 0.8
    // and 0.6 become 0.2 and 0.4.
    if (r1 + r2 > 1.0f) {
        r1 = 1.0f - r1;
        r2 = 1.0f - r2;
    }
    return Vector3(sprite->LocalPoint(a + (b - a) * r1 + (c - a) * r2), 0.0f);
}

// Builds on the extremes of particle centres that Age records, then pads by half the largest
// particle so that edges count too. With no particles it is a zero-sized box at the object.
Bounds ParticleSystem::bounds() const {
    if (_particles.empty()) return {transform().position(), Vector3(0.0f)};
    float largest = 0.0f;
    for (const Particle& p : _particles) largest = std::max(largest, p.size);
    Bounds b{Vector3((_boundsMin + _boundsMax) * 0.5f, 0.0f), Vector3((_boundsMax - _boundsMin) * 0.5f, 0.0f)};
    if (main.simulationSpace == ParticleSimulationSpace::Local) {
        // The local box's corners, carried into the world.
        Vector3 lo = b.min(), hi = b.max();
        // All four corners are needed: under rotation, any of them can become an extreme.
        Bounds world{ToWorld(lo), Vector3(0.0f)};
        world.Encapsulate(ToWorld({hi.x, lo.y, 0}));
        world.Encapsulate(ToWorld({hi.x, hi.y, 0}));
        world.Encapsulate(ToWorld({lo.x, hi.y, 0}));
        b = world;
        largest *= std::max(std::abs(transform().lossyScale().x), std::abs(transform().lossyScale().y));
    }
    b.extents += Vector3(largest * 0.5f, largest * 0.5f, 0.0f);
    b.center.z = transform().position().z;
    b.extents.z = 0.0f;
    return b;
}

// Gathers all visible particles into the context's shared buffers and submits them as one draw
// call.
void ParticleSystem::Draw(RenderContext& ctx) {
    if (_particles.empty()) return;
    ctx.vertices.clear();
    ctx.indices.clear();
    bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    float sizeScale = local ? std::abs(transform().lossyScale().x) : 1.0f;
    const TextureHandle* texture = nullptr;
    // Holds a reference to the image until the draw call below is done.
    std::shared_ptr<const Texture2D> picture;
    if (!_particleSprite.empty()) {
        picture = Texture2D::Load(_particleSprite);
        // One texture size serves the whole batch, judged by the largest start size: 0.5 units at
        // 100 pixels per unit asks for 50 pixels.
        float typical = main.startSize.max * sizeScale * ctx.view.pixelsPerUnit;
        texture = ctx.renderer.TextureFor(*picture, typical, typical);
    }
    // Round dots as octagons: the ring fill shows hundreds of them, so keep them light.
    static const int DotSides = 8;
    static float cosTable[DotSides], sinTable[DotSides];
    static bool tables = false;
    if (!tables) {
        for (int k = 0; k < DotSides; ++k) {
            cosTable[k] = std::cos(2.0f * Mathf::PI * static_cast<float>(k) / DotSides);
            sinTable[k] = std::sin(2.0f * Mathf::PI * static_cast<float>(k) / DotSides);
        }
        tables = true;
    }
    for (const Particle& p : _particles) {
        // Stays below 1 because Age drops particles that reach their lifetime, and EmitOne keeps
        // lifetimes at 1e-4 or more, so the division is sound.
        float t = p.age / p.lifetime;
        float size = p.size * sizeScale;
        if (sizeOverLifetime.enabled)
            size *= sizeOverLifetime.startMultiplier + (sizeOverLifetime.endMultiplier - sizeOverLifetime.startMultiplier) * t;
        float half = size * 0.5f * ctx.view.pixelsPerUnit;
        // Skips particles under about a tenth of a pixel across and fully transparent ones.
        if (half <= 0.05f || p.color.a <= 0.0f) continue;
        Vector2 c = ctx.view.WorldToScreen(local ? ToWorld(p.position) : p.position);
        Color32 color = Color32::From(p.color);
        // Indices count from the start of the shared buffer, so each particle offsets its own by
        // the vertices already there.
        int base = static_cast<int>(ctx.vertices.size());
        if (picture) {
            ctx.vertices.push_back({c + Vector2(-half, -half), color, {0, 1}});
            ctx.vertices.push_back({c + Vector2(half, -half), color, {1, 1}});
            ctx.vertices.push_back({c + Vector2(half, half), color, {1, 0}});
            ctx.vertices.push_back({c + Vector2(-half, half), color, {0, 0}});
            ctx.indices.insert(ctx.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            continue;
        }
        ctx.vertices.push_back({c, color, {}});
        for (int k = 0; k < DotSides; ++k) ctx.vertices.push_back({c + Vector2(cosTable[k], sinTable[k]) * half, color, {}});
        // A fan around the centre vertex, 9 vertices and 24 indices per dot; the modulo joins the
        // last rim vertex back to the first.
        for (int k = 0; k < DotSides; ++k)
            ctx.indices.insert(ctx.indices.end(), {base, base + 1 + k, base + 1 + (k + 1) % DotSides});
    }
    if (ctx.indices.empty()) return;
    ctx.renderer.DrawGeometry(texture, ctx.vertices.data(), static_cast<int>(ctx.vertices.size()), ctx.indices.data(),
                              static_cast<int>(ctx.indices.size()));
}

// The strings are the keys used in data, so renaming one detaches it from data already written.
void ParticleSystem::Describe(FieldVisitor& v) {
    v.Field("main", main);
    v.Field("emission", emission);
    v.Field("shape", shape);
    v.Field("colorOverLifetime", colorOverLifetime);
    v.Field("sizeOverLifetime", sizeOverLifetime);
    v.Field("_particleSprite", _particleSprite);
    DescribeRenderer(v);
}

}  // namespace engine
