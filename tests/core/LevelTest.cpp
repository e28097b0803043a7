/*
 * Checks generated level records against a listed sample, then against arithmetic rules over the
 * whole range, then at the edges of the easing bands. The later tests cover what goes beyond plain
 * generation: building a number above the table rewrites stored progress, played numbers past the
 * table map back onto records, and a manager fills its table and answers by number. Tests that
 * build such a number or look at stored progress run on a fixture with its own preferences; the
 * others do without one.
 */
#include "core/Level.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/LevelManager.h"
#include "platform/engine/Preferences.h"
#include "support/DiskPreferences.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace {

using Platform::Ease;
using Platform::LoopType;
using Trelvik::Pindrift::Level;
using Trelvik::Pindrift::LevelManager;

// A store of its own in a scratch folder, made current for the test.
class LevelPrefs : public ::testing::Test {
protected:
    void SetUp() override { Platform::Preferences::SetCurrent(&prefs); }
    // Runs before the members are destroyed, so the current pointer is cleared while prefs still
    // exists and cannot dangle afterwards.
    void TearDown() override { Platform::Preferences::SetCurrent(nullptr); }
    // Declared before prefs, whose initializer reads the folder's path; destruction runs in
    // reverse, so the folder outlives the store.
    TestSupport::ScratchFolder folder;
    TestSupport::DiskPreferences prefs{folder.Path()};
};

// One table row. The rows are brace-initialized, so the field order here has to match the order of
// the values in the table.
struct Expected {
    int number, toShoot, onRim;
    float ratio, delay;
    bool breathes;
    Ease ease;
    LoopType loop;
};

// Needs the fixture because the last row builds level 1201, which writes to the current store.
TEST_F(LevelPrefs, GeneratorGivesTheListedRecords) {
    const Expected table[] = {
        {1, 6, 0, 0.2f, 14, false, Ease::Linear, LoopType::Incremental},
        {2, 6, 2, 0.3f, 12, false, Ease::Linear, LoopType::Incremental},
        {3, 6, 3, 0.4f, 12, false, Ease::Linear, LoopType::Incremental},
        {4, 6, 5, 0.5f, 14, false, Ease::Linear, LoopType::Incremental},
        {5, 5, 6, 0.6f, 15, false, Ease::Linear, LoopType::Incremental},
        {6, 6, 5, 0.7f, 11, true, Ease::Linear, LoopType::Incremental},
        {7, 7, 4, 0.8f, 13, false, Ease::Linear, LoopType::Incremental},
        {10, 5, 6, 0.1f, 10, true, Ease::Linear, LoopType::Incremental},
        {11, 6, 5, 0.2f, 14, false, Ease::Linear, LoopType::Incremental},
        {12, 7, 4, 0.3f, 12, true, Ease::Linear, LoopType::Incremental},
        {37, 7, 4, 0.8f, 13, false, Ease::InCirc, LoopType::Incremental},
        {529, 9, 2, 1.0f, 11, false, Ease::InOutBounce, LoopType::Incremental},
        {530, 5, 6, 0.1f, 10, true, Ease::InCirc, LoopType::Incremental},
        {600, 5, 6, 0.1f, 10, true, Ease::InCirc, LoopType::Incremental},
        {601, 6, 5, 0.2f, 14, false, Ease::Linear, LoopType::Yoyo},
        {1129, 9, 2, 1.0f, 11, false, Ease::InOutBounce, LoopType::Yoyo},
        {1130, 5, 6, 0.1f, 10, true, Ease::InCirc, LoopType::Yoyo},
        {1200, 5, 6, 0.1f, 10, true, Ease::InCirc, LoopType::Yoyo},
        {1201, 6, 5, 0.2f, 14, false, Ease::InCirc, LoopType::Yoyo},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE("level " + std::to_string(e.number));
        const Level level(e.number);
        EXPECT_EQ(level.levelNumber, e.number);
        EXPECT_EQ(level.numberDotsToCreate, e.toShoot);
        EXPECT_EQ(level.numberDotsOnCircle, e.onRim);
        // Rounding is allowed here: level 1 holds 1 - 0.8f, just below 0.2f, so an exact
        // comparison would fail. The delays below are whole numbers, which a float holds exactly.
        EXPECT_FLOAT_EQ(level.sizeRayonRation, e.ratio);
        EXPECT_EQ(level.rotateDelay, e.delay);
        EXPECT_EQ(level.smoothDecal, e.breathes);
        EXPECT_EQ(level.rotateEaseType, e.ease);
        EXPECT_EQ(level.rotateLoopType, e.loop);
    }
}

