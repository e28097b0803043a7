// Text: which font and direction a language gets, right-to-left ordering, the texture cache,
// and a machine without fonts.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/sdl/BidiRuns.h"
#include "platform/sdl/FontCatalog.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlBackends.h"

namespace {

using namespace SdlTest;
using Platform::Sdl::TextDirection;
using Platform::Sdl::TextRun;
using Platform::Sdl::VisualRuns;

// Codes match in capitals or small letters and with either a hyphen or an underscore before the
// region. For Chinese the part after it picks the family: "zh_CN" gets SC and "zh-Hant" gets TC.
// Japanese shares the script "Hani" with them but has its own family. An empty code is treated
// like English.
TEST(TextFonts, EachLanguageGetsItsScriptDirectionAndFirstFamily) {
    struct Case {
        const char* language;
        const char* family;
        const char* script;
        TextDirection direction;
    };
    const Case cases[] = {
        {"en", "Noto Sans", "Latn", TextDirection::LeftToRight},
        {"pt-BR", "Noto Sans", "Latn", TextDirection::LeftToRight},
        {"ru", "Noto Sans", "Cyrl", TextDirection::LeftToRight},
        {"AR", "Noto Sans Arabic", "Arab", TextDirection::RightToLeft},
        {"he_IL", "Noto Sans Hebrew", "Hebr", TextDirection::RightToLeft},
        {"hi", "Noto Sans Devanagari", "Deva", TextDirection::LeftToRight},
        {"zh_CN", "Noto Sans CJK SC", "Hani", TextDirection::LeftToRight},
        {"zh-Hant", "Noto Sans CJK TC", "Hani", TextDirection::LeftToRight},
        {"ja", "Noto Sans CJK JP", "Hani", TextDirection::LeftToRight},
        {"ta_IN", "Noto Sans Tamil", "Taml", TextDirection::LeftToRight},
        {"", "Noto Sans", "Latn", TextDirection::LeftToRight},
    };
    for (const Case& c : cases) {
        const Platform::Sdl::FontChoice choice = Platform::Sdl::FontForLanguage(c.language);
        EXPECT_EQ(choice.families.front(), c.family) << c.language;
        EXPECT_EQ(choice.families.back(), "DejaVu Sans") << c.language << ": Latin text always has a font";
        EXPECT_EQ(choice.script, c.script) << c.language;
        EXPECT_EQ(choice.direction, c.direction) << c.language;
    }
}

// Fontconfig answers a request for an unknown family with the nearest font it has. FindFont must
// therefore compare the family it got with the one it asked for, or the first name in a list would
// win every time and the later ones would not be tried.
TEST(TextFonts, FontconfigSubstitutesDoNotCountAsTheFamilyAskedFor) {
    const auto noto = Platform::Sdl::FindFont({"Noto Sans"});
    ASSERT_TRUE(noto);
    EXPECT_NE(noto->path.find("NotoSans-Regular"), std::string::npos) << noto->path;
    const auto fallback = Platform::Sdl::FindFont({"No Such Family Anywhere", "DejaVu Sans"});
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->family, "DejaVu Sans");
    // With no other name in the list the result is empty, not a substitute.
    EXPECT_FALSE(Platform::Sdl::FindFont({"No Such Family Anywhere"}));
}

