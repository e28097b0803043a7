// The largest dot counts that level data may ask for are exactly what the board lays out on the
// game's screen: every column dot on it, no two rim dots overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Level.h"
#include "core/LevelManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Sprite.h"
#include "support/GameFixture.h"

namespace {

using Trelvik::Pindrift::DotManager;
using Trelvik::Pindrift::Level;
using Trelvik::Pindrift::LevelManager;

class BoardCapacity : public TestSupport::GameFixture {
protected:
    void Build(int column, int rim) {
        Level& first = LevelManager::self->levels[0];
        first.numberDotsToCreate = column;
        first.numberDotsOnCircle = rim;
        Game().CreateGame(1, false);
    }
    // Whether the lowest column dot is inside the camera's view.
    bool ColumnOnScreen() {
        const Platform::Camera& camera = *engine->MainCamera();
        const DotManager& lowest = *Game().Dots.back();
        const float bottom = lowest.GetTransform().Position().y - 0.5f * lowest.DotSprite->GetBounds().Size().y;
        return bottom >= camera.GetTransform().Position().y - 0.5f * camera.VisibleHeight();
    }
    // The smallest gap between the edges of two rim dots.
    float SmallestRimGap() {
        std::vector<DotManager*> rim;
        Game().container->GetComponentsInChildren(rim, false);
        float gap = 1e9f;
        for (std::size_t i = 0; i < rim.size(); ++i) {
            for (std::size_t j = i + 1; j < rim.size(); ++j) {
                const Platform::Vec3 a = rim[i]->GetTransform().Position(), b = rim[j]->GetTransform().Position();
                const float apart = Platform::Distance(a, b);
                gap = std::min(gap, apart - rim[i]->DotSprite->GetBounds().Size().x);
            }
        }
        return gap;
    }
};

TEST_F(BoardCapacity, TheLimitsFitTheScreenAndOneDotMoreDoesNot) {
    Launch();
    PlayFromMainScreen();
    Build(Level::maxDotsToCreate, Level::maxDotsOnCircle);
    ASSERT_EQ(Game().Dots.size(), static_cast<std::size_t>(Level::maxDotsToCreate));
    EXPECT_TRUE(ColumnOnScreen());
    EXPECT_GE(SmallestRimGap(), 0);

    Build(Level::maxDotsToCreate + 1, Level::maxDotsOnCircle + 1);
    EXPECT_FALSE(ColumnOnScreen());
    EXPECT_LT(SmallestRimGap(), 0);
}

}  // namespace
