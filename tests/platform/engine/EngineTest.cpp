/*
 * Runs a real engine frame by frame, mostly without a display, and checks object lifetimes,
 * transforms, routines, clocks, background saving and when a frame may be skipped. Lifecycle tests
 * attach recorders that write each call into one shared journal; comparing the whole list checks
 * the order and also that nothing else was called. Transform tests mostly reach one placement in
 * two ways and compare the results. Scenes are built inside LoadScene, and later calls come from
 * activation, destruction or Frame. What the engine's objects write to is declared before the
 * engine, so that it is destroyed after it.
 */
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Body.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CircleCollider.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Sprite.h"
#include "platform/tween/TweenTargets.h"
#include "platform/tween/Tweens.h"
#include "support/DrawnFrames.h"
#include "support/LogCapture.h"

namespace {

using namespace Platform;

// Records every call it gets, with its object's name, into a shared journal.
struct Journal {
    std::vector<std::string> lines;
};

class Recorder : public ComponentOf<Recorder> {
public:
    // Borrowed, and not checked before use: with null the first lifecycle call would dereference
    // it, so the tests pass their journal. A copied component keeps the same pointer and writes to
    // the same list.
    explicit Recorder(Journal* j = nullptr) : journal(j) {}
    Journal* journal;
    Sprite* sprite = nullptr;  // a reference that copies must redirect
    void Note(const char* what) { journal->lines.push_back(GetObject().name + ":" + what); }
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnFirstRun() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnDestroy() override { Note("destroy"); }
    // Points sprite at the copy's own sprite if the old target was copied too, and leaves it alone
    // otherwise.
    void RemapReferences(const CopyMap& map) override { map.Remap(sprite); }
};

struct EngineFixture : ::testing::Test {
    Journal journal;  // outlives the engine, whose quitting still writes to it
    // The first null stands where the windowed tests pass a display. Without one, each Frame moves
    // the clock by exactly 1/60 s, whatever real time passes.
    Engine engine{EngineConfig{}, nullptr, nullptr};
};

// Create and activate come in pairs, object by object, and the first-run calls follow once the
// scene is complete, so a first run can rely on the other objects. "off" is still active when it
// gets its component yet notes nothing, because the calls wait until the builder has returned.
TEST_F(EngineFixture, SceneObjectsAreAllCreatedBeforeAnyFirstRun) {
    engine.LoadScene([&](Engine& e) {
        e.CreateObject("a").AddComponent<Recorder>(&journal);
        e.CreateObject("b").AddComponent<Recorder>(&journal);
        Object& off = e.CreateObject("off");
        off.AddComponent<Recorder>(&journal);
        off.SetActive(false);
    });
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:create", "a:activate", "b:create", "b:activate", "a:first",
                                                       "b:first"}));
    journal.lines.clear();
    engine.Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:frame", "b:frame"}));
}

TEST_F(EngineFixture, LateActivationCreatesThenRunsFirstRunBeforeItsFirstFrame) {
    Object* late = nullptr;
    engine.LoadScene([&](Engine& e) {
        late = &e.CreateObject("late");
        late->AddComponent<Recorder>(&journal);
        late->SetActive(false);
    });
    EXPECT_TRUE(journal.lines.empty());
    // Create and activate run inside this call, since they were never made while the object was
    // inactive. The first-run call waits for the next Frame and comes just before the frame call.
    late->SetActive(true);
    late->SetActive(true);  // already active: no call
    engine.Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"late:create", "late:activate", "late:first", "late:frame"}));
}

TEST_F(EngineFixture, ActivationCallsOnlyOnInactiveToActiveChanges) {
    Object* parent = nullptr;
    Object* child = nullptr;
    engine.LoadScene([&](Engine& e) {
        parent = &e.CreateObject("parent");
        child = &e.CreateObject("child", parent);
        child->AddComponent<Recorder>(&journal);
    });
    journal.lines.clear();
    child->SetActive(false);
    parent->SetActive(false);  // child already inactive: nothing
    child->SetActive(true);    // still under an inactive parent: nothing
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"child:deactivate"}));
    // The child's own flag was set back while its parent hid it, so switching on the parent alone
    // is enough to activate it. Creation is not repeated.
    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"child:deactivate", "child:activate"}));
}

// A move reports the subtree's activity only when it changes, and the look-ups see each object
// as active exactly when it and all its new parents are.
TEST_F(EngineFixture, MovingBetweenParentsReportsOnlyChangesOfActivity) {
    Object* on1 = nullptr;
    Object* on2 = nullptr;
    Object* off1 = nullptr;
    Object* off2 = nullptr;
    Object* dot = nullptr;
    Object* child = nullptr;
    engine.LoadScene([&](Engine& e) {
        on1 = &e.CreateObject("on1");
        on2 = &e.CreateObject("on2");
        off1 = &e.CreateObject("off1");
        off2 = &e.CreateObject("off2");
        off1->SetActive(false);
        off2->SetActive(false);
        dot = &e.CreateObject("dot", on1);
        child = &e.CreateObject("child", dot);
        child->AddComponent<Recorder>(&journal);
    });
    journal.lines.clear();
    // Each row starts where the one before left the dot, so their order matters: the move to off2
    // is silent only because the dot is already under off1. Changing a row means checking the next
    // one.
    const struct {
        Object* to;
        bool active;
        std::vector<std::string> calls;
    } moves[] = {
        {on2, true, {}},
        {nullptr, true, {}},
        {on1, true, {}},
        {off1, false, {"child:deactivate"}},
        {off2, false, {}},
        {nullptr, true, {"child:activate"}},
        {off2, false, {"child:deactivate"}},
        {on2, true, {"child:activate"}},
    };
    for (const auto& move : moves) {
        journal.lines.clear();
        dot->SetParent(move.to, true);
        EXPECT_EQ(dot->Parent(), move.to);
        EXPECT_EQ(dot->ActiveInHierarchy(), move.active);
        EXPECT_EQ(child->ActiveInHierarchy(), move.active);
        EXPECT_EQ(engine.Find("child") != nullptr, move.active);
        EXPECT_EQ(journal.lines, move.calls) << (move.to ? move.to->name : "no parent");
    }
    // An inactive dot stays inactive under any parent, and its child with it.
    dot->SetActive(false);
    journal.lines.clear();
    // The cast gives the list one element type; a bare nullptr among Object pointers would not
    // compile here.
    for (Object* to : {on1, off1, static_cast<Object*>(nullptr), on2}) {
        dot->SetParent(to, true);
        EXPECT_FALSE(child->ActiveInHierarchy());
    }
    EXPECT_TRUE(journal.lines.empty());
    dot->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"child:activate"}));
}