TEST(Level, DefaultRecordHoldsTheFieldDefaults) {
    const Level level;
    EXPECT_EQ(level.sizeRayonRation, 1.0f);
    EXPECT_EQ(level.rotateDelay, 6.0f);
    // Level 1 from the generator runs Linear, so a default record is not the same as Level(1).
    EXPECT_EQ(level.rotateEaseType, Ease::InCirc);
    EXPECT_EQ(level.rotateLoopType, LoopType::Incremental);
    EXPECT_FALSE(level.smoothDecal);
}

TEST(Level, RulesHoldOverTheWholeTable) {
    for (int n = 1; n <= Level::maxLevel; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const Level level(n);
        const int a = n % 5;
        // Levels 1 to 4 do not follow the modulo rule: it would give level 4 nine dots to shoot
        // and two on the rim, but its record has 6 and 5. From level 5 on it holds; level 7 has a
        // = 2, so 7 and 4, and the two counts add up to 11.
        if (n >= 5) {
            EXPECT_EQ(level.numberDotsToCreate, a + 5);
            EXPECT_EQ(level.numberDotsOnCircle, 6 - a);
        }
        EXPECT_GE(level.rotateDelay, 10.0f);
        EXPECT_LE(level.rotateDelay, 15.0f);
        // Levels 2 and 4 are even but do not breathe, hence the lower limit of 6.
        EXPECT_EQ(level.smoothDecal, n >= 6 && n % 2 == 0);
        EXPECT_EQ(level.rotateLoopType, n > 600 ? LoopType::Yoyo : LoopType::Incremental);
        // The ratio climbs in steps of a tenth and wraps every ten levels: 7 gives 0.8, 9 gives
        // 1.0, 10 gives 0.1. The tolerance absorbs the difference between float and double.
        EXPECT_NEAR(level.sizeRayonRation, (n % 10 + 1) / 10.0, 1e-6);
        // Both halves of the table run the same easing sequence.
        if (n > 600) {
            EXPECT_EQ(level.rotateEaseType, Level(n - 600).rotateEaseType);
        }
    }
}

TEST(Level, EasingBandsChangeExactlyAtTheirEdgesInBothHalves) {
    // {last level of a band, its curve, the next band's curve}, in the first half.
    struct Edge {
        // The first band ends at 29; the listed ones after it are 20 levels wide, such as 30 to
        // 49.
        int last;
        Ease inside, after;
    };
    const Edge edges[] = {
        {29, Ease::Linear, Ease::InCirc},        {49, Ease::InCirc, Ease::InQuad},
        {69, Ease::InQuad, Ease::OutCirc},       {89, Ease::OutCirc, Ease::InOutQuart},
        {109, Ease::InOutQuart, Ease::InQuint},  {129, Ease::InQuint, Ease::OutSine},
        {149, Ease::OutSine, Ease::InOutExpo},   {169, Ease::InOutExpo, Ease::InCirc},
        {189, Ease::InCirc, Ease::OutBounce},    {209, Ease::OutBounce, Ease::InOutQuint},
        {229, Ease::InOutQuint, Ease::InExpo},   {249, Ease::InExpo, Ease::OutQuart},
        {269, Ease::OutQuart, Ease::InOutQuad},  {289, Ease::InOutQuad, Ease::InSine},
        {309, Ease::InSine, Ease::OutExpo},      {329, Ease::OutExpo, Ease::InOutCubic},
        {349, Ease::InOutCubic, Ease::InBounce}, {369, Ease::InBounce, Ease::OutQuint},
        {389, Ease::OutQuint, Ease::InOutSine},  {409, Ease::InOutSine, Ease::InQuart},
        {429, Ease::InQuart, Ease::OutQuad},     {449, Ease::OutQuad, Ease::InOutCirc},
        {469, Ease::InOutCirc, Ease::InCubic},   {489, Ease::InCubic, Ease::OutCubic},
        {509, Ease::OutCubic, Ease::InOutBounce}, {529, Ease::InOutBounce, Ease::InCirc},
    };
    // An offset of 600 repeats the same edges in the second half, so 629 is still Linear and 630
    // is InCirc.
    for (int offset : {0, 600}) {
        for (const Edge& e : edges) {
            SCOPED_TRACE("edge after level " + std::to_string(offset + e.last));
            EXPECT_EQ(Level(offset + e.last).rotateEaseType, e.inside);
            EXPECT_EQ(Level(offset + e.last + 1).rotateEaseType, e.after);
        }
    }
    EXPECT_EQ(Level(1).rotateEaseType, Ease::Linear);
    // The band that starts at 530 runs on to the end of the half; 601 then starts the sequence
    // again instead of continuing it.
    EXPECT_EQ(Level(600).rotateEaseType, Ease::InCirc);
    EXPECT_EQ(Level(601).rotateEaseType, Ease::Linear);
}

