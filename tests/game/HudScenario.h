#pragma once
// The real Meadow (or Lobby) run headless with its HUD, and ways to reach the HUD's parts by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameScenarioFixture.h"
#include "engine/di/LifetimeScope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Managers/PlayerStats.h"
#include "game/Managers/UIManager.h"

namespace hud_tests {

class HudScenario : public testing_support::GameScenarioFixture {
protected:
    void Open(const std::string& scene = "Meadow") {
        OpenGame(scene);
        if (HasFatalFailure()) return;
        _hud = _game->Find<Managers::UIManager>();
        ASSERT_NE(_hud, nullptr) << "no HUD in " << scene;
    }
    Managers::UIManager& Hud() { return *_hud; }

    /// A descendant of the HUD's root by its path of names ("Status/Bars/Health Bar").
    engine::GameObject& Part(std::string_view path) {
        engine::GameObject* at = &_hud->gameObject();
        while (!path.empty() && at) {
            size_t slash = path.find('/');
            std::string_view name = path.substr(0, slash);
            engine::GameObject* next = nullptr;
            for (int i = 0; i < at->transform().childCount(); ++i) {
                engine::GameObject& child = at->transform().GetChild(i)->gameObject();
                if (child.name() == name) next = &child;
            }
            at = next;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        EXPECT_NE(at, nullptr) << "no HUD part " << path;
        return *at;
    }
    template <typename T>
    T& PartComponent(std::string_view path) {
        T* found = Part(path).GetComponent<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    /// The first built container that answers T: the active scene's scopes first, then the game's.
    template <typename T>
    T* Resolve() {
        std::vector<engine::Scene*> scenes{&_game->Scene()};
        for (engine::Scene* scene : _game->Engine().Scenes())
            if (scene != scenes.front()) scenes.push_back(scene);
        for (engine::Scene* scene : scenes) {
            std::vector<engine::di::LifetimeScope*> scopes;
            scene->FindObjectsOfType(scopes, true);
            for (auto* scope : scopes)
                if (scope->Container())
                    if (T* found = scope->Container()->TryResolve<T>()) return found;
        }
        return nullptr;
    }

private:
    Managers::UIManager* _hud = nullptr;
};

}  // namespace hud_tests
