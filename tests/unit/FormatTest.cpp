/*
 * Pins the display text of scaled register values and packed times. A value is an integer count of
 * its last decimal place, so 125 with 1 decimal reads "12.5"; with 0 decimals formatValue pads to
 * four characters, which readValueText does not.
 */
#include "rules/Format.h"

#include <gtest/gtest.h>

TEST(FormatValue, Cases)
{
    struct Case {
        int decimals;
        float value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {1, 125, "12.5"},     {1, -5, "-0.5"},      {2, 5, "0.05"},      {3, 1000, "1.000"},
        {0, -1999, "-1999"},  {0, 5, "   5"},       {0, 25, "  25"},     {0, 12345, "12345"},
        {1, 0, "0.0"},        {2, -1999, "-19.99"}, {3, -5, "-0.005"},   {2, 12345, "123.45"},
        // Decimals outside 0..3 are formatted as 0 decimals.
        {4, 125, " 125"},     {-1, 125, " 125"},    {7, -3, "  -3"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.decimals, c.value), c.text) << c.decimals << " " << c.value;
}

// 32767 marks a missing value and gives a bare "0", unlike a real zero, which keeps its decimals
// as "0.0".
TEST(FormatValue, NoValueIsZeroWithEveryDecimals)
{
    for (int decimals = -1; decimals <= 5; ++decimals)
        EXPECT_EQ(formatValue(decimals, 32767), "0") << decimals;
}

TEST(FormatValue, ReadTextIsPlainIntegerWithoutDecimals)
{
    EXPECT_EQ(readValueText(0, 25), "25");
    EXPECT_EQ(readValueText(0, -7), "-7");
    EXPECT_EQ(readValueText(1, 25), "2.5");
    EXPECT_EQ(readValueText(2, 32767), "0");
}

// The high byte goes before the dot and the low byte after it as two digits: 2565 = 10 * 256 + 5
// gives "10.05".
TEST(PackedTime, Texts)
{
    EXPECT_EQ(packedTimeText(2565), "10.05");
    EXPECT_EQ(packedTimeText(2590), "10.30");
    EXPECT_EQ(packedTimeText(0), "0.00");
    EXPECT_EQ(packedTimeText(5 * 256 + 7), "5.07");
    EXPECT_EQ(packedTimeText(99 * 256 + 59), "99.59");
    EXPECT_EQ(packedTimeText(10), "0.10");
}