TEST_F(LevelPrefs, BuildingANumberAboveTheTableResetsStoredProgress) {
    prefs.SetInt("LEVEL", 1500);
    prefs.SetInt("LEVEL_PLAYED", 1450);
    // The last record of the table is built first to show that 1200 itself counts as inside and
    // leaves the progress alone.
    const Level last(1200);
    EXPECT_EQ(prefs.GetInt("LEVEL"), 1500);
    EXPECT_EQ(prefs.GetInt("LEVEL_PLAYED"), 1450);

    // Construction alone has the side effect: both keys drop to 1200 while the record keeps the
    // number it was asked for.
    const Level beyond(1201);
    EXPECT_EQ(beyond.levelNumber, 1201);
    EXPECT_EQ(prefs.GetInt("LEVEL"), 1200);
    EXPECT_EQ(prefs.GetInt("LEVEL_PLAYED"), 1200);
    // The progress reached storage, not only memory.
    prefs.writer.Wait();
    // A second store on the same folder sees only what was saved, so a change left in the first
    // store's memory would fail here.
    const TestSupport::DiskPreferences reloaded(folder.Path());
    EXPECT_EQ(reloaded.GetInt("LEVEL"), 1200);
    EXPECT_EQ(reloaded.GetInt("LEVEL_PLAYED"), 1200);
}

TEST(LevelManager, PlayedNumbersMapOntoRecords) {
    // Numbers up to 1200 map to themselves. The listed pairs above that fit (played - 1200) % 1000
    // + 100: 2199 gives 999 + 100 = 1099, and 2200 wraps to 0 + 100 = 100.
    const std::pair<int, int> cases[] = {{1, 1},       {600, 600},   {1200, 1200}, {1201, 101},
                                         {2199, 1099}, {2200, 100},  {2201, 101},  {3200, 100}};
    for (const auto& [played, record] : cases)
        EXPECT_EQ(LevelManager::RecordNumberFor(played), record) << "played " << played;
}

TEST_F(LevelPrefs, ManagerFillsTheTableAndAnswersByNumber) {
    {
        TestSupport::LogCapture log;
        // Lives in an inner block so that its destruction can be observed: self must be null once
        // the block ends.
        LevelManager manager;
        manager.OnCreate();
        EXPECT_EQ(LevelManager::self, &manager);
        // An assertion rather than an expectation, because the loop below indexes the table up to
        // 1199.
        ASSERT_EQ(manager.levels.size(), 1200u);
        for (int n = 1; n <= 1200; ++n) ASSERT_EQ(manager.levels[static_cast<std::size_t>(n) - 1], Level(n));

        EXPECT_EQ(manager.GetLevel(1), Level(1));
        EXPECT_EQ(manager.GetLevel(1200), Level(1200));
        EXPECT_TRUE(log.Lines().empty());
        // Numbers start at 1, so 0 and 1201 lie just outside the table. Each gives an empty answer
        // and one log line, which makes the count of two below.
        EXPECT_FALSE(manager.GetLevel(0));
        EXPECT_FALSE(manager.GetLevel(1201));
        EXPECT_EQ(log.Lines().size(), 2u);
        EXPECT_NE(log.LineWith("GetLevel", "1201"), "");
        // Filling the table never touches the stored progress.
        EXPECT_FALSE(prefs.HasKey("LEVEL"));
    }
    EXPECT_EQ(LevelManager::self, nullptr);
}

}  // namespace
