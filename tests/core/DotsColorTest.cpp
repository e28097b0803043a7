/*
 * Pins down how colours turn into six-digit hex text and back: alpha is dropped on writing and
 * comes back as fully opaque, and bad text throws instead of giving a default colour.
 */
#include "core/DotsColor.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Trelvik::Pindrift::Color32;
using Trelvik::Pindrift::DotsColor;

TEST(DotsColor, ColorToHexWritesRgbUpperCaseWithoutAlpha) {
    EXPECT_EQ(DotsColor::ColorToHex({255, 128, 0, 255}), "FF8000");
    EXPECT_EQ(DotsColor::ColorToHex({0, 0, 0, 0}), "000000");
    // 10 must become "0A": without the leading zero the text would be five digits long.
    EXPECT_EQ(DotsColor::ColorToHex({10, 171, 205, 7}), "0AABCD");
}

TEST(DotsColor, HexToColorReadsEitherCaseAndIsOpaque) {
    const Platform::Color lower = DotsColor::HexToColor("ff8000");
    EXPECT_EQ(lower, DotsColor::HexToColor("FF8000"));
    EXPECT_FLOAT_EQ(lower.r, 1.0f);
    EXPECT_FLOAT_EQ(lower.g, 128.0f / 255);
    EXPECT_FLOAT_EQ(lower.b, 0.0f);
    EXPECT_FLOAT_EQ(lower.a, 1.0f);
    // Only the first six characters count; what follows is ignored.
    EXPECT_EQ(DotsColor::HexToColor("0000FFtrailing"), (Platform::Color{0, 0, 1, 1}));
}

TEST(DotsColor, HexToColorRejectsShortOrNonHexText) {
    // The space in "12 456" matters: a number parser that skips leading blanks would read " 4" as
    // 4.
    for (const char* bad : {"", "FF80", "FF80G0", "zz0000", "12 456"})
        EXPECT_THROW(DotsColor::HexToColor(bad), std::invalid_argument) << bad;
}

TEST(DotsColor, DefaultPairIsOpaqueWhite) {
    const DotsColor pair;
    EXPECT_EQ(pair.colorBright, (Platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(pair.colorDark, (Platform::Color{1, 1, 1, 1}));
}

}  // namespace
