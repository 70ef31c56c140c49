// Destroyed instance trees made again in place: to everything but the heap, the next instance is a new one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/data/JsonFieldWriter.h"
#include "engine/data/ObjectCloner.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeRecipe.h"

using namespace engine;
using namespace datatest;

namespace {

/// References written as places inside the tree (their order in a walk of it), so two trees compare by what
/// they hold, not by their ids.
void Relocate(nlohmann::json& value, const std::vector<const Object*>& inside) {
    // An object with a "ref" key counts as a reference. If its id belongs to the tree, the id
    // becomes a place such as "inside 0" for the root; an id from outside stays a number, so two
    // trees match there only if they point at the same object.
    if (value.is_object() && value.contains("ref")) {
        int id = value["ref"].get<int>();
        for (size_t i = 0; i < inside.size(); ++i)
            if (inside[i]->GetInstanceID() == id) value["ref"] = "inside " + std::to_string(i);
        // A reference is a leaf, so nothing below it is searched. Other objects and arrays are
        // walked item by item, and plain values end the recursion.
        return;
    }
    if (value.is_structured())
        for (auto& item : value) Relocate(item, inside);
}

nlohmann::json Describe(const GameObject& object) {
    nlohmann::json out = {{"name", object.name()},
                          {"tag", object.tag()},
                          {"active", object.activeSelf()},
                          {"position", {object.transform().localPosition().x, object.transform().localPosition().y}},
                          {"rotation", object.transform().eulerZ()}};
    for (auto& owned : object.components()) {
        // The transform is one of the components, but its pose is already written above.
        if (owned.get() == &object.transform()) continue;
        nlohmann::json fields = nlohmann::json::object();
        data::JsonFieldWriter writer(fields, data::JsonFieldWriter::Mode::Dump);
        owned->Describe(writer);
        // The first push turns the missing entry into an array, so an object with nothing but a
        // transform has no "components" key at all. Trees of the same shape still compare equal.
        out["components"].push_back({{"type", owned->TypeName()}, {"enabled", owned->enabled()}, {"fields", fields}});
    }
    for (int i = 0; i < object.transform().childCount(); ++i)
        out["children"].push_back(Describe(object.transform().GetChild(i)->gameObject()));
    return out;
}

/// Every serialised field of a tree, its names, tags, active flags and local poses.
nlohmann::json Contents(const GameObject& root) {
    std::vector<const Object*> inside;
    std::vector<const GameObject*> walk{&root};
    // A breadth-first walk that grows the list it is reading. It goes by index because push_back
    // may move the elements and would invalidate iterators. Each object takes a place, then its
    // components, so the root is place 0 and its components follow from 1.
    for (size_t i = 0; i < walk.size(); ++i) {
        inside.push_back(walk[i]);
        for (auto& c : walk[i]->components()) inside.push_back(c.get());
        for (int k = 0; k < walk[i]->transform().childCount(); ++k)
            walk.push_back(&walk[i]->transform().GetChild(k)->gameObject());
    }
    nlohmann::json out = Describe(root);
    // Done after the dump, once the list of places is complete: a reference may point at an object
    // that comes later in the walk.
    Relocate(out, inside);
    return out;
}

// Shot instances are made, destroyed and made again in one scene, then compared with an instance
// built elsewhere. The Shot template has a root with a Mover and one child with a Counter, and the
// tests rely on that shape.
class Recycling : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        InstallObjectCloner();
        // A static switch shared by all tests in the process. It is set here and again in
        // TearDown, so a test that turns it off does not affect the next one.
        Scene::recycleInstances = true;
        shot = *library.Load("Shot");
    }
    void TearDown() override {
        Scene::recycleInstances = true;
        TreeRecipe::buildFromRecipes = true;
    }

    // Takes a retired tree of `scene` when a fitting one is kept, and builds a new one otherwise.
    // Callers tell which by comparing addresses or counts.
    GameObject* MakeShot() { return shot->Instantiate(InScene(&scene)); }
    /// What a shot made afresh holds, for comparison.
    nlohmann::json FreshShot() {
        // Another scene, with no retired tree of its own, so the instance cannot be one that a
        // test has spoilt. The scene dies on return, which is fine because the result is plain
        // JSON.
        Scene elsewhere{"Elsewhere", 1};
        GameObject* fresh = shot->Instantiate(InScene(&elsewhere));
        return Contents(*fresh);
    }
    // Changes a number, strings, lists, a reference, the pose, the tag and a field on the child,
    // so state that remaking fails to reset shows up in the comparison. It adds and removes no
    // object or component, since a tree of another shape would not be kept.
    static void Spoil(GameObject& root) {
        auto* mover = root.GetComponent<Mover>();
        mover->speed = 99;
        mover->label = "spoilt";
        mover->weights = {7};
        mover->stages.clear();
        mover->target.Reset();
        root.transform().SetLocalPosition({5, 5, 0});
        root.SetTag("Spoilt");
        root.transform().GetChild(0)->gameObject().GetComponent<Counter>()->hits = 42;
    }

    // Declared before `scene` and so destroyed after it: the assets must outlive the instances
    // made from them.
    TemplateLibrary library{std::string(kFixtures) + "/templates"};
    Scene scene{"Recycling", 0};
    const TemplateAsset* shot = nullptr;
};