// Per-frame calls go by object creation order, then by attachment, however late or in whatever
// order the components were created, and a component deactivated before its first frame keeps
// its first-run call for later.
TEST_F(EngineFixture, PerFrameCallsFollowObjectOrderWhateverTheOrderOfCreation) {
    Object* a = nullptr;
    Object* b = nullptr;
    Object* c = nullptr;
    engine.LoadScene([&](Engine& e) {
        a = &e.CreateObject("a");
        b = &e.CreateObject("b");
        c = &e.CreateObject("c");
        for (Object* o : {a, b, c}) {
            o->AddComponent<Recorder>(&journal);
            o->SetActive(false);
        }
    });
    c->SetActive(true);
    a->SetActive(true);
    // A second recorder on the same object shows the order within it: the first component gets its
    // first-run and frame calls before the second gets either, unlike a scene load, where the
    // first-run calls all come before any frame.
    a->AddComponent<Recorder>(&journal);
    // Creates b and hides it again before a frame, so it still has its first-run call to come. The
    // clear below drops the creation calls from the comparison.
    b->SetActive(true);
    b->SetActive(false);
    journal.lines.clear();
    engine.Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:first", "a:frame", "a:first", "a:frame", "c:first", "c:frame"}));

    journal.lines.clear();
    engine.Destroy(*a);
    // Only "activate" is noted, because b was created earlier. The first of the two frames makes
    // the first-run call it still had coming, and the second shows that it is not made again.
    b->SetActive(true);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:deactivate", "a:destroy", "a:deactivate", "a:destroy", "b:activate",
                                                       "b:first", "b:frame", "c:frame", "b:frame", "c:frame"}));
}

TEST_F(EngineFixture, CopyOfInactiveTemplateRunsCreationOnceAndRedirectsInnerReferences) {
    Object* tmpl = nullptr;
    Sprite* shared = nullptr;
    engine.LoadScene([&](Engine& e) {
        shared = &e.CreateObject("palette").AddComponent<Sprite>();
        tmpl = &e.CreateObject("dot");
        tmpl->tag = "Dot";
        auto& r = tmpl->AddComponent<Recorder>(&journal);
        Object& pic = e.CreateObject("pic", tmpl);
        r.sprite = &pic.AddComponent<Sprite>();
        tmpl->SetActive(false);
    });
    journal.lines.clear();
    Object& copy = engine.Instantiate(*tmpl);
    // The copy takes over the inactive state, so no creation call is made for it until it is
    // switched on. That leaves time to set up a copy before its components start.
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.name, "dot");
    EXPECT_EQ(copy.tag, "Dot");
    EXPECT_TRUE(journal.lines.empty());
    copy.SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"dot:create", "dot:activate"}));
    auto* r = copy.GetComponent<Recorder>();
    ASSERT_NE(r->sprite, nullptr);
    // The sprite was inside the copied tree, so the reference must lead to the copy's own "pic". A
    // plain member copy would leave it pointing into the template.
    EXPECT_EQ(&r->sprite->GetObject(), copy.FindChild("pic"));
    EXPECT_NE(r->sprite, tmpl->GetComponent<Recorder>()->sprite);

    // A reference outside the copied tree stays shared.
    tmpl->GetComponent<Recorder>()->sprite = shared;
    Object& second = engine.Instantiate(*tmpl);
    EXPECT_EQ(second.GetComponent<Recorder>()->sprite, shared);
}

TEST_F(EngineFixture, DestroyedObjectsAreDeadAtOnceAndInvisibleToLookUps) {
    Object* a = nullptr;
    engine.LoadScene([&](Engine& e) {
        a = &e.CreateObject("a");
        a->AddComponent<Recorder>(&journal);
        e.CreateObject("kid", a).AddComponent<Recorder>(&journal);
    });
    journal.lines.clear();
    // Nothing runs between this call and the look-ups, so they must skip dead objects at once and
    // not from the next frame on. The pointer is still read here to ask Alive, but no longer after
    // the Frame below.
    engine.Destroy(*a);
    EXPECT_FALSE(a->Alive());
    EXPECT_EQ(engine.Find("a"), nullptr);
    EXPECT_EQ(engine.Find("kid"), nullptr);
    EXPECT_EQ(engine.FindComponent<Recorder>(), nullptr);
    engine.Frame();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a:deactivate", "a:destroy", "kid:deactivate", "kid:destroy"}));
}

class Left : public ComponentOf<Left> {};
class Right : public ComponentOf<Right> {};

