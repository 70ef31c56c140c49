// Destroyed instance trees kept for the next instance of what they were made from (see TreeRecipe).
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr size_t kTreesKeptAtFirst = 32;
}  // namespace

bool Scene::CanRetire(const GameObject& root) const {
    for (auto& owned : root._components) {
        const Component& c = *owned;
        if (&c != root._transform && (!c.CanBeRemade() || c.RunningRoutineCount() > 0)) return false;
    }
    for (Transform* child : root._transform->_children)
        if (!CanRetire(child->gameObject())) return false;
    return true;
}

void Scene::Retire(GameObject& root, std::vector<std::unique_ptr<GameObject>>& released) {
    RetiredPool& pool = _retired[root._recipe];
    size_t first = pool.objects.size();
    // Depth first, as a build makes them; every identity goes, as it would with the memory.
    std::vector<GameObject*>& walk = _remakeOrder;
    walk.assign(1, &root);
    for (size_t i = 0; i < walk.size(); ++i) {
        GameObject& object = *walk[i];
        Transform& t = object.transform();
        for (int child = t.childCount() - 1; child >= 0; --child)
            walk.insert(walk.begin() + static_cast<std::ptrdiff_t>(i) + 1, &t.GetChild(child)->gameObject());
    }
    // Room for a good few trees at once from the first: shots and effects of one kind come by the dozen.
    if (pool.treeSizes.capacity() == 0) {
        pool.treeSizes.reserve(kTreesKeptAtFirst);
        pool.objects.reserve(kTreesKeptAtFirst * walk.size());
    }
    for (GameObject* object : walk) {
        for (auto& c : object->_components) static_cast<Object&>(*c).RetireIdentity();
        static_cast<Object&>(*object).RetireIdentity();
        pool.objects.push_back(std::move(released[object->_releasedAt]));
    }
    pool.treeSizes.push_back(static_cast<uint32_t>(pool.objects.size() - first));
}

GameObject* Scene::TakeRetired(uint64_t recipe) {
    auto found = _retired.find(recipe);
    if (found == _retired.end() || found->second.treeSizes.empty()) return nullptr;
    RetiredPool& pool = found->second;
    size_t size = pool.treeSizes.back();
    pool.treeSizes.pop_back();
    _taken.clear();
    for (size_t i = pool.objects.size() - size; i < pool.objects.size(); ++i)
        _taken.push_back(std::move(pool.objects[i]));
    pool.objects.resize(pool.objects.size() - size);
    return _taken.front().get();
}

void Scene::DiscardRetired() { _taken.clear(); }

size_t Scene::RetiredCount() const {
    size_t count = 0;
    for (auto& [recipe, pool] : _retired) count += pool.treeSizes.size();
    return count;
}

void Scene::Readmit(const std::vector<GameObject*>& order) {
    for (auto& object : _taken) _objects.push_back(std::move(object));
    _taken.clear();
    for (GameObject* object : order)
        for (auto& c : object->_components) Track(*c);
}

}  // namespace engine