TEST_F(Recycling, ADestroyedInstanceComesBackAsANewOneInItsMemory) {
    GameObject* first = MakeShot();
    Spoil(*first);
    // One handle to the root and one to a component on the child, so both ends of the tree are
    // checked for stale handles.
    Ref<GameObject> oldHandle(first);
    Ref<Counter> oldTail(first->transform().GetChild(0)->gameObject().GetComponent<Counter>());
    int oldId = first->GetInstanceID();
    Destroy(first);
    // Destroy alone does not finish the job; the tree is retired or freed when the scene flushes.
    scene.FlushDestroyed();
    EXPECT_FALSE(oldHandle) << "destroyed, whatever becomes of its memory";
    EXPECT_EQ(Object::FindObjectFromInstanceID(oldId), nullptr);
    EXPECT_EQ(scene.RetiredCount(), 1u);
    EXPECT_TRUE(scene.Objects().empty()) << "a kept tree is no object of the scene";

    GameObject* second = MakeShot();
    // The same address proves the memory was used again. All checks that follow show that nothing
    // else about the instance is old.
    EXPECT_EQ(second, first) << "the kept tree was made again";
    EXPECT_EQ(scene.RetiredCount(), 0u);
    EXPECT_FALSE(oldHandle) << "old handles never see the new instance";
    EXPECT_FALSE(oldTail);
    // The remade tree takes a new, higher id although it sits at the old address.
    EXPECT_GT(second->GetInstanceID(), oldId);
    EXPECT_EQ(Object::FindObjectFromInstanceID(second->GetInstanceID()), second);
    // After Spoil the speed was 99 and the child's hits 42; any such leftover would make the two
    // descriptions differ.
    EXPECT_EQ(Contents(*second), FreshShot()) << "every field as the template says, none as it was left";

    // Woke as a new object: creation hooks again, references wired into its own tree before them.
    auto* mover = second->GetComponent<Mover>();
    EXPECT_TRUE(mover->awoke);
    EXPECT_TRUE(mover->targetSetAtAwake);
    EXPECT_EQ(mover->target.Get(), &second->transform().GetChild(0)->gameObject());
    // The root and its one child. The remade tree is back in the scene's list.
    EXPECT_EQ(scene.Objects().size(), 2u);
}

TEST_F(Recycling, ATreeWhoseShapeChangedIsFreedAndTheNextIsBuiltAfresh) {
    GameObject* first = MakeShot();
    first->AddComponent<Counter>();  // no longer the template's shape
    Destroy(first);
    scene.FlushDestroyed();
    GameObject* second = MakeShot();
    EXPECT_EQ(scene.RetiredCount(), 0u);
    // Had the changed tree been used again, its extra Counter would stand in the root's components
    // here.
    EXPECT_EQ(Contents(*second), FreshShot());
    EXPECT_EQ(scene.Objects().size(), 2u) << "nothing of the changed tree is left behind";
}