// Each engine places its type indexes in the order its own look-ups first ask for them; a place
// kept for one engine must not be read by the next.
TEST(TypeIndex, EachEngineFindsItsOwnComponentsWhateverOrderAnEarlierOneIndexedThem) {
    // The first engine is asked for Left first and the second for Right first, so the two types
    // swap places between them. A place remembered from the first engine would lead the second to
    // the wrong type.
    for (const bool leftFirst : {true, false}) {
        Engine engine{EngineConfig{}, nullptr, nullptr};
        Left* left = nullptr;
        Right* right = nullptr;
        engine.LoadScene([&](Engine& e) {
            left = &e.CreateObject("left").AddComponent<Left>();
            right = &e.CreateObject("right").AddComponent<Right>();
        });
        if (leftFirst) {
            EXPECT_EQ(engine.FindComponent<Left>(), left);
            EXPECT_EQ(engine.FindComponent<Right>(), right);
        } else {
            EXPECT_EQ(engine.FindComponent<Right>(), right);
            EXPECT_EQ(engine.FindComponent<Left>(), left);
        }
        // The version tells a caller whether the list it keeps of one component type is out of
        // date. Adding a Right must change that version and leave Left's alone, or every list
        // would be rebuilt for any change.
        const unsigned leftVersion = engine.IndexVersion<Left>(), rightVersion = engine.IndexVersion<Right>();
        Right& second = engine.CreateObject("second").AddComponent<Right>();
        EXPECT_EQ(engine.IndexVersion<Left>(), leftVersion) << leftFirst;
        EXPECT_NE(engine.IndexVersion<Right>(), rightVersion) << leftFirst;
        std::vector<Right*> rights;
        engine.FindComponents(rights);
        EXPECT_EQ(rights, (std::vector<Right*>{right, &second})) << leftFirst;
    }
}

TEST_F(EngineFixture, SceneLoadKeepsOnlySurvivors) {
    engine.LoadScene([&](Engine& e) {
        // Marked inside the first load, so the mark has to outlast it and hold when the second
        // load clears the scene.
        e.CreateObject("keeper").SetSurvivesSceneLoad(true);
        e.CreateObject("gone");
    });
    engine.LoadScene([&](Engine& e) { e.CreateObject("new"); });
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_EQ(engine.Find("gone"), nullptr);
    EXPECT_NE(engine.Find("new"), nullptr);
}

TEST_F(EngineFixture, QuitRunsDestructionCalls) {
    engine.LoadScene([&](Engine& e) { e.CreateObject("a").AddComponent<Recorder>(&journal); });
    journal.lines.clear();
    engine.Quit();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:deactivate", "a:destroy"}));
}

TEST(Transform, ReparentingKeepsWorldPlacementAndRotationReadsInRange) {
    Engine engine{EngineConfig{}, nullptr, nullptr};
    Object& pivot = engine.CreateObject("pivot");
    pivot.GetTransform().SetLocalRotationZ(90);
    pivot.GetTransform().SetLocalPosition({1, 2, 0});
    pivot.GetTransform().SetLocalScale({2, 2, 1});
    Object& dot = engine.CreateObject("dot");
    dot.GetTransform().SetPosition({1, -4, -0.1f});
    // The dot lies 6 below the pivot. Undoing the 90 degree turn gives (-6, 0), and dividing by
    // the scale of 2 gives a local place of (-3, 0). With the pivot at 180 degrees that becomes
    // (6, 0) from it, so the dot lands at (1 + 6, 2 + 0) = (7, 2).
    dot.SetParent(&pivot, true);
    const Vec3 p = dot.GetTransform().Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, -4, 1e-5);
    EXPECT_NEAR(p.z, -0.1f, 1e-5);
    // Turning the pivot by a further 90 degrees swings the dot around it.
    pivot.GetTransform().SetLocalRotationZ(180);
    EXPECT_NEAR(dot.GetTransform().Position().x, 7, 1e-4);
    EXPECT_NEAR(dot.GetTransform().Position().y, 2, 1e-4);

    // Angles read back from 0 up to, but not including, 360: -30 gives 330, and 725 less two full
    // turns gives 5. A whole turn reads as 0 in either direction.
    for (auto [set, read] : std::vector<std::pair<float, float>>{{-30, 330}, {360, 0}, {725, 5}, {-720, 0}}) {
        pivot.GetTransform().SetLocalRotationZ(set);
        EXPECT_NEAR(pivot.GetTransform().RotationZ(), read, 1e-3) << set;
    }
}

TEST(Transform, WorldSettersUnderAParentThatJustChangedLandWhereAsked) {
    Engine engine{EngineConfig{}, nullptr, nullptr};
    Object& pivot = engine.CreateObject("pivot");
    Object& dot = engine.CreateObject("dot");
    dot.SetParent(&pivot, true);
    // Read once so the pivot keeps a placement, then change every part of it.
    (void)dot.GetTransform().Position();
    pivot.GetTransform().SetLocalPosition({1, 2, 0});
    pivot.GetTransform().SetLocalRotationZ(250);
    pivot.GetTransform().SetLocalScale({2, 0.5f, 1});

    // The local place must be worked out from the pivot's new values; using the placement kept by
    // the earlier read would put the dot somewhere else.
    dot.GetTransform().SetPosition({3, -1, 0.5f});
    const Vec3 p = dot.GetTransform().Position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);
    EXPECT_NEAR(p.z, 0.5f, 1e-5);

    // World turns whose local angle is in range, below it and far beyond it.
    for (auto [world, local] : std::vector<std::pair<float, float>>{{300, 50}, {100, 210}, {250, 0}, {970, 0}}) {
        // The local angle is the world angle less the pivot's 250, brought into range: 300 gives
        // 50, 100 gives -150 and so 210, and 970 gives 720 and so 0.
        dot.GetTransform().SetRotationZ(world);
        EXPECT_NEAR(dot.GetTransform().LocalRotationZ(), local, 1e-3) << world;
        EXPECT_NEAR(dot.GetTransform().RotationZ(), NormalizeDegrees(world), 1e-3) << world;
    }
}

