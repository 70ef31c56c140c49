/*
 * Passes template instantiation on to the asset itself, and copies of live objects to one
 * process-wide clone function, which must be installed before the first copy.
 */
#include "engine/scene/Template.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
CloneFunction& Cloner() {
    // Built on first call, so installing a function during static initialisation works too.
    static CloneFunction clone;
    return clone;
}
}  // namespace

GameObject* Instantiate(const TemplateAsset& asset, const InstantiateParams& params) {
    return asset.Instantiate(params);
}

GameObject* Instantiate(const GameObject& original, const InstantiateParams& params) {
    if (!Cloner()) {
        Log::Error("cannot copy '{}': no clone function is installed", original.name());
        return nullptr;
    }
    return Cloner()(original, params);
}

void SetCloneFunction(CloneFunction clone) { Cloner() = std::move(clone); }

}  // namespace engine
