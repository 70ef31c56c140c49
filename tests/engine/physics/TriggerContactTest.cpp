/*
 * Runs a scene one physics step at a time and compares the exact, ordered trigger calls with a
 * list. Spies on the objects append to one shared log, which is emptied before each frame and
 * copied after it, so an expectation covers a single step. The order in that list is part of what
 * is tested: within a contact, the object whose collider was made first hears first. Later tests
 * leave the log aside and ask colliders and scene queries directly, which must answer from the
 * current transforms without a step.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

// Records every trigger call it gets as "<own object> +<other object>" (enter) or "-" (exit).
class ContactSpy final : public Component {
    ENGINE_COMPONENT(ContactSpy)
public:
    // Borrowed from the fixture and used unchecked by both callbacks, so it must be set before the
    // first step that could bring a contact. Sharing one log is what makes the order across
    // objects visible.
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider2D&)> onEnter;

    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back(gameObject().name() + " +" + other.attachedObject().name());
        // Runs after the line is logged, because the hook may destroy objects and the names must
        // be read before that.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        log->push_back(gameObject().name() + " -" + other.attachedObject().name());
    }
};

class TriggerContacts : public testing::Test {
protected:
    TriggerContacts() { engine.AddSystem(&physics); }

    // Default shapes are a circle of radius 0.5 and a 1 x 1 box, both centred on `at`. The order
    // of Make calls matters to the tests, since it fixes the order in which contacts are reported.
    GameObject* Make(const std::string& name, Vector2 at, bool isTrigger, bool box = false) {
        GameObject* o = scene.CreateGameObject(name);
        o->transform().SetPosition({at.x, at.y, 0});
        // Both branches are cast because pointers to two different collider classes have no common
        // type for the conditional operator.
        Collider2D* c = box ? static_cast<Collider2D*>(o->AddComponent<BoxCollider2D>())
                            : static_cast<Collider2D*>(o->AddComponent<CircleCollider2D>());
        c->SetIsTrigger(isTrigger);
        o->AddComponent<ContactSpy>()->log = &log;
        return o;
    }
    static void MoveTo(GameObject* o, Vector2 at) { o->transform().SetPosition({at.x, at.y, 0}); }
    // One frame of exactly one physics step; returns what the spies heard in it.
    std::vector<std::string> Step() {
        // Anything a spy heard between two steps is dropped here too, so only calls made during
        // the frame can appear in the result.
        log.clear();
        engine.Frame(Time::fixedDeltaTime);
        return log;
    }
    using Heard = std::vector<std::string>;

    // The system outlives the engine: unloading the scene at the end still tells it.
    PhysicsSystem2D physics;
    Engine engine;
    // Bound from `engine`, so it has to stay declared after it.
    Scene& scene = engine.ActiveScene();
    std::vector<std::string> log;
};

TEST_F(TriggerContacts, BeginOncePerOverlapAndAgainAfterParting) {
    GameObject* exit = Make("exit", {0, 0}, true, true);
    GameObject* spider = Make("spider", {3, 0}, false);
    EXPECT_EQ(Step(), Heard{});
    // Walking in: both sides hear of it once, each naming the other.
    MoveTo(spider, {0.9f, 0});
    EXPECT_EQ(Step(), (Heard{"exit +spider", "spider +exit"}));
    // Moving while still overlapping is no new contact, and neither is standing still: two silent
    // steps check both.
    MoveTo(spider, {0.2f, 0.1f});
    EXPECT_EQ(Step(), Heard{});
    EXPECT_EQ(Step(), Heard{});
    MoveTo(spider, {2, 0});
    EXPECT_EQ(Step(), (Heard{"exit -spider", "spider -exit"}));
    MoveTo(spider, {0, 0});
    EXPECT_EQ(Step(), (Heard{"exit +spider", "spider +exit"}));
    EXPECT_EQ(exit->GetComponent<Collider2D>()->gameObject().name(), "exit");
}

struct PairCase {
    // Printed when the row fails, to tell which combination it was.
    const char* name;
    bool firstIsTrigger;
    bool secondIsTrigger;
    bool contacts;
};

class TriggerPairs : public TriggerContacts, public testing::WithParamInterface<PairCase> {};

// The circle reaches x 0.5 and the box spans 0 to 1, so the shapes overlap in each row and only
// the trigger flags decide. "a" is listed first even where "b" is the trigger, because it was made
// first.
TEST_P(TriggerPairs, NeedATriggerOnOneSide) {
    const PairCase& c = GetParam();
    Make("a", {0, 0}, c.firstIsTrigger);
    Make("b", {0.5f, 0}, c.secondIsTrigger, true);
    Heard expected;
    if (c.contacts) expected = {"a +b", "b +a"};
    EXPECT_EQ(Step(), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, TriggerPairs,
                         testing::Values(PairCase{"trigger and solid", true, false, true},
                                         PairCase{"solid and trigger", false, true, true},
                                         PairCase{"two triggers", true, true, true},
                                         PairCase{"two solids", false, false, false}));

TEST_F(TriggerContacts, DisabledColliderOrInactiveObjectMakesNoContact) {
    GameObject* zone = Make("zone", {0, 0}, true);
    GameObject* rock = Make("rock", {0, 0}, false);
    GameObject* bush = Make("bush", {0, 0}, false);
    // Switched off before the first step, so no contact has begun and there is no exit to hear
    // either.
    rock->GetComponent<Collider2D>()->SetEnabled(false);
    bush->SetActive(false);
    EXPECT_EQ(Step(), Heard{});
    // Enabled again, they make their contacts like new ones, in join order.
    bush->SetActive(true);
    rock->GetComponent<Collider2D>()->SetEnabled(true);
    // The bush was switched on first and is still heard second: order follows when the colliders
    // were made, not when they came back. Rock and bush overlap as well, but two solids make no
    // contact.
    EXPECT_EQ(Step(), (Heard{"zone +rock", "rock +zone", "zone +bush", "bush +zone"}));
    (void)zone;
}

TEST_F(TriggerContacts, ContactEndsWhenOneSideIsSwitchedOff) {
    // A disabled collider still has a live object: both sides hear the exit. A deactivated object has
    // no active behaviours left: only the other side hears it. A trigger made solid against a solid ends too.
    GameObject* zone = Make("zone", {0, 0}, true);
    GameObject* rock = Make("rock", {0, 0}, false);
    GameObject* bee = Make("bee", {0, 0}, false);
    // Ten units away from the zone, so this pair cannot mix with the contacts at the origin.
    GameObject* pond = Make("pond", {10, 0}, true);
    GameObject* fly = Make("fly", {10, 0}, false);
    // Begins three contacts: zone with rock, zone with bee, pond with fly. Their enter lines are
    // cleared by the next step.
    Step();
    rock->GetComponent<Collider2D>()->SetEnabled(false);
    bee->SetActive(false);
    pond->GetComponent<Collider2D>()->SetIsTrigger(false);
    // Five lines for three ended contacts: two for the rock, one for the bee, whose own spy is
    // silent, and two for the pond.
    EXPECT_EQ(Step(), (Heard{"zone -rock", "rock -zone", "zone -bee", "pond -fly", "fly -pond"}));
    (void)zone;
    (void)fly;
}

TEST_F(TriggerContacts, EveryActiveEnabledBehaviourOfBothObjectsHearsIt) {
    GameObject* exit = Make("exit", {0, 0}, true);
    GameObject* spider = Make("spider", {0, 0}, false);
    // Two spies on one object each get the call, so "spider +exit" appears twice. The disabled spy
    // on the exit adds nothing, leaving one "exit +spider".
    auto* second = spider->AddComponent<ContactSpy>();
    second->log = &log;
    auto* sleeping = exit->AddComponent<ContactSpy>();
    sleeping->log = &log;
    sleeping->SetEnabled(false);
    EXPECT_EQ(Step(), (Heard{"exit +spider", "spider +exit", "spider +exit"}));
}

TEST_F(TriggerContacts, ColliderAddedAtRunTimeJoinsAtTheNextStep) {
    Make("exit", {0, 0}, true);
    GameObject* creature = scene.CreateGameObject("creature");
    creature->AddComponent<ContactSpy>()->log = &log;
    // A spy without a collider takes part in no contact, although both objects stand at the
    // origin.
    EXPECT_EQ(Step(), Heard{});
    // What the generator does for a creature without a collider: a solid circle of radius 0.5.
    creature->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    EXPECT_EQ(Step(), (Heard{"exit +creature", "creature +exit"}));
}

TEST_F(TriggerContacts, DestroyedObjectLeavesWithoutAnExit) {
    Make("exit", {0, 0}, true);
    GameObject* spider = Make("spider", {0, 0}, false);
    Step();
    // Destruction is deferred: the next step still finds the spider overlapping, which is no news,
    // and the one after runs without it. Neither may report an exit to the object that stays.
    Destroy(spider);
    // The object lives to the end of the frame, so the step after it is gone says nothing.
    EXPECT_EQ(Step(), Heard{});
    EXPECT_EQ(Step(), Heard{});
    // Only the exit's collider is left, so the destroyed one did not stay registered in the world.
    EXPECT_EQ(scene.Service<PhysicsWorld2D>().ColliderCount(), 1);
}

TEST_F(TriggerContacts, ObjectDestroyedAtOnceByACallbackHearsNoMore) {
    GameObject* trap = Make("trap", {0, 0}, true);
    GameObject* fly = Make("fly", {0, 0}, false);
    Make("gnat", {0, 0}, false);
    // Destroys the fly in the middle of delivery, after the trap has heard of it and before the
    // fly has. "fly +trap" must then be missing, while the gnat's contact still reaches both
    // sides.
    trap->GetComponent<ContactSpy>()->onEnter = [&](Collider2D& other) {
        // The name check keeps the gnat's enter call from destroying the fly a second time.
        if (other.attachedObject().name() == "fly") DestroyImmediate(fly);
    };
    EXPECT_EQ(Step(), (Heard{"trap +fly", "trap +gnat", "gnat +trap"}));
    // The trap gets no "trap -fly" afterwards, as with a deferred destroy.
    EXPECT_EQ(Step(), Heard{});
}

TEST_F(TriggerContacts, ShapesFollowOffsetScaleAndRotation) {
    GameObject* o = scene.CreateGameObject("fence");
    o->transform().SetPosition({10, 5, 0});
    o->transform().SetLocalScale({2, -3, 1});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetOffset({1, 0});
    // Scale applies to offset and size: centre x is 10 + 1 * 2 = 12, half width 2 * 2 / 2 = 2. The
    // mirrored y scale of -3 still gives a positive half height, 1 * 3 / 2 = 1.5.
    Bounds b = box->bounds();
    EXPECT_FLOAT_EQ(b.center.x, 12);
    EXPECT_FLOAT_EQ(b.center.y, 5);
    EXPECT_FLOAT_EQ(b.extents.x, 2);
    EXPECT_FLOAT_EQ(b.extents.y, 1.5f);
    auto* circle = o->AddComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle->bounds().extents.x, 1.5f);  // 0.5 times the larger scale
    // A quarter turn swings the offset and the long side up.
    o->transform().SetLocalScale({1, 1, 1});
    o->transform().SetRotation(RotationZ(90));
    b = box->bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-5f);
    EXPECT_NEAR(b.center.y, 6, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1, 1e-5f);
    // The collider under a parent moves with it.
    GameObject* parent = scene.CreateGameObject("generator");
    o->transform().SetParent(&parent->transform());
    // The parent stood at the origin when it was attached, so this shifts the box from x 10 to 0.
    // It now spans -0.5 to 0.5 across and 5 to 7 up, which puts (0, 6.9) inside and (0.6, 6)
    // outside.
    parent->transform().SetPosition({-10, 0, 0});
    EXPECT_NEAR(box->bounds().center.x, 0, 1e-5f);
    EXPECT_TRUE(box->OverlapPoint({0, 6.9f}));
    EXPECT_FALSE(box->OverlapPoint({0.6f, 6}));
}

// A shape that stood still for steps is kept as it was; whatever then changes it must still count.
struct StillShapeChange {
    // Serves as failure text and, stripped to letters and digits, as the end of the test's name.
    const char* what;
    std::function<void(GameObject& holder, GameObject& rock, GameObject& grass, GameObject& elsewhere)> change;
};

// GoogleTest finds this overload by argument type and prints the case by its text rather than as
// raw bytes.
void PrintTo(const StillShapeChange& c, std::ostream* os) { *os << c.what; }

class StillShapeChanges : public TriggerContacts, public testing::WithParamInterface<StillShapeChange> {};

TEST_P(StillShapeChanges, ReachTheContactsAtTheNextStep) {
    // A solid box spanning x -2.5 to -1.5 under a holder at the origin, a trigger circle spanning 1.5 to 2.5.
    GameObject* holder = scene.CreateGameObject("holder");
    GameObject* elsewhere = scene.CreateGameObject("elsewhere");
    elsewhere->transform().SetPosition({4, 0, 0});
    GameObject* rock = scene.CreateGameObject("rock", &holder->transform());
    rock->transform().SetLocalPosition({-2, 0, 0});
    rock->AddComponent<BoxCollider2D>();
    rock->AddComponent<ContactSpy>()->log = &log;
    GameObject* grass = Make("grass", {2, 0}, true);
    // Several quiet steps first, so that the change meets a shape that has been at rest, not one
    // that is new to the world.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(), Heard{});
    GetParam().change(*holder, *rock, *grass, *elsewhere);
    EXPECT_EQ(Step(), (Heard{"rock +grass", "grass +rock"})) << GetParam().what;
    // The change must begin the contact once; a second enter line here would mean it was reported
    // again.
    EXPECT_EQ(Step(), Heard{}) << GetParam().what;
}

auto Box(GameObject& o) { return o.GetComponent<BoxCollider2D>(); }

// Each change brings the box, at x -2 and 1 wide, into the circle's span of 1.5 to 2.5. Size 9
// reaches -2 + 4.5 = 2.5, offset 3.5 centres it at 1.5, scale 8 reaches 2. Turning or mirroring
// the holder puts it at 2. The new parent at 4 keeps the local -2, again giving 2. Radius 4
// instead stretches the circle down to -2.
INSTANTIATE_TEST_SUITE_P(
    Table, StillShapeChanges,
    testing::Values(
        StillShapeChange{"its size", [](GameObject&, GameObject& r, GameObject&, GameObject&) { Box(r)->SetSize({9, 1}); }},
        StillShapeChange{"its offset", [](GameObject&, GameObject& r, GameObject&, GameObject&) { Box(r)->SetOffset({3.5f, 0}); }},
        StillShapeChange{"its own move", [](GameObject&, GameObject& r, GameObject&, GameObject&) { r.transform().SetLocalPosition({1.5f, 0, 0}); }},
        StillShapeChange{"its own scale", [](GameObject&, GameObject& r, GameObject&, GameObject&) { r.transform().SetLocalScale({8, 1, 1}); }},
        StillShapeChange{"a parent's move", [](GameObject& h, GameObject&, GameObject&, GameObject&) { h.transform().SetPosition({3.5f, 0, 0}); }},
        StillShapeChange{"a parent's turn", [](GameObject& h, GameObject&, GameObject&, GameObject&) { h.transform().SetRotation(RotationZ(180)); }},
        StillShapeChange{"a parent's mirror", [](GameObject& h, GameObject&, GameObject&, GameObject&) { h.transform().SetLocalScale({-1, 1, 1}); }},
        StillShapeChange{"a new parent", [](GameObject&, GameObject& r, GameObject&, GameObject& e) { r.transform().SetParent(&e.transform(), false); }},
        StillShapeChange{"the other's radius", [](GameObject&, GameObject&, GameObject& g, GameObject&) { g.GetComponent<CircleCollider2D>()->SetRadius(4); }},
        StillShapeChange{"a move while its object is off", [](GameObject&, GameObject& r, GameObject&, GameObject&) {
            // No step runs between these calls, so the next one sees an object that is on and must
            // still notice a move made while it was off.
            r.SetActive(false);
            r.transform().SetLocalPosition({1.5f, 0, 0});
            r.SetActive(true);
        }},
        StillShapeChange{"a move while disabled", [](GameObject&, GameObject& r, GameObject&, GameObject&) {
            // The same for the collider alone: its object stays active and only the component
            // misses the move.
            Box(r)->SetEnabled(false);
            r.transform().SetLocalPosition({1.5f, 0, 0});
            Box(r)->SetEnabled(true);
        }}),
    [](const testing::TestParamInfo<StillShapeChange>& info) {
        std::string name;
        // GoogleTest allows no spaces or apostrophes in a parameter's name, and names must differ:
        // "a parent's move" becomes "aparentsmove". The cast matters because isalnum is undefined
        // for negative char values.
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST_F(TriggerContacts, ColliderRemovedAloneLeavesItsObjectMovingFreely) {
    // The collider listens to its transform for moves; gone, it must leave the transform no trace.
    GameObject* rock = Make("rock", {0, 0}, false);
    Make("grass", {5, 0}, true);
    EXPECT_EQ(Step(), Heard{});
    // Removes the component only, and not until the frame of the next step; the moves below
    // therefore happen with the collider gone.
    Destroy(rock->GetComponent<CircleCollider2D>());
    EXPECT_EQ(Step(), Heard{});
    MoveTo(rock, {5, 0});
    rock->transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(Step(), Heard{}) << "no collider, no contact";
    // A new one follows the object from where it stands.
    rock->AddComponent<CircleCollider2D>();
    EXPECT_EQ(Step(), (Heard{"grass +rock", "rock +grass"})) << "the newer collider hears second";
}

TEST_F(TriggerContacts, QueriesSeeShapesAsTheyStandNow) {
    GameObject* rock = Make("rock", {0, 0}, false, true);
    Make("grass", {0.3f, 0}, true);
    GameObject* hidden = Make("hidden", {0, 0}, true);
    hidden->SetActive(false);
    // Rock spans -0.5 to 0.5 and grass -0.2 to 0.8, so 0.1 lies in both and the earlier rock is
    // returned, while 0.7 lies in grass alone. The inactive object is never found.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.1f, 0})->attachedObject().name(), "rock");
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.7f, 0})->attachedObject().name(), "grass");
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapCircle(scene, {0, 0}, 0.1f, found), 2);
    found.clear();
    EXPECT_EQ(Physics2D::OverlapCircle(scene, {0, 0}, 0.1f, found, {.includeTriggers = false}), 1);
    // Moved without a step in between: the query follows.
    MoveTo(rock, {5, 5});
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {5.4f, 5.4f}), rock->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({5.4f, 5.4f}), rock->GetComponent<Collider2D>());  // the active scene

    std::vector<ShapeInfo> shapes;
    Physics2D::GatherShapes(scene, shapes, {.includeTriggers = false});
    // Asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].type, physics::ShapeType::Box);
    // Corners are in world space: the 1 x 1 box at (5, 5) has corner 0 at its lower left and
    // corner 2 diagonally opposite.
    EXPECT_EQ(shapes[0].corners[0], Vector2(4.5f, 4.5f));
    EXPECT_EQ(shapes[0].corners[2], Vector2(5.5f, 5.5f));
    shapes.clear();
    Physics2D::GatherShapes(scene, shapes);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1].type, physics::ShapeType::Circle);
    EXPECT_FLOAT_EQ(shapes[1].radius, 0.5f);
    EXPECT_TRUE(shapes[1].isTrigger);
}

// Neither a query nor a simulation call may create the physics world as a side effect; both must
// cope with its absence.
TEST(PhysicsScene, SceneWithoutCollidersGetsNoWorld) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    scene.CreateGameObject("empty");
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}), nullptr);
    Physics2D::Simulate(scene);
    EXPECT_EQ(scene.FindService<PhysicsWorld2D>(), nullptr);
}

}  // namespace