// A parent moved, turned and scaled unevenly: children under it are placed through all three.
Object& MovedTurnedScaledPivot(Engine& engine) {
    Object& pivot = engine.CreateObject("pivot");
    pivot.GetTransform().SetLocalPosition({1, 2, 0.25f});
    pivot.GetTransform().SetLocalRotationZ(37);
    // The scale is uneven on purpose: turning and scaling evenly can be swapped without changing
    // the result, so equal factors would hide a mistake in their order.
    pivot.GetTransform().SetLocalScale({2, 0.5f, 4});
    return pivot;
}

// A dot is placed by a shorter way than an object with children; both must land alike and read
// where they landed, also when placed again and again.
TEST(Transform, ALeafAndAParentPlacedInTheWorldLandAlike) {
    Engine engine{EngineConfig{}, nullptr, nullptr};
    Object& pivot = MovedTurnedScaledPivot(engine);
    Object& dot = engine.CreateObject("dot", &pivot);
    Object& holder = engine.CreateObject("holder", &pivot);
    // Its only use is to give holder a child, which sends holder the longer way while dot stays a
    // leaf.
    engine.CreateObject("held", &holder);
    for (Vec3 world : {Vec3{3, -1, 0.5f}, Vec3{3, -1.5f, 0.5f}, Vec3{-7, 4, 0}, Vec3{0, 0, 0}}) {
        dot.GetTransform().SetPosition(world);
        holder.GetTransform().SetPosition(world);
        // The two ways must agree to the last bit, so these checks are exact. The comparison with
        // the requested place allows a small error, since going to local coordinates and back
        // rounds.
        EXPECT_EQ(dot.GetTransform().LocalPosition(), holder.GetTransform().LocalPosition());
        EXPECT_EQ(dot.GetTransform().Position(), holder.GetTransform().Position());
        EXPECT_NEAR(dot.GetTransform().Position().x, world.x, 1e-4);
        EXPECT_NEAR(dot.GetTransform().Position().y, world.y, 1e-4);
    }
}

// A parent of scale one is placed through by a shorter way: it must be taken again as soon as the
// parent's scale changes, and left again when the scale comes back to one.
TEST(Transform, WorldPlacingFollowsAParentScaledAwayFromOneAndBack) {
    Engine engine{EngineConfig{}, nullptr, nullptr};
    Object& pivot = engine.CreateObject("pivot");
    Object& dot = engine.CreateObject("dot", &pivot);
    const Vec3 world{3, -1.5f, 0.5f};
    // Scale one comes before and after an uneven scale, so both changes of way are taken. The last
    // row differs from one only in depth, which a check of x and y alone would miss.
    for (Vec3 scale : {Vec3{1, 1, 1}, Vec3{2, 0.5f, 4}, Vec3{1, 1, 1}, Vec3{1, 1, 0.25f}}) {
        pivot.GetTransform().SetLocalScale(scale);
        (void)dot.GetTransform().Position();  // the pivot's placement kept at this scale
        dot.GetTransform().SetPosition(world);
        // With the second scale the local place is (3 / 2, -1.5 / 0.5, 0.5 / 4) = (1.5, -3,
        // 0.125). The factors are powers of two, so the divisions round nothing and exact
        // comparison works.
        EXPECT_EQ(dot.GetTransform().LocalPosition(), (Vec3{world.x / scale.x, world.y / scale.y, world.z / scale.z}))
            << scale.x << " " << scale.y << " " << scale.z;
        EXPECT_EQ(dot.GetTransform().Position(), world);
    }
}

TEST(Transform, SettingOnlyTheDepthLeavesTheFlatPlacementExactlyAsItWas) {
    Engine engine{EngineConfig{}, nullptr, nullptr};
    Object& pivot = MovedTurnedScaledPivot(engine);
    Object& dot = engine.CreateObject("dot", &pivot);
    Object& twin = engine.CreateObject("twin", &pivot);
    for (Object* o : {&dot, &twin}) o->GetTransform().SetLocalPosition({0.3f, -1.7f, 0.1f});

    dot.GetTransform().SetPositionZ(-0.1f);
    const Vec3 p = twin.GetTransform().Position();
    // The twin goes through a full placement, with its own world x and y read and set again. That
    // trip may change their last bits, so only the dot's x and y are compared exactly with the
    // starting values, and the twin serves for the depth alone.
    twin.GetTransform().SetPosition({p.x, p.y, -0.1f});
    const Vec3 local = dot.GetTransform().LocalPosition();
    EXPECT_EQ(local.x, 0.3f);
    EXPECT_EQ(local.y, -1.7f);
    EXPECT_EQ(local.z, twin.GetTransform().LocalPosition().z);  // the same depth a full placement gives
    EXPECT_NEAR(dot.GetTransform().Position().z, -0.1f, 1e-6);
}

