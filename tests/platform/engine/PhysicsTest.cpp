#include "platform/engine/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Body.h"
#include "platform/engine/CircleCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsMath.h"
#include "platform/engine/Sprite.h"
#include "platform/tween/TweenTargets.h"
#include "support/DrawnFrames.h"

namespace {

using Platform::Body;
using Platform::BodyType;
using Platform::CircleCollider;
using Platform::Engine;
using Platform::Object;
using Platform::Vec2;
using Platform::Vec3;

// Notes every contact its object gets: the other's name and the frame.
struct ContactLog : Platform::ComponentOf<ContactLog> {
    std::vector<std::string> others;
    std::vector<long> frames;
    void OnContact(Object& other) override {
        others.push_back(other.name);
        frames.push_back(GetEngine().GetTime().frameCount);
    }
};

struct World {
    Engine engine{{}, nullptr, nullptr};
    World() { engine.GetPhysics().SetGravity({0, 0}); }

    Object& Dot(const std::string& name, Vec2 at, float radius, BodyType type, Object* parent = nullptr) {
        Object& o = engine.CreateObject(name, parent);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        o.AddComponent<Body>(type);
        o.AddComponent<CircleCollider>(radius);
        o.AddComponent<ContactLog>();
        return o;
    }
    Object& Wall(const std::string& name, Vec2 at, float radius) {
        Object& o = engine.CreateObject(name);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        o.AddComponent<CircleCollider>(radius);
        o.AddComponent<ContactLog>();
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
};

const ContactLog& Log(const Object& o) { return *o.GetComponent<ContactLog>(); }

constexpr float kShotSpeed = 50;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kShotRadius = 0.2f;
constexpr float kRimRadius = 0.15f;
// Closer than this to grazing, whether the dots touch is a matter of rounding: not judged.
constexpr float kMargin = 0.05f;

TEST(Physics, ImpulseGivesSpeedByMassAndDynamicBodiesWriteTheirPoseBack) {
    struct Case {
        float mass;
        float expectedY;  // after 6 frames (0.1 s)
    };
    // 0.5 and 0.2: faster than Box2D's per-step limit, so the step is split.
    for (const Case c : {Case{1, 5.0f}, Case{2, 2.5f}, Case{0.5f, 10.0f}, Case{0.2f, 25.0f}}) {
        World w;
        Object& dot = w.Dot("dot", {0, 0}, 0.2f, BodyType::Dynamic);
        dot.GetTransform().SetPosition({0, 0, -0.1f});
        Body& body = *dot.GetComponent<Body>();
        body.SetMass(c.mass);
        body.AddImpulse({0, 50});
        EXPECT_NEAR(body.Velocity().y, 50 / c.mass, 1e-3f);
        w.Frames(6);
        const Vec3 p = dot.GetTransform().Position();
        EXPECT_NEAR(p.y, c.expectedY, 1e-3f) << "mass " << c.mass;
        EXPECT_NEAR(p.x, 0, 1e-5f);
        EXPECT_FLOAT_EQ(p.z, -0.1f);  // z is the object's, not the body's
    }
}

TEST(Physics, MovingATransformMovesItsBodyAndTimeScaleZeroStopsThem) {
    World w;
    Object& dot = w.Dot("dot", {0, 0}, 0.2f, BodyType::Dynamic);
    Body& body = *dot.GetComponent<Body>();
    body.SetVelocity({0, 6});
    w.Frames(10);
    EXPECT_NEAR(dot.GetTransform().Position().y, 1.0f, 1e-3f);
    // The game moves it: the body jumps there and flies on from there.
    dot.GetTransform().SetPosition({3, -2, 0});
    w.Frames(10);
    EXPECT_NEAR(dot.GetTransform().Position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(dot.GetTransform().Position().y, -1.0f, 1e-3f);
    // Moving its parent moves it too.
    Object& holder = w.engine.CreateObject("holder");
    dot.SetParent(&holder);
    body.SetVelocity({0, 0});
    holder.GetTransform().SetPosition({10, 0, 0});
    w.Frames(1);
    EXPECT_NEAR(dot.GetTransform().Position().x, 13.0f, 1e-3f);
    body.SetVelocity({0, 6});
    w.engine.GetTime().timeScale = 0;
    w.Frames(10);
    EXPECT_NEAR(dot.GetTransform().Position().y, -1.0f, 1e-3f);

    // A static collider moved onto a resting dot touches it.
    World v;
    Object& still = v.Dot("still", {0, 0}, 0.3f, BodyType::Dynamic);
    Object& wall = v.Wall("wall", {5, 0}, 0.3f);
    v.Frames(2);
    EXPECT_TRUE(Log(still).others.empty());
    wall.GetTransform().SetPosition({0.4f, 0, 0});
    v.Frames(1);
    EXPECT_EQ(Log(still).others, std::vector<std::string>{"wall"});
    EXPECT_EQ(Log(wall).others, std::vector<std::string>{"still"});
}

// A shot dot at 50 units/s crossing a small kinematic dot that stands still: it moves farther in
// one step (0.83) than the two radii together (0.35), so only a swept test sees every hit.
TEST(Physics, AFastDotNeverPassesThroughASmallStillDot) {
    int hits = 0, misses = 0;
    for (float x : {0.0f, 0.1f, 0.25f, 0.3f, 0.45f, 0.6f}) {
        for (int phase = 0; phase < 6; ++phase) {
            World w;
            const float rimY = 2.0f + 0.14f * static_cast<float>(phase);
            Object& rim = w.Dot("rim", {x, rimY}, kRimRadius, BodyType::Kinematic);
            Object& shot = w.Dot("shot", {0, 0}, kShotRadius, BodyType::Dynamic);
            shot.GetComponent<Body>()->AddImpulse({0, kShotSpeed});
            w.Frames(10);
            const float gap = std::fabs(x) - (kShotRadius + kRimRadius);
            if (gap < -kMargin) {
                ++hits;
                EXPECT_EQ(Log(shot).others, std::vector<std::string>{"rim"}) << "x " << x << " phase " << phase;
                EXPECT_EQ(Log(rim).others, std::vector<std::string>{"shot"});
            } else if (gap > kMargin) {
                ++misses;
                EXPECT_TRUE(Log(shot).others.empty()) << "x " << x << " phase " << phase;
            }
        }
    }
    EXPECT_GT(hits, 10);
    EXPECT_GT(misses, 5);
}

// A rim dot on a ring of radius 6.75 that turns `degreesPerFrame` in each frame swings across the
// path of a shot dot. The reference is the continuous motion (the ring turning evenly within each
// frame, the dot flying straight): where the two overlap the contact must come, in the frame of
// the overlap; where they stay apart, none may. The ring is turned between frames, or inside the
// frame by a per-frame call as the game's tweens turn it.
struct TurnTo : Platform::ComponentOf<TurnTo> {
    float angle = 0;
    void OnFrame() override { GetTransform().SetLocalRotationZ(angle); }
};

TEST(Physics, AFastTurningParentNeverSwingsARimDotThroughAShotDot) {
    constexpr float kRing = 6.75f;
    constexpr float kShotStart = -9.0f;
    constexpr int kFrames = 8;
    int hits = 0, misses = 0;
    for (bool inFrame : {false, true}) {
        for (float degreesPerFrame : {30.0f, -30.0f, 12.0f}) {
            for (float start = 150.0f; start < 345.0f; start += 2.5f) {
                // The reference: the first frames in which the paths come within the margin of
                // touching, and truly overlap.
                long firstNear = 0, firstOverlap = 0;
                float closest = 1e9f;
                for (int k = 1; k <= kFrames && !firstOverlap; ++k) {
                    for (int i = 0; i <= 400; ++i) {
                        const float s = static_cast<float>(i) / 400.0f;
                        const float turned = degreesPerFrame * (static_cast<float>(k - 1) + s);
                        const float angle = (start + turned) * 3.14159265f / 180;
                        const Vec2 rimAt{kRing * std::cos(angle), kRing * std::sin(angle)};
                        const Vec2 shotAt{0, kShotStart + kShotSpeed * kStep * (static_cast<float>(k - 1) + s)};
                        const float gap = (rimAt - shotAt).Length() - (kShotRadius + kRimRadius);
                        closest = std::min(closest, gap);
                        if (gap < kMargin && !firstNear) firstNear = k;
                        if (gap < -kMargin && !firstOverlap) firstOverlap = k;
                    }
                }
                if (!firstOverlap && closest < kMargin) continue;  // grazing: not judged

                World w;
                Object& ring = w.engine.CreateObject("ring");
                ring.GetTransform().SetLocalRotationZ(start);
                TurnTo* turner = inFrame ? &ring.AddComponent<TurnTo>() : nullptr;
                if (turner) turner->angle = start;
                Object& rim = w.Dot("rim", {0, 0}, kRimRadius, BodyType::Kinematic, &ring);
                rim.GetTransform().SetLocalPosition({kRing, 0, 0});
                Object& shot = w.Dot("shot", {0, kShotStart}, kShotRadius, BodyType::Dynamic);
                w.Frames(1);  // bodies take their places
                const long frame0 = w.engine.GetTime().frameCount;
                for (int k = 1; k <= kFrames; ++k) {
                    const float angle = start + degreesPerFrame * static_cast<float>(k);
                    if (turner)
                        turner->angle = angle;
                    else
                        ring.GetTransform().SetLocalRotationZ(angle);
                    if (k == 1) shot.GetComponent<Body>()->AddImpulse({0, kShotSpeed});
                    w.Frames(1);
                }
                std::string where = "start " + std::to_string(start) + " turn " + std::to_string(degreesPerFrame);
                where += inFrame ? " in the frame" : " between frames";
                if (firstOverlap) {
                    ++hits;
                    ASSERT_FALSE(Log(shot).frames.empty()) << "passed through at " << where;
                    const long hitFrame = Log(shot).frames.front() - frame0;
                    EXPECT_GE(hitFrame, firstNear) << where;
                    EXPECT_LE(hitFrame, firstOverlap) << "late at " << where;
                    EXPECT_EQ(Log(rim).others.front(), "shot") << where;
                } else {
                    ++misses;
                    EXPECT_TRUE(Log(shot).others.empty()) << "touched at " << where;
                }
            }
        }
    }
    EXPECT_GT(hits, 20);
    EXPECT_GT(misses, 20);
}

// Whatever moves a ring in a frame (a per-frame call, a routine, a tween, a move at the frame's
// end), its kinematic and dynamic dots are drawn where their bodies are.
struct Mover : Platform::ComponentOf<Mover> {
    enum class By { FrameCall, Routine, Tween, EndOfFrame } by = By::FrameCall;
    Platform::Tweens* tweens = nullptr;
    Object* rim = nullptr;
    void OnFirstRun() override {
        if (by == By::Routine) StartRoutine(Turn());
        if (by == By::EndOfFrame) StartRoutine(Breathe());
        if (by == By::Tween)
            tweens->Play(Platform::RotateTo(GetTransform(), 300, 0.5f, Platform::RotateMode::Beyond360));
    }
    void OnFrame() override {
        if (by == By::FrameCall) Step();
    }
    void Step() { GetTransform().SetLocalRotationZ(GetTransform().LocalRotationZ() + 13); }
    Platform::Routine Turn() {
        for (;;) {
            Step();
            co_await Platform::WaitNextFrame{};
        }
    }
    Platform::Routine Breathe() {
        for (;;) {
            rim->GetTransform().SetLocalPosition(rim->GetTransform().LocalPosition() * 0.97f);
            co_await Platform::WaitEndOfFrame{};
        }
    }
};

TEST(Physics, BodiesAreWhereTheirObjectsAreDrawnInEveryFrame) {
    for (Mover::By by : {Mover::By::FrameCall, Mover::By::Routine, Mover::By::Tween, Mover::By::EndOfFrame}) {
        Platform::Tweens tweens;
        TestSupport::DrawnFrames display;
        Engine engine{{}, &display, nullptr};
        Platform::DriveTweens(engine, tweens);
        engine.GetPhysics().SetGravity({0, 0});
        std::vector<Object*> dots;
        engine.LoadScene([&](Engine& e) {
            Object& ring = e.CreateObject("ring");
            for (BodyType type : {BodyType::Kinematic, BodyType::Dynamic}) {
                Object& dot = e.CreateObject("dot", &ring);
                dot.GetTransform().SetLocalPosition({type == BodyType::Kinematic ? 6.75f : -6.75f, 0, 0});
                dot.AddComponent<Platform::Sprite>();
                dot.AddComponent<Body>(type);
                dot.AddComponent<CircleCollider>(0.5f);
                dots.push_back(&dot);
            }
            Mover& mover = ring.AddComponent<Mover>();
            mover.by = by;
            mover.tweens = &tweens;
            mover.rim = dots[0];
        });
        for (int frame = 1; frame <= 20; ++frame) {
            engine.Frame();
            for (const Object* dot : dots) {
                const Vec2 body = dot->GetComponent<Body>()->Position();
                const Vec2 drawn = display.Where(*dot).value();
                EXPECT_NEAR(drawn.x, body.x, 1e-4f) << "mover " << static_cast<int>(by) << " frame " << frame;
                EXPECT_NEAR(drawn.y, body.y, 1e-4f) << "mover " << static_cast<int>(by) << " frame " << frame;
            }
        }
        EXPECT_GT(Platform::Distance(dots[0]->GetTransform().Position(), {6.75f, 0, 0}), 1.0f) << "it never moved";
    }
}

TEST(Physics, AContactReachesBothSidesOnceAndReEnablingIsANewBeginning) {
    World w;
    Object& dot = w.Dot("dot", {0, 0}, 0.5f, BodyType::Dynamic);
    Object& rim = w.Dot("rim", {0.6f, 0}, 0.5f, BodyType::Kinematic);
    w.Frames(5);
    EXPECT_EQ(Log(dot).others, std::vector<std::string>{"rim"});
    EXPECT_EQ(Log(rim).others, std::vector<std::string>{"dot"});

    CircleCollider& collider = *dot.GetComponent<CircleCollider>();
    collider.Disable();
    EXPECT_FALSE(collider.InWorld());
    w.Frames(3);
    EXPECT_EQ(Log(dot).others.size(), 1u);
    collider.Enable();
    w.Frames(3);
    EXPECT_EQ(Log(dot).others, (std::vector<std::string>{"rim", "rim"}));
    EXPECT_EQ(Log(rim).others, (std::vector<std::string>{"dot", "dot"}));

    // Disabled and enabled again within one frame: still a new beginning.
    collider.Disable();
    collider.Enable();
    w.Frames(2);
    EXPECT_EQ(Log(dot).others.size(), 3u);
    EXPECT_EQ(Log(rim).others.size(), 3u);
}

// A dot that touched a wall and was moved far off flies alone there; moved back onto the wall it
// touches anew, as it would if the world had stepped all along.
TEST(Physics, ATouchEndedWhileFlyingAloneBeginsAgainOnTheNextTouch) {
    World w;
    Object& wall = w.Wall("wall", {0, 0}, 0.5f);
    Object& dot = w.Dot("dot", {0, 0.8f}, 0.5f, BodyType::Dynamic);
    w.Frames(2);
    ASSERT_EQ(Log(dot).others, std::vector<std::string>{"wall"});

    dot.GetTransform().SetPosition({0, 20, 0});
    dot.GetComponent<Body>()->SetVelocity({10, 0});
    w.Frames(3);
    EXPECT_EQ(Log(dot).others.size(), 1u);
    const Vec2 far = dot.GetComponent<Body>()->Position();
    EXPECT_GT(far.x, 0.4f);  // it flew
    dot.GetTransform().SetPosition({0, 0.8f, 0});
    w.Frames(2);
    EXPECT_EQ(Log(dot).others, (std::vector<std::string>{"wall", "wall"}));
    EXPECT_EQ(Log(wall).others, (std::vector<std::string>{"dot", "dot"}));
}

// Each of the two walls, when told of the dot, switches the other wall off: whichever contact is
// delivered first, the other one's walls is out by then and its contact is dropped on both sides.
struct SwitchOff : Platform::ComponentOf<SwitchOff> {
    Object* other = nullptr;
    bool disableOnly = false;
    void OnContact(Object&) override {
        if (disableOnly)
            other->GetComponent<CircleCollider>()->Disable();
        else
            other->SetActive(false);
    }
};

TEST(Physics, AContactWhoseSideWasSwitchedOffEarlierInTheDeliveryIsDropped) {
    for (bool disableOnly : {false, true}) {
        World w;
        Object& dot = w.Dot("dot", {0, 0}, 0.5f, BodyType::Dynamic);
        Object& left = w.Wall("left", {-0.4f, 0}, 0.5f);
        Object& right = w.Wall("right", {0.4f, 0}, 0.5f);
        left.AddComponent<SwitchOff>().other = &right;
        right.AddComponent<SwitchOff>().other = &left;
        left.GetComponent<SwitchOff>()->disableOnly = right.GetComponent<SwitchOff>()->disableOnly = disableOnly;
        w.Frames(3);
        ASSERT_EQ(Log(dot).others.size(), 1u);
        const bool leftWon = Log(dot).others[0] == "left";
        const Object& winner = leftWon ? left : right;
        const Object& loser = leftWon ? right : left;
        EXPECT_EQ(Log(winner).others, std::vector<std::string>{"dot"});
        EXPECT_TRUE(Log(loser).others.empty());
        EXPECT_EQ(loser.ActiveSelf(), disableOnly);
    }
}

// Ways of taking a dot out of the world: a shot must then fly through where it stood.
TEST(Physics, SwitchedOffBodiesAndCollidersLeaveContact) {
    enum class Off { DisableCollider, DeactivateObject, DeactivateParent, DestroyObject };
    for (Off off : {Off::DisableCollider, Off::DeactivateObject, Off::DeactivateParent, Off::DestroyObject}) {
        World w;
        Object& holder = w.engine.CreateObject("holder");
        Object& rim = w.Dot("rim", {0, 2}, 0.3f, BodyType::Kinematic, &holder);
        Object& shot = w.Dot("shot", {0, 0}, 0.3f, BodyType::Dynamic);
        w.Frames(1);
        switch (off) {
            case Off::DisableCollider: rim.GetComponent<CircleCollider>()->Disable(); break;
            case Off::DeactivateObject: rim.SetActive(false); break;
            case Off::DeactivateParent: holder.SetActive(false); break;
            case Off::DestroyObject: w.engine.Destroy(rim); break;
        }
        shot.GetComponent<Body>()->AddImpulse({0, kShotSpeed});
        w.Frames(12);
        EXPECT_TRUE(Log(shot).others.empty()) << static_cast<int>(off);
        EXPECT_GT(shot.GetTransform().Position().y, 4.0f) << "the shot was stopped: " << static_cast<int>(off);
        if (off == Off::DeactivateObject || off == Off::DeactivateParent) {
            // Back on, it is in the way again.
            shot.GetTransform().SetPosition({0, 0, 0});
            rim.SetActive(true);
            holder.SetActive(true);
            w.Frames(12);
            EXPECT_EQ(Log(shot).others, std::vector<std::string>{"rim"}) << static_cast<int>(off);
        }
    }
}

// A body switched off and on again carries its object's collider and its children's, one made
// while it was off included; that one meets what it runs into as the body flies.
TEST(Physics, ABodyBackOnCarriesItsCollidersAndItsChildrensOnes) {
    World w;
    Object& dot = w.Dot("dot", {0, 0}, 0.3f, BodyType::Dynamic);
    Object& arm = w.engine.CreateObject("arm", &dot);
    arm.GetTransform().SetLocalPosition({2, 0, 0});
    arm.AddComponent<CircleCollider>(0.2f);
    w.Wall("wall", {-2, 4}, 0.2f);
    w.Frames(1);
    dot.SetActive(false);
    w.Frames(1);
    Object& late = w.engine.CreateObject("late", &dot);
    late.GetTransform().SetLocalPosition({-2, 0, 0});
    late.AddComponent<CircleCollider>(0.2f);
    late.AddComponent<ContactLog>();
    dot.SetActive(true);
    Body& body = *dot.GetComponent<Body>();
    for (const Object* o : {&dot, &arm, &late})
        EXPECT_EQ(o->GetComponent<CircleCollider>()->AttachedBody(), &body) << o->name;
    body.AddImpulse({0, 50});
    w.Frames(8);
    EXPECT_EQ(Log(late).others, std::vector<std::string>{"wall"});
    EXPECT_TRUE(Log(dot).others.empty());
}

TEST(Physics, CopiesOfATemplateMakeTheirOwnBodies) {
    World w;
    Object& prefab = w.Dot("prefab", {0, 0}, 0.3f, BodyType::Dynamic);
    prefab.SetActive(false);
    Object& a = w.engine.Instantiate(prefab);
    Object& b = w.engine.Instantiate(prefab);
    a.SetActive(true);
    b.SetActive(true);
    a.GetTransform().SetPosition({-5, 0, 0});
    b.GetTransform().SetPosition({5, 0, 0});
    w.Wall("leftWall", {-5, 2}, 0.3f);
    w.Wall("rightWall", {5, -2}, 0.3f);
    a.GetComponent<Body>()->AddImpulse({0, 50});
    b.GetComponent<Body>()->AddImpulse({0, -50});
    w.Frames(8);
    EXPECT_EQ(Log(a).others, std::vector<std::string>{"leftWall"});
    EXPECT_EQ(Log(b).others, std::vector<std::string>{"rightWall"});
    EXPECT_TRUE(Log(prefab).others.empty());
    EXPECT_FLOAT_EQ(prefab.GetTransform().Position().y, 0);
}

// A dot's reset adds a body to an object whose collider is already in the world, and a rim dot
// turns a dynamic body kinematic: the collider must move with the body it now has.
TEST(Physics, ABodyAddedLaterCarriesTheCollidersOfItsObject) {
    World w;
    Object& dot = w.engine.CreateObject("dot");
    CircleCollider& collider = dot.AddComponent<CircleCollider>(0.3f);
    dot.AddComponent<ContactLog>();
    EXPECT_EQ(collider.AttachedBody(), nullptr);
    w.Frames(1);
    Body& body = dot.AddComponent<Body>();
    EXPECT_EQ(collider.AttachedBody(), &body);
    w.Wall("wall", {0, 3}, 0.3f);
    body.AddImpulse({0, 50});
    w.Frames(6);
    EXPECT_EQ(Log(dot).others, std::vector<std::string>{"wall"});

    // Kinematic now: it follows its transform, and a shot meets it there.
    body.SetType(BodyType::Kinematic);
    dot.GetTransform().SetPosition({8, 4, 0});
    Object& shot = w.Dot("shot", {8, 0}, 0.3f, BodyType::Dynamic);
    w.Frames(1);
    shot.GetComponent<Body>()->AddImpulse({0, 50});
    w.Frames(8);
    EXPECT_EQ(Log(shot).others, std::vector<std::string>{"dot"});
    EXPECT_NEAR(dot.GetTransform().Position().x, 8.0f, 1e-5f);  // contacts do not push it
    EXPECT_NEAR(dot.GetTransform().Position().y, 4.0f, 1e-5f);
}

TEST(Physics, ScaleChangesTheColliderRadius) {
    World w;
    Object& dot = w.Dot("dot", {0, 0}, 0.25f, BodyType::Dynamic);
    Object& wall = w.Wall("wall", {1.0f, 0}, 0.25f);
    w.Frames(2);
    EXPECT_TRUE(Log(dot).others.empty());
    wall.GetTransform().SetLocalScale({4, 4, 1});  // radius 1: overlaps the dot
    w.Frames(2);
    EXPECT_EQ(Log(dot).others, std::vector<std::string>{"wall"});
}

}  // namespace

namespace {

// A dynamic body whose collider is off, slid about by its transform and stopped, is left asleep
// (nothing to compute); whatever it does next must still happen: it falls under gravity, flies
// at a velocity given later, and meets what it touches once its collider is back.
TEST(Physics, ADotWithItsColliderOffAndSlidAboutStillFallsFliesAndMeets) {
    struct Case {
        const char* what;
        Vec2 gravity;
        Vec2 velocityAfter;
        bool colliderBack;
    };
    for (const Case& c : {Case{"falls", {0, -10}, {0, 0}, false}, Case{"flies", {0, 0}, {0, 30}, false},
                          Case{"meets", {0, 0}, {0, 30}, true}}) {
        SCOPED_TRACE(c.what);
        World w;
        w.engine.GetPhysics().SetGravity(c.gravity);
        Object& dot = w.Dot("dot", {0, -5}, 0.5f, BodyType::Dynamic);
        w.Wall("target", {0, 3}, 0.5f);
        CircleCollider& collider = *dot.GetComponent<CircleCollider>();
        collider.Disable();
        dot.GetComponent<Body>()->SetVelocity({0, 0});
        for (int i = 0; i < 90; ++i) {  // slid along for a second and a half, then left alone
            if (i < 30) dot.GetTransform().SetPosition({0.01f * static_cast<float>(i), -5, 0});
            w.Frames(1);
        }
        const float y = dot.GetTransform().Position().y;
        if (c.gravity.y == 0) {
            EXPECT_FLOAT_EQ(y, -5);
        }
        if (c.colliderBack) collider.Enable();
        if (c.velocityAfter.y != 0) dot.GetComponent<Body>()->SetVelocity(c.velocityAfter);
        w.Frames(30);
        const float moved = dot.GetTransform().Position().y - y;
        if (c.gravity.y != 0) {
            EXPECT_LT(dot.GetTransform().Position().y, -6) << "under gravity it falls";
        }
        if (c.velocityAfter.y != 0 && !c.colliderBack) {
            EXPECT_NEAR(moved, 15, 0.5f);
        }
        if (c.colliderBack) {
            EXPECT_EQ(dot.GetComponent<ContactLog>()->others, std::vector<std::string>{"target"});
        }
    }
}


// Two worlds with a shot in flight, a waiting dot and a target; the waiting dot's collider is off in
// `off` (its pose waits in our fields) and on in `on` (the world steps it as any other).
struct WaitingDotWorlds {
    WaitingDotWorlds() {
        for (World* w : {&off, &on}) {
            w->Dot("flying", {8, -20}, 0.2f, BodyType::Dynamic).GetComponent<Body>()->SetVelocity({0, 5});
            w->Dot("waiting", {0, -5}, 0.5f, BodyType::Dynamic);
            w->Wall("target", {0, 3}, 0.5f);
        }
        offDot = off.engine.Find("waiting");
        onDot = on.engine.Find("waiting");
        offDot->GetComponent<CircleCollider>()->Disable();
    }
    // Kept, as a pooled dot is found by no look-up.
    Object& Waiting(const World& w) const { return &w == &off ? *offDot : *onDot; }
    // Where a waiting dot stands, to the bit.
    std::vector<std::uint32_t> Bits(const World& w) const {
        const Vec2 v = Waiting(w).GetComponent<Body>()->Position();
        return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y)};
    }
    // Both waiting dots, shot, fly 30 frames alike and meet the target on the same frame.
    void FlyAlike() {
        for (int frame = 0; frame < 30; ++frame) {
            for (World* w : {&off, &on}) w->Frames(1);
            ASSERT_EQ(Bits(off), Bits(on)) << "flying, frame " << frame;
        }
        EXPECT_EQ(Log(*offDot).others, std::vector<std::string>{"target"});
        EXPECT_EQ(Log(*offDot).frames, Log(*onDot).frames);
    }
    World off, on;
    Object* offDot = nullptr;
    Object* onDot = nullptr;
};

// While a shot flies the world steps every frame. A waiting dot (collider off, at rest) slid about
// meanwhile reads back, frame by frame and to the bit, what a dot with its collider on reads back
// (the world steps that one as any other), a slide to -0 included; once shot, both fly alike.
TEST(Physics, AWaitingDotSlidWhileTheWorldStepsIsWhereTheWorldsStepWouldHaveIt) {
    for (const float lastX : {0.19f, -0.0f}) {
        SCOPED_TRACE(lastX);
        WaitingDotWorlds worlds;
        for (int i = 0; i < 20; ++i) {
            const float x = i == 19 ? lastX : 0.01f * static_cast<float>(i);
            for (World* w : {&worlds.off, &worlds.on}) {
                worlds.Waiting(*w).GetTransform().SetPosition({x, -5 + 0.05f * static_cast<float>(i), 0});
                w->Frames(1);
            }
            ASSERT_EQ(worlds.Bits(worlds.off), worlds.Bits(worlds.on)) << "frame " << i;
        }
        worlds.Waiting(worlds.off).GetComponent<CircleCollider>()->Enable();
        for (World* w : {&worlds.off, &worlds.on}) worlds.Waiting(*w).GetComponent<Body>()->SetVelocity({0, 30});
        worlds.FlyAlike();
    }
}

// A waiting dot goes to its pool with its pose still waiting, is put somewhere else (a -0
// included) and comes back: with its collider back on before or after it is shot, it reads back,
// to the bit, what a dot whose pose was in the world all along reads back, and meets alike.
TEST(Physics, APooledWaitingDotComesBackWhereAnyDotWould) {
    for (const float backX : {0.25f, -0.0f})
        for (const bool colliderFirst : {true, false}) {
            SCOPED_TRACE(std::to_string(backX) + (colliderFirst ? " collider first" : " shot first"));
            WaitingDotWorlds worlds;
            for (int i = 0; i < 5; ++i)
                for (World* w : {&worlds.off, &worlds.on}) {
                    worlds.Waiting(*w).GetTransform().SetPosition({0.01f * static_cast<float>(i), -5, 0});
                    w->Frames(1);
                }
            for (World* w : {&worlds.off, &worlds.on}) {
                worlds.Waiting(*w).SetActive(false);
                w->Frames(2);
            }
            ASSERT_EQ(worlds.Bits(worlds.off), worlds.Bits(worlds.on)) << "in the pool";
            for (World* w : {&worlds.off, &worlds.on}) {
                Object& dot = worlds.Waiting(*w);
                dot.GetTransform().SetPosition({backX, -4, 0});
                dot.SetActive(true);
            }
            const auto shoot = [&] {
                for (World* w : {&worlds.off, &worlds.on}) worlds.Waiting(*w).GetComponent<Body>()->SetVelocity({0, 30});
            };
            if (!colliderFirst) shoot();
            worlds.Waiting(worlds.off).GetComponent<CircleCollider>()->Enable();
            if (colliderFirst) shoot();
            worlds.FlyAlike();
        }
}

// A dynamic body takes its object's world turn, its parent's included, when it is placed: a
// collider off to the side of it swings round with a parent's turn and meets what lies there.
TEST(Physics, ADynamicBodyTurnsWithItsParentsTurn) {
    for (const float degrees : {90.0f, 180.0f, 270.0f, 45.0f}) {
        SCOPED_TRACE(degrees);
        World w;
        Object& parent = w.engine.CreateObject("parent");
        Object& dot = w.engine.CreateObject("dot", &parent);
        dot.AddComponent<Body>(BodyType::Dynamic);
        Object& arm = w.engine.CreateObject("arm", &dot);
        arm.GetTransform().SetLocalPosition({2, 0, 0});
        arm.AddComponent<CircleCollider>(0.2f);
        arm.AddComponent<ContactLog>();
        const Vec2 there = Platform::Rotate({2, 0}, degrees);
        w.Wall("there", there, 0.2f);
        w.Frames(2);
        EXPECT_TRUE(Log(arm).others.empty()) << "the arm starts off to the right";
        parent.GetTransform().SetLocalRotationZ(degrees);
        w.Frames(2);
        EXPECT_EQ(Log(arm).others, std::vector<std::string>{"there"});
    }
}

}  // namespace

