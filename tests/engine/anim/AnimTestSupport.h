/*
 * Fixture for the animator tests: it gives each test its own folder of controller files and points
 * the shared controller library at it. A test writes a controller with WriteController first and
 * then lets Animated load it by name. TearDown points the library back at its usual folder,
 * because the library is a single instance that outlives the test.
 */
#pragma once
// Controllers written to a scratch folder per test, and an object with an animator on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/scene/GameObject.h"

namespace anim_test {

class AnimFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterAnimComponents();
        engine::InstallAnimators(Engine());
        // The test's name keeps the folders apart. The name of a parameterised test holds a slash,
        // as in FaultNamesFileAndPath/missing, so the folder can be nested; create_directories
        // makes both levels.
        _dir = std::filesystem::temp_directory_path() /
               ("spider-anim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by a run that stopped before TearDown could otherwise be loaded by this one.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        engine::AnimatorControllerLibrary::Instance().SetDirectory(_dir.string());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AnimatorControllerLibrary::Instance().SetDirectory("data/animators");
        std::filesystem::remove_all(_dir);
    }

    void WriteController(const std::string& name, const std::string& json) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load can follow.
        std::ofstream(_dir / (name + ".json")) << json;
    }
    std::string FileOf(const std::string& name) const { return (_dir / (name + ".json")).string(); }

    /// An object carrying an animator that plays the named controller.
    engine::Animator* Animated(const std::string& controller, engine::GameObject** objectOut = nullptr) {
        engine::GameObject* object = Create("Animated");
        auto* animator = object->AddComponent<engine::Animator>();
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(animator->SetControllerName(controller));
        if (objectOut) *objectOut = object;
        return animator;
    }

    std::filesystem::path _dir;
};

}  // namespace anim_test
