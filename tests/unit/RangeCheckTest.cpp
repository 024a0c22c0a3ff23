// The range check: conversion, scaling, packed times and every kind of limit.
#include "RulesFixture.h"

#include <cmath>

namespace {

using Outcome = ParameterRules::Outcome;

struct TextCase {
    const char* text;
    std::optional<double> number;
};

TEST(TypedNumber, ReadsTheLeadingDecimalNumberLikeAtof)
{
    // clang-format off
    const TextCase cases[] = {
        {"0.3", 0.3},      {"  12", 12},     {"\t-7.5", -7.5}, {"+2", 2},       {"12abc", 12},
        {"1,5", 1},        {".5", 0.5},      {"5.", 5},        {"1e2", 100},    {"2.5E-1", 0.25},
        {"3e", 3},         {"3e+", 3},       {"-0", 0},        {"1.2.3", 1.2},  {"0x10", 0},
        {"", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
        {"e5", std::nullopt}, {" ", std::nullopt},  {"+.e1", std::nullopt}, {"inf", std::nullopt},
    };
    // clang-format on
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseTypedNumber(c.text), c.number);
    }
    EXPECT_EQ(parseTypedNumber("1e999"), std::numeric_limits<double>::max());
    EXPECT_EQ(parseTypedNumber("-1e999"), -std::numeric_limits<double>::max());
    EXPECT_EQ(parseTypedNumber("1e-999"), 0.0);
}

TEST(TypedNumber, ATypedTextIsReadWhole)
{
    // clang-format off
    const TextCase cases[] = {
        {"0.3", 0.3},      {"  12", 12},      {" 12 ", 12},       {"\t-7.5\t", -7.5}, {"+2", 2},
        {".5", 0.5},       {"5.", 5},         {"-0", 0},          {"  -5", -5},       {"0012", 12},
        {"12abc", std::nullopt}, {"85,5", std::nullopt}, {"1.2.3", std::nullopt}, {"1e2", std::nullopt},
        {"1 2", std::nullopt},   {"--1", std::nullopt},  {"+-1", std::nullopt},   {"1-", std::nullopt},
        {"0x10", std::nullopt},  {"inf", std::nullopt},  {"", std::nullopt},      {" ", std::nullopt},
        {"-", std::nullopt},     {".", std::nullopt},    {"-.", std::nullopt},    {",5", std::nullopt},
        {"12\n", std::nullopt}, {"ot.Ar", std::nullopt},
    };
    // clang-format on
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseWholeNumber(c.text), c.number);
    }
    // A NUL, as a cut or damaged file may hold one.
    const char nulLast[] = {'1', '2', '\0'};
    const char nulFirst[] = {'\0', '1', '2'};
    EXPECT_EQ(parseWholeNumber(std::string_view(nulLast, 3)), std::nullopt);
    EXPECT_EQ(parseWholeNumber(std::string_view(nulFirst, 3)), std::nullopt);
}

