// Numbers read and written the same way whatever locale the desktop sets.
#include "rules/Format.h"
#include "rules/ParameterRules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

// Runs the test body under a locale whose decimal separator is the comma.
class UnderLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, GetParam()))
            GTEST_SKIP() << GetParam() << " is not installed (tools/setup.sh makes it)";
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

std::string cFormatted(int decimals, float value)
{
    char text[64];
    switch (decimals) {
    case 1: std::snprintf(text, sizeof text, "%3.1f", double(value / 10.0f)); break;
    case 2: std::snprintf(text, sizeof text, "%2.2f", double(value / 100.0f)); break;
    case 3: std::snprintf(text, sizeof text, "%1.3f", double(value / 1000.0f)); break;
    default: std::snprintf(text, sizeof text, "%4.0f", double(value)); break;
    }
    return text;
}

} // namespace

TEST_P(UnderLocale, ValuesAreFormattedWithAPoint)
{
    EXPECT_EQ(formatValue(1, 25), "2.5");
    EXPECT_EQ(formatValue(2, -1999), "-19.99");
    EXPECT_EQ(formatValue(3, 1000), "1.000");
    EXPECT_EQ(formatValue(0, 25), "  25");
    EXPECT_EQ(readValueText(1, 1234), "123.4");
}

TEST_P(UnderLocale, TypedNumbersTakeThePointOnly)
{
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"2.5", 2.5}, {"2,5", 2.0}, {" -1.25e1", -12.5}, {"abc", std::nullopt}, {",5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseTypedNumber(c.text), c.number) << c.text;
    // A typed value is read whole: with a comma it is no number.
    EXPECT_EQ(parseWholeNumber("2.5"), 2.5);
    EXPECT_EQ(parseWholeNumber("2,5"), std::nullopt);
    // What is shown is read back as the same register value.
    EXPECT_EQ(scaleTypedNumber(*parseTypedNumber(formatValue(1, 25)), 10), 25);
}

INSTANTIATE_TEST_SUITE_P(CommaLocales, UnderLocale, ::testing::Values("de_DE.UTF-8", "tr_TR.UTF-8"));

// The locale-free formatting rounds exactly as printf does in the C locale.
TEST(FormatValue, AgreesWithPrintfInTheCLocale)
{
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    for (int decimals = 0; decimals <= 3; ++decimals)
        for (int value = -20000; value <= 32766; ++value)
            ASSERT_EQ(formatValue(decimals, float(value)), cFormatted(decimals, float(value)))
                << decimals << " " << value;
}
