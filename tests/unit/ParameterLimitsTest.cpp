// The limits table against the ranges the user types.
#include "rules/ParameterLimits.h"
#include "RulesFixture.h"
#include "rules/Registers.h"

#include <cmath>
#include <set>
#include <vector>

namespace {

static_assert(ParameterLimits.size() == 183);

// Both ends are included: span(4, 10) gives seven registers. A first above last gives an empty
// list.
std::vector<int> span(int first, int last)
{
    std::vector<int> r;
    for (int i = first; i <= last; ++i)
        r.push_back(i);
    return r;
}

// Fixed ranges as typed: register, decimals code, lowest and highest typed value.
struct TypedRange {
    std::vector<int> regs;
    // Either a count of decimals from 0 to 3 or a DecimalsCode that stands for a setting of the
    // controller.
    int decimals;
    const char* low;
    const char* high;
    double step; // one unit of the last decimal
};
const std::vector<TypedRange>& typedRanges()
{
    // clang-format off
    static const std::vector<TypedRange> ranges = {
        {span(44, 62), DecimalsCode::PvDecimals, "-1999", "9999", 1},
        {{67, 141, 156}, 1, "0.0", "900.0", 0.1},
        {{69, 71, 77, 79}, 1, "0.0", "999.9", 0.1},
        {{70, 78}, 0, "0", "3600", 1},
        {{72, 80}, 0, "1", "150", 1},
        {{76, 95, 106, 117}, 1, "0.0", "100.0", 0.1},
        {{123}, 0, "1", "247", 1},
        {{127, 128}, 0, "0", "9999", 1},
        {{135, 136, 150, 151}, DecimalsCode::ModuleDecimals, "-1999", "9999", 1},
        {{167}, 0, "15", "600", 1},
        {{168}, 1, "0.1", "5.0", 0.1},
        {{169}, 3, "1.000", "9.999", 0.001},
        {span(171, 176), 0, "0", "9999", 1},
        {{177, 178}, 0, "0", "100", 1},
    };
    // clang-format on
    return ranges;
}

// Gives the scale between a typed value and its register word: code 1 gives 10, so 900.0 is stored
// as 9000. Codes from 4 up take their decimals from a setting, hence the factor 1. Rounding keeps
// a pow result just below the whole number from being cut to the next lower one.
int factorOfCode(int code)
{
    return code >= 4 ? 1 : int(std::lround(std::pow(10, code))); // the fixture reports 0 decimals
}

// Four decimals are one more than the finest step needs, so 9.999 + 0.001 comes out as 10.0000 and
// is not rounded back into the range.
std::string text(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    return buffer;
}

// Scales the typed ends and compares them with the row: 1.000 to 9.999 with three decimals must be
// stored as 1000 to 9999. Both codes must be 0, as a fixed end has no register or rule to look up.
TEST(ParameterLimitsTable, FixedRowsMatchTheTypedRanges)
{
    for (const TypedRange& range : typedRanges()) {
        for (int reg : range.regs) {
            SCOPED_TRACE(reg);
            const ParameterLimit& row = ParameterLimits[std::size_t(reg)];
            const int factor = factorOfCode(range.decimals);
            EXPECT_EQ(row.decimals, range.decimals);
            // The product is rounded because a decimal such as 999.9 has no exact binary form. The
            // parsed number is dereferenced unchecked, so each range text in the list must be one
            // that parseTypedNumber accepts.
            EXPECT_EQ(row.minimum, std::lround(*parseTypedNumber(range.low) * factor));
            EXPECT_EQ(row.maximum, std::lround(*parseTypedNumber(range.high) * factor));
            EXPECT_EQ(row.minimumCode, 0);
            EXPECT_EQ(row.maximumCode, 0);
        }
    }
}

// One end is a number and the other is DynamicLimit with a register number as its code. Registers
// 73 and 74 bound each other this way: 73 runs from 0 up to the value of 74, and 74 from the value
// of 73 up to 1000.
TEST(ParameterLimitsTable, HalfFixedRows)
{
    struct Half {
        int reg;
        std::int16_t minimum, maximum, minimumCode, maximumCode, decimals;
    };
    // clang-format off
    const Half rows[] = {
        {73, 0, DynamicLimit, 0, 74, 1},   {74, DynamicLimit, 1000, 73, 0, 1}, {75, 0, DynamicLimit, 0, 72, 1},
        {81, 0, DynamicLimit, 0, 82, 1},   {82, DynamicLimit, 1000, 81, 0, 1}, {83, 0, DynamicLimit, 0, 80, 1},
        {88, 1, DynamicLimit, 0, 65, 4},
    };
    // clang-format on
    for (const Half& h : rows) {
        SCOPED_TRACE(h.reg);
        const ParameterLimit& row = ParameterLimits[std::size_t(h.reg)];
        EXPECT_EQ(row.minimum, h.minimum);
        EXPECT_EQ(row.maximum, h.maximum);
        EXPECT_EQ(row.minimumCode, h.minimumCode);
        EXPECT_EQ(row.maximumCode, h.maximumCode);
        EXPECT_EQ(row.decimals, h.decimals);
    }
}

// Both ends are dynamic here. A code is either a register number, as 121 and 122 for register 0,
// or a rule number from 500 up. The offset depends on the rule: with 505 the minimum offset is a
// register number, while 502 pairs such as -10 and 10 around register 66.
TEST(ParameterLimitsTable, ComputedRowsNameTheirRules)
{
    struct Computed {
        std::vector<int> regs;
        std::int16_t minimumCode, minimumOffset, maximumCode, maximumOffset, decimals;
    };
    // clang-format off
    const Computed rows[] = {
        {{0, 14, 17, 20, 23, 26, 29, 32, 35}, 121, 0, 122, 0, 4}, // SU-L .. SU-U
        {{1}, 505, 97, 505, 0, 4},
        {{2}, 505, 108, 505, 0, 4},
        {{3}, 505, 119, 505, 0, 4},
        {{11, 15, 16, 18, 19, 21, 22, 24, 25, 27, 28, 30, 31, 33, 34, 36, 37}, 503, 0, 503, 0, 2},
        {{12, 93, 98, 104, 109, 115, 120}, 502, 0, 502, 50, 4},
        {{64}, 500, 0, 65, 0, 4},
        {{65}, 64, 0, 501, 0, 4},
        {{66}, 502, -10, 502, 10, 4},
        {{84}, 502, 0, 502, 100, 4},
        {{85, 89}, 502, -50, 502, 50, 4},
        {{86, 87, 90}, 504, 0, 504, 0, 1},
        {{121}, 500, 0, 122, 0, 4},
        {{122}, 121, 0, 501, 0, 4},
        {{138}, 500, 0, 139, 0, 5},
        {{139}, 138, 0, 501, 0, 5},
        {{140, 155}, 600, -10, 600, 10, 5},
        {{153}, 500, 0, 154, 0, 5},
        {{154}, 153, 0, 501, 0, 5},
        {{164}, 500, 0, 165, 0, 5},
        {{165}, 164, 0, 501, 0, 5},
        {{179, 180}, 601, -50, 601, 50, 4},
        {{181, 182}, 0, 0, 601, 50, 0},
    };
    // clang-format on
    int count = 0;
    for (const Computed& c : rows) {
        for (int reg : c.regs) {
            SCOPED_TRACE(reg);
            const ParameterLimit& row = ParameterLimits[std::size_t(reg)];
            EXPECT_EQ(row.minimum, DynamicLimit);
            EXPECT_EQ(row.maximum, DynamicLimit);
            EXPECT_EQ(row.minimumCode, c.minimumCode);
            EXPECT_EQ(row.minimumOffset, c.minimumOffset);
            EXPECT_EQ(row.maximumCode, c.maximumCode);
            EXPECT_EQ(row.maximumOffset, c.maximumOffset);
            EXPECT_EQ(row.decimals, c.decimals);
            ++count;
        }
    }
    // With the fixed, half-fixed and combo rows: every row of the table.
    EXPECT_EQ(count, 59);
}

// The ends are marked dynamic but carry neither code nor offset, so such a row gives no range of
// its own.
TEST(ParameterLimitsTable, ComboRowsAreBareMarkers)
{
    std::vector<int> combos = {13, 63, 68, 91, 92, 94, 96, 97, 105, 107, 108, 116, 118, 119, 137, 152, 166, 170};
    for (const auto& more : {span(4, 10), span(38, 43), span(99, 103), span(110, 114), span(124, 126), span(129, 134),
                             span(142, 149), span(157, 163)})
        combos.insert(combos.end(), more.begin(), more.end());
    // With the 52 fixed, 7 half-fixed and 59 computed rows listed above, these 65 make up the 183
    // rows of the table. A row that changes its kind has to move from one list to another.
    EXPECT_EQ(combos.size(), 65u);
    for (int reg : combos) {
        SCOPED_TRACE(reg);
        const ParameterLimit& row = ParameterLimits[std::size_t(reg)];
        EXPECT_EQ(row.minimum, DynamicLimit);
        EXPECT_EQ(row.maximum, DynamicLimit);
        EXPECT_EQ(row.minimumCode, 0);
        EXPECT_EQ(row.minimumOffset, 0);
        EXPECT_EQ(row.maximumCode, 0);
        EXPECT_EQ(row.maximumOffset, 0);
        EXPECT_EQ(row.decimals, 0);
    }
}

// Walks the whole table by index instead of a list of expected rows. Combo rows have code 0, which
// is not in the set of rule numbers, so they pass only because isRegister accepts 0 as a register.
TEST(ParameterLimitsTable, EveryLimitIsFixedOrHasAKnownCode)
{
    const std::set<int> codes = {500, 501, 502, 503, 504, 505, 600, 601};
    for (int reg = 0; reg < ParameterRegisterCount; ++reg) {
        SCOPED_TRACE(reg);
        const ParameterLimit& row = ParameterLimits[std::size_t(reg)];
        if (row.minimum == DynamicLimit) {
            EXPECT_TRUE(DynamicLimitCode::isRegister(row.minimumCode) || codes.count(row.minimumCode));
        }
        if (row.maximum == DynamicLimit) {
            EXPECT_TRUE(DynamicLimitCode::isRegister(row.maximumCode) || codes.count(row.maximumCode));
        }
        // DynamicLimit is a marker and not a value, so the order of the ends means something only
        // when both are fixed.
        if (row.minimum != DynamicLimit && row.maximum != DynamicLimit) {
            EXPECT_LE(row.minimum, row.maximum);
        }
        EXPECT_GE(row.decimals, 0);
        EXPECT_LE(row.decimals, 5);
    }
    // The alarm set values name their alarm type registers.
    EXPECT_EQ(ParameterLimits[1].minimumOffset, 97);
    EXPECT_EQ(ParameterLimits[2].minimumOffset, 108);
    EXPECT_EQ(ParameterLimits[3].minimumOffset, 119);
}

class FixedRanges : public RulesFixture {};

// The typed ends are accepted and written as the row's limits; one step beyond is refused.
TEST_F(FixedRanges, TheCheckAcceptsExactlyTheTypedRange)
{
    setVersion(7);
    for (const TypedRange& range : typedRanges()) {
        for (int reg : range.regs) {
            SCOPED_TRACE(reg);
            const ParameterLimit& row = ParameterLimits[std::size_t(reg)];
            // The accepted result is the scaled register word, not the typed number: "900.0" for
            // register 67 gives 9000.
            EXPECT_EQ(validate(reg, range.low), row.minimum);
            EXPECT_EQ(validate(reg, range.high), row.maximum);
            // For register 169 the texts just outside the range are 0.9990 and 10.0000.
            EXPECT_EQ(validate(reg, text(*parseTypedNumber(range.low) - range.step)), Refused);
            EXPECT_EQ(validate(reg, text(*parseTypedNumber(range.high) + range.step)), Refused);
        }
    }
}

} // namespace

