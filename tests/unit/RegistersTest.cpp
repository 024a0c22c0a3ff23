// Shared decoders and gates: module codes of input register 3, the language
// index of the text tables, the software-version gates.
#include "rules/Registers.h"
#include "platform/Language.h"
#include "rules/ControllerState.h"

#include <gtest/gtest.h>

TEST(ModuleCodes, HighByteIsIo1LowByteIo2)
{
    // The high byte comes out as a plain number from 0 to 255: 0xFF0C gives 255 and 12, 0x8004
    // gives 128 and 4. A decoder that sign-extended the word would make IO1 negative in these two
    // cases.
    struct Case {
        std::uint16_t word;
        int io1, io2;
    };
    for (const Case& c : {Case{0x0E0E, 14, 14}, Case{0x000A, 0, 10}, Case{0x0A00, 10, 0}, Case{0x0802, 8, 2},
                          Case{0xFF0C, 255, 12}, Case{0x8004, 128, 4}}) {
        const ModuleCodes codes = decodeModuleCodes(c.word);
        EXPECT_EQ(codes.io1, c.io1) << c.word;
        EXPECT_EQ(codes.io2, c.io2) << c.word;
    }
}

TEST(Language, OutsideTheThreeLanguagesReadsAsEnglish)
{
    static const char* const Table[3][2] = {{"tr0", "tr1"}, {"en0", "en1"}, {"de0", "de1"}};
    EXPECT_STREQ(tableText(Table, 0, 1), "tr1");
    EXPECT_STREQ(tableText(Table, 1, 0), "en0");
    EXPECT_STREQ(tableText(Table, 2, 1), "de1");
    // A language index past either end falls back to row 1, so a bad language setting still shows
    // readable text.
    EXPECT_STREQ(tableText(Table, 3, 1), "en1");
    EXPECT_STREQ(tableText(Table, -1, 0), "en0");
    // A bad text index has no such fallback. It gives an empty string, not a null pointer, so
    // callers can use the result as a C string.
    EXPECT_STREQ(tableText(Table, 0, 2), "");
    EXPECT_STREQ(tableText(Table, 0, -1), "");
}

// A language left out of a table's initialiser is a null row, which the
// definitions' static_assert refuses.
TEST(Language, ATableWithoutALanguagesTextsIsRefused)
{
    // The empty string and the single null cell are deliberate: a row with at least one text left
    // still passes, while the wholly null German row of NoGerman is refused.
    static constexpr const char* Full[LanguageCount][2] = {{"tr0", "tr1"}, {"en0", ""}, {nullptr, "de1"}};
    static constexpr const char* NoGerman[LanguageCount][2] = {{"tr0", "tr1"}, {"en0", "en1"}};
    static constexpr const char* One[LanguageCount] = {"tr", "en", "de"};
    static constexpr const char* OneWithoutGerman[LanguageCount] = {"tr", "en"};
    static_assert(hasEveryLanguage(Full));
    static_assert(!hasEveryLanguage(NoGerman));
    static_assert(hasEveryLanguage(One));
    static_assert(!hasEveryLanguage(OneWithoutGerman));
    EXPECT_STREQ(tableText(One, 2), "de");
    EXPECT_STREQ(tableText(One, 7), "en");
    EXPECT_STREQ(tableText(One, -1), "en");
}

TEST(VersionGates, InclusiveRanges)
{
    struct Case {
        int version;
        bool from9, from14, from15;
    };
    // The ranges are 9 to 18, 14 to 18 and 15 to 18. All three close together, so 18 passes every
    // gate and 19 passes none.
    for (const Case& c : {Case{8, false, false, false}, Case{9, true, false, false}, Case{13, true, false, false},
                          Case{14, true, true, false}, Case{15, true, true, true}, Case{18, true, true, true},
                          Case{19, false, false, false}, Case{0, false, false, false}}) {
        ControllerState s;
        s.DeviceVersion = std::int16_t(c.version);
        EXPECT_EQ(s.versionGated(), c.from9) << c.version;
        EXPECT_EQ(s.version14to18(), c.from14) << c.version;
        EXPECT_EQ(s.version15to18(), c.from15) << c.version;
    }
}
