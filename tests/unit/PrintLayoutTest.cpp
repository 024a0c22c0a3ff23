/*
 * Checks how printLayout spreads text lines over pages, giving each line a page index counted from
 * 0 and a y position. The cases cover the first line and pitch, page counts around a full page,
 * the integer page limit and a page too short for its first line.
 */
#include "paramset/PrintLayout.h"

#include <gtest/gtest.h>

// Page height 1000, text height 20: pitch 30, first line at 90, lines
// numbered 3 to 29 on a page (27 lines).
TEST(PrintLayout, PitchFirstLineAndPageCapacity)
{
    const auto lines = printLayout(60, 1000, 20);
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[0].page, 0);
    EXPECT_EQ(lines[0].y, 90);
    EXPECT_EQ(lines[1].y, 120);
    EXPECT_EQ(lines[26].page, 0);
    EXPECT_EQ(lines[26].y, 29 * 30);
    EXPECT_EQ(lines[27].page, 1);
    EXPECT_EQ(lines[27].y, 90);
    EXPECT_EQ(lines[54].page, 2);
    EXPECT_EQ(lines[59].page, 2);
    EXPECT_EQ(lines[59].y, (3 + 5) * 30);
}

TEST(PrintLayout, ListFillingPagesExactlyLeavesNoEmptyPage)
{
    struct Case {
        int lines;
        int pages;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{27, 1}, Case{28, 2}, Case{54, 2}, Case{55, 3}}) {
        const auto lines = printLayout(c.lines, 1000, 20);
        const int pages = lines.empty() ? 0 : lines.back().page + 1;
        EXPECT_EQ(pages, c.pages) << c.lines << " lines";
    }
}

TEST(PrintLayout, PageLimitUsesIntegerTenth)
{
    // Height 1009: limit 1009 - 100 = 909; pitch 30 → line 30 (900) still fits.
    const auto lines = printLayout(40, 1009, 20);
    EXPECT_EQ(lines[27].page, 0);
    EXPECT_EQ(lines[27].y, 900);
    EXPECT_EQ(lines[28].page, 1);
}

TEST(PrintLayout, PageTooSmallPrintsOneLineAPage)
{
    // The limit is 50 - 5 = 45, which the first line at 90 already passes, yet each page takes one
    // line.
    const auto lines = printLayout(3, 50, 20);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[std::size_t(i)].page, i);
        EXPECT_EQ(lines[std::size_t(i)].y, 90);
    }
}