TEST(TypedNumber, ScalesInSinglePrecisionAndTruncates)
{
    EXPECT_EQ(scaleTypedNumber(0.3, 10), 3);
    EXPECT_EQ(scaleTypedNumber(1.15, 10), 11);
    EXPECT_EQ(scaleTypedNumber(-0.05, 10), 0);
    EXPECT_EQ(scaleTypedNumber(12.345, 100), 1234);
    EXPECT_EQ(scaleTypedNumber(-1.99, 10), -19);
    EXPECT_EQ(scaleTypedNumber(1e300, 1000), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(scaleTypedNumber(-1e300, 1), std::numeric_limits<std::int32_t>::min());
}

class RangeCheck : public RulesFixture {};

TEST_F(RangeCheck, ConvertsAndScalesTheTypedText)
{
    expectResults({
        {67, "0.3", 3}, // IFLT, one decimal
        {67, "1.15", 11},
        {67, "-0.05", 0},     // truncated toward zero, so inside 0 .. 900.0
        {67, "1,5", Refused}, // no number: the comma is no decimal separator
        {67, "  7.5", 75},
        {67, "7.5  ", 75},
        {67, "9e2", Refused}, // no exponent in a typed value
        {67, "900.01", 9000},
        {67, "900.1", Refused},
        {70, "12abc", Refused}, // I-HT, no decimals: not the leading number
        {70, "12", 12},
        {169, "1.5", 1500}, // COEF, three decimals
        {169, "0.999", Refused},
        {44, "-5", -5},       // TPOL, negative values sign-extended
        {44, "1e9", Refused}, // far outside any limit
    });
}

TEST_F(RangeCheck, ATextThatIsNoNumberIsRefused)
{
    for (const char* text : {"", " ", "abc", "-", ".", ",5", "12abc", "85,5", "1.2.3", "1e2", "0,0"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(outcome(67, text), Outcome::Refused); // 0 would lie inside IFLT's range
        EXPECT_EQ(outcome(11, text), Outcome::Refused); // nor is it the packed time 0
    }
    EXPECT_EQ(outcome(67, std::string_view("5\0", 2)), Outcome::Refused);
    EXPECT_EQ(outcome(11, std::string_view("5\0", 2)), Outcome::Refused);
}

TEST_F(RangeCheck, ProcessValueDecimalsAreReadAtCheckTime)
{
    io.setHolding(122, 5000);
    io.setInput(8, 1);
    EXPECT_EQ(validate(0, "12.34"), 123); // PSEt
    EXPECT_EQ(state.PvDecimals, 1);
    io.setInput(8, 2);
    EXPECT_EQ(validate(0, "12.345"), 1234);
    io.setInput(8, 3);
    EXPECT_EQ(validate(0, "1.2345"), 1234);
    io.setInput(8, 0);
    EXPECT_EQ(validate(0, "12.9"), 12);
}

TEST_F(RangeCheck, ModuleDecimalsAreReadAtCheckTime)
{
    io.setInput(13, 2);
    EXPECT_EQ(validate(135, "-19.99"), -1999); // ICL1
    EXPECT_EQ(validate(135, "-20"), Refused);
    EXPECT_EQ(state.ModuleDecimals, 2);
}

TEST_F(RangeCheck, AFailedOrUnknownDecimalsReadRefusesWithoutAMessage)
{
    io.failInput(8);
    EXPECT_EQ(outcome(0, "5"), Outcome::ReadFailed);
    io.clearFailures();
    io.setInput(8, 4);
    EXPECT_EQ(outcome(0, "5"), Outcome::ReadFailed);
    io.failInput(13);
    EXPECT_EQ(outcome(150, "5"), Outcome::ReadFailed);
}

TEST_F(RangeCheck, PacksTimes)
{
    expectResults({
        {11, "99.59", 25403}, // STRA
        {11, "99.60", Refused},
        {11, "100", Refused},
        {11, "5", 1280},
        {11, "1.5", 256 + 50},
        {11, "1.05", 256 + 5},
        {11, "0.60", Refused},
        {11, "0.59", 59},
        {11, "0", 0},
        {11, "-0.3", Refused},
        {11, "-1", Refused},
        {37, "12.3", 12 * 256 + 30}, // TS-8
        {15, "1e9", Refused},
    });
}

TEST_F(RangeCheck, RegisterLimitsAreReadAndAdjusted)
{
    io.setHolding(74, 500);               // OULH 50.0
    EXPECT_EQ(validate(73, "50.0"), 500); // OLLH .. OULH
    EXPECT_EQ(validate(73, "50.1"), Refused);
    EXPECT_EQ(state.LowerLimit, 0);
    EXPECT_EQ(state.UpperLimit, 500);

    io.setHolding(73, 200); // OLLH 20.0
    EXPECT_EQ(validate(74, "20.0"), 200);
    EXPECT_EQ(validate(74, "19.9"), Refused);
    EXPECT_EQ(validate(74, "100.0"), 1000);
    EXPECT_EQ(validate(74, "100.1"), Refused);

    // LOL and UPL exclude each other's value.
    EXPECT_EQ(validate(64, "999"), 999);
    EXPECT_EQ(validate(64, "1000"), Refused);
    EXPECT_EQ(validate(65, "0"), Refused);
    EXPECT_EQ(validate(65, "1"), 1);

    // OLTH and OLTC: tenths of CT-H and CT-C.
    io.setHolding(72, 20);
    EXPECT_EQ(validate(75, "20.0"), 200);
    EXPECT_EQ(validate(75, "20.1"), Refused);
    io.setHolding(80, 3);
    EXPECT_EQ(validate(83, "3.0"), 30);
    EXPECT_EQ(validate(83, "3.1"), Refused);
    // A cycle time the controller should never hold: ten times it lies beyond
    // 16 bits and is not wrapped into them (-24930 * 10 would wrap to 12844).
    io.setHolding(80, -24930);
    EXPECT_EQ(validate(83, "0"), Refused);
    EXPECT_EQ(validate(83, "-0.1"), Refused);
    io.setHolding(80, 6600); // 66000 would wrap to 464
    EXPECT_EQ(validate(83, "100.0"), 1000);
    EXPECT_EQ(validate(83, "3276.7"), 32767);
    EXPECT_EQ(validate(83, "3276.8"), Refused); // no register holds it

    // STRN: fixed minimum 1, maximum UPL.
    EXPECT_EQ(validate(88, "1000"), 1000);
    EXPECT_EQ(validate(88, "1001"), Refused);
    EXPECT_EQ(validate(88, "0"), Refused);

    // A maximum read as 32767 becomes 0.
    io.setHolding(74, 32767);
    EXPECT_EQ(validate(73, "0"), 0);
    EXPECT_EQ(validate(73, "0.1"), Refused);
}

TEST_F(RangeCheck, ModuleLimitsIncludeEachOthersValue)
{
    fitModules(ModuleCode::AnalogInput, ModuleCode::None);
    moduleThermocouple(1, 4, 0);
    io.setHolding(138, 100);
    io.setHolding(139, 500);
    EXPECT_EQ(validate(138, "500"), 500); // LOL1 .. UPL1
    EXPECT_EQ(validate(138, "-200"), -200);
    EXPECT_EQ(validate(138, "-201"), Refused);
    EXPECT_EQ(validate(139, "100"), 100);
    EXPECT_EQ(validate(139, "1300"), 1300);
    EXPECT_EQ(validate(139, "1301"), Refused);
    io.setHolding(121, 200);
    EXPECT_EQ(validate(122, "200"), 200); // SU-U .. SU-L included
    EXPECT_EQ(validate(121, "1000"), 1000);
    EXPECT_EQ(validate(121, "-200"), -200);
    EXPECT_EQ(validate(121, "-201"), Refused);
}

TEST_F(RangeCheck, ARefusalByTheOtherLimitOfAPairAloneIsMarked)
{
    // LOL 0, UPL 1000, SU-L 0, SU-U 1000; scale -200 .. 1300. OLLH .. OULH 10.0 .. 50.0.
    io.setHolding(73, 100);
    io.setHolding(74, 500);
    struct Case {
        int reg;
        const char* text;
        bool pairBound; // refused by the other limit's present value alone
    };
    // clang-format off
    const Case cases[] = {
        {121, "1001", true},   // SU-L above SU-U
        {121, "1301", true},   // above the scale too, but within SU-L's own bound
        {121, "-201", false},  // below the scale: its own bound
        {122, "-1", true},     // SU-U below SU-L
        {122, "1301", false},  // above the scale: its own bound
        {64, "1000", true},    // LOL at UPL: LOL lies below UPL
        {64, "999", false},    // accepted
        {65, "0", true},       // UPL at LOL
        {65, "1301", false},   // above the scale: its own bound
        {73, "60", true},      // OLLH above OULH
        {73, "-1", false},     // below its fixed 0
        {74, "5", true},       // OULH below OLLH
        {74, "100.1", false},  // above its fixed 100.0
        {121, "1001x", false}, // no number
        {0, "2000", false},    // PSEt is bound by SU-L .. SU-U, but no pair
        {75, "999", false},    // OLTH is bound by CT-H, but no pair
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "register " << c.reg << " text \"" << c.text << "\"");
        const ParameterRules::Check check = rules.check(c.reg, c.text);
        EXPECT_EQ(check.pairBound, c.pairBound);
        if (c.pairBound) {
            EXPECT_EQ(check.outcome, Outcome::Refused);
        }
    }
}

TEST_F(RangeCheck, AFailedLimitReadRefusesWithoutAMessage)
{
    io.failHolding(74);
    EXPECT_EQ(outcome(73, "0"), Outcome::ReadFailed);
    io.failHolding(73);
    EXPECT_EQ(outcome(74, "50"), Outcome::ReadFailed);
    io.failHolding(65);
    EXPECT_EQ(outcome(12, "0"), Outcome::ReadFailed); // span of RSTO
    EXPECT_EQ(outcome(64, "0"), Outcome::ReadFailed);
}

TEST_F(RangeCheck, PercentOfSpanTruncatesAndIsBounded)
{
    io.setHolding(64, -199);
    io.setHolding(65, 800);
    EXPECT_EQ(validate(66, "-99"), -99); // PUOF -10 .. 10 % of 999
    EXPECT_EQ(validate(66, "-100"), Refused);
    EXPECT_EQ(validate(66, "99"), 99);
    EXPECT_EQ(validate(66, "100"), Refused);
    EXPECT_EQ(validate(12, "499"), 499); // RSTO 0 .. 50 %
    EXPECT_EQ(validate(12, "500"), Refused);
    EXPECT_EQ(validate(12, "-1"), Refused);

    io.setHolding(64, -1999);
    io.setHolding(65, 9999);
    // AR: 100 % of 11998, lowered to the scale maximum 1300.
    EXPECT_EQ(validate(84, "1300"), 1300);
    EXPECT_EQ(validate(84, "1301"), Refused);
    // SUOF: -50 % of 11998 raised to -1999.
    EXPECT_EQ(validate(85, "-1999"), -1999);
    EXPECT_EQ(validate(85, "-2000"), Refused);
    EXPECT_EQ(state.LowerLimit, -1999);
    EXPECT_EQ(state.UpperLimit, 1300);
}

TEST_F(RangeCheck, PercentOfScaleSpan)
{
    // K in degC: 1500 wide, so -750 .. 750.
    EXPECT_EQ(validate(179, "-750"), -750); // LPAd
    EXPECT_EQ(validate(179, "-751"), Refused);
    EXPECT_EQ(validate(180, "750"), 750);
    EXPECT_EQ(validate(180, "751"), Refused);
    // J with one decimal in degC: -1999 .. 9000, the minimum raised to -1999.
    mainThermocouple(3, 0);
    EXPECT_EQ(validate(179, "-1999"), -1999);
    EXPECT_EQ(validate(179, "-2000"), Refused);
    EXPECT_EQ(validate(179, "5499"), 5499);
    EXPECT_EQ(validate(179, "5500"), Refused);
}

TEST_F(RangeCheck, ModuleSpanTakesTheSlotOfTheRegister)
{
    fitModules(ModuleCode::AnalogInput, ModuleCode::AnalogInput);
    moduleThermocouple(1, 4, 0);  // K: up to 1300
    moduleThermocouple(2, 10, 0); // T: up to 400
    io.setHolding(138, 0);
    io.setHolding(139, 2000);
    io.setHolding(153, 0);
    io.setHolding(154, 9000);
    EXPECT_EQ(validate(140, "-200"), -200); // IPU1 -10 .. 10 % of 2000
    EXPECT_EQ(validate(140, "200"), 200);
    EXPECT_EQ(validate(140, "201"), Refused);
    EXPECT_EQ(validate(155, "-900"), -900); // IPU2: 900, capped at slot IO2's 400
    EXPECT_EQ(validate(155, "400"), 400);
    EXPECT_EQ(validate(155, "401"), Refused);
    io.setHolding(139, 30000);
    EXPECT_EQ(validate(140, "1300"), 1300); // 3000 capped at slot IO1's 1300
    EXPECT_EQ(validate(140, "1301"), Refused);
    io.failHolding(153);
    EXPECT_EQ(outcome(155, "0"), Outcome::ReadFailed);
}

TEST_F(RangeCheck, ModuleLimitsOfAnEmptySlotUseTheFallbackScale)
{
    // Slot IO1 holds no analog input, slot IO2 one with a type T sensor: LOL1's
    // scale minimum is the degC low of the thermocouple type read last (L of
    // the main input), not slot IO2's.
    fitModules(ModuleCode::None, ModuleCode::AnalogInput);
    moduleThermocouple(2, 10, 0);
    mainThermocouple(0, 1);
    ASSERT_EQ(rules.scaleMin(0), "-148"); // L in degF
    io.setHolding(139, 5000);
    EXPECT_EQ(validate(138, "-100"), -100);
    EXPECT_EQ(validate(138, "-101"), Refused);
    EXPECT_EQ(state.LowerLimit, -100);
}

TEST_F(RangeCheck, UlttMinimumFollowsTheSoftwareVersion)
{
    struct VersionCase {
        int version;
        const char* text;
        bool accepted;
    };
    // clang-format off
    const VersionCase cases[] = {
        {8, "5", true}, {8, "4", false}, {7, "5", false}, {7, "15", true},
        {12, "5", false}, {12, "15", true}, {18, "14", false}, {8, "600", true}, {8, "601", false},
    };
    // clang-format on
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " text " << c.text);
        setVersion(c.version);
        EXPECT_EQ(validate(167, c.text) != Refused, c.accepted);
    }
    io.failInput(14);
    EXPECT_EQ(validate(167, "5"), 5);
    EXPECT_EQ(validate(167, "4"), Refused);
}

TEST_F(RangeCheck, ASensorTypeOutsideTheTableRefuses)
{
    mainThermocouple(20, 0);
    EXPECT_EQ(outcome(64, "0"), Outcome::Refused);
    EXPECT_EQ(outcome(65, "500"), Outcome::Refused);
    EXPECT_EQ(outcome(12, "0"), Outcome::Refused); // the span cap
    mainRtd(2, 0);
    EXPECT_EQ(outcome(64, "0"), Outcome::Refused);
    mainRtd(1, 0);
    EXPECT_EQ(outcome(64, "0"), Outcome::Accepted);
}

TEST_F(RangeCheck, RegistersWithoutARowAreRefused)
{
    EXPECT_EQ(outcome(183, "0"), Outcome::Refused);
    EXPECT_EQ(outcome(-1, "0"), Outcome::Refused);
    EXPECT_TRUE(io.reads.empty());
}

} // namespace
