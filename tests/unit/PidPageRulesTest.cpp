#include "pages/PidPageRules.h"
#include "rules/AutomaticAr.h"
#include "rules/ControllerState.h"
#include "rules/RowNames.h"

#include <gtest/gtest.h>

#include <string>

using namespace PidPageRules;

TEST(PidPageTable, TwentyTwoRowsInRegisterOrder)
{
    // One expected row. Its position in the array matters too, because the loop below derives the
    // register from the index.
    struct Expected {
        const char* key;
        const char* english;
        char shows; // '1' one decimal, 'i' integer, 'p' PV decimals
    };
    // clang-format off
    const Expected cases[RowCount] = {
        {"P-HT", "70 - Proportional band for heating", '1'},
        {"I-HT", "71 - Integral time for heating", 'i'},
        {"D-HT", "72 - Derivative Time for heating", '1'},
        {"CT-H", "73 - Cycle Time of control output(heating)", 'i'},
        {"OLLH", "74 - Low Output Limit(heating)", '1'},
        {"OULH", "75 - High Output Limit(heating)", '1'},
        {"OLTH", "76 - Output minimum on Time(heating)", '1'},
        {"CCOE", "77 - Cooling side proportional band coeff.", '1'},
        {"P-CL", "78 - Proportional band for cooling", '1'},
        {"I-CL", "79 - Integral Time for cooling", 'i'},
        {"D-CL", "80 - Derivative time for cooling", '1'},
        {"CT-C", "81 - Cycle time for control output(cooling)", 'i'},
        {"OLLC", "82 - Low Output Limit(cooling)", '1'},
        {"OULC", "83 - High Output Limit(cooling)", '1'},
        {"OLTC", "84 - Output minimum on Time(cooling)", '1'},
        {"AR", "85 - Anti-reset windup", 'p'},
        {"SUOF", "86 - SV offset value", 'p'},
        {"POFS", "87 - PID output offset", '1'},
        {"POSS", "88 - PID output offset with set point", '1'},
        {"STRN", "89 - Measured value stable range", 'p'},
        {"O-DB", "90 - Proportional band shift", 'p'},
        {"SBOU", "91 - Output setting when sensor break", '1'},
    };
    // clang-format on
    ASSERT_EQ(rows().size(), std::size_t(RowCount));
    // Row i must sit at register 69 + i, so AR at index 15 has register 84 and a caption starting
    // with 85. Inserting or reordering a row shifts the expected register of each row after it.
    for (int i = 0; i < RowCount; ++i) {
        const RowSpec& r = rows()[std::size_t(i)];
        const Expected& c = cases[i];
        EXPECT_STREQ(r.key, c.key);
        EXPECT_EQ(r.reg, 69 + i) << c.key;
        EXPECT_STREQ(PidPageTexts[1][r.textEntry], c.english) << c.key;
        EXPECT_EQ(r.maxLength, 6) << c.key;
        EXPECT_FALSE(r.isCombo());
        EXPECT_EQ(r.guard, WriteGuard::Always) << c.key;
        switch (c.shows) {
        // The raw register value is an integer scaled by the decimals: 25 with one decimal shows
        // as 2.5.
        case '1': EXPECT_EQ(numberText(r, r.decimals, 25), "2.5") << c.key; break;
        case 'i': EXPECT_EQ(numberText(r, r.decimals, 25), "25") << c.key; break;
        default:
            // These rows take their decimals from the process value at run time, so the test
            // passes 0 and 2 itself instead of r.decimals.
            EXPECT_EQ(r.decimalsFrom, RowDecimals::Pv) << c.key;
            // FormatValue's form also at 0 decimals.
            EXPECT_EQ(numberText(r, 0, 25), "  25") << c.key;
            // Raw 1234 with two decimals gives 12.34, while 25 with none is padded on the left to
            // four characters.
            EXPECT_EQ(numberText(r, 2, 1234), "12.34") << c.key;
        }
        // The four rows shown as integers are the ones that take digits alone; the others also
        // need a decimal separator. Wrapping the key in std::string compares the characters rather
        // than the pointers.
        const bool digits = std::string(c.key) == "I-HT" || std::string(c.key) == "CT-H" ||
                            std::string(c.key) == "I-CL" || std::string(c.key) == "CT-C";
        EXPECT_EQ(r.filter, digits ? KeyFilter::Digits : KeyFilter::Comma) << c.key;
    }
    EXPECT_EQ(rowNames(rows()[AR].key).edit, "AR_TEXT");
    // The hyphen in the key O-DB becomes an underscore in the derived name.
    EXPECT_EQ(rowNames(rows()[O_DB].key).button, "O_DB_YAZ");
}

