// What a level author or a replay can get wrong, against the game's own components: values outside a
// field's range fail the load naming the file, the path and the value, and absurd stick input moves the
// spider no further than a stick pushed all the way.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/data/DataSceneSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/Managers/PlayerStats.h"

namespace {

namespace fs = std::filesystem;

// A data folder of one scene holding one object with the given component.
class OneComponentScene {
public:
    // Builds the data folder that Load() opens. `component` is pasted into the scene unescaped, so
    // it has to be one complete JSON object. The process id keeps test processes running side by
    // side apart, but two instances in one process would share the folder, and the first destroyed
    // would delete it under the other.
    explicit OneComponentScene(const std::string& component) {
        _root = fs::temp_directory_path() / ("spider-range-" + std::to_string(::getpid()));
        fs::create_directories(_root / "scenes");
        // Each temporary stream closes at the end of its statement, so both files are fully
        // written before Load() can read them.
        std::ofstream(_root / "scenes.json") << R"({"persistent": null, "scenes": ["Case"]})";
        std::ofstream(_root / "scenes" / "Case.json")
            << R"({"objects": [{"name": "Holder", "components": [)" << component << "]}]}";
    }
    ~OneComponentScene() { fs::remove_all(_root); }

    // A folder that fails to open and a scene that fails to populate both come back as a Status.
    // The scene is local and dies on return, so the status is all a test can look at.
    engine::Status Load() {
        auto source = engine::DataSceneSource::Open(_root.string());
        if (!source) return engine::Error{source.ErrorMessage()};
        engine::Scene scene("Case", -1);
        scene.BeginDeferredActivation();  // loading alone: nothing wakes
        return (*source)->Populate("Case", scene);
    }
    std::string File() const { return (_root / "scenes" / "Case.json").string(); }

private:
    fs::path _root;
};

// One component and the outcome its load should have. `path` and `fault` are both null for a legal
// value, and the test then returns before reading `fault`.
struct RangeCase {
    const char* component;
    const char* path;   ///< below /objects/0/components/0; null when the value is legal
    const char* fault;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its JSON instead
// of by the raw bytes of the struct.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.component; }

class FieldRangeTest : public testing::TestWithParam<RangeCase> {
protected:
    // Runs before every case, so both registrations are repeated within one process and have to
    // tolerate that.
    void SetUp() override {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
    }
};

TEST_P(FieldRangeTest, AValueOutsideTheFieldsRangeFailsTheLoadNamingFilePathAndValue) {
    const RangeCase& c = GetParam();
    OneComponentScene data(c.component);
    engine::Status loaded = data.Load();
    if (!c.path) {
        EXPECT_TRUE(loaded) << loaded.ErrorMessage();
        return;
    }
    ASSERT_FALSE(loaded) << "loaded silently";
    std::string where = data.File() + ": /objects/0/components/0" + c.path + ": ";
    EXPECT_EQ(loaded.ErrorMessage().rfind(where, 0), 0u) << loaded.ErrorMessage();
    // The fault may stand anywhere in the message, so a case can quote just a part such as "from 0
    // to 3".
    EXPECT_NE(loaded.ErrorMessage().find(c.fault), std::string::npos) << loaded.ErrorMessage();
}

// Array elements are named by index, as in "/_size/1" for the second number. 1e39 fits a double
// but exceeds the largest float, about 3.4e38, so it expects a different fault from the range
// cases.
INSTANTIATE_TEST_SUITE_P(
    Components, FieldRangeTest,
    testing::Values(
        RangeCase{R"({"type": "CircleCollider2D", "_radius": -0.5})", "/_radius",
                  "-0.5 is out of range (the field takes 0 or more)"},
        RangeCase{R"({"type": "BoxCollider2D", "_size": [2, -1]})", "/_size/1", "-1 is out of range"},
        RangeCase{R"({"type": "Camera", "_orthographicSize": 0})", "/_orthographicSize",
                  "0 is out of range (the field takes above 0)"},
        RangeCase{R"({"type": "CameraRig", "_orthographicSize": -3})", "/_orthographicSize", "-3 is out of range"},
        RangeCase{R"({"type": "SpriteRenderer", "_size": [-1, 1]})", "/_size/0", "-1 is out of range"},
        RangeCase{R"({"type": "ParticleSystem", "main": {"startLifetime": {"min": -1, "max": 2}}})",
                  "/main/startLifetime/min", "-1 is out of range"},
        RangeCase{R"({"type": "NavMeshSurface", "cellSize": 0})", "/cellSize", "0 is out of range"},
        RangeCase{R"({"type": "TargetComponent", "_radius": -1})", "/_radius", "-1 is out of range"},
        RangeCase{R"({"type": "StatChangeComponent", "_stat": 10})", "/_stat",
                  "10 is out of range (the field takes from 0 to 9)"},
        RangeCase{R"({"type": "PlayerStats", "AbilityType": 4})", "/AbilityType", "from 0 to 3"},
        RangeCase{R"({"type": "CircleCollider2D", "_radius": 1e39})", "/_radius", "1e+39 is too large for a number"},
        // The bounds themselves are legal.
        RangeCase{R"({"type": "CircleCollider2D", "_radius": 0})", nullptr, nullptr},
        RangeCase{R"({"type": "Camera", "_orthographicSize": 0.01})", nullptr, nullptr},
        RangeCase{R"({"type": "PlayerStats", "AbilityType": 3})", nullptr, nullptr},
        RangeCase{R"({"type": "StatChangeComponent", "_stat": 9, "_operation": 2})", nullptr, nullptr}));

// A replay of one stick push in the meadow: how far the spider walks in the `frames` after it.
engine::Vector3 SpiderAfterStick(const std::string& push, int frames, engine::Status* started = nullptr) {
    RegisterGameComponents();
    fs::path script = fs::temp_directory_path() / ("spider-stick-" + std::to_string(::getpid()) + ".input");
    // The push stands on the script's second line, after the remark, and the refusal test below
    // expects that line number in the error.
    std::ofstream(script) << "# push the stick once the spider stands at the spawn point\n30 move <Gamepad>/leftStick " << push << "\n";
    engine::ApplicationOptions options;
    options.headless = true;
    options.scene = "Meadow";
    // A fixed seed gives both runs the same start, so their distances can be compared.
    options.seed = 5;
    options.inputScript = script.string();
    engine::Application app(options);
    engine::Status status = app.Start();
    // Removed before the status is looked at, so a refused script leaves no file behind either.
    fs::remove(script);
    if (started) *started = status;
    if (!status) return engine::Vector3(0.0f);
    auto spider = [&] {
        return app.engine().ActiveScene().FindObjectOfType<Managers::PlayerStats>(true)->transform().position();
    };
    // Matches the 30 that opens the push line, so `before` is taken where the push begins.
    for (int i = 0; i < 30; ++i) app.Frame();
    engine::Vector3 before = spider();
    for (int i = 0; i < frames; ++i) app.Frame();
    return spider() - before;
}

// 3e38 on the stick once made the spider's transforms NaN for the rest of the scene.
TEST(StickReplay, AnAbsurdPushMovesTheSpiderLikeAFullOne) {
    engine::Vector3 full = SpiderAfterStick("1 0", 90);
    engine::Vector3 absurd = SpiderAfterStick("3e38 0", 90);
    // Without this, two runs in which the spider never moved, or never started and returned zero,
    // would pass as equal.
    EXPECT_GT(full.x, 1.0f) << "the full push walks the spider right";
    EXPECT_TRUE(std::isfinite(absurd.x) && std::isfinite(absurd.y));
    EXPECT_EQ(absurd, full);
}

// 3e38 above is still a finite float, though its square overflows; "nan" is refused while the
// script is read, so Start() fails and no frame runs.
TEST(StickReplay, ANotANumberPushIsRefusedAtItsLine) {
    engine::Status started;
    SpiderAfterStick("nan nan", 1, &started);
    ASSERT_FALSE(started);
    EXPECT_NE(started.ErrorMessage().find(".input:2: \"nan\" is not a finite number"), std::string::npos)
        << started.ErrorMessage();
}

}  // namespace
