/*
 * Checks number texts, the replacement of values outside a range and the filters for typed keys,
 * each called on its own.
 */
#include "pages/RowSpec.h"

#include <gtest/gtest.h>

// Without decimals, alwaysFormat pads to four characters and turns 32767 into 0, while the plain
// row prints the number as it is. With decimals both rows format alike.
TEST(RowSpec, NumberTextAtZeroDecimals)
{
    RowSpec plain;
    RowSpec formatted;
    formatted.alwaysFormat = true;
    struct Case {
        int decimals;
        int value;
        const char* plain;
        const char* formatted;
    };
    // clang-format off
    const Case cases[] = {
        {0, 25, "25", "  25"}, {0, -7, "-7", "  -7"}, {0, 12345, "12345", "12345"},
        {0, 32767, "32767", "0"}, {1, 25, "2.5", "2.5"}, {2, 32767, "0", "0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(numberText(plain, c.decimals, c.value), c.plain) << c.decimals << " " << c.value;
        EXPECT_EQ(numberText(formatted, c.decimals, c.value), c.formatted) << c.decimals << " " << c.value;
    }
}

TEST(RowSpec, ClampAndKeyFilters)
{
    // A value outside 0 to 2 becomes 1, not the nearer bound: 3 gives 1.
    const Clamp clamp{0, 2, 1};
    EXPECT_EQ(clamp.apply(-1), 1);
    EXPECT_EQ(clamp.apply(0), 0);
    EXPECT_EQ(clamp.apply(2), 2);
    EXPECT_EQ(clamp.apply(3), 1);
    EXPECT_EQ(Clamp{}.apply(-40000), -40000);

    EXPECT_FALSE(keyPasses(KeyFilter::Comma, u','));
    for (const char16_t c : {u'.', u'-', u'7', u'a', u'\u00f6'})
        EXPECT_TRUE(keyPasses(KeyFilter::Comma, c)) << int(c);
    for (const char16_t c : {u'0', u'9', u'\b'})
        EXPECT_TRUE(keyPasses(KeyFilter::Digits, c)) << int(c);
    // Superscript two and the Arabic-Indic zero count as digits in Unicode, yet must not pass.
    for (const char16_t c : {u'.', u'-', u',', u' ', u'a', u'\u00b2', u'\u0660'})
        EXPECT_FALSE(keyPasses(KeyFilter::Digits, c)) << int(c);
}