TEST(PidPageTexts, TrailingBlanksAndCaptionNumbers)
{
    // The trailing blank belongs to the expected text, and EXPECT_STREQ fails if it is trimmed.
    EXPECT_STREQ(PidPageTexts[2][WindowText], "PID-Parameter ");
    EXPECT_STREQ(PidPageTexts[2][17], "86 - Offset Sollwert ");
    EXPECT_STREQ(PidPageTexts[1][WindowText], "PID Parameters Page");
    EXPECT_STREQ(PidPageTexts[0][WindowText], "PID Parametre Sayfası");
    EXPECT_STREQ(PidPageTexts[0][4], "73 - Kontrol çıkışı cycle zamanı(ısıtma)");
    EXPECT_STREQ(PidPageTexts[2][16], "85 - Anti-Reset Windup(Neuberechnung Integralzeit)");
    // The register of a row is its caption's number minus 1, in every language.
    for (int language = 0; language < 3; ++language)
        for (const RowSpec& r : rows())
            EXPECT_EQ(std::string(PidPageTexts[language][r.textEntry]).rfind(std::to_string(r.reg + 1) + " - ", 0), 0u)
                << language << " " << r.key;
}

TEST(PidPageRoles, ModuleCodesChooseTheReads)
{
    using namespace ModuleCode;
    // Heating is set beforehand so that a kept role can be told from a cleared one: None must drop
    // it, while the input codes must leave it alone.
    const OutputRole previous{.heating = true};
    struct Case {
        int code;
        bool readsOutCon;
        bool readsOua;
        OutputRole role; // with OUT 1, CON 1 and OUA 0 read
    };
    // clang-format off
    const Case cases[] = {
        {None, false, false, {}},
        {SwitchingA, true, false, {.cooling = true}},
        {SwitchingB, true, false, {.cooling = true}},
        {AnalogOutput, false, true, {.heating = true}},
        {AnalogInput, false, false, previous},
        {LogicInput, false, false, previous},
        {CurrentTransformer, false, false, previous},
        {99, false, false, previous},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Declared inside the loop so that each case starts with no read recorded.
        bool outCon = false;
        bool oua = false;
        // The reads are passed as callables, so decideRole can skip those a module code does not
        // need. Each lambda sets its flag when called, which lets the test check that a read took
        // place or was left out, not just the resulting role.
        const OutputRole role = decideRole(
            c.code, previous,
            [&] {
                outCon = true;
                return std::optional<OutCon>(OutCon{.out = 1, .con = 1});
            },
            [&] {
                oua = true;
                return std::optional<int>(0);
            });
        EXPECT_EQ(outCon, c.readsOutCon) << c.code;
        EXPECT_EQ(oua, c.readsOua) << c.code;
        EXPECT_EQ(role, c.role) << c.code;
    }
}

