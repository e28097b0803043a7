// The bot as a player: from the main screen, through screens that open, losses and the slides
// between levels, by taps only.
#include <gtest/gtest.h>

#include "bot/Autoplayer.h"
#include "core/GameManager.h"
#include "flow/Constant.h"
#include "support/BotRuns.h"
#include "support/GameFixture.h"

namespace {

using Trelvik::Pindrift::Autoplayer;
using Trelvik::Pindrift::LevelRun;

// Plays until the level is won or lost, or the frames run out.
void PlayOut(LevelRun& run, Autoplayer& bot, long frames = 60 * 120) {
    for (long f = 0; f < frames && !run.Over(); ++f) {
        bot.BeforeFrame(run.GetEngine());
        run.Frame();
    }
}

TEST(Autoplayer, WinsLevelOneFromTheMainScreenOnEverySeed) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        TestSupport::ScratchFolder folder;
        LevelRun run(TestSupport::RunSetup(folder, 1, seed));
        Autoplayer bot;
        PlayOut(run, bot);
        EXPECT_TRUE(run.Won());
        EXPECT_EQ(bot.GetStats().buttonPresses, 1);  // Play
        EXPECT_EQ(bot.GetStats().taps, 6);
    }
}

TEST(Autoplayer, ClosesAnOpenScreenByItsCloseButtonThenPlays) {
    TestSupport::ScratchFolder folder;
    LevelRun run(TestSupport::RunSetup(folder, 5));
    ASSERT_TRUE(run.PressButton("LanguageButton"));
    run.Frame();
    ASSERT_NE(run.GetEngine().Find("TransClose"), nullptr);
    Autoplayer bot;
    bot.BeforeFrame(run.GetEngine());
    run.Frame();
    EXPECT_EQ(run.GetEngine().Find("TransClose"), nullptr);
    ASSERT_NE(run.GetEngine().Find("PlayButton"), nullptr);
    PlayOut(run, bot);
    EXPECT_TRUE(run.Won());
    EXPECT_EQ(bot.GetStats().buttonPresses, 2);
}

class AutoplayerSession : public TestSupport::GameFixture {};

// One session over many levels: each won level slides on to the next, each lost one is built
// again, and the bot plays every board it is given.
TEST_F(AutoplayerSession, PlaysOnThroughLossesAndSlides) {
    Launch();
    Autoplayer bot({.missEvery = 3});
    for (long f = 0; f < 60 * 600 && prefs->GetInt(Trelvik::Pindrift::Constant::LAST_LEVEL_PLAYED, 0) < 16; ++f) {
        bot.BeforeFrame(*engine);
        engine->Frame();
    }
    EXPECT_EQ(prefs->GetInt(Trelvik::Pindrift::Constant::LAST_LEVEL_PLAYED, 0), 16);
    int passes = 0, fails = 0;
    for (const std::string& name : Events()) {
        passes += name.starts_with("level");
        fails += name.starts_with("fail");
    }
    EXPECT_EQ(passes, 15);
    // Every third board takes a shot into the ring on purpose.
    EXPECT_GE(fails, 4);
    EXPECT_LE(fails, 10);
}

}  // namespace
