// The keyboard and a controller in the real scene (a controller's A, B and d-pad arrive as Enter,
// Escape and the arrows): the focus over what is in front, Escape, Enter and the shot keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/InputTouch.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFocus.h"
#include "support/GameFixture.h"

namespace {

using Trelvik::Pindrift::InputTouch;
namespace Key = Platform::Key;

class Keys : public TestSupport::GameFixture {
protected:
    // Sends the keys and runs exactly one frame, so a test sees the state right after the key. A
    // held pointer sets primaryDown but not primaryPressed: it rests on the screen and does not
    // count as a new tap.
    void Press(std::vector<int> keys, std::optional<Platform::Vec2> held = std::nullopt) {
        Platform::FrameInput input;
        input.keysPressed = std::move(keys);
        if (held) {
            input.primaryDown = true;
            input.pointer = *held;
        }
        engine->InjectInput(input);
        engine->Frame();
    }
    void Press(int key) { Press(std::vector<int>{key}); }
    // An empty string means that no button has the focus ring, which lets tests compare names
    // without handling null.
    std::string Focused() {
        const Platform::UiButton* button = engine->FindComponent<Platform::UiFocus>()->Focused();
        return button ? button->GetObject().name : "";
    }
    bool Shows(const std::string& name) { return engine->Find(name) != nullptr; }
    bool Blocked() { return InputTouch::BLOCK_INPUT->Blocked(); }
    // Dots still in the column. A shot takes one away at once, so a change in this number is how
    // these tests detect a shot.
    std::size_t Waiting() { return Game().Dots.size(); }
};

TEST_F(Keys, TabWalksTheMainScreenInOrderWrappingAndShiftTabGoesBack) {
    Launch();
    EXPECT_EQ(Focused(), "") << "no ring until a key asks for it";
    std::vector<std::string> seen;
    // The main screen has five buttons in the Tab order, so the sixth Tab must land on PlayButton
    // again.
    for (int i = 0; i < 6; ++i) {
        Press(Key::Tab);
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"PlayButton", "SoundButton", "LanguageButton", "SettingButton",
                                              "RateButton", "PlayButton"}));
    Press(Key::BackTab);
    EXPECT_EQ(Focused(), "RateButton");
    Press(Key::BackTab);
    EXPECT_EQ(Focused(), "SettingButton");
    // By Tab order the button after SettingButton would be RateButton; Down reaches PlayButton
    // instead, because arrows follow the layout.
    Press(Key::Down);
    EXPECT_EQ(Focused(), "PlayButton") << "the arrows go by place";
    Tap({100, 700});
    EXPECT_EQ(Focused(), "") << "a press of the pointer hides the ring";
}

TEST_F(Keys, EnterPressesTheFocusedButtonOfTheScreenInFrontAndNeverShootsThere) {
    Launch();
    Press(Key::Enter);
    EXPECT_EQ(Focused(), "PlayButton") << "with none focused, Enter only shows where it is";
    EXPECT_TRUE(Shows("MainUI"));
    Press(Key::Enter);
    EXPECT_FALSE(Shows("MainUI"));
    EXPECT_FALSE(Blocked());
    // Taps in the first tenth of a second after Play are ignored, so wait past that before going
    // on.
    Seconds(0.2);

    Press(Key::Tab);
    EXPECT_EQ(Focused(), "GameSettingButton") << "with no screen open, the game screen's buttons";
    Press(Key::Enter);
    ASSERT_TRUE(Shows("SettingUI"));
    EXPECT_EQ(Focused(), "") << "the focus stays with the screen it was on";
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "SettingClose");
    Press(Key::Enter);
    EXPECT_FALSE(Shows("SettingUI"));
    // Gives a stray shot time to show. Level 1 starts with six dots, so a count of six proves that
    // closing the panel used up the Enter.
    Seconds(0.3);
    EXPECT_EQ(Waiting(), 6u) << "the Enter that closed the panel shot nothing";
    EXPECT_EQ(Focused(), "") << "the focus went to the panel with Tab, and the panel is gone";
    Press(Key::Enter);
    EXPECT_EQ(Waiting(), 5u) << "with no ring, Enter shoots";
}

TEST_F(Keys, EscapeClosesTheScreenInFrontAsItsCloseButtonDoesElseOpensTheSettings) {
    Launch();
    Press(Key::Escape);
    EXPECT_TRUE(Shows("SettingUI")) << "the main screen is not closed: the settings open over it";
    EXPECT_TRUE(Shows("MainUI"));
    Press(Key::Escape);
    EXPECT_FALSE(Shows("SettingUI"));
    EXPECT_TRUE(Shows("MainUI"));

    // Escape goes back to wherever the screen was opened from: the main screen here, and the
    // running game further down, where the settings that led to the language screen must not come
    // back either.
    PressButton("LanguageButton");
    ASSERT_TRUE(Shows("TransUI"));
    Press(Key::Escape);
    EXPECT_FALSE(Shows("TransUI"));
    EXPECT_TRUE(Shows("MainUI")) << "opened from the main screen, it goes back there";

    PlayFromMainScreen();
    Press(Key::Escape);
    EXPECT_TRUE(Shows("SettingUI"));
    EXPECT_TRUE(Shows("SettingReplay")) << "over the game";
    PressButton("SettingLanguage");
    ASSERT_TRUE(Shows("TransUI"));
    Press(Key::Escape);
    EXPECT_FALSE(Shows("TransUI"));
    EXPECT_FALSE(Shows("SettingUI"));
    EXPECT_FALSE(Blocked());

    PressButton("MissionButton");
    ASSERT_TRUE(Shows("MissionUI"));
    Press(Key::Escape);
    // The mission screen slides out before it is hidden, so it needs this time; the settings and
    // the language screen are gone within the frame of the key.
    Seconds(0.5);
    EXPECT_FALSE(Shows("MissionUI")) << "closed with its slide";
    EXPECT_FALSE(Shows("SettingUI"));
    EXPECT_FALSE(Blocked());
    Press(Key::Escape);
    EXPECT_TRUE(Shows("SettingUI")) << "with none open, the settings";
}

TEST_F(Keys, SpaceShootsOnlyWhenNoScreenBlocksTheBoardWhereverThePointerRests) {
    Launch();
    PlayFromMainScreen();
    ASSERT_EQ(Waiting(), 6u);

    Press(Key::Space);
    EXPECT_EQ(Waiting(), 5u);
    Seconds(0.3);
    // The screen is 540 by 960 with y growing upwards, and a tap at 0.8 of both sides, (432, 768),
    // already falls in the corner where taps do not shoot. (530, 950) is well inside it, so a shot
    // here can only come from the key.
    Press({Key::Space}, Platform::Vec2{530, 950});  // the pointer held in the top-right corner
    EXPECT_EQ(Waiting(), 4u) << "the corner kept for the buttons is a tap's rule, not a key's";
    Seconds(0.3);
    Press(Key::Enter);
    EXPECT_EQ(Waiting(), 3u) << "Enter shoots when no screen is open";
    Seconds(0.3);

    PressButton("GameSettingButton");
    // Neither key may reach the board here. With no button focused, this first Enter only brings
    // up the ring, so the settings stay open for the Escape below.
    Press(Key::Space);
    Press(Key::Enter);
    EXPECT_EQ(Waiting(), 3u) << "no shot while the settings show";
    Press(Key::Escape);
    // Comes in the frame right after the closing Escape, so the board has to accept keys again
    // without any delay.
    Press(Key::Space);
    EXPECT_EQ(Waiting(), 2u);
}

}  // namespace
