#include "platform/locale/Localization.h"

#include <gtest/gtest.h>

namespace {

using Platform::Localization;

TEST(Localization, FormattedLookupFillsNumberedPlaceholdersAndDoubledBraces) {
    Localization& l = Localization::Current();
    EXPECT_EQ(l.FormattedLookup("TxtLevelNum", {"7"}), "Level 7");
    l.SetText("TestPlaceholders", "{1} of {0} {{ok}}");
    EXPECT_EQ(l.FormattedLookup("TestPlaceholders", {"a", "b"}), "b of a {ok}");
    l.SetText("TestPlain", "No placeholder");
    EXPECT_EQ(l.FormattedLookup("TestPlain", {"7"}), "No placeholder");
    l.SetText("TestEmpty", "");
    EXPECT_EQ(l.FormattedLookup("TestEmpty", {"7"}), std::nullopt);
    EXPECT_EQ(l.FormattedLookup("NoSuchKey", {"7"}), std::nullopt);
    l.SetText("TestBroken", "{3}");
    EXPECT_EQ(l.FormattedLookup("TestBroken", {"7"}), std::nullopt);
}

}  // namespace
