#include "platform/tween/TweenTargets.h"

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"
#include "platform/tween/TweenTestSupport.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace {

using namespace Platform;

// The engine drives the manager in its tween phase, as the app wires it.
struct TargetsFixture : ::testing::Test {
    // Members are destroyed in reverse order of declaration, so this has to stay above the engine.
    Tweens tweens;  // outlives the engine, whose quitting still lets go of tweens
    Engine engine{EngineConfig{}, nullptr, nullptr};
    void SetUp() override { DriveTweens(engine, tweens); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    // The sprite starts opaque red, so the fade tests can tell a changed alpha from a changed
    // colour channel.
    Object& Dot(const char* name, Object* parent = nullptr) {
        Object& o = engine.CreateObject(name, parent);
        o.AddComponent<Sprite>().color = {1, 0, 0, 1};
        return o;
    }
};

TEST_F(TargetsFixture, TimeScaleZeroStopsMovesButNotRealTimeCalls) {
    Object& dot = Dot("dot");
    int opened = 0;
    // This move runs on scaled time, while the call below passes true to run on real time.
    tweens.Play(MoveYTo(dot.GetTransform(), -3, 0.3f));
    tweens.DelayedCall(0.1f, [&] { ++opened; }, true);
    engine.GetTime().timeScale = 0;
    // Twelve frames are 0.2 s of real time, past the 0.1 s delay, yet the move gets no time at all
    // and y stays exactly 0.
    Frames(12);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dot.GetTransform().Position().y, 0);
    engine.GetTime().timeScale = 1;
    Frames(19);  // 0.3 s of 1/60 s frames, and one spare for rounding
    EXPECT_FLOAT_EQ(dot.GetTransform().Position().y, -3);
}

TEST_F(TargetsFixture, KillingADotsTransformTweensLeavesItsFadeAlone) {
    Object& dot = Dot("dot");
    Sprite& sprite = *dot.GetComponent<Sprite>();
    // The odd z is there to show that moves of x and y alone keep the third coordinate.
    dot.GetTransform().SetPosition({0, -2, -0.1f});
    tweens.Play(MoveYTo(dot.GetTransform(), -1, 0.3f));
    tweens.Play(MoveXTo(dot.GetTransform(), 4, 0.3f));
    tweens.Play(FadeTo(sprite, 0, 0.3f));
    // Six frames are 0.1 s, a third of the way, so all three tweens are still running when the
    // kill comes.
    Frames(6);
    // Both moves are keyed on the transform and the fade on the sprite, hence two and not three.
    EXPECT_EQ(tweens.KillTarget(&dot.GetTransform()), 2);
    const Vec3 stopped = dot.GetTransform().Position();
    sprite.color.g = 0.5f;  // the board recolours the dot mid-fade: a fade changes only the alpha
    // With the six frames before, this makes 26, or about 0.43 s, so the 0.3 s fade has reached
    // its end.
    Frames(20);
    EXPECT_EQ(dot.GetTransform().Position(), stopped);
    EXPECT_EQ(stopped.z, -0.1f);
    EXPECT_EQ(sprite.color, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TargetsFixture, RotationsTurnTheWorldOrTheLocalAngle) {
    Object& pivot = engine.CreateObject("pivot");
    // The turned parent separates the two kinds of angle: ring and other both start at local 0,
    // which is world 300.
    pivot.GetTransform().SetRotationZ(300);
    Object& ring = engine.CreateObject("ring", &pivot);
    Object& other = engine.CreateObject("other", &pivot);
    tweens.Play(RotateTo(ring.GetTransform(), 400, 0.5f, RotateMode::Beyond360).SetEase(Ease::Linear));
    tweens.Play(LocalRotateTo(other.GetTransform(), -500, 0.5f, RotateMode::Beyond360).SetEase(Ease::Linear));
    Frames(15);  // a quarter of a second
    EXPECT_NEAR(ring.GetTransform().RotationZ(), 350, 1e-2f);       // world 300 -> 400
    EXPECT_NEAR(other.GetTransform().LocalRotationZ(), 110, 1e-2f);  // local 0 -> -500, half way: -250
    // That makes 31 frames, one more than the 0.5 s needs. World 400 reads as 40, which is local
    // 100 under a parent at 300, and local -500 reads as 220.
    Frames(16);
    EXPECT_NEAR(ring.GetTransform().RotationZ(), 40, 1e-2f);
    EXPECT_NEAR(ring.GetTransform().LocalRotationZ(), 100, 1e-2f);
    EXPECT_NEAR(other.GetTransform().LocalRotationZ(), 220, 1e-2f);
}

TEST_F(TargetsFixture, CameraShakeReturnsHomeAndIsKeyedOnTheCameraTransform) {
    Object& cam = engine.CreateObject("camera");
    Camera& camera = cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 0, -10});
    int done = 0;
    const ShakeSettings settings{.strength = 2, .vibrato = 20, .randomness = 90, .snapping = false, .fadeOut = true};
    tweens.Play(ShakePosition(camera, 0.3f, settings), {.onComplete = [&] { ++done; }});
    float farthest = 0;
    // The shake is stepped one frame at a time so that its reach is checked on the way. Twenty
    // frames last 0.33 s, enough for the 0.3 s shake to finish inside the loop.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const float reach = Distance(cam.GetTransform().Position(), {0, 0, -10});
        EXPECT_LE(reach, 2.0f + 1e-4f);
        farthest = std::max(farthest, reach);
    }
    EXPECT_EQ(done, 1);
    EXPECT_GT(farthest, 0.5f);
    // Exact equality matters here: a shake that left a small remainder would make the camera drift
    // a little with each one.
    EXPECT_EQ(cam.GetTransform().Position(), (Vec3{0, 0, -10}));

    tweens.Play(ShakePosition(camera, 1, settings));
    // The tween was made from the camera component, but its key is the transform that it moves.
    // The first shake has finished, so the kill below counts just this one.
    EXPECT_TRUE(tweens.HasTweens(&cam.GetTransform()));
    EXPECT_EQ(tweens.KillTarget(&cam.GetTransform()), 1);
}

