// What tells the player what happened: a tick at each tap, a red flash and pulse at a loss, a
// burst and a caption at a win, the first level's hint. In the real scene, headless.
#include "core/BoardFeedback.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/RingGuide.h"
#include "flow/Constant.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/UiText.h"
#include "support/GameFixture.h"

namespace {

using Trelvik::Pindrift::BoardFeedback;
using Trelvik::Pindrift::Constant;
using Trelvik::Pindrift::DotManager;

// Hears which clips the game plays, by file name.
class HeardSound final : public Platform::SoundDevice {
public:
    // File names in the order they were played; a test clears it to listen from a chosen moment.
    std::vector<std::string> played;
    Platform::ClipId LoadClip(const std::string& path) override {
        // Without a slash, find_last_of gives npos, and adding 1 wraps it to 0, so the whole path
        // is kept.
        files_.push_back(path.substr(path.find_last_of('/') + 1));
        // Ids count from 1: the first clip loaded gets 1 and sits at index 0 of files_, which is
        // why Play subtracts 1. An id that was never handed out makes at() throw there.
        return static_cast<Platform::ClipId>(files_.size());
    }
    double ClipLength(Platform::ClipId) const override { return 0.1; }
    Platform::VoiceId Play(Platform::ClipId clip, bool, float) override {
        played.push_back(files_.at(static_cast<std::size_t>(clip - 1)));
        return static_cast<Platform::VoiceId>(played.size());
    }
    void Stop(Platform::VoiceId) override {}
    // Each voice counts as finished at once, so nothing here waits for a sound to end.
    bool Playing(Platform::VoiceId) const override { return false; }
    void SetMuted(Platform::VoiceId, bool) override {}

private:
    std::vector<std::string> files_;
};

class Feedback : public TestSupport::GameFixture {
protected:
    HeardSound heard;  // outlives the session, which TearDown ends
    // The tests take a null result as "not on screen". TextOf and Guide use the result unchecked,
    // so assert that an object is shown before asking for its text.
    Platform::Object* Shown(const std::string& name) { return engine->Find(name); }
    std::string TextOf(const std::string& name) { return Shown(name)->GetComponent<Platform::UiText>()->text; }
    Platform::Sprite& Guide() { return *engine->Find("RingGuide")->GetComponent<Platform::Sprite>(); }
};

TEST_F(Feedback, ATapIsAnsweredInItsOwnFrameTheDotLeavesAndATickSounds) {
    sound = &heard;
    Launch();
    PlayFromMainScreen();
    DotManager* front = Game().Dots[0];
    const float slot = front->GetTransform().Position().y;
    // Forgets what played on the way to the board, so the comparison below covers the tap alone.
    heard.played.clear();
    Shoot();
    EXPECT_EQ(heard.played, (std::vector<std::string>{"launch.wav"}));
    EXPECT_GT(front->GetTransform().Position().y, slot) << "the dot has left in the tap's frame";
}

TEST_F(Feedback, TheFirstLevelShowsTheHintUntilItsFirstShotAndNoOtherLevelDoes) {
    Launch();
    EXPECT_FALSE(Shown("TapHint")) << "not over the main screen";
    PlayFromMainScreen();
    ASSERT_TRUE(Shown("TapHint"));
    EXPECT_EQ(TextOf("TapHint"), "Tap to shoot");
    Shoot();
    EXPECT_FALSE(Shown("TapHint"));
    Seconds(0.3);
    // With the shot above these make six, which clears level 1; the pauses give each dot time to
    // arrive before the next one leaves.
    for (int i = 0; i < 5; ++i) {
        Shoot();
        Seconds(0.3);
    }
    Seconds(1);
    ASSERT_EQ(Game().UsingDataNum, 2);
    EXPECT_FALSE(Shown("TapHint"));
}

TEST_F(Feedback, AWinBurstsAtTheTargetAndShowsACaptionThatFadesOverTheNextLevelsStart) {
    Launch();
    PlayFromMainScreen();
    // Read before the win, because the caption's size changes while it shows and must return to
    // this value.
    const float size = BoardFeedback::Instance->winCaption->fontSize;
    for (int i = 0; i < 6; ++i) {
        Shoot();
        Seconds(0.3);
    }
    while (!Game().success) Frames(1);
    const auto* burst = engine->Find("WinBurst")->GetComponent<Platform::ParticleEmitter>();
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_EQ(burst->startColor, Game().destroyerCollider->color);
    EXPECT_LT(Platform::Distance(burst->GetTransform().Position(), Game().destroyerCollider->GetTransform().Position()),
              1e-3f);
    ASSERT_TRUE(Shown("WinCaption"));
    EXPECT_EQ(TextOf("WinCaption"), "Well done!");

    Seconds(0.7);
    ASSERT_EQ(Game().UsingDataNum, 2) << "the next level is built on time";
    EXPECT_TRUE(Shown("WinCaption"));
    EXPECT_TRUE(Game().canShoot);
    // 0.7 seconds have already run, so this ends 0.05 seconds past the caption's full time.
    Seconds(BoardFeedback::kCaptionSeconds - 0.7 + 0.05);
    EXPECT_FALSE(Shown("WinCaption"));
    EXPECT_FLOAT_EQ(BoardFeedback::Instance->winCaption->fontSize, size) << "back to its own size";
}

TEST_F(Feedback, ALossFlashesTheTouchedRimDotAndPulsesTheRingRedAndBothAreOverWhenTheLevelIsBuiltAgain) {
    Launch(2);
    PlayFromMainScreen();
    // Colour and thickness are copied before the loss, to compare with once the level is built
    // again.
    const Platform::Color guide = Guide().color;
    const float thickness = Guide().thickness;
    WaitForARimDotAhead();
    // Called directly, with no level won, so that the loss has a caption to remove.
    BoardFeedback::Instance->Won();  // a win's caption still showing
    ShootIntoTheRing();

    Platform::Object* flash = Shown("LossFlash");
    ASSERT_TRUE(flash);
    std::vector<DotManager*> rim;
    Game().container->GetComponentsInChildren(rim, false);
    // Starts at the largest float, so a ring with no rim dots fails the check below instead of
    // passing it. Distances are taken in the plane only, leaving depth out.
    float nearest = std::numeric_limits<float>::max();
    for (const DotManager* r : rim)
        nearest = std::min(nearest, (flash->GetTransform().Position() - r->GetTransform().Position()).XY().Length());
    EXPECT_LT(nearest, 1e-3f) << "on a rim dot";
    // The last entry is the newest shot, the one that hit.
    const Platform::Vec3 shot = Game().lastShoots->back()->GetTransform().Position();
    EXPECT_LT((flash->GetTransform().Position() - shot).XY().Length(), 1.1f) << "the one the shot touched";
    EXPECT_GT(flash->GetComponent<Platform::Sprite>()->color.a, 0.8f);
    EXPECT_GT(Guide().color.r, 0.9f);
    EXPECT_LT(Guide().color.g, 0.5f) << "the ring turns red";
    EXPECT_GT(Guide().thickness, 2 * thickness);
    EXPECT_FALSE(Shown("WinCaption")) << "no praise over a loss";

    Seconds(Constant::DELAY_TRANSITION + 0.15f);  // the shake, then the level is built and opens again
    EXPECT_FALSE(Game().isGameOver);
    EXPECT_FALSE(Shown("LossFlash"));
    // Exact equality: the guide must get its old colour back, not merely fade close to it.
    EXPECT_EQ(Guide().color, guide);
    EXPECT_FLOAT_EQ(Guide().thickness, thickness);
}

}  // namespace