TEST(TextFonts, WhatAScriptsFontLacksIsDrawnWithTheLatinFont) {
    // Noto's Thai font has no digits and its Thai, Devanagari, Bengali, Tamil and Arabic fonts no
    // Latin letters: alone they would draw boxes, as wide as the font's missing-glyph box.
    Platform::Sdl::FontLibrary fonts;
    // Each text is paired with the languages whose own font lacks its characters. The digits are
    // tried with Thai alone, the Latin letters with all five.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"Pindrift", {"th", "hi", "bn", "ta", "ar"}},
        {"1207", {"th"}},
    };
    for (const auto& [text, languages] : cases) {
        const float latin = fonts.Measure(text, 40, "en").width;
        // If nothing could be measured, both widths would be zero and the comparisons below would
        // pass without testing anything.
        ASSERT_GT(latin, 0);
        for (const char* language : languages) {
            // Equal width to the English measurement shows that the Latin font was used for the
            // whole text, since missing-glyph boxes would have their own width.
            EXPECT_FLOAT_EQ(fonts.Measure(text, 40, language).width, latin) << text << " in " << language;
        }
    }
    const std::string thaiLevel = "\u0e14\u0e48\u0e32\u0e19";  // "level" in Thai
    // A mixed line is split by font and the widths are added up. The space stays with the Thai
    // part, so the expected sum measures it in the Thai font and only "12" in the Latin one.
    EXPECT_FLOAT_EQ(fonts.Measure(thaiLevel + " 12", 40, "th").width,
                    fonts.Measure(thaiLevel + " ", 40, "th").width + fonts.Measure("12", 40, "en").width);
}