TEST(ParameterLimitsTable, PairsOfLimitsThatBoundEachOther)
{
    // Each bounds the other: the lower limit's maximum is the upper's present
    // value and the upper's minimum the lower's.
    // clang-format off
    const std::pair<int, int> pairs[] = {
        {Holding::LOL, Holding::UPL},   {Holding::OLLH, Holding::OULH}, {Holding::OLLC, Holding::OULC},
        {Holding::SU_L, Holding::SU_U}, {Holding::LOL1, Holding::UPL1}, {Holding::LOL2, Holding::UPL2},
        {Holding::SUL2, Holding::SUU2},
    };
    // clang-format on
    std::set<int> paired;
    for (const auto& [lower, upper] : pairs) {
        EXPECT_EQ(pairedLimit(lower), upper) << lower;
        EXPECT_EQ(pairedLimit(upper), lower) << upper;
        paired.insert({lower, upper});
    }
    // A limit that names another register which does not name it back is no
    // pair: OLTH and OLTC by the cycle times, STRN by UPL, the set values by
    // SU-L and SU-U.
    for (int reg = 0; reg < ParameterRegisterCount; ++reg) {
        if (!paired.count(reg)) {
            EXPECT_EQ(pairedLimit(reg), std::nullopt) << reg;
        }
    }
    EXPECT_EQ(pairedLimit(-1), std::nullopt);
    EXPECT_EQ(pairedLimit(ParameterRegisterCount), std::nullopt);
}