namespace {

// How many parts a frame's step takes for a rim dot carried round by its ring: as many as its
// sampled path (four chords of the arc) needs at one unit a part, and one for a slow turn. Turns
// on both sides of the one-part edge (about 8.4 degrees a frame at this radius).
TEST(Physics, ARimDotsStepIsSplitByTheArcItsRingTurnsItThrough) {
    constexpr float kRing = 6.75f;
    for (const float degrees : {0.5f, 5.0f, 8.0f, 8.3f, 8.6f, 9.0f, 12.0f, 20.0f, 40.0f}) {
        SCOPED_TRACE(degrees);
        World w;
        Object& ring = w.engine.CreateObject("ring");
        Object& rim = w.Dot("rim", {0, 0}, 0.2f, BodyType::Kinematic, &ring);
        rim.GetTransform().SetLocalPosition({kRing, 0, 0});
        w.Frames(1);
        ring.GetTransform().SetLocalRotationZ(degrees);
        w.Frames(1);
        const double chords = 4 * 2 * kRing * std::sin(degrees * 3.14159265358979 / 180 / 8);
        const int expected = std::max(1, static_cast<int>(std::ceil(chords / Platform::Physics::kMaxMovePerSubstep)));
        EXPECT_EQ(w.engine.GetPhysics().LastSubsteps(), expected) << "chords " << chords;
    }
}

// With nothing that could touch (no dynamic body with a collider), a step moves the kinematic
// bodies without the world's step: exactly where the world's step would have them.
TEST(Physics, KinematicBodiesWithNothingToMeetMoveAsTheWorldsStepMovesThem) {
    for (const float degreesPerFrame : {3.0f, -17.0f, 44.0f}) {
        SCOPED_TRACE(degreesPerFrame);
        World alone, watched;
        std::vector<Object*> rims[2];
        int side = 0;
        for (World* w : {&alone, &watched}) {
            Object& ring = w->engine.CreateObject("ring");
            ring.GetTransform().SetPosition({0.5f, -1.25f, 0});
            for (int i = 0; i < 3; ++i) {
                Object& rim = w->Dot("rim", {0, 0}, 0.2f, BodyType::Kinematic, &ring);
                rim.GetTransform().SetLocalPosition({6.75f - static_cast<float>(i), 0.3f * static_cast<float>(i), 0});
                rims[side].push_back(&rim);
            }
            ++side;
        }
        // A dot far away, standing still: it could be met, so this world steps as it always did.
        watched.Dot("far", {500, 500}, 0.2f, BodyType::Dynamic);
        for (int frame = 0; frame < 90; ++frame) {
            for (World* w : {&alone, &watched}) {
                Object& ring = *w->engine.Find("ring");
                ring.GetTransform().SetLocalRotationZ(ring.GetTransform().LocalRotationZ() + degreesPerFrame);
                // Breathing: the rim dots move in and out too.
                Object& first = *ring.Children().front();
                first.GetTransform().SetLocalPosition(first.GetTransform().LocalPosition() * (frame % 20 < 10 ? 0.99f : 1.01f));
                w->Frames(1);
            }
            for (std::size_t i = 0; i < rims[0].size(); ++i) {
                const Body& a = *rims[0][i]->GetComponent<Body>();
                const Body& b = *rims[1][i]->GetComponent<Body>();
                ASSERT_EQ(a.Position().x, b.Position().x) << "frame " << frame << " rim " << i;
                ASSERT_EQ(a.Position().y, b.Position().y) << "frame " << frame << " rim " << i;
                ASSERT_EQ(a.Velocity().x, b.Velocity().x) << "frame " << frame << " rim " << i;
                ASSERT_EQ(a.Velocity().y, b.Velocity().y) << "frame " << frame << " rim " << i;
            }
        }
        // Once something could meet them, the world steps the rim dots on from where they stood,
        // and a dot put on the first one meets it there.
        alone.Dot("far", {500, 500}, 0.2f, BodyType::Dynamic);
        for (World* w : {&alone, &watched})
            w->Dot("shot", rims[w == &alone ? 0 : 1].front()->GetComponent<Body>()->Position(), 0.2f, BodyType::Dynamic);
        for (int frame = 0; frame < 3; ++frame) {
            for (World* w : {&alone, &watched}) w->Frames(1);
            for (std::size_t i = 0; i < rims[0].size(); ++i)
                ASSERT_EQ(rims[0][i]->GetComponent<Body>()->Position(), rims[1][i]->GetComponent<Body>()->Position())
                    << "frame " << frame << " rim " << i;
        }
        const ContactLog& met = Log(*alone.engine.Find("shot"));
        ASSERT_FALSE(met.others.empty());
        EXPECT_EQ(met.frames.front(), Log(*watched.engine.Find("shot")).frames.front());
        EXPECT_EQ(met.others, Log(*watched.engine.Find("shot")).others);
    }
}

// A kinematic body that jumps (put somewhere on activation, or moved too far to sweep) while
// nothing can meet it keeps its new pose in our fields; a dot that comes later meets it where it
// landed, in the frame a world that steps all along has it.
TEST(Physics, AKinematicBodyThatJumpsWhileNothingCanMeetItIsMetWhereItLanded) {
    for (const bool reactivated : {true, false}) {
        SCOPED_TRACE(reactivated);
        const Vec2 landing = reactivated ? Vec2{6, 1} : Vec2{40, 1};
        World alone, watched;
        watched.Dot("far", {500, 500}, 0.2f, BodyType::Dynamic);
        for (World* w : {&alone, &watched}) {
            Object& rim = w->Dot("rim", {0, 0}, 0.2f, BodyType::Kinematic);
            w->Frames(2);
            if (reactivated) rim.SetActive(false);
            rim.GetTransform().SetPosition({landing.x, landing.y, 0});
            if (reactivated) rim.SetActive(true);
            w->Frames(1);
        }
        const Body& a = *alone.engine.Find("rim")->GetComponent<Body>();
        const Body& b = *watched.engine.Find("rim")->GetComponent<Body>();
        EXPECT_EQ(a.Position(), landing);
        EXPECT_EQ(a.Position(), b.Position());
        for (World* w : {&alone, &watched}) {
            w->Dot("shot", landing + Vec2{0.3f, 0}, 0.2f, BodyType::Dynamic);
            w->Dot("where it was", {0.3f, 0}, 0.2f, BodyType::Dynamic);
            w->Frames(2);
        }
        for (World* w : {&alone, &watched}) {
            SCOPED_TRACE(w == &alone ? "alone" : "watched");
            EXPECT_EQ(Log(*w->engine.Find("shot")).others, std::vector<std::string>{"rim"});
            EXPECT_TRUE(Log(*w->engine.Find("where it was")).others.empty());
        }
        EXPECT_EQ(Log(*alone.engine.Find("shot")).frames, Log(*watched.engine.Find("shot")).frames);
    }
}

// Rim dots out of reach of the shot sleep in Box2D while we move them, and while nothing is in
// reach at all the shot is moved by us too; with more dynamic dots than the step looks at, Box2D
// steps them all along. Both must give the same poses and velocities in every frame, and the shot
// must meet the same rim dot in the same frame, as it comes near.
TEST(Physics, RimDotsOutOfTheShotsReachMoveAsTheWorldsStepMovesThem) {
    int hits = 0;
    // The turn per frame, after the tenth frame, and where the shot starts. One ring stops: Box2D
    // lets rim dots standing still fall asleep half a second later, only in its own step.
    // Some fall and slow down through drag.
    struct Case {
        float degreesPerFrame, later, shotFrom, gravity, drag;
    };
    const Case cases[] = {{2, 2, -20, 0, 0},
                          {-9, -9, -20, -9.81f, 0.5f},
                          {30, 30, -20, 0, 0},
                          {-4.5f, -4.5f, -20, -30, 0},
                          {3, 0, -120, 0, 0.3f}};
    for (const auto& [degreesPerFrame, later, shotFrom, gravity, drag] : cases) {
        SCOPED_TRACE(degreesPerFrame);
        World reached, crowded;
        for (World* w : {&reached, &crowded}) w->engine.GetPhysics().SetGravity({0, gravity});
        for (int i = 0; i < 9; ++i) crowded.Dot("far", {500, 500 + 2.0f * static_cast<float>(i)}, 0.2f, BodyType::Dynamic);
        std::vector<Object*> rims[2];
        int side = 0;
        for (World* w : {&reached, &crowded}) {
            Object& ring = w->engine.CreateObject("ring");
            for (int i = 0; i < 3; ++i) {
                Object& rim = w->Dot("rim " + std::to_string(i), {0, 0}, 0.5f, BodyType::Kinematic, &ring);
                const float angle = 2.0944f * static_cast<float>(i);
                rim.GetTransform().SetLocalPosition({6.75f * std::cos(angle), 6.75f * std::sin(angle), 0});
                rims[side].push_back(&rim);
            }
            w->Frames(2);
            Object& shot = w->Dot("shot", {0.3f, shotFrom}, 0.5f, BodyType::Dynamic);
            shot.GetComponent<Body>()->SetVelocity({0, kShotSpeed});
            shot.GetComponent<Body>()->SetDrag(drag);
            ++side;
        }
        for (int frame = 0; frame < 60; ++frame) {
            for (World* w : {&reached, &crowded}) {
                Object& ring = *w->engine.Find("ring");
                ring.GetTransform().SetLocalRotationZ(ring.GetTransform().LocalRotationZ() + (frame < 10 ? degreesPerFrame : later));
                w->Frames(1);
            }
            for (std::size_t i = 0; i < rims[0].size(); ++i) {
                const Body& a = *rims[0][i]->GetComponent<Body>();
                const Body& b = *rims[1][i]->GetComponent<Body>();
                ASSERT_EQ(a.Position(), b.Position()) << "frame " << frame << " rim " << i;
                ASSERT_EQ(a.Velocity(), b.Velocity()) << "frame " << frame << " rim " << i;
            }
            const Body& shotA = *reached.engine.Find("shot")->GetComponent<Body>();
            const Body& shotB = *crowded.engine.Find("shot")->GetComponent<Body>();
            ASSERT_EQ(shotA.Position(), shotB.Position()) << "frame " << frame;
            ASSERT_EQ(shotA.Velocity(), shotB.Velocity()) << "frame " << frame;
        }
        const ContactLog& met = Log(*reached.engine.Find("shot"));
        hits += met.others.empty() ? 0 : 1;
        EXPECT_EQ(met.others, Log(*crowded.engine.Find("shot")).others);
        EXPECT_EQ(met.frames, Log(*crowded.engine.Find("shot")).frames);
    }
    EXPECT_GE(hits, 2);  // the shot meets rim dots, not only gaps
}

}  // namespace