// Runs are listed from left to right as they appear, while the characters inside a run keep their
// stored order. In a right-to-left line the Arabic word followed by " 12" gives "12" first and
// then the word with its space, because the digits read left to right but stand to the left of the
// word. "Level 12" stays one run even in such a line, and an empty line has no runs.
TEST(TextBidi, LinesBecomeRunsOfOneDirectionInTheOrderShown) {
    const std::string level = "\u0627\u0644\u0645\u0633\u062a\u0648\u0649";  // "level" in Arabic
    const std::string shalom = "\u05e9\u05dc\u05d5\u05dd";
    struct Case {
        std::string line;
        bool rtl;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"Level 12", false, {{"Level 12", false}}},
        {level, true, {{level, true}}},
        {level + " 12", true, {{"12", false}, {level + " ", true}}},
        {"Level 12", true, {{"Level 12", false}}},
        {"go " + shalom + " now", false, {{"go ", false}, {shalom, true}, {" now", false}}},
        {"", true, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(VisualRuns(c.line, c.rtl), c.runs) << c.line;
}

// A scene renderer on a software canvas, drawing one label per frame.
class TextCacheTest : public ::testing::Test {
protected:
    // The software renderer draws straight into the surface, so these tests need neither a window
    // nor a video driver.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer);
        scene = std::make_unique<Platform::Sdl::SceneRenderer>(renderer, fonts);
    }
    // The order matters. Textures belong to the renderer, so the scene with its text cache has to
    // go before it, and the renderer draws into the surface, so the surface goes last.
    void TearDown() override {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // One call is one frame for the cache, which is what the test of dropped labels counts on.
    void Frame(const std::vector<Platform::DrawItem>& labels) {
        Platform::DrawList list;
        list.screen = labels;
        scene->Draw(list, 200, 100);
    }
    Platform::Sdl::TextCache& Cache() { return scene->Texts(); }

    // The pointers start as null because TearDown also runs when the assertion in SetUp fails.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Declared before the scene that is built on it, so it is also destroyed after it.
    Platform::Sdl::FontLibrary fonts;
    std::unique_ptr<Platform::Sdl::SceneRenderer> scene;
};

// Ten frames with rising opacity and one in red still need a single texture, so colour must be
// applied when drawing and not be part of what identifies a cached label. The last frame adds the
// same text at size 24 and another text at size 20, which makes three.
TEST_F(TextCacheTest, AnUnchangedLabelIsRasterisedOnceEvenAsItsColourChanges) {
    for (int i = 0; i < 10; ++i) Frame({Label("Level 3", {100, 50}, 20, {1, 1, 1, i / 10.0f + 0.1f})});
    Frame({Label("Level 3", {100, 50}, 20, {1, 0, 0, 1})});
    EXPECT_EQ(Cache().Rasterised(), 1u);
    Frame({Label("Level 3", {100, 50}, 24, {1, 0, 0, 1}), Label("Level 4", {100, 50}, 20, {1, 0, 0, 1})});
    EXPECT_EQ(Cache().Rasterised(), 3u) << "a new size or text is a new texture";
    EXPECT_EQ(Cache().Size(), 3u);
}

// "Old" is drawn once and then left out for one frame more than the cache keeps unused labels.
// Only "New" is left by then, and drawing "Old" again is the third rasterisation after the first
// "Old" and the one for "New".
TEST_F(TextCacheTest, LabelsUnusedForAWhileAreDroppedAndMadeAgainWhenNeeded) {
    Frame({Label("Old", {100, 50}, 20, {1, 1, 1, 1})});
    for (std::uint64_t i = 0; i <= Platform::Sdl::TextCache::kKeepFrames; ++i) Frame({Label("New", {100, 50}, 20, {1, 1, 1, 1})});
    EXPECT_EQ(Cache().Size(), 1u);
    Frame({Label("Old", {100, 50}, 20, {1, 1, 1, 1})});
    EXPECT_EQ(Cache().Rasterised(), 3u);
}

// A machine without fonts: the child process sees an empty fontconfig setup.
TEST(TextWithoutFonts, TextIsSkippedWithOneLogLineAndNothingBreaks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, so fontconfig starts anew
    TempDir dir;
    std::ofstream(dir.File("fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    // Set before the child starts, because fontconfig reads the variable when it is first used. In
    // the threadsafe style the child runs this test again from its beginning, so it makes its own
    // directory and configuration.
    EnvOverride config("FONTCONFIG_FILE", dir.File("fonts.conf").c_str());
    // Expectations that fail in the child would not reach the parent, so all checks are folded
    // into the exit code. Text is measured, drawn and measured again at another size, yet only one
    // line may be logged. The sizes must be zero and the picture must still be saved.
    EXPECT_EXIT(
        {
            LogCapture log;
            auto display = Platform::Sdl::CreateDisplay(true, 200, 100, nullptr);
            const Platform::TextMetrics m = display->MeasureText("Level 3", 20, "en");
            Platform::DrawList list;
            list.screen.push_back(Label("Level 3", {100, 50}, 20, {1, 1, 1, 1}));
            const bool saved = SaveShot(*display, list, dir.File("shot.png"));
            display->MeasureText("Level 4", 30, "en");
            std::exit(saved && m.width == 0 && m.height == 0 && log.lines.size() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A machine with Noto Sans but no Thai font: Thai text is drawn with what there is (boxes, not
// nothing), and the missing font is logged once.
TEST(TextWithoutFonts, AScriptWithoutItsFontIsDrawnWithTheFallbackAndLoggedOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    std::filesystem::create_directories(dir.File("fonts"));
    // A directory holding one linked font makes this the only family fontconfig can find, whatever
    // else is installed.
    std::filesystem::create_symlink("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                    dir.File("fonts/NotoSans-Regular.ttf"));
    // The cache directory is also inside the temporary one, which keeps the index of this small
    // setup apart from the user's own font cache.
    std::ofstream(dir.File("fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << dir.File("fonts")
                                          << "</dir><cachedir>" << dir.File("cache") << "</cachedir></fontconfig>\n";
    EnvOverride config("FONTCONFIG_FILE", dir.File("fonts.conf").c_str());
    // The text is measured at two sizes and rendered once, so a message tied to the size or the
    // call would show up as a second line. The single line has to name both the missing family and
    // the one used instead. Freeing the surface is allowed even if rendering returned null.
    EXPECT_EXIT(
        {
            LogCapture log;
            Platform::Sdl::FontLibrary fonts;
            const std::string thai = "\u0e14\u0e48\u0e32\u0e19 12";
            const float width = fonts.Measure(thai, 20, "th").width;
            fonts.Measure(thai, 30, "th");
            SDL_Surface* drawn = fonts.Render(thai, 20, "th", 0.5f);
            const bool ok = width > 0 && drawn && log.lines.size() == 1 &&
                            log.lines[0].find("Noto Sans Thai") != std::string::npos &&
                            log.lines[0].find("drawing it with Noto Sans") != std::string::npos;
            SDL_FreeSurface(drawn);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