// A chain whose world placement was read (and kept) before a change reads, after it, exactly
// what a chain built and changed the same way without any read in between reads.
TEST(Transform, KeptWorldPlacementFollowsEveryKindOfChangeAbove) {
    struct Chain {
        Object *top, *mid, *leaf;
    };
    Engine engine{EngineConfig{}, nullptr, nullptr};
    // Makes a new chain in the same engine on each call. The two chains of a row have no parent in
    // common, so changing one cannot affect the other.
    const auto build = [&engine] {
        Chain c{&engine.CreateObject("top"), nullptr, nullptr};
        c.mid = &engine.CreateObject("mid", c.top);
        c.leaf = &engine.CreateObject("leaf", c.mid);
        c.top->GetTransform().SetLocalPosition({1, 2, 0});
        c.top->GetTransform().SetLocalRotationZ(30);
        c.top->GetTransform().SetLocalScale({2, 3, 1});
        c.mid->GetTransform().SetLocalPosition({0.5f, -1, 0});
        c.mid->GetTransform().SetLocalRotationZ(100);
        c.leaf->GetTransform().SetLocalPosition({0.25f, 4, -0.1f});
        c.leaf->GetTransform().SetLocalRotationZ(10);
        return c;
    };
    const std::vector<std::pair<const char*, std::function<void(Chain&)>>> changes{
        {"top moved", [](Chain& c) { c.top->GetTransform().SetLocalPosition({-3, 1, 0}); }},
        {"top turned", [](Chain& c) { c.top->GetTransform().SetRotationZ(275); }},
        {"top scaled", [](Chain& c) { c.top->GetTransform().SetLocalScale({0.5f, 4, 1}); }},
        {"mid placed in the world", [](Chain& c) { c.mid->GetTransform().SetPosition({7, 7, 0}); }},
        {"mid turned, then leaf moved", [](Chain& c) {
             // The order matters: the leaf is placed in the world straight after its parent
             // turned, so the setter itself has to notice the change above it.
             c.mid->GetTransform().SetLocalRotationZ(-40);
             c.leaf->GetTransform().SetPosition({-2, 5, 0});
         }},
        {"leaf under another parent", [](Chain& c) { c.leaf->SetParent(c.top, false); }},
    };
    const Vec3 probe{1, -2, 0.5f};
    for (const auto& [what, change] : changes) {
        Chain kept = build();
        const Transform& k = kept.leaf->GetTransform();
        (void)k.TransformPoint(probe);
        (void)k.InverseTransformPoint(probe);
        // Both directions were read just before, so there is a kept placement to go out of date
        // for points going out and for points coming in. The fresh chain repeats the same steps
        // without those reads, so any difference comes from something kept too long.
        change(kept);
        Chain fresh = build();
        change(fresh);
        const Transform& f = fresh.leaf->GetTransform();
        EXPECT_EQ(k.Position(), f.Position()) << what;
        EXPECT_EQ(k.RotationZ(), f.RotationZ()) << what;
        EXPECT_EQ(k.LossyScale(), f.LossyScale()) << what;
        EXPECT_EQ(k.TransformPoint(probe), f.TransformPoint(probe)) << what;
        EXPECT_EQ(k.InverseTransformPoint(probe), f.InverseTransformPoint(probe)) << what;
    }
}

// A dot moved to another parent, keeping its world placement, reads its new parent's placement
// composed with its new local one, exactly: between unturned parents of scale one its kept
// rotation and scale stay, under any other they are worked out again.
TEST(Transform, AMovedDotReadsItsNewParentComposedWithItsNewLocalPlacement) {
    Engine engine{EngineConfig{}, nullptr, nullptr};
    Object& from = engine.CreateObject("from");
    from.GetTransform().SetLocalPosition({1, -2, 0});
    const std::vector<std::pair<const char*, std::function<void(Transform&)>>> targets{
        {"unturned, scale one", [](Transform&) {}},
        {"moved", [](Transform& t) { t.SetLocalPosition({-3, 5, 0.5f}); }},
        // Chosen so that the way there and back does not give the same rotation and scale.
        {"turned", [](Transform& t) { t.SetLocalRotationZ(47.9f); }},
        {"scaled", [](Transform& t) { t.SetLocalScale({3.1f, 0.3f, 1}); }},
    };
    for (const auto& [what, shape] : targets) {
        Object& to = engine.CreateObject("to");
        shape(to.GetTransform());
        Object& dot = engine.CreateObject("dot", &from);
        Transform& t = dot.GetTransform();
        t.SetLocalPosition({0.3f, -1.7f, -0.1f});
        t.SetLocalRotationZ(250.3f);
        t.SetLocalScale({0.9f, 0.7f, 1});
        (void)t.TransformPoint({1, 1, 1});  // its placement kept before the move
        // Keeping the world placement changes the local one. Under the turned target the local
        // angle becomes about 250.3 - 47.9 = 202.4, and adding the two again need not give exactly
        // 250.3.
        dot.SetParent(&to, true);
        const Transform& p = to.GetTransform();
        const Vec3 s = p.LossyScale(), l = t.LocalScale();
        // Exact on purpose: the world value must be what the parent's and the new local value make
        // together, not the one kept from before the move. The last check, with a tolerance, makes
        // sure the dot did not visibly turn.
        EXPECT_EQ(t.RotationZ(), NormalizeDegrees(p.RotationZ() + t.LocalRotationZ())) << what;
        EXPECT_EQ(t.LossyScale(), (Vec3{s.x * l.x, s.y * l.y, s.z * l.z})) << what;
        EXPECT_EQ(t.Position(), p.TransformPoint(t.LocalPosition())) << what;
        EXPECT_NEAR(t.RotationZ(), 250.3f, 1e-3) << what;
    }
}

