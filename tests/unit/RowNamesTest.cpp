/*
 * Checks how rowNames derives the names of a row from its parameter key. Dashes become
 * underscores, a few keys take a different base, and the other names are built from the base, most
 * by a fixed suffix, so a wrong base shows in all of them.
 */
#include "rules/RowNames.h"

#include <gtest/gtest.h>

TEST(RowNames, DashesBecomeUnderscores)
{
    const RowNames n = rowNames("PU-1");
    EXPECT_EQ(n.base, "PU_1");
    EXPECT_EQ(n.caption, "PU_1");
    EXPECT_EQ(n.mnemonic, "PU_1_");
    EXPECT_EQ(n.edit, "PU_1_TEXT");
    EXPECT_EQ(n.box, "PU_1_BOX");
    EXPECT_EQ(n.button, "PU_1_YAZ");
    EXPECT_EQ(rowNames("SU-L").base, "SU_L");
    EXPECT_EQ(rowNames("P-HT").base, "P_HT");
    EXPECT_EQ(rowNames("TUNN").base, "TUNN");
}

// The caption follows the base except for ldEF and aflt, which add _L: ldEF gives the caption
// LDEF_L but the edit name LDEF_TEXT.
TEST(RowNames, RowsWithOlderNames)
{
    struct Case {
        const char* key;
        const char* base;
        const char* caption;
    };
    // clang-format off
    const Case cases[] = {
        {"PSEt", "PUAL", "PUAL"}, {"ALr1", "AUL1", "AUL1"}, {"ALr2", "AUL2", "AUL2"}, {"ALr3", "AUL3", "AUL3"},
        {"ULHY", "YLHY", "YLHY"}, {"LPAd", "LPAD", "LPAD"}, {"uPAd", "UPAD", "UPAD"}, {"ldEF", "LDEF", "LDEF_L"},
        {"aflt", "AFLT", "AFLT_L"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const RowNames n = rowNames(c.key);
        EXPECT_EQ(n.base, c.base) << c.key;
        EXPECT_EQ(n.caption, c.caption) << c.key;
        EXPECT_EQ(n.mnemonic, std::string(c.base) + "_") << c.key;
        EXPECT_EQ(n.edit, std::string(c.base) + "_TEXT") << c.key;
        EXPECT_EQ(n.button, std::string(c.base) + "_YAZ") << c.key;
    }
}

TEST(RowNames, OlderNamesMatchTheKeyExactly)
{
    // Only the keys as spelled take the older names.
    EXPECT_EQ(rowNames("PSET").base, "PSET");
    EXPECT_EQ(rowNames("ALR1").base, "ALR1");
    // The key ldEF would give LDEF_L here.
    EXPECT_EQ(rowNames("LDEF").caption, "LDEF");
}