TEST_F(Recycling, WhatCannotBeMadeAgainIsFreedAsBefore) {
    // A template with listeners named by data, and any tree while recycling is off.
    GameObject* fly = (*library.Load("Fly"))->Instantiate(InScene(&scene));
    Destroy(fly);
    scene.FlushDestroyed();
    EXPECT_EQ(scene.RetiredCount(), 0u);

    // Turned off before the shot is made, so both its making and its destruction run without
    // recycling.
    Scene::recycleInstances = false;
    Destroy(MakeShot());
    scene.FlushDestroyed();
    EXPECT_EQ(scene.RetiredCount(), 0u);
    EXPECT_TRUE(scene.Objects().empty());
}

TEST_F(Recycling, ABatchThatKeepsOneTreeAndFreesAnotherTouchesNoFreedTree) {
    // The freed tree's root goes before the kept one is put away (the sanitizer build reads the order).
    GameObject* fly = (*library.Load("Fly"))->Instantiate(InScene(&scene));
    // This local hides the fixture's `shot`; MakeShot still uses the member, the template asset.
    GameObject* shot = MakeShot();
    // Destroyed before the shot, so the batch holds a tree to be freed ahead of one to be kept.
    Destroy(fly);
    Destroy(shot);
    scene.FlushDestroyed();
    // Only the shot is kept. Fly has listeners named by data and is freed.
    EXPECT_EQ(scene.RetiredCount(), 1u);
    EXPECT_TRUE(scene.Objects().empty());
    EXPECT_EQ(Contents(*MakeShot()), FreshShot());
}

// The source here is a live object, not a template, so its values can change between one copy and
// the next.
TEST_F(Recycling, ACopyIsMadeAgainFromItsOriginalAsItStandsNow) {
    GameObject* original = scene.CreateGameObject("Original");
    auto* mover = original->AddComponent<Mover>();
    GameObject* part = scene.CreateGameObject("Part", &original->transform());
    GameObject* outside = scene.CreateGameObject("Outside");
    mover->target.Reset(part);
    mover->points = {Ref<GameObject>(outside)};
    mover->speed = 3;

    GameObject* copy = Instantiate(*original, InScene(&scene));
    Destroy(copy);
    scene.FlushDestroyed();
    // Changed while the first copy lies retired. Putting back the values that copy was made with
    // would give 3 instead of 4 and the old label.
    mover->speed = 4;
    mover->label = "changed since the first copy, and long enough to need the heap";
    GameObject* again = Instantiate(*original, InScene(&scene));
    // Shows the second copy took the first one's memory, without which the checks below would say
    // nothing about remaking.
    EXPECT_EQ(again, copy);
    auto* copied = again->GetComponent<Mover>();
    EXPECT_EQ(copied->speed, 4.0f);
    EXPECT_EQ(copied->label, mover->label);
    EXPECT_EQ(copied->target.Get(), &again->transform().GetChild(0)->gameObject()) << "inside: the copy's own part";
    EXPECT_EQ(copied->points[0].Get(), outside) << "outside: the same object";
}

TEST_F(Recycling, PreparedTreesWaitAsleepWithoutIdsAndServeTheNextInstances) {
    // What two objects made one after the other take in ids, with and without trees made ready between them.
    auto idsBetween = [&](int prepare) {
        // The difference between the two ids is what one object costs, plus whatever was handed
        // out in between. Comparing it with the plain case therefore shows whether preparing trees
        // used up ids.
        int before = scene.CreateGameObject("Before")->GetInstanceID();
        // Prepare returns how many trees it made ready, here the full number asked for.
        if (prepare > 0) EXPECT_EQ(shot->Prepare(scene, prepare), prepare);
        return scene.CreateGameObject("After")->GetInstanceID() - before;
    };
    const int plain = idsBetween(0);
    const uint64_t builtBefore = shot->BuiltCount();
    EXPECT_EQ(idsBetween(3), plain) << "trees made ready take none of the ids play hands out";
    // Making trees ready counts as building them, so the cost is paid now and not when the
    // instances are made.
    EXPECT_EQ(shot->BuiltCount(), builtBefore + 3);
    EXPECT_EQ(scene.RetiredCount(), 3u);
    // Two calls of the lambda, each making a Before and an After.
    EXPECT_EQ(scene.Objects().size(), 4u) << "only the four probes: a tree made ready is no object of the scene";
    EXPECT_EQ(scene.BehaviourCount(), 0u) << "nothing of them is stepped";
    EXPECT_EQ(scene.PendingStartCount(), 0u);

    std::vector<GameObject*> made;
    for (int i = 0; i < 3; ++i) made.push_back(MakeShot());
    EXPECT_EQ(scene.RemadeCount(), 3u) << "the three instances came from the trees made ready";
    EXPECT_EQ(shot->BuiltCount(), builtBefore + 3) << "none was built";
    EXPECT_EQ(scene.RetiredCount(), 0u);
    for (GameObject* instance : made) {
        // The trees waited without ids, so each must have been given one when it was made an
        // instance, and be found by it.
        EXPECT_NE(instance->GetInstanceID(), 0);
        EXPECT_EQ(Object::FindObjectFromInstanceID(instance->GetInstanceID()), instance);
        EXPECT_TRUE(instance->GetComponent<Mover>()->awoke) << "woke when made, as any instance";
        EXPECT_EQ(Contents(*instance), FreshShot());
    }
    // One ready tree must not be handed out twice.
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[1], made[2]);
    const uint64_t builtBeyond = shot->BuiltCount();  // the fresh shots compared with made some
    MakeShot();
    // The three ready trees are used up and nothing was destroyed, so this shot has no kept tree
    // to come from.
    EXPECT_EQ(shot->BuiltCount(), builtBeyond + 1) << "past the ready ones, the next is built";
}

