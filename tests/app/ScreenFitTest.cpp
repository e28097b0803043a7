// The board and the screens on every shape of screen, from a tall phone to a wide desktop, and on a
// window that changes shape during play: everything drawn lies inside the screen, no button or
// label covers the board, and the board is the phone's on every screen wider than 9:16.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/DrawnFrames.h"
#include "support/GameFixture.h"

namespace {

using Platform::DrawItem;
using Platform::ScreenRect;
using Platform::Vec2;

struct Size {
    int width, height;
};

// The seven sizes players meet, and the narrowest and widest shapes the game is laid out for.
constexpr Size kSizes[] = {{540, 960},   {720, 1280},  {1080, 2400}, {768, 1024}, {1280, 800},
                           {1920, 1080}, {2560, 1080}, {1080, 2520}, {2520, 1080}};

std::string Named(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// A world item as the screen shows it: its centre and half extents in pixels, origin bottom left.
struct Drawn {
    Vec2 centre, half;
    Platform::Shape shape;
    float hole = 0;  // a ring's inner radius, pixels
};

Drawn OnScreen(const DrawItem& item, const Platform::CameraView& camera, int width, int height) {
    const float s = static_cast<float>(height) / (2 * camera.orthographicSize);
    const Vec2 c{width * 0.5f + (item.center.x - camera.position.x) * s,
                 height * 0.5f + (item.center.y - camera.position.y) * s};
    const Vec2 half{std::abs(item.size.x) * s * 0.5f, std::abs(item.size.y) * s * 0.5f};
    const float hole = item.shape == Platform::Shape::Ring ? std::max(0.0f, half.x - item.thickness * s) : 0.0f;
    return {c, half, item.shape, hole};
}

// Whether a rectangle covers any of a round item (a disc, or a ring's band).
bool Covers(const ScreenRect& r, const Drawn& d) {
    const float nearX = std::clamp(d.centre.x, r.x, r.x + r.w), nearY = std::clamp(d.centre.y, r.y, r.y + r.h);
    const float nearest = std::hypot(nearX - d.centre.x, nearY - d.centre.y);
    const float farX = std::max(std::abs(r.x - d.centre.x), std::abs(r.x + r.w - d.centre.x));
    const float farY = std::max(std::abs(r.y - d.centre.y), std::abs(r.y + r.h - d.centre.y));
    return nearest < d.half.x && std::hypot(farX, farY) > d.hole;
}

class ScreenFit : public TestSupport::GameFixture {
protected:
    TestSupport::DrawnFrames drawn;

    void LaunchOn(Size size, int levelPlayed) {
        drawn.width = size.width;
        drawn.height = size.height;
        display = &drawn;
        Launch(levelPlayed);
        Frames(1);
    }
    // The run is over, as the app ends one; the next launch starts at the level it is given.
    void EndRun() { TearDown(); }
    std::vector<Drawn> Board() const {
        std::vector<Drawn> board;
        for (const DrawItem& item : drawn.Last().world)
            if (item.color.a > 0) board.push_back(OnScreen(item, drawn.Last().camera, drawn.width, drawn.height));
        return board;
    }
    // The active buttons and the labels with text, by name; screen-wide backdrops are left out.
    std::vector<std::pair<std::string, ScreenRect>> Ui() const {
        std::vector<std::pair<std::string, ScreenRect>> ui;
        std::vector<Platform::UiButton*> buttons;
        engine->FindComponents(buttons);
        for (const Platform::UiButton* b : buttons) {
            const ScreenRect r = b->GetObject().GetComponent<Platform::UiRect>()->GetScreenRect();
            if (r.w < drawn.width || r.h < drawn.height) ui.emplace_back(b->GetObject().name, r);
        }
        std::vector<Platform::UiText*> texts;
        engine->FindComponents(texts);
        for (const Platform::UiText* t : texts)
            if (!t->text.empty()) ui.emplace_back(t->GetObject().name, Platform::ScreenRectOf(t->GetObject()));
        return ui;
    }
    void ExpectInside(const std::string& what, const ScreenRect& r) const {
        constexpr float kSlack = 0.5f;  // rounding of scaled sizes
        EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= drawn.width + kSlack &&
                    r.y + r.h <= drawn.height + kSlack)
            << what << " at " << r.x << "," << r.y << " size " << r.w << "x" << r.h;
    }
    // The frame just drawn: the board and every button and label inside the screen, and no button
    // or label over any of the board.
    void ExpectTheBoardFits() const {
        for (const Drawn& d : Board())
            ExpectInside("a board item", {d.centre.x - d.half.x, d.centre.y - d.half.y, 2 * d.half.x, 2 * d.half.y});
        for (const auto& [name, r] : Ui()) {
            ExpectInside(name, r);
            for (const Drawn& d : Board()) EXPECT_FALSE(Covers(r, d)) << name << " covers the board item at " << d.centre.x << "," << d.centre.y;
        }
    }
    void ExpectTheUiFits() const {
        for (const auto& [name, r] : Ui()) ExpectInside(name, r);
    }
    void OpenAndCheck(const std::string& button, const std::string& close) {
        PressButton(button);
        Seconds(0.6);  // the window's slide
        ExpectTheUiFits();
        PressButton(close);
        Seconds(0.6);
    }
};

// Level 9 has the table's longest column (nine dots); level 1 shows the hint inside the ring.
TEST_F(ScreenFit, OnEveryScreenShapeTheBoardAndEveryScreenLieInsideAndNothingCoversTheBoard) {
    for (const Size size : kSizes) {
        for (const int level : {9, 1}) {
            SCOPED_TRACE(Named(size) + ", level " + std::to_string(level));
            LaunchOn(size, level);
            ExpectTheUiFits();  // the main screen
            PlayFromMainScreen();
            engine->Find("GameUI")->FindChild("LockBtn")->SetActive(true);
            Frames(1);
            ASSERT_EQ(Game().Dots.size(), level == 9 ? 9u : 6u);
            ExpectTheBoardFits();
            if (level == 1) {
                EXPECT_TRUE(engine->Find("TapHint"));
                OpenAndCheck("GameSettingButton", "SettingClose");
                OpenAndCheck("MissionButton", "MissionClose");
                PressButton("GameSettingButton");
                Seconds(0.6);
                PressButton("SettingLanguage");
                Seconds(0.6);
                ExpectTheUiFits();
            }
            EndRun();
        }
    }
}

// The counter of dots left sits right of the column's front dot, on its line, on every shape.
TEST_F(ScreenFit, TheDotsLeftSitBesideTheFrontDot) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(Named(size));
        LaunchOn(size, 4);
        PlayFromMainScreen();
        const Drawn front = OnScreen(
            [&] {
                for (const DrawItem& item : drawn.Last().world)
                    if (item.order == Game().Dots[0]->GetObject().CreationOrder()) return item;
                return DrawItem{};
            }(),
            drawn.Last().camera, size.width, size.height);
        ASSERT_GT(front.half.x, 0) << "the front dot was drawn";
        const ScreenRect counter = Platform::ScreenRectOf(*engine->Find("DotsCounter"));
        EXPECT_NEAR(counter.Center().y, front.centre.y, 1);
        EXPECT_GT(counter.x, front.centre.x + front.half.x);
        EXPECT_LT(counter.x, front.centre.x + 4 * front.half.x) << "beside it, not far off";
        EndRun();
    }
}