TEST_F(TargetsFixture, WindowSlideEntersFromTheLeftAndTheBackdropFadesIn) {
    Object& window = engine.CreateObject("window");
    UiRect& panel = window.AddComponent<UiRect>();
    UiImage& backdrop = window.AddComponent<UiImage>();
    panel.anchoredPosition = {720, 0};  // where the last close left it
    // A zero duration writes the value inside Play, without a frame. The slide started next
    // therefore begins at -720 and not at 720.
    tweens.Play(AnchoredXTo(panel, -720, 0));
    EXPECT_EQ(panel.anchoredPosition.x, -720);
    tweens.Play(AnchoredXTo(panel, 0, 0.35f));
    // The same pattern for the colour: clear it at once, then fade in from clear.
    tweens.Play(ColorTo(backdrop, {0, 0, 0, 0}, 0));
    tweens.Play(ColorTo(backdrop, {1, 0.88f, 0.78f, 0.7f}, 0.35f));
    Frames(2);
    EXPECT_LT(panel.anchoredPosition.x, 0);
    EXPECT_GT(panel.anchoredPosition.x, -720);
    // Together with the two frames before, 23 frames last 0.38 s, just past the 0.35 s of both
    // tweens.
    Frames(21);
    EXPECT_EQ(panel.anchoredPosition.x, 0);
    EXPECT_EQ(backdrop.color, (Color{1, 0.88f, 0.78f, 0.7f}));

    // Through a getter and setter with a key of its own.
    float x = 5;
    int key = 0;
    tweens.Play(AnchoredXTo([&] { return x; }, [&](float v) { x = v; }, &key, 9, 1));
    EXPECT_EQ(tweens.KillTarget(&key), 1);
}

TEST_F(TargetsFixture, KillTweensOfReachesTheObjectAndItsChildrenOnly) {
    Object& dot = Dot("dot");
    Object& trail = Dot("trail", &dot);
    Object& other = Dot("other");
    tweens.Play(MoveTo(dot.GetTransform(), {1, 1, 0}, 1));
    tweens.Play(FadeTo(*trail.GetComponent<Sprite>(), 0, 1));
    // This call is keyed on the object itself, the move on its transform and the fade on a child's
    // sprite. The count of three below needs all of these kinds of key to be covered.
    tweens.DelayedCall(0.5f, [] {}, false, &dot);
    tweens.Play(FadeTo(*other.GetComponent<Sprite>(), 0, 0.2f));
    EXPECT_EQ(KillTweensOf(tweens, dot), 3);
    // Nothing is left to write into the object once it is freed.
    engine.Destroy(dot);
    // Twenty frames are 0.33 s, so the untouched 0.2 s fade ends by itself and the manager is left
    // empty.
    Frames(20);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(other.GetComponent<Sprite>()->color.a, 0);
}

TEST_F(TargetsFixture, DestroyingAnObjectEndsItsTweensAndLeavesOthers) {
    Object& dot = Dot("dot");
    Object& ring = Dot("ring", &dot);
    Object& other = Dot("other");
    tweens.Play(MoveTo(dot.GetTransform(), {1, 1, 0}, 1));
    tweens.Play(FadeTo(*ring.GetComponent<Sprite>(), 0, 1));
    tweens.Play(FadeTo(*other.GetComponent<Sprite>(), 0, 0.2f));
    engine.Destroy(dot);
    // The count has dropped before another frame runs and without a call to KillTweensOf:
    // destroying the object is enough once the fixture has joined engine and manager. The child's
    // fade goes with its parent.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Frames(20);  // under the sanitizers: nothing writes into the freed objects
    EXPECT_EQ(other.GetComponent<Sprite>()->color.a, 0);
}