TEST(PidPageRoles, SwitchingAndAnalogOutputs)
{
    struct Case {
        // Empty stands for a failed read, which is different from a read that returned 0.
        std::optional<OutCon> read;
        OutputRole role;
    };
    // clang-format off
    const Case switching[] = {
        {OutCon{.out = 0, .con = 1}, {.heating = true}},
        {OutCon{.out = 1, .con = 3}, {.cooling = true}},
        {OutCon{.out = 0, .con = 0}, {}}, // on/off
        {OutCon{.out = 2, .con = 1}, {}}, // logic output
        {OutCon{.out = -1, .con = 1}, {}},
        {std::nullopt, {}},                // failed read: no PID
    };
    // clang-format on
    for (const Case& c : switching)
        EXPECT_EQ(switchingRole(c.read), c.role) << (c.read ? c.read->out : -99);

    // Cooling is the earlier role here, so a result of heating alone shows that a successful read
    // replaces the role instead of adding to it.
    const OutputRole previous{.cooling = true};
    EXPECT_EQ(analogRole(0, previous), (OutputRole{.heating = true}));
    EXPECT_EQ(analogRole(1, {}), (OutputRole{.cooling = true}));
    // A value other than 0 or 1 clears the role. Only an empty read keeps the earlier one, unlike
    // switchingRole, which takes no earlier role and answers a failed read with none.
    EXPECT_EQ(analogRole(2, previous), OutputRole{});
    EXPECT_EQ(analogRole(std::nullopt, previous), previous); // failed read keeps
}