// Moving and placing in one call lands exactly where moving, then placing, then turning lands,
// and reads the same afterwards, whatever the new parent (or the same one again).
TEST(Transform, MovingUnderAParentAtAPlaceLandsAsMovingThenPlacing) {
    Engine engine{EngineConfig{}, nullptr, nullptr};
    Object& from = engine.CreateObject("from");
    from.GetTransform().SetLocalPosition({1, -2, 0});
    const std::vector<std::pair<const char*, std::function<Object&(Engine&)>>> targets{
        {"unturned, scale one", [](Engine& e) -> Object& { return e.CreateObject("to"); }},
        {"moved, turned and scaled", [](Engine& e) -> Object& { return MovedTurnedScaledPivot(e); }},
        {"the same parent", [&from](Engine&) -> Object& { return from; }},
    };
    const Vec3 world{0.7f, -3.3f, 0};
    const float turn = 15.5f;
    for (const auto& [what, make] : targets) {
        Object& to = make(engine);
        Object* dots[2];
        // Both dots start from the same parent, place, turn and scale, so the two ways of moving
        // them are the only difference. The loop variable is a reference to the pointer, which is
        // how the array gets filled.
        for (Object*& dot : dots) {
            dot = &engine.CreateObject("dot", &from);
            Transform& t = dot->GetTransform();
            t.SetLocalPosition({0.3f, -1.7f, -0.1f});
            t.SetLocalRotationZ(250.3f);
            t.SetLocalScale({0.9f, 0.7f, 1});
            (void)t.TransformPoint({1, 1, 1});  // its placement kept before the move
        }
        dots[0]->SetParent(&to, true);
        dots[0]->GetTransform().SetPosition(world);
        dots[0]->GetTransform().SetRotationZ(turn);
        // Must match the three calls above bit for bit, not just closely. With the same parent
        // given again there is no move to make, but the place and the turn must still be applied.
        dots[1]->SetParentAt(&to, world, turn);
        const Transform &a = dots[0]->GetTransform(), &b = dots[1]->GetTransform();
        EXPECT_EQ(dots[1]->Parent(), &to) << what;
        EXPECT_EQ(a.LocalPosition(), b.LocalPosition()) << what;
        EXPECT_EQ(a.LocalRotationZ(), b.LocalRotationZ()) << what;
        EXPECT_EQ(a.LocalScale(), b.LocalScale()) << what;
        EXPECT_EQ(a.Position(), b.Position()) << what;
        EXPECT_EQ(a.RotationZ(), b.RotationZ()) << what;
        EXPECT_EQ(a.LossyScale(), b.LossyScale()) << what;
        EXPECT_NEAR(b.RotationZ(), turn, 1e-3) << what;
    }
}

// ---- Routines ----

class Walker : public ComponentOf<Walker> {
public:
    // Must be set before Steps or StopsItself starts, since both write to it without a check.
    // Forever and Throws do without it.
    std::vector<std::string>* log = nullptr;
    Routine Steps() {
        log->push_back("start");
        co_await WaitNextFrame{};
        log->push_back("next");
        co_await WaitSeconds{0.5f};
        log->push_back("half");
        co_await WaitEndOfFrame{};
        log->push_back("end");
    }
    Routine Forever() {
        for (;;) {
            // Counted before the wait, so starting the routine already makes one tick. The wait in
            // each pass is what hands control back; without it the loop would never return to the
            // engine.
            ++ticks;
            co_await WaitEndOfFrame{};
        }
    }
    Routine StopsItself() {
        log->push_back("before");
        // Called from inside the routine that it stops. Execution still carries on to the next
        // wait, so the routine's own state has to last until then and may not be freed within this
        // call.
        StopAllRoutines();
        co_await WaitNextFrame{};
        log->push_back("after");  // never reached
    }
    Routine Throws() {
        // Waiting first makes the error come out of a later Frame instead of the StartRoutine
        // call, so the test covers the engine's own resuming.
        co_await WaitNextFrame{};
        throw std::runtime_error("no target");
    }
    int ticks = 0;
};

struct RoutineFixture : ::testing::Test {
    std::vector<std::string> log;
    Engine engine{EngineConfig{}, nullptr, nullptr};
    Walker* walker = nullptr;
    void SetUp() override {
        engine.LoadScene([&](Engine& e) { walker = &e.CreateObject("w").AddComponent<Walker>(); });
        walker->log = &log;
    }
};

TEST_F(RoutineFixture, WaitsFollowGameTimeFramesAndFrameEnds) {
    walker->StartRoutine(walker->Steps());
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // runs at once up to its first wait
    engine.Frame();
    EXPECT_EQ(log.back(), "next");
    // Half a second is 30 frames of 1/60 s, counted from the frame that wrote "next". After 29
    // only about 0.483 s have passed. The 30th writes "half", and since the routine then waits for
    // the end of a frame, that same frame also writes "end".
    for (int i = 0; i < 29; ++i) engine.Frame();
    EXPECT_EQ(log.back(), "next");  // 29 frames are short of half a second
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "next", "half", "end"}));
}

TEST_F(RoutineFixture, AThrowingRoutineEndsWithItsMessageInTheLog) {
    TestSupport::LogCapture capture;
    walker->StartRoutine(walker->Throws());
    engine.Frame();
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"a routine of w ended with an error: no target"}));
    engine.Frame();  // the slot is gone
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(RoutineFixture, StandStillAtTimeScaleZeroAndStopOnDeactivation) {
    walker->StartRoutine(walker->Forever());
    // One tick came from starting and one from the end of this frame. At time scale zero even
    // waits for the end of a frame do not resume, though frames keep running.
    engine.Frame();
    EXPECT_EQ(walker->ticks, 2);
    engine.GetTime().timeScale = 0;
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_EQ(walker->ticks, 2);
    engine.GetTime().timeScale = 1;
    engine.Frame();
    EXPECT_EQ(walker->ticks, 3);
    // Going inactive ends the routine for good; activating the object again does not restart it,
    // so the count stays at 3.
    walker->GetObject().SetActive(false);
    walker->GetObject().SetActive(true);
    engine.Frame();
    EXPECT_EQ(walker->ticks, 3);
}

