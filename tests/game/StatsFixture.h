#pragma once
// A bare engine for tests of the health records: records made as a template makes them, and their events
// written down in the order they arrive.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FieldValues.h"
#include "engine/scene/GameObject.h"
#include "game/Controllers/CommonStats.h"

namespace game_tests {

class StatsFixture : public testing_support::EngineFixture {
protected:
    /// A record created the way a template makes it: fields first, then the creation step.
    template <typename T>
    T& Make(std::map<std::string, float, std::less<>> fields, std::string objectName = "body") {
        engine::GameObject* object = Create(std::move(objectName));
        object->SetActive(false);
        T* stats = object->AddComponent<T>();
        FieldValues values;
        values.write = std::move(fields);
        values.Apply(*stats);
        object->SetActive(true);
        return *stats;
    }

    /// Records the events in the order they arrive.
    void Listen(DefaultNamespace::Controllers::CommonStats& stats) {
        stats.HealthChanged.Add([this](float previous, float now) {
            events.push_back(fmt::format("HealthChanged {} {}", previous, now));
        });
        stats.Died.Add([this] { events.push_back("Died"); });
    }

    std::vector<std::string> events;
};

}  // namespace game_tests