// What a script's taps lead to, level by level: the starts, losses and wins reported.
class SameBoard : public ScreenFit {
protected:
    std::vector<std::string> Play(Size size) {
        const std::size_t before = Events().size();  // earlier runs' reports stay in the log
        LaunchOn(size, 2);
        PlayFromMainScreen();
        for (int shot = 0; shot < 60; ++shot) {
            Shoot();
            Seconds(0.29);
        }
        std::vector<std::string> events = Events();
        EndRun();
        return {events.begin() + static_cast<std::ptrdiff_t>(before), events.end()};
    }
};

TEST_F(SameBoard, TheSameTapsGiveTheSameHitsAndLossesOnAPhoneAndOnAWideDesktop) {
    const std::vector<std::string> phone = Play({540, 960});
    EXPECT_EQ(Play({2560, 1080}), phone);
    EXPECT_EQ(Play({768, 1024}), phone);
    const auto has = [&](const char* kind) {
        return std::any_of(phone.begin(), phone.end(), [&](const std::string& e) { return e.starts_with(kind); });
    };
    EXPECT_TRUE(has("fail") && has("level")) << "the taps both lose and win levels";
}

// A portrait window turned landscape and back during play: the UI follows at once, the board in
// play keeps its shape until the next level is built, and everything stays on the screen.
TEST_F(ScreenFit, AWindowResizedDuringPlayFitsItsUiAtOnceAndItsBoardAtTheNextBuild) {
    LaunchOn({1080, 2400}, 1);
    PlayFromMainScreen();
    const float tall = Game().boardSide;
    const float ring = Game().positionTouchBorder;
    const float slots = Game().GetPositionYTarget();
    auto* canvas = engine->FindComponent<Platform::Canvas>();
    ASSERT_EQ(canvas->match, 0);

    drawn.Resize(2400, 1080);
    Frames(1);
    EXPECT_EQ(canvas->match, 1) << "a landscape window follows its height";
    EXPECT_FLOAT_EQ(engine->Find("GameUILevelTxt")->GetComponent<Platform::UiRect>()->Scale(), 1080.0f / 1920);
    EXPECT_EQ(Game().boardSide, tall) << "the level in play keeps its board";
    EXPECT_EQ(Game().positionTouchBorder, ring);
    ExpectTheBoardFits();

    EXPECT_EQ(Game().GetPositionYTarget(), slots) << "shots leave from the slots the column was built with";
    for (int i = 0; i < 6; ++i) {
        Seconds(0.3);
        Shoot();
    }
    Seconds(1.5);  // level 1 won, level 2 built for the landscape window
    ASSERT_EQ(Game().UsingDataNum, 2);
    EXPECT_GT(Game().boardSide, tall);
    EXPECT_FLOAT_EQ(Game().boardSide, 40 * Trelvik::Pindrift::GameManager::kWidestBoard);
    ExpectTheBoardFits();

    drawn.Resize(1080, 2400);
    Frames(1);
    EXPECT_EQ(canvas->match, 0);
    ExpectTheBoardFits();  // the wider board still fits the portrait window
}

}  // namespace