TEST_F(RoutineFixture, ARoutineMayStopItsOwnComponentsRoutines) {
    walker->StartRoutine(walker->StopsItself());
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

TEST(Time, HeadlessFramesAreExactSteps) {
    Engine engine{EngineConfig{}, nullptr, nullptr};
    engine.Frame(5.0);  // a stall is ignored headless
    EXPECT_FLOAT_EQ(engine.GetTime().deltaTime, 1.0f / 60);
    engine.GetTime().timeScale = 0;
    engine.Frame();
    EXPECT_EQ(engine.GetTime().deltaTime, 0);
    EXPECT_FLOAT_EQ(engine.GetTime().unscaledDeltaTime, 1.0f / 60);
}

// A window's frames are as long as the display makes them; game time still moves in whole
// physics steps, so what the clock says is where the bodies are.
TEST(Time, WindowedGameTimeMovesInWholePhysicsSteps) {
    TestSupport::DrawnFrames display;
    Engine engine{EngineConfig{}, &display, nullptr};
    // Without gravity the body keeps its 6 units per second, so its height can be checked as 6
    // times the clock.
    engine.GetPhysics().SetGravity({0, 0});
    Object& dot = engine.CreateObject("dot");
    dot.AddComponent<Body>().SetVelocity({0, 6});
    struct Case {
        double real;  // the frame's real seconds
        int steps;    // game time it moves, in steps
    };
    // Short frames carry over; a stall counts as 0.1 s.
    for (const Case c : {Case{0.010, 0}, Case{0.010, 1}, Case{0.020, 1}, Case{5.0, 6}, Case{1.0 / 60, 1}}) {
        const double before = engine.GetTime().time;
        // Time short of a step is carried over: 0.010 s gives none, the next 0.010 makes 0.020 and
        // gives one step of 1/60 s, leaving about 0.0033. With 0.020 more that is 0.0233, so one
        // step again. The 5 s stall counts as 0.1, which with the 0.0067 left over makes six
        // steps.
        engine.Frame(c.real);
        const Time& t = engine.GetTime();
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime, static_cast<float>(std::min(c.real, Time::kLongFrame)));
        EXPECT_FLOAT_EQ(t.deltaTime, static_cast<float>(c.steps * Time::kStep)) << c.real;
        EXPECT_NEAR(t.time - before, c.steps * Time::kStep, 1e-9) << c.real;
        // The clock and the body must move together: after the nine steps of all the rows the time
        // is 0.15 s and the height 0.9.
        EXPECT_NEAR(dot.GetTransform().Position().y, 6 * t.time, 1e-4) << c.real;
    }
}

TEST(Random, IntegerDrawsStayInRangeAndEmptyRangeGivesMin) {
    Random r(7);
    EXPECT_EQ(r.Range(3, 3), 3);
    // The upper end is left out of the range, so an upper end at or below the lower one leaves
    // nothing to draw, and the lower end is returned.
    EXPECT_EQ(r.Range(5, 2), 5);
    std::vector<int> seen(4);
    for (int i = 0; i < 400; ++i) {
        const int v = r.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ++seen[static_cast<std::size_t>(v)];
    }
    // About 100 of the 400 draws should fall on each value, so 50 is a loose bound. The seed is
    // fixed, so the counts are the same on each run.
    for (int n : seen) EXPECT_GT(n, 50);
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Camera, ScreenToWorldMapsCentreAndCorners) {
    Engine engine{EngineConfig{540, 960, 1}, nullptr, nullptr};
    Object& o = engine.CreateObject("cam");
    auto& cam = o.AddComponent<Camera>();
    // Half the visible height. Half the width follows from the screen's shape, 20 * 540 / 960 =
    // 11.25, so the full width is 22.5. The screen point (540, 960) lands at positive x and y, so
    // screen y grows upwards.
    cam.orthographicSize = 20;
    o.GetTransform().SetPosition({0, 0, -10});
    const Vec3 centre = cam.ScreenToWorld({270, 480});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    const Vec3 corner = cam.ScreenToWorld({540, 960});
    EXPECT_NEAR(corner.x, 11.25f, 1e-4);
    EXPECT_NEAR(corner.y, 20, 1e-4);
    EXPECT_NEAR(cam.VisibleWidth(), 22.5f, 1e-4);
}

// Notes what the engine asks of its storage writer, beside what the components do.
class NotingWriter final : public StorageWriter {
public:
    explicit NotingWriter(Journal* j) : journal(j) {}
    Journal* journal;
    // Notes the key and drops the write without running it, as these tests look only at the order
    // of the calls.
    void Submit(const std::string& key, Write) override { journal->lines.push_back("submit " + key); }
    void Wait() override { journal->lines.push_back("wait"); }
    void EndOfFrame() override { journal->lines.push_back("end of frame"); }
};

class SavesOnBackground : public ComponentOf<SavesOnBackground> {
public:
    explicit SavesOnBackground(StorageWriter* w = nullptr) : writer(w) {}
    StorageWriter* writer;
    void OnBackground(bool paused) override { writer->Submit(paused ? "paused" : "back", [] {}); }
};

TEST_F(EngineFixture, GoingToTheBackgroundWaitsForTheWriterAfterTheComponentsSaved) {
    NotingWriter writer(&journal);
    engine.SetStorage(nullptr, &writer);
    engine.LoadScene([&](Engine& e) { e.CreateObject("game").AddComponent<SavesOnBackground>(&writer); });
    engine.Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"end of frame"}));
    // Going to the background, the wait must come after the components' submits, or it would not
    // cover what they just handed over. Coming back submits as well but waits for nothing.
    for (const bool background : {true, false}) {
        journal.lines.clear();
        FrameInput input;
        input.background = background;
        engine.InjectInput(input);
        engine.Frame();
        const std::vector<std::string> expected = background
                                                      ? std::vector<std::string>{"submit paused", "wait", "end of frame"}
                                                      : std::vector<std::string>{"submit back", "end of frame"};
        EXPECT_EQ(journal.lines, expected);
    }
}

}  // namespace