TEST(PidPageRoles, OutputsAskOnlyWhatTheirModulesCallFor)
{
    using namespace ModuleCode;
    const std::array<OutputRole, 3> previous = {{{.cooling = true}, {.heating = true}, {.cooling = true}}};
    struct Case {
        int io1, io2;
        std::vector<int> outConAsked, ouaAsked; // outputs 0..2
        std::array<OutputRole, 3> roles;        // with OUT 0, CON 1 and OUA 1 everywhere
    };
    // clang-format off
    const Case cases[] = {
        {SwitchingA, SwitchingB, {0, 1, 2}, {}, {{{.heating = true}, {.heating = true}, {.heating = true}}}},
        {AnalogOutput, None, {2}, {0}, {{{.cooling = true}, {}, {.heating = true}}}},
        {None, AnalogOutput, {2}, {1}, {{{}, {.cooling = true}, {.heating = true}}}},
        {AnalogInput, CurrentTransformer, {2}, {}, {{previous[0], previous[1], {.heating = true}}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<int> outConAsked, ouaAsked;
        const auto roles = outputRoles(
            c.io1, c.io2, previous,
            [&](int k) {
                outConAsked.push_back(k);
                return std::optional<OutCon>(OutCon{.out = 0, .con = 1});
            },
            [&](int k) {
                ouaAsked.push_back(k);
                return std::optional<int>(1);
            });
        EXPECT_EQ(outConAsked, c.outConAsked) << c.io1 << "/" << c.io2;
        EXPECT_EQ(ouaAsked, c.ouaAsked) << c.io1 << "/" << c.io2;
        EXPECT_EQ(roles, c.roles) << c.io1 << "/" << c.io2;
    }
}

TEST(PidPageRoles, SelectionsOfAListOrElseTheRead)
{
    OutputSelections read;
    read.outCon = {OutCon{.out = 0, .con = 1}, std::nullopt, OutCon{.out = 2, .con = 0}};
    read.oua = {std::nullopt, 1};
    const OutputSelections none = listSelections({QStringLiteral("P-HT=5")}, read);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(none.outCon[k].has_value(), read.outCon[k].has_value()) << k;
        if (none.outCon[k]) {
            EXPECT_EQ(none.outCon[k]->out, read.outCon[k]->out) << k;
            EXPECT_EQ(none.outCon[k]->con, read.outCon[k]->con) << k;
        }
    }
    EXPECT_EQ(none.oua, read.oua);

    const OutputSelections listed =
        listSelections({QStringLiteral("CON1=0"), QStringLiteral("out2= 1"), QStringLiteral("CON2=1"),
                        QStringLiteral("OUT3=1"), QStringLiteral("CON3=x"), QStringLiteral("OUA1=0")},
                       read);
    ASSERT_TRUE(listed.outCon[0]);
    EXPECT_EQ(listed.outCon[0]->out, 0); // the read's OUT with the list's CON
    EXPECT_EQ(listed.outCon[0]->con, 0);
    ASSERT_TRUE(listed.outCon[1]); // the list alone, though the read failed
    EXPECT_EQ(listed.outCon[1]->out, 1);
    EXPECT_EQ(listed.outCon[1]->con, 1);
    ASSERT_TRUE(listed.outCon[2]); // no integer: the read's CON
    EXPECT_EQ(listed.outCon[2]->out, 1);
    EXPECT_EQ(listed.outCon[2]->con, 0);
    EXPECT_EQ(listed.oua, (std::array<std::optional<int>, 2>{0, 1}));

    // Half of an output known is not enough.
    const OutputSelections half = listSelections({QStringLiteral("OUT2=0")}, read);
    EXPECT_FALSE(half.outCon[1]);
}

TEST(PidPageLayouts, FromTheRoles)
{
    const OutputRole none{}, heat{.heating = true}, cool{.cooling = true};
    struct Case {
        // The position of a role does not matter: heating in one slot and cooling in another give
        // HeatCool in either order, and a repeated role changes nothing.
        std::array<OutputRole, 3> roles;
        Layout layout;
    };
    // clang-format off
    const Case cases[] = {
        {{heat, none, cool}, Layout::HeatCool},
        {{none, cool, none}, Layout::Cool},
        {{heat, heat, none}, Layout::Heat},
        {{none, none, heat}, Layout::Heat},
        {{cool, none, heat}, Layout::HeatCool},
        {{none, none, none}, Layout::NoPid},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(layoutFor(c.roles), c.layout);

    std::vector<Row> all;
    for (int r = 0; r < RowCount; ++r)
        all.push_back(Row(r));
    // Vector equality checks the order as well as the content, so the full layout must list the
    // rows in table order.
    EXPECT_EQ(layoutRows(Layout::HeatCool), all);
    EXPECT_EQ(layoutRows(Layout::Heat),
              (std::vector<Row>{P_HT, I_HT, D_HT, CT_H, OLLH, OULH, OLTH, AR, SUOF, POFS, POSS, STRN, O_DB, SBOU}));
    // Cooling only: CCOE takes the first row's place.
    EXPECT_EQ(layoutRows(Layout::Cool), (std::vector<Row>{CCOE, P_CL, I_CL, D_CL, CT_C, OLLC, OULC, OLTC, AR, SUOF,
                                                          POFS, POSS, STRN, O_DB, SBOU}));
    // Without PID control just these two rows remain. AR is not one of them, which is why
    // layoutHasAr is false for this layout.
    EXPECT_EQ(layoutRows(Layout::NoPid), (std::vector<Row>{O_DB, SBOU}));
    EXPECT_TRUE(layoutHasAr(Layout::Cool));
    EXPECT_FALSE(layoutHasAr(Layout::NoPid));
}

TEST(PidPageAutomaticAr, ValueTextAndTheBox)
{
    EXPECT_EQ(Holding::AR, rows()[AR].reg);
    EXPECT_EQ(AutomaticAr, 65535);
    EXPECT_TRUE(isAutomaticAr(0xFFFF));
    // A signed 16-bit -1 has the same bits as 65535, so a register value that passed through a
    // signed type is still recognised.
    EXPECT_TRUE(isAutomaticAr(std::uint16_t(std::int16_t(-1))));
    EXPECT_FALSE(isAutomaticAr(0x7FFF));
    EXPECT_TRUE(isAutomaticArText("ot.Ar"));
    // The match is exact: other letter case, surrounding blanks, empty text and the number itself
    // are all refused.
    for (const char* text : {"OT.AR", "ot.ar", "Ot.Ar", " ot.Ar", "ot.Ar ", "", "65535"})
        EXPECT_FALSE(isAutomaticArText(text)) << text;
    // The box shares the AR row: at the left edge of the edit column, the
    // narrow AR edit beside it filling the column.
    const CompanionSpec& box = rows()[AR].companion;
    EXPECT_STREQ(box.name, "AUTOMATIC_AR_CHECK");
    EXPECT_STREQ(box.caption, "ot.Ar");
    EXPECT_EQ(box.left, EditorLeft);
    // OLTC serves as the reference for a full-width edit; the box and the narrow edit together
    // must add up to that width.
    EXPECT_EQ(box.width + NarrowArWidth, rows()[OLTC].width);
    for (int r = 0; r < RowCount; ++r)
        EXPECT_EQ(rows()[std::size_t(r)].companion.name != nullptr, r == AR);
}