// A runner keeps its slide's axis and its fade's values at hand; a slot taken again by another kind
// of tween, or by a slide of another object, must write only what its new tween says.
TEST_F(TargetsFixture, AFreedSlotKeepsNothingOfItsSlideOrFade) {
    Object& a = Dot("a");
    Object& b = Dot("b");
    TweenHandle slide = tweens.Play(MoveYTo(a.GetTransform(), 3, 0.5f).SetEase(Ease::Linear));
    Frames(6);
    EXPECT_NEAR(a.GetTransform().Position().y, 0.6f, 1e-5f);
    slide.Kill();
    const Vec3 stopped = a.GetTransform().Position();

    TweenTest::Value value;
    TweenHandle setter = tweens.Play(FloatTween(value.Get(), value.Set(), 1, 0.5f).SetEase(Ease::Linear));
    Frames(6);
    EXPECT_NEAR(value.v, 0.2f, 1e-5f);
    setter.Kill();
    const float valueAtKill = value.v;

    Sprite& sprite = *a.GetComponent<Sprite>();
    TweenHandle fade = tweens.Play(FadeTo(sprite, 0, 0.5f).SetEase(Ease::Linear));
    Frames(6);
    EXPECT_NEAR(sprite.color.a, 0.8f, 1e-5f);
    fade.Kill();
    const float alphaAtKill = sprite.color.a;

    tweens.Play(MoveXTo(b.GetTransform(), -2, 0.5f).SetEase(Ease::Linear));
    Frames(40);
    EXPECT_FLOAT_EQ(b.GetTransform().Position().x, -2);
    EXPECT_EQ(a.GetTransform().Position(), stopped);
    EXPECT_EQ(value.v, valueAtKill);
    EXPECT_EQ(sprite.color.a, alphaAtKill);

    // A one-step sequence that plays back and forth reaches its lone step through the walk.
    tweens.Play(Sequence().Append(MoveYTo(b.GetTransform(), 1, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo));
    Frames(15);
    EXPECT_NEAR(b.GetTransform().Position().y, 0.5f, 1e-5f);
    Frames(30);
    EXPECT_NEAR(b.GetTransform().Position().y, 0.5f, 1e-5f);  // on its way back
    Frames(20);
    EXPECT_EQ(b.GetTransform().Position().y, 0);
    EXPECT_EQ(b.GetTransform().Position().x, -2);
    EXPECT_EQ(a.GetTransform().Position(), stopped);
}

// A column's slides played together share the frame's work on one clock: each dot must still go
// where a setter tween takes its twin, also when one of the column is stopped on the way.
TEST_F(TargetsFixture, SlidesPlayedTogetherMoveEachDotAsAlone) {
    constexpr int n = 4;
    for (const int killed : {-1, 0, 2}) {
        SCOPED_TRACE(killed);
        Object* dots[n];
        Object* twins[n];
        TweenHandle slides[n], twinSlides[n];
        for (int k = 0; k < n; ++k) {
            dots[k] = &Dot("dot");
            twins[k] = &Dot("twin");
            dots[k]->GetTransform().SetPosition({0.5f, -0.7f * float(k), 0});
            twins[k]->GetTransform().SetPosition({0.5f, -0.7f * float(k), 0});
        }
        for (int k = 0; k < n; ++k) slides[k] = tweens.Play(MoveYTo(dots[k]->GetTransform(), -0.7f * float(k + 1), 0.3f));
        for (int k = 0; k < n; ++k) {
            Transform* t = &twins[k]->GetTransform();
            twinSlides[k] = tweens.Play(FloatTween([t] { return t->Position().y; },
                                                   [t](float y) {
                                                       Vec3 p = t->Position();
                                                       p.y = y;
                                                       t->SetPosition(p);
                                                   },
                                                   -0.7f * float(k + 1), 0.3f));
        }
        for (int frame = 0; frame < 25; ++frame) {
            if (frame == 7 && killed >= 0) {
                slides[killed].Kill();
                twinSlides[killed].Kill();
            }
            Frames(1);
            for (int k = 0; k < n; ++k) {
                ASSERT_EQ(dots[k]->GetTransform().Position(), twins[k]->GetTransform().Position())
                    << "frame " << frame << " dot " << k;
            }
        }
        for (int k = 0; k < n; ++k) {
            if (k != killed) {
                EXPECT_EQ(dots[k]->GetTransform().Position().y, -0.7f * float(k + 1));
            }
        }
    }
}

}  // namespace