namespace {

// What keeps a frame from being still, each on its own, and what game time standing still stops.
TEST(Stillness, AnythingThatWouldMoveNextFrameKeepsTheEngineFromBeingStill) {
    Tweens tweens;  // outlives the engine, whose objects' tweens die with them
    Engine engine{EngineConfig{}, nullptr, nullptr};
    DriveTweens(engine, tweens);
    Object* probe = nullptr;
    engine.LoadScene([&](Engine& e) { probe = &e.CreateObject("probe"); });
    engine.Frame();
    EXPECT_TRUE(engine.Still()) << "an empty scene";

    // Each cause is started, checked and then taken away until the engine is still again, so a
    // failed check points at one cause.
    tweens.Play(MoveXTo(probe->GetTransform(), 5, 1));
    EXPECT_FALSE(engine.Still()) << "a tween of game time";
    engine.GetTime().timeScale = 0;
    EXPECT_TRUE(engine.Still()) << "game time stopped";
    // The tween above is still there but stands still with game time, so only this call can be
    // what keeps the engine going.
    tweens.DelayedCall(1, [] {}, /*realTime=*/true);
    EXPECT_FALSE(engine.Still()) << "a call due in real time";
    tweens.KillAll();
    engine.GetTime().timeScale = 1;
    EXPECT_TRUE(engine.Still());

    auto& walker = probe->AddComponent<Walker>();
    walker.StartRoutine(walker.Forever());
    EXPECT_FALSE(engine.Still()) << "a routine";
    walker.StopAllRoutines();
    engine.Frame();
    EXPECT_TRUE(engine.Still());

    Object& dot = engine.CreateObject("dot");
    dot.AddComponent<CircleCollider>(0.5f);
    dot.AddComponent<Body>(BodyType::Dynamic).SetVelocity({0, 5});
    engine.Frame();
    EXPECT_FALSE(engine.Still()) << "a moving body";
    engine.Destroy(dot);
    engine.Frame();
    EXPECT_TRUE(engine.Still());

    auto& burst = engine.CreateObject("burst").AddComponent<ParticleEmitter>();
    burst.count = 3;
    burst.lifetime = 0.5f;
    burst.Play();
    EXPECT_FALSE(engine.Still()) << "a burst";
    // 40 frames are about 0.67 s, past the 0.5 s that the particles live, so the burst ends by
    // itself and needs no stop.
    for (int i = 0; i < 40; ++i) engine.Frame();
    EXPECT_TRUE(engine.Still());

    // The task stays queued until a frame runs it. An engine that counted as still with a task
    // waiting could put off that frame and the task with it.
    engine.RunOnMainThread([] {});
    EXPECT_FALSE(engine.Still()) << "a task handed back";
    engine.Frame();
    EXPECT_TRUE(engine.Still());
}

// A service on a clock: what it has due keeps the engine from being still, or tells how long a
// still engine may wait.
class DueService final : public Platform::ClockedService {
public:
    // Empty means nothing is due, zero means work now, and a larger number is the seconds until
    // then. The engine takes the smallest over its services.
    std::optional<double> due;
    int advanced = 0;
    void Advance(const Platform::Time&) override { ++advanced; }
    std::optional<double> SecondsToWork(const Platform::Time&) const override { return due; }
};

TEST(Stillness, AClockedServiceWithWorkDueNowKeepsTheEngineGoingAndOneDueLaterBoundsTheWait) {
    Engine engine{EngineConfig{}, nullptr, nullptr};
    engine.LoadScene([](Engine&) {});
    DueService soon, later;
    engine.AddClockedService(&soon);
    engine.AddClockedService(&later);
    engine.Frame();
    EXPECT_EQ(soon.advanced, 1);
    EXPECT_TRUE(engine.Still());
    EXPECT_EQ(engine.SecondsToServiceWork(), std::nullopt) << "nothing due";
    later.due = 4500;
    soon.due = 2;
    EXPECT_TRUE(engine.Still());
    EXPECT_EQ(engine.SecondsToServiceWork(), 2) << "the soonest";
    soon.due = 0;
    EXPECT_FALSE(engine.Still()) << "work every frame, or a count on the engine's clocks";
    // The engine was given plain pointers and is destroyed after both services, which are declared
    // later, so they are taken out before they go.
    engine.RemoveClockedService(&soon);
    engine.RemoveClockedService(&later);
    engine.Frame();
    EXPECT_EQ(soon.advanced, 1) << "a removed service is not advanced";
}

TEST(Stillness, AStillFrameIsDrawnAgainOnlyAfterAnEvent) {
    TestSupport::DrawnFrames display;
    Tweens tweens;
    Engine engine{EngineConfig{}, &display, nullptr};
    DriveTweens(engine, tweens);
    Object* probe = nullptr;
    engine.LoadScene([&](Engine& e) { probe = &e.CreateObject("probe"); });
    engine.Frame();
    engine.Frame();
    // Taken after the first frames have settled, so the test does not depend on how many pictures
    // starting up takes.
    const int drawn = display.presented;
    engine.Frame();
    EXPECT_EQ(display.presented, drawn) << "the same picture is not drawn twice";
    Platform::FrameInput input;
    input.anyEvent = true;  // a window event: exposed, resized, a key
    engine.InjectInput(input);
    engine.Frame();
    EXPECT_EQ(display.presented, drawn + 1);
    tweens.Play(MoveXTo(probe->GetTransform(), 5, 1));
    engine.Frame();
    engine.Frame();
    // One picture for the window event and one for each of the two frames with the tween running.
    EXPECT_EQ(display.presented, drawn + 3) << "what moves is drawn every frame";
    tweens.KillAll();
    engine.Frame();
    // Counted anew after one more frame, so that a last picture drawn once the tween is gone is
    // not mistaken for the task's.
    const int settled = display.presented;
    engine.RunOnMainThread([] {});  // a platform's answer may change what shows
    engine.Frame();
    EXPECT_EQ(display.presented, settled + 1);
}

}  // namespace