namespace {

// The shortest turn takes a short cut inside half a turn: it must give what folding the
// difference gives, to the bit, zeros' signs and the edges at half a turn included.
TEST(Physics, TheShortestTurnIsTheFoldedDifferenceToTheBit) {
    const auto folded = [](float from, float to) {
        float d = Platform::RemainderDegrees(to - from);
        if (d <= -180.0f) d += 360.0f;
        return d;
    };
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    std::vector<std::pair<float, float>> cases = {
        {0.0f, 0.0f},     {-0.0f, 0.0f},   {0.0f, -0.0f},   {10.0f, 10.0f},  {0.0f, 180.0f},
        {180.0f, 0.0f},   {0.0f, -180.0f}, {359.5f, 0.25f}, {0.25f, 359.5f}, {90.0f, 269.99998f},
        {90.0f, 270.0f},  {90.0f, 270.00003f}, {-720.0f, 1e6f}, {1e13f, 5.0f}, {5.0f, INFINITY},
        {5.0f, NAN}};
    for (int i = -2000; i <= 2000; ++i) cases.push_back({12.5f, 12.5f + 0.1875f * static_cast<float>(i)});
    for (const auto& [from, to] : cases) {
        const float turn = Platform::PhysicsMath::TurnDegrees(from, to);
        if (std::isnan(folded(from, to))) {
            EXPECT_TRUE(std::isnan(turn)) << from << " to " << to;
        } else {
            EXPECT_EQ(bits(turn), bits(folded(from, to))) << from << " to " << to << ": " << turn;
        }
    }
}

}  // namespace