TEST_F(Recycling, InstancesAfterTheFirstAreBuiltFromItsRecipeAsTheDataBuildsThem) {
    // What one instance holds, the ids of its objects and components in build order counted from its root's,
    // and how it wired and woke.
    struct Made {
        nlohmann::json contents;
        // Counted from the root, which is 0, so runs that start at different ids can still be
        // compared. The order is that of the walk below: an object, its components, then later
        // objects.
        std::vector<int> ids;
        int sinceLast = 0;  // ids handed out since the previous instance's root
        bool wiredBeforeAwake = false;
        // Compares all the members, so two instances are equal only if contents, ids, spacing and
        // wiring all agree.
        bool operator==(const Made&) const = default;
    };
    auto make = [&](bool fromRecipes, uint64_t& built) {
        // A static switch, left as the last call set it; TearDown turns it back on.
        TreeRecipe::buildFromRecipes = fromRecipes;
        // A new scene for each run, in which nothing is destroyed, so no instance can come from a
        // retired tree.
        Scene own{"Own", 2};
        const uint64_t builtBefore = shot->BuiltCount();
        std::vector<Made> made;
        int last = 0;
        for (int i = 0; i < 3; ++i) {
            GameObject* root = shot->Instantiate(InScene(&own));
            Made m;
            m.contents = Contents(*root);
            std::vector<const GameObject*> walk{root};
            for (size_t k = 0; k < walk.size(); ++k) {
                m.ids.push_back(walk[k]->GetInstanceID() - root->GetInstanceID());
                for (auto& c : walk[k]->components()) m.ids.push_back(c->GetInstanceID() - root->GetInstanceID());
                for (int child = 0; child < walk[k]->transform().childCount(); ++child)
                    walk.push_back(&walk[k]->transform().GetChild(child)->gameObject());
            }
            // The first instance has no predecessor and keeps 0. For the others this covers all
            // ids taken by the instance before.
            m.sinceLast = last ? root->GetInstanceID() - last : 0;
            last = root->GetInstanceID();
            auto* mover = root->GetComponent<Mover>();
            // The target must be the root's own child and must have been set by the time Awake
            // ran.
            m.wiredBeforeAwake = mover->awoke && mover->targetSetAtAwake &&
                                 mover->target.Get() == &root->transform().GetChild(0)->gameObject();
            made.push_back(std::move(m));
        }
        built = shot->BuiltCount() - builtBefore;
        return made;
    };
    uint64_t builtFromData = 0, builtFromRecipe = 0;
    std::vector<Made> fromData = make(false, builtFromData);  // its first instance records the recipe
    std::vector<Made> fromRecipe = make(true, builtFromRecipe);
    ASSERT_EQ(fromData.size(), 3u);
    EXPECT_TRUE(fromData[0].wiredBeforeAwake);
    // The second and third instances each follow a whole tree, so the spacing should be steady. It
    // would not be if recording the first instance changed the number of ids that later ones take.
    EXPECT_EQ(fromData[1].sinceLast, fromData[2].sinceLast);
    for (size_t i = 0; i < fromData.size(); ++i) {
        // The message prints just the contents. If the two dumps look alike, the difference lies
        // in the ids, the spacing or the wiring.
        EXPECT_TRUE(fromRecipe[i] == fromData[i]) << "instance " << i << " differs: " << fromRecipe[i].contents.dump()
                                                  << " against " << fromData[i].contents.dump();
    }
    EXPECT_EQ(builtFromData, 3u);
    EXPECT_EQ(builtFromRecipe, 3u) << "made from the recipe, but built all the same: not from a kept tree";
    EXPECT_EQ(scene.RemadeCount(), 0u);

    // A template whose trees cannot be recorded (listeners named by data) is read from its data every time.
    const TemplateAsset* fly = *library.Load("Fly");
    const uint64_t fliesBefore = fly->BuiltCount();
    GameObject* first = fly->Instantiate(InScene(&scene));
    GameObject* second = fly->Instantiate(InScene(&scene));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(fly->BuiltCount(), fliesBefore + 2);
    // References inside each tree are written as places, so two flies with different ids can still
    // be compared.
    EXPECT_EQ(Contents(*second)["components"], Contents(*first)["components"]);
}

