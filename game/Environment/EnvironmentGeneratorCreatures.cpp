// The last two steps of a generation: creatures, then the spawn point, both made through the container so
// they are injected (and creatures registered) before their creation hooks run.
#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Resolver.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/Environment/EnvironmentGenerator.h"

void EnvironmentGenerator::SpawnEnemies() {
    for (const EnemySpawnData& row : enemyTypes) {
        if (!row.enemyPrefab) continue;
        int count = engine::Random::Range(row.minCount, row.maxCount + 1);
        float minDistance = row.specificMinDistance > 0.0f ? row.specificMinDistance : minEnemyDistance;
        _creatures.wanted += std::max(count, 0);
        for (int i = 0; i < count; ++i) {
            engine::Vector2 p = GetValidEnemyPosition(minDistance);
            if (IsNotFound(p)) continue;
            ++_creatures.placed;
            if (!_objectResolver) {
                // Only a generation outside a built scope lands here; the layout (and its draws) stays the
                // same, the creatures are just not made.
                if (!_warnedNoContainer)
                    engine::Log::Warning("EnvironmentGenerator '{}': no container was injected; creatures are "
                                         "placed but not created",
                                         name());
                _warnedNoContainer = true;
            } else {
                engine::InstantiateParams params;
                params.position = engine::Vector3(p.x, p.y, 0.0f);
                params.rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
                if (engine::GameObject* creature = _objectResolver->Instantiate(*row.enemyPrefab.Asset(), params)) {
                    ApplyRandomFlip(*creature);
                    SetupEnemy(*creature);
                }
            }
            enemyPositions.push_back(p);
            placedPositions.push_back(p);
        }
    }
}

engine::Vector2 EnvironmentGenerator::GetValidEnemyPosition(float minDistance) const {
    engine::Vector2 area = spawnAreaSize - engine::Vector2(8.0f, 6.0f);
    auto within = [](const std::vector<engine::Vector2>& points, engine::Vector2 p, float limit) {
        for (engine::Vector2 q : points)
            if (engine::Magnitude(p - q) < limit) return true;
        return false;
    };
    for (int attempt = 0; attempt < 100; ++attempt) {
        engine::Vector2 p = GetRandomPointInArea(area);
        if (engine::Magnitude(p - _start) < enemyPlayerDistance) continue;
        if (within(enemyPositions, p, minDistance)) continue;
        if (within(clusterCenters, p, enemyClusterDistance)) continue;
        // Near a path node the creature stands on the way; elsewhere only now and then.
        if (within(pathNodes, p, 6.0f)) return p;
        if (engine::Random::Range(0.0f, 1.0f) < 0.3f) return p;
    }
    return engine::Vector2(0.0f);
}

void EnvironmentGenerator::SetupEnemy(engine::GameObject& obj) {
    if (!SetCollidersTrigger(obj, false)) obj.AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    obj.transform().SetParent(&transform(), true);
}

void EnvironmentGenerator::SpawnSpawnPoint() {
    _spawn = nullptr;
    _start = Origin();
    if (!spawnPoint) {
        engine::Log::Error("EnvironmentGenerator '{}' in scene '{}': no spawnPoint template; the level has no "
                           "\"Respawn\"",
                           name(), gameObject().scene().name());
        return;
    }
    engine::Vector2 corner = Origin() - spawnAreaSize * 0.5f + spawnPointInset;
    // The box's size is read off the new object before it wakes, as the template set it; the object is put
    // in the corner from that size before anything of it runs.
    bool hasBox = false;
    auto place = [&](engine::GameObject& root) {
        engine::Vector2 size(0.0f);
        if (auto* box = root.GetComponent<engine::BoxCollider2D>()) {
            size = box->size();
            hasBox = true;
        }
        engine::Vector2 s = corner + size * 0.5f;
        root.transform().SetPosition(engine::Vector3(s.x, s.y, 0.0f));
    };
    engine::InstantiateParams params;
    params.rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    params.parent = &transform();
    params.beforeActivate = place;
    engine::GameObject* spawn = nullptr;
    if (_objectResolver) {
        spawn = _objectResolver->Instantiate(*spawnPoint.Asset(), params);
    } else {
        params.scene = &gameObject().scene();
        spawn = spawnPoint.Asset()->Instantiate(params);
    }
    if (!spawn) return;
    _start = engine::ToVector2(spawn->transform().position());
    if (!hasBox || !spawn->GetComponent<engine::BoxCollider2D>()) {
        engine::Log::Error("EnvironmentGenerator '{}': spawn point template '{}' has no BoxCollider2D on its root; "
                           "nothing is cleared around it",
                           name(), spawnPoint.Name());
        return;
    }
    _spawn = spawn;
}

void EnvironmentGenerator::ClearSpawnPoint() {
    if (!_spawn) return;
    // Only a child's own position counts: whatever stands on the spawn point goes, what merely overlaps stays.
    engine::Bounds bounds = _spawn->GetComponent<engine::BoxCollider2D>()->bounds();
    engine::Vector3 min = bounds.min();
    engine::Vector3 max = bounds.max();
    engine::Transform& self = transform();
    for (int i = self.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = self.GetChild(i)->gameObject();
        if (&child == _spawn) continue;
        engine::Vector3 p = child.transform().position();
        if (min.x <= p.x && p.x < max.x && min.y <= p.y && p.y < max.y) engine::Destroy(&child);
    }
    _spawn = nullptr;
}