TEST_F(Recycling, PreparingWhatCannotBeMadeAgainKeepsNothing) {
    const TemplateAsset* fly = *library.Load("Fly");  // listeners named by data
    EXPECT_EQ(fly->Prepare(scene, 4), 0);
    EXPECT_EQ(shot->Prepare(scene, 0), 0);
    // A negative count is treated like zero: nothing is made and nothing is reported as ready.
    EXPECT_EQ(shot->Prepare(scene, -2), 0);
    Scene::recycleInstances = false;
    // The same template can be prepared in other tests, so the refusal comes from the switch. A
    // tree made ready without recycling would have nobody to take it.
    EXPECT_EQ(shot->Prepare(scene, 4), 0);
    EXPECT_EQ(scene.RetiredCount(), 0u);
    EXPECT_TRUE(scene.Objects().empty()) << "nothing left behind";
}

TEST_F(Recycling, ATemplateSaysHowManyItsUsersMakeReady) {
    EXPECT_EQ(shot->PreparedCount(), 0) << "none unless the data says";
    // The seed and process id keep test runs going on at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() /
               ("prepared-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        // Raw JSON text, placed in the file as it stands: 6 becomes a number, while the words case
        // brings its own quotes to become a string.
        const char* prepared;
        const char* fault;  // null: loads
    };
    // Both ends of the range are tried from each side: 0 and 1000 load, -1 and 1001 are refused.
    // For the fraction only the path is checked, not the wording.
    const Case cases[] = {
        {"Six", "6", nullptr},
        {"Zero", "0", nullptr},
        {"Most", "1000", nullptr},
        {"Negative", "-1", "/prepared: -1 is out of range (the count takes 0 to 1000)"},
        {"TooMany", "1001", "/prepared: 1001 is out of range"},
        {"Words", "\"many\"", "/prepared: expected an integer"},
        {"Fraction", "2.5", "/prepared:"},
    };
    for (const Case& c : cases) {
        // For Six this writes a Six.json whose "prepared" is 6. The temporary stream closes with
        // the statement, so all files are complete before the library reads them.
        std::ofstream(dir / (std::string(c.name) + ".json"))
            << R"({ "name": "Shot", "prepared": )" << c.prepared << R"(, "components": [{ "type": "Counter" }] })";
    }
    TemplateLibrary prepared(dir.string());
    for (const Case& c : cases) {
        Result<const TemplateAsset*> loaded = prepared.Load(c.name);
        if (!c.fault) {
            ASSERT_TRUE(loaded) << c.name << ": " << loaded.ErrorMessage();
            // The expected count is read back from the same text that went into the file.
            EXPECT_EQ((*loaded)->PreparedCount(), std::stoi(c.prepared)) << c.name;
            continue;
        }
        ASSERT_FALSE(loaded) << c.name << " loaded";
        const std::string& message = loaded.ErrorMessage();
        // The message must begin with the template's full file path; the fault itself may stand
        // anywhere after it.
        EXPECT_EQ(message.rfind((dir / (std::string(c.name) + ".json")).string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << c.name << ": " << message;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
