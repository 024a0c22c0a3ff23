/*
 * Runs the front panel's drawing rules against a hand-set register image and checks what the user
 * would see, the LED colours and the flags left behind. PanelBench::tick copies the registers into
 * the poll values and caches, calls drawFrontPanel and applies the result to two DisplayModels,
 * which keep their digits, points and minus from tick to tick. The table cases draw once on a new
 * bench; many of the later tests tick several times, because those rules concern what an earlier
 * poll left. The LED tests call ledColours directly or go through a tick.
 */
#include "main/FrontPanel.h"

#include "tests/support/LedTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Input registers of the status read.
// clang-format off
enum Reg {
    // The values are register addresses and index PanelBench::regs directly. MODULES packs two
    // codes, IO1 in the high byte and IO2 in the low one, and LEDWORD the two LED bytes. CT is the
    // 24th register, so a poll of 23 stops just before it.
    PV = 0, POWER = 1, SV = 2, MODULES = 3, LEDWORD = 6, DISPLAYWORD = 7, PVDEC = 8, RAMPSOAK = 9,
    SECOND = 10, TOPMODE = 11, BOTTOMMODE = 12, MODDEC = 13, OUT1 = 15, CON1 = 16, OUA1 = 17, OUT2 = 18,
    CON2 = 19, OUA2 = 20, OUT3 = 21, CON3 = 22, CT = 23
};
// clang-format on

// One display of the shown variant as the user sees it: "-12.34", "P.END", "RA 3".
struct DisplayModel {
    // Index 0 is the rightmost digit. The start value 8 makes an untouched display read 8888,
    // where zeros would pass for a drawn 0000.
    std::array<std::string, 4> digits{"8", "8", "8", "8"};
    // points[i] stands between digits i + 1 and i, so points[0] alone turns 0505 into 050.5.
    std::array<bool, 3> points{};
    bool minus = false;

    // An empty optional leaves digits or points as an earlier drawing set them, so the model
    // carries state across ticks.
    void apply(const DisplayDrawing& d)
    {
        if (d.digits)
            digits = *d.digits;
        if (d.points)
            points = *d.points;
        // Both hidden kinds look alike on the shown variant; a test that has to tell them apart
        // looks at PanelBench::last instead.
        switch (d.minus) {
        case DisplayDrawing::Minus::GroupShown: minus = true; break;
        case DisplayDrawing::Minus::GroupHidden:
        case DisplayDrawing::Minus::ShownVariantHidden: minus = false; break;
        case DisplayDrawing::Minus::Unchanged: break;
        }
    }
    // An empty digit reads as a space, as at the end of "SBR ". A digit may hold more than one
    // character, which is how a set value of 12000 comes out with five figures on four digits.
    std::string text() const
    {
        std::string s = minus ? "-" : "";
        for (int i = 3; i >= 0; --i) {
            s += digits[std::size_t(i)].empty() ? " " : digits[std::size_t(i)];
            // The rightmost digit has no point after it, and i - 1 would be outside points for it.
            if (i > 0 && points[std::size_t(i - 1)])
                s += ".";
        }
        return s;
    }
};

// Polls over a register image, as the tick does after a successful read.
struct PanelBench {
    std::array<std::uint16_t, 500> regs{};
    PollValues poll;
    PanelFlags flags;
    ControllerState caches;
    int variant = Panel::Zul20V12;
    // What the valve type read returns; nullopt stands for a read that failed.
    std::optional<int> valve = 0;
    int valveReads = 0;
    DisplayModel bottom, top;
    FrontPanelDrawing last;

    // An all-zero image would not be neutral: module code 0 is a switching output, here in both
    // slots, and CON3 0 with OUT3 0 makes output 3 heat on/off, as mode1Output3Heat shows.
    PanelBench()
    {
        set(MODULES, 0x0E0E); // no modules
        set(CON3, 1);         // output 3 PID heating
    }
    // Negative values wrap into 16 bits, -5 to 0xFFFB, and the drawing reads them back as signed.
    void set(Reg r, int v) { regs[std::size_t(r)] = std::uint16_t(v); }
    void tick(int count = 24)
    {
        // Has to precede the drawing, which marks the words it draws; clearing afterwards would
        // wipe the BottomValve that ULUE has just set.
        flags.PanelWordFlags.clearAtPollStart();
        copyStatusRegisters(regs, count, poll, caches);
        last = drawFrontPanel(poll, flags, caches, variant,
                              {.readValveType = [this]() -> std::optional<int> {
                                   ++valveReads;
                                   return valve;
                               },
                               .updateOutputControl = [this] { deriveOutputControlFlags(caches); }});
        bottom.apply(last.bottom);
        top.apply(last.top);
    }
};

struct Case {
    const char* name;
    std::vector<std::pair<Reg, int>> regs;
    std::optional<int> valve;
    const char* bottom;
    const char* top;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class DisplayCases : public ::testing::TestWithParam<Case> {};

// Each case is one tick on a new bench, so 8888 means that no digits were drawn. The deviation is
// set value minus process value, held to -1999..9999: 9999 - (-1999) = 11998 shows 9999, and 0 -
// 2500 shows -1999. The plain set and process values have no such limits. The CT current has the
// lower one only, so -2500 becomes -1999 and reads -199.9 with its one decimal.
TEST_P(DisplayCases, Show)
{
    const Case& c = GetParam();
    PanelBench b;
    b.valve = c.valve;
    for (auto [reg, value] : c.regs)
        b.set(reg, value);
    // In manual the sign of the output power chooses between heating and cooling, and 0 gives OFF,
    // where mode 1 goes by the output LEDs. With the same on/off heating output in IO1, mode1Heat
    // needs LED bit 2, while manualHeat needs a power above 0.
    b.tick();
    EXPECT_EQ(b.bottom.text(), c.bottom);
    EXPECT_EQ(b.top.text(), c.top);
}

// Module codes: 0x00 switching output, 0x04 analog output, 0x0A analog input, 0x02 CT, 0x0E none.
// LED word, newer layout: O1 lo bit 2, O2 lo bit 3, O3 lo bit 0, MAN hi bit 2.
// clang-format off
const Case Cases[] = {
    // Numbers: leading zeros, minus, caps and limits.
    {"sv25", {{SV, 25}}, 0, "0025", "0000"},
    {"svMinus5", {{SV, -5}}, 0, "-0005", "0000"},
    {"svAbove9999NoCap", {{SV, 12000}}, 0, "12000", "0000"},
    {"svBelowMinus1999NoLimit", {{SV, -2500}}, 0, "-2500", "0000"},
    {"pvNoCap", {{PV, 12345}}, 0, "0000", "12345"},
    {"deviationCapped", {{TOPMODE, 1}, {SV, 9999}, {PV, -1999}}, 0, "9999", "9999"},
    {"deviationLimited", {{TOPMODE, 1}, {SV, 0}, {PV, 2500}}, 0, "0000", "-1999"},
    {"deviationNegative", {{TOPMODE, 1}, {SV, 100}, {PV, 125}}, 0, "0100", "-0025"},
    {"topSecondSensorCapped", {{TOPMODE, 2}, {SECOND, 12000}}, 0, "0000", "9999"},
    {"topSecondSensorLimited", {{TOPMODE, 2}, {SECOND, -3000}}, 0, "0000", "-1999"},
    {"bottomSecondSensorCapped", {{BOTTOMMODE, 3}, {MODULES, 0x0A0E}, {SECOND, 10000}}, 0, "9999", "0000"},
    {"bottomSecondSensorLimited", {{BOTTOMMODE, 3}, {MODULES, 0x0E0A}, {SECOND, -2000}}, 0, "-1999", "0000"},
    {"ctMode4LimitedNoCap", {{BOTTOMMODE, 4}, {CT, -2500}}, 0, "-199.9", "0000"},
    {"ctMode4NoCap", {{BOTTOMMODE, 4}, {CT, 12000}}, 0, "1200.0", "0000"},
    {"ctMode3", {{BOTTOMMODE, 3}, {MODULES, 0x020E}, {CT, 57}}, 0, "005.7", "0000"},
    {"mode3BothModulesShowsSecondSensor", {{BOTTOMMODE, 3}, {MODULES, 0x020A}, {SECOND, 77}, {CT, 5}}, 0, "0077",
     "0000"},
    {"mode3NoModuleDrawsNothing", {{BOTTOMMODE, 3}, {MODULES, 0x0E0C}}, 0, "8888", "0000"},
    {"bottomModeOutsideRange", {{BOTTOMMODE, 5}, {SV, 1}}, 0, "8888", "0000"},
    {"topModeOutsideRange", {{TOPMODE, 3}, {PV, 1}}, 0, "0000", "8888"},
    // Sensor break words.
    {"topSbr", {{DISPLAYWORD, 0x01}, {PV, 5}}, 0, "0000", "SBR "},
    {"topSbrDeviation", {{TOPMODE, 1}, {DISPLAYWORD, 0x01}}, 0, "0000", "SBR "},
    {"topSbr2", {{TOPMODE, 2}, {DISPLAYWORD, 0x80}}, 0, "0000", "SBR2"},
    {"topSbr2IgnoredInPvMode", {{DISPLAYWORD, 0x80}, {PV, 7}}, 0, "0000", "0007"},
    {"bottomSbr2", {{BOTTOMMODE, 3}, {MODULES, 0x0E0A}, {DISPLAYWORD, 0x80}}, 0, "SBR2", "0000"},
    {"bottomSbrOnlyFromHighBit", {{BOTTOMMODE, 3}, {MODULES, 0x0E0A}, {DISPLAYWORD, 0x7F}, {SECOND, 3}}, 0, "0003",
     "SBR "},
    {"displayWordHighByteIgnored", {{DISPLAYWORD, 0x0100}, {PV, 9}}, 0, "0000", "0009"},
    // Ramp/soak state from input register 9.
    {"hold", {{BOTTOMMODE, 2}, {RAMPSOAK, 0x23}}, 0, "HOLD", "0000"},
    {"programEnd", {{BOTTOMMODE, 2}, {RAMPSOAK, 0x00}}, 0, "P.END", "0000"},
    {"ramp", {{BOTTOMMODE, 2}, {RAMPSOAK, 0x03}}, 0, "RA 3", "0000"},
    {"rampSegment15", {{BOTTOMMODE, 2}, {RAMPSOAK, 0x0F}}, 0, "RA 15", "0000"},
    {"soak", {{BOTTOMMODE, 2}, {RAMPSOAK, 0x85}}, 0, "SO 5", "0000"},
    {"otherPhase", {{BOTTOMMODE, 2}, {RAMPSOAK, 0x45}}, 0, "8888", "0000"},
    {"highByteIgnored", {{BOTTOMMODE, 2}, {RAMPSOAK, 0x0100}}, 0, "P.END", "0000"},
    // Output power in mode 1 (LED flags count) and in manual (they do not).
    {"mode1Power", {{BOTTOMMODE, 1}, {POWER, 505}}, 0, "050.5", "0000"},
    {"mode1NegativePower", {{BOTTOMMODE, 1}, {POWER, -1000}}, 0, "-100.0", "0000"},
    {"mode1OffNoLedOn", {{BOTTOMMODE, 1}, {MODULES, 0x000E}}, 0, " OFF", "0000"},
    {"mode1Heat", {{BOTTOMMODE, 1}, {MODULES, 0x000E}, {LEDWORD, 0x0004}}, 0, "HEAT", "0000"},
    {"mode1Cool", {{BOTTOMMODE, 1}, {MODULES, 0x000E}, {OUT1, 1}, {LEDWORD, 0x0004}}, 0, "COOL", "0000"},
    {"mode1HeatCool",
     {{BOTTOMMODE, 1}, {MODULES, 0x0000}, {OUT2, 1}, {LEDWORD, 0x000C}}, 0, "H-C-", "0000"},
    {"mode1HeatOtherLed", {{BOTTOMMODE, 1}, {MODULES, 0x000E}, {LEDWORD, 0x0008}}, 0, " OFF", "0000"},
    {"mode1Output3Heat", {{BOTTOMMODE, 1}, {CON3, 0}, {LEDWORD, 0x0001}}, 0, "HEAT", "0000"},
    {"mode1Valve", {{BOTTOMMODE, 1}, {MODULES, 0x000E}, {POWER, 300}}, 1, "ULUE", "0000"},
    {"mode1Valve2", {{BOTTOMMODE, 1}, {MODULES, 0x000E}, {POWER, 300}}, 2, "ULUE", "0000"},
    {"mode1Valve3NoWord", {{BOTTOMMODE, 1}, {MODULES, 0x000E}, {POWER, 300}}, 3, "030.0", "0000"},
    {"mode1ValveCode8NoWord", {{BOTTOMMODE, 1}, {MODULES, 0x080E}, {POWER, 300}}, 1, "030.0", "0000"},
    {"mode1ValveUnread", {{BOTTOMMODE, 1}, {POWER, 300}}, std::nullopt, "8888", "0000"},
    {"manualOffIgnoresLeds", {{MODULES, 0x000E}, {LEDWORD, 0x0404}}, 0, " OFF", "0000"},
    {"manualHeat", {{MODULES, 0x000E}, {CON3, 0}, {OUT3, 2}, {LEDWORD, 0x0400}, {POWER, 10}}, 0, "HEAT", "0000"},
    {"manualPidHeatingWinsOverOnOff", {{MODULES, 0x000E}, {LEDWORD, 0x0400}, {POWER, 10}}, 0, "001.0", "0000"},
    {"manualCoolPid", {{MODULES, 0x000E}, {CON1, 1}, {OUT1, 1}, {CON3, 0}, {OUT3, 2}, {LEDWORD, 0x0400},
                       {POWER, -250}}, 0, "-025.0", "0000"},
    {"manualCoolOnOff", {{MODULES, 0x000E}, {OUT1, 1}, {CON3, 0}, {OUT3, 2}, {LEDWORD, 0x0400}, {POWER, -250}}, 0,
     "COOL", "0000"},
    {"manualCoolNothing", {{MODULES, 0x0E0E}, {LEDWORD, 0x0400}, {POWER, -250}}, 0, "8888", "0000"},
    {"manualAnalogOutputCooling", {{MODULES, 0x040E}, {OUA1, 1}, {CON3, 0}, {OUT3, 2}, {LEDWORD, 0x0400},
                                   {POWER, -5}}, 0, "-000.5", "0000"},
    {"manualValve", {{MODULES, 0x000E}, {LEDWORD, 0x0400}}, 1, "ULUE", "0000"},
    {"manualOverridesMode", {{BOTTOMMODE, 2}, {MODULES, 0x000E}, {LEDWORD, 0x0400}}, 0, " OFF", "0000"},
    // Decimal points by the process value's decimals.
    {"d0", {{PVDEC, 0}, {SV, 1234}, {PV, 1234}}, 0, "1234", "1234"},
    {"d1", {{PVDEC, 1}, {SV, 1234}, {PV, 1234}}, 0, "123.4", "123.4"},
    {"d2", {{PVDEC, 2}, {SV, 1234}, {PV, 1234}}, 0, "12.34", "12.34"},
    {"d3", {{PVDEC, 3}, {SV, 1234}, {PV, 1234}}, 0, "1.234", "1.234"},
    {"d2Deviation", {{PVDEC, 2}, {TOPMODE, 1}, {SV, 150}, {PV, 100}}, 0, "01.50", "00.50"},
    {"d2Power", {{PVDEC, 2}, {BOTTOMMODE, 1}, {POWER, 505}}, 0, "050.5", "00.00"},
    {"d0Ct", {{PVDEC, 0}, {BOTTOMMODE, 4}, {CT, 123}}, 0, "012.3", "0000"},
    {"d3Ramp", {{PVDEC, 3}, {BOTTOMMODE, 2}, {RAMPSOAK, 0x01}}, 0, "RA 1", "0.000"},
    {"d3EndKeepsItsPoint", {{PVDEC, 3}, {BOTTOMMODE, 2}, {RAMPSOAK, 0x00}}, 0, "P.END", "0.000"},
    {"d3Sbr", {{PVDEC, 3}, {DISPLAYWORD, 0x01}}, 0, "0.000", "SBR "},
    {"d2ManualPowerKeepsOneDecimal", {{PVDEC, 2}, {MODULES, 0x000E}, {LEDWORD, 0x0400}, {POWER, 505}}, 0, "050.5",
     "00.00"},
    // A branch that draws nothing still takes the process value's points.
    {"d2Mode3NoModule", {{PVDEC, 2}, {BOTTOMMODE, 3}, {MODULES, 0x0E0C}}, 0, "88.88", "00.00"},
    {"d1BottomModeOutsideRange", {{PVDEC, 1}, {BOTTOMMODE, 5}}, 0, "888.8", "000.0"},
    {"d3TopModeOutsideRange", {{PVDEC, 3}, {TOPMODE, 3}}, 0, "0.000", "8.888"},
    {"d1ManualDrawingNothing", {{PVDEC, 1}, {MODULES, 0x0E0E}, {LEDWORD, 0x0400}, {POWER, -250}}, 0, "888.8",
     "000.0"},
    {"d2ManualValveUnread", {{PVDEC, 2}, {MODULES, 0x000E}, {LEDWORD, 0x0400}}, std::nullopt, "88.88", "00.00"},
    {"d2Mode1ValveUnreadKeepsPoints", {{PVDEC, 2}, {BOTTOMMODE, 1}}, std::nullopt, "8888", "00.00"},
    {"d2RampOtherPhaseKeepsPoints", {{PVDEC, 2}, {BOTTOMMODE, 2}, {RAMPSOAK, 0x45}}, 0, "8888", "00.00"},
    // The analog module's value carries the module's decimals.
    {"topSecondSensorModuleDecimals", {{PVDEC, 3}, {MODDEC, 1}, {TOPMODE, 2}, {SECOND, 1234}}, 0, "0.000", "123.4"},
    {"topSecondSensorNoModuleDecimals", {{PVDEC, 3}, {MODDEC, 0}, {TOPMODE, 2}, {SECOND, 1234}}, 0, "0.000",
     "1234"},
    {"bottomSecondSensorModuleDecimals", {{PVDEC, 1}, {MODDEC, 2}, {BOTTOMMODE, 3}, {MODULES, 0x0A0E}, {SECOND, 1234}},
     0, "12.34", "000.0"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(FrontPanel, DisplayCases, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrontPanel, WordsLeaveOrHideTheMinusAsTheirTableSays)
{
    PanelBench b;
    b.set(SV, -5);
    b.set(PV, -7);
    b.tick();
    ASSERT_EQ(b.bottom.text(), "-0005");
    ASSERT_EQ(b.top.text(), "-0007");

    // ULUE leaves the minus as it is.
    b.set(BOTTOMMODE, 1);
    b.set(MODULES, 0x000E);
    // The word depends on the module as well: with IO1 code 8 and the same valve value the power
    // is shown, as in mode1ValveCode8NoWord.
    b.valve = 1;
    b.tick();
    EXPECT_EQ(b.last.bottom.minus, DisplayDrawing::Minus::Unchanged);
    EXPECT_EQ(b.bottom.text(), "-ULUE");

    // OFF hides the whole bottom group.
    b.valve = 0;
    b.tick();
    EXPECT_EQ(b.last.bottom.minus, DisplayDrawing::Minus::GroupHidden);

    // The sensor breaks hide only the shown variant's panel.
    b.set(DISPLAYWORD, 0x01);
    b.tick();
    EXPECT_EQ(b.last.top.minus, DisplayDrawing::Minus::ShownVariantHidden);
    EXPECT_EQ(b.top.text(), "SBR ");
    b.set(BOTTOMMODE, 3);
    b.set(MODULES, 0x0E0A);
    b.set(DISPLAYWORD, 0x80);
    b.tick();
    EXPECT_EQ(b.last.bottom.minus, DisplayDrawing::Minus::ShownVariantHidden);

    // Ramp/soak hides the bottom group even when it draws nothing else.
    b.set(SV, -5);
    b.set(BOTTOMMODE, 0);
    b.tick();
    // The minus must really be on before the ramp/soak tick, or its disappearance would prove
    // nothing.
    ASSERT_TRUE(b.bottom.minus);
    b.set(BOTTOMMODE, 2);
    // High nibble 4 is neither ramp (0), soak (8) nor hold (2), so no digits are drawn and those
    // of the set value remain: 0005, now without the minus.
    b.set(RAMPSOAK, 0x45);
    b.tick();
    EXPECT_FALSE(b.last.bottom.digits.has_value());
    EXPECT_EQ(b.bottom.text(), "0005");
}

TEST(FrontPanel, PvDecimalsFiveChangesNoPoint)
{
    PanelBench b;
    b.set(SV, 1234);
    b.set(PV, 5678);
    b.set(PVDEC, 2);
    b.tick();
    // A value of 5 yields no points at all, where 0 would draw them hidden. The points of the
    // earlier poll therefore stay, and 1234 still reads 12.34.
    b.set(PVDEC, 5);
    b.tick();
    EXPECT_FALSE(b.last.bottom.points.has_value());
    EXPECT_FALSE(b.last.top.points.has_value());
    EXPECT_EQ(b.bottom.text(), "12.34");
    EXPECT_EQ(b.top.text(), "56.78");
}

TEST(FrontPanel, ABranchDrawingNothingStillTakesThePvPoints)
{
    PanelBench b;
    b.set(PVDEC, 0);
    b.set(BOTTOMMODE, 4);
    b.set(CT, 123);
    b.set(TOPMODE, 1);
    b.set(PV, 5);
    b.set(SV, 6);
    b.set(DISPLAYWORD, 0);
    b.tick();
    ASSERT_EQ(b.bottom.text(), "012.3");
    ASSERT_EQ(b.top.text(), "0001");

    // Mode 3 without a module and an unknown top mode draw no digits; d = 0 hides the CT's point.
    b.set(BOTTOMMODE, 3);
    b.set(TOPMODE, 7);
    // The digits stay and the points move: 012.3 becomes 0123 here, then 01.23 once PVDEC is 2.
    b.tick();
    EXPECT_EQ(b.bottom.text(), "0123");
    EXPECT_EQ(b.top.text(), "0001");

    b.set(PVDEC, 2);
    b.tick();
    EXPECT_EQ(b.bottom.text(), "01.23");
    EXPECT_EQ(b.top.text(), "00.01");

    // A word still marked keeps the point away from a top display that draws nothing.
    b.set(TOPMODE, 0);
    b.set(DISPLAYWORD, 0x01);
    b.tick();
    ASSERT_EQ(b.top.text(), "SBR ");
    b.set(TOPMODE, 7);
    // Mode 7 leaves the SBR mark set. Without the mark, PVDEC 2 would put a point after the B.
    b.tick();
    EXPECT_EQ(b.top.text(), "SBR ");
}

TEST(FrontPanel, AStaleWordFlagDoesNotBlockTheSetValuePoint)
{
    PanelBench b;
    b.set(PVDEC, 1);
    b.set(BOTTOMMODE, 3);
    b.set(MODULES, 0x0E0A);
    b.set(DISPLAYWORD, 0x80);
    b.tick();
    ASSERT_EQ(b.bottom.text(), "SBR2");
    ASSERT_TRUE(b.flags.PanelWordFlags.BottomSbr2);

    b.set(BOTTOMMODE, 0);
    b.set(SV, 250);
    // Digits are drawn again here, so the old SBR2 mark must not hold back the point: 250 with one
    // decimal is 025.0. This differs from a top display that draws nothing, where a standing mark
    // does hold it back.
    b.tick();
    EXPECT_EQ(b.bottom.text(), "025.0");
}

TEST(FrontPanel, ValveTypeIsReadOnlyForOutputPower)
{
    PanelBench b;
    b.tick();
    EXPECT_EQ(b.valveReads, 0);
    b.set(BOTTOMMODE, 1);
    b.tick();
    EXPECT_EQ(b.valveReads, 1);
    b.set(BOTTOMMODE, 2);
    // Manual shows the output power in place of mode 2's ramp/soak state, so the valve type is
    // read here too. The counter is cumulative: 0, 1, 2.
    b.set(LEDWORD, 0x0400); // manual
    b.tick();
    EXPECT_EQ(b.valveReads, 2);
}

TEST(FrontPanel, PanelWordFlagsFollowTheirTable)
{
    PanelBench b;
    b.set(BOTTOMMODE, 1);
    b.set(MODULES, 0x000E);
    b.set(CON3, 0);
    b.set(OUT3, 1);
    // O1 is lit with on/off heating at output 1 and O3 with on/off cooling at output 3 (CON3 0,
    // OUT3 1); together they give H-C-.
    b.set(LEDWORD, 0x0005); // O1 and O3
    b.tick();
    ASSERT_EQ(b.bottom.text(), "H-C-");
    // Adjusted step by step through the test and compared as a whole, so a mark wrongly set or
    // left over fails too, not just the one a step is about.
    PanelWords expected;
    expected.BottomHeatCool = 1;
    EXPECT_EQ(b.flags.PanelWordFlags, expected);

    // ULUE sets BottomValve, which the next poll clears; the others are kept.
    b.valve = 1;
    // BottomHeatCool stays at 1 although ULUE has replaced H-C- on the display: a mark can outlive
    // its word until some branch clears it.
    b.tick();
    expected.BottomValve = 1;
    EXPECT_EQ(b.flags.PanelWordFlags, expected);
    b.flags.PanelWordFlags.clearAtPollStart();
    expected.BottomValve = 0;
    EXPECT_EQ(b.flags.PanelWordFlags, expected);

    // Manual OFF clears HEAT and COOL but leaves H-C- alone.
    b.valve = 0;
    b.set(LEDWORD, 0x0400);
    b.tick();
    ASSERT_EQ(b.bottom.text(), " OFF");
    expected.BottomOff = 1;
    EXPECT_EQ(b.flags.PanelWordFlags, expected);

    // Mode 0 clears the four power words.
    b.set(LEDWORD, 0);
    b.set(BOTTOMMODE, 0);
    b.tick();
    expected = PanelWords{};
    EXPECT_EQ(b.flags.PanelWordFlags, expected);

    // Top: SBR, then mode 2's start clears it; the second sensor is marked.
    b.set(DISPLAYWORD, 0x01);
    b.tick();
    expected.TopSbr = 1;
    EXPECT_EQ(b.flags.PanelWordFlags, expected);
    // Bit 0 of the display word is still set but does not concern mode 2, so the sensor value is
    // drawn and marked.
    b.set(TOPMODE, 2);
    b.tick();
    expected.TopSbr = 0;
    expected.TopSecondSensor = 1;
    EXPECT_EQ(b.flags.PanelWordFlags, expected);
    b.set(DISPLAYWORD, 0x80);
    b.tick();
    expected.TopSecondSensor = 0;
    expected.TopSbr2 = 1;
    EXPECT_EQ(b.flags.PanelWordFlags, expected);
}

// The LED lit by each single bit of the LED word; LedKinds where none is.
struct BitCase {
    const char* name;
    int variant;
    std::array<int, 16> kindOfBit; // bits 0..7 of the low byte, then 0..7 of the high byte
};

// clang-format off
const BitCase BitCases[] = {
    {"older", Panel::Zul20,
     {Rem, O3, O2, Sv, Ramp, O1, At, Value, Fahr, Derece, LedKinds, LedKinds, Auto, LedKinds, LedKinds, Man}},
    {"newer", Panel::Zul20V12,
     {O3, Value, O1, O2, LedKinds, Fahr, Derece, LedKinds, Rem, Auto, Man, Ramp, LedKinds, At, LedKinds, Sv}},
};
// clang-format on

TEST(FrontPanel, EachBitLightsItsLed)
{
    const LedColour on[LedKinds] = {LedColour::Yellow, LedColour::Yellow, LedColour::Yellow, LedColour::Yellow,
                                    LedColour::Red,    LedColour::Red,    LedColour::Red,    LedColour::Lime,
                                    LedColour::Yellow, LedColour::Red,    LedColour::Red,    LedColour::Red};
    for (const BitCase& c : BitCases) {
        for (int bit = 0; bit < 16; ++bit) {
            SCOPED_TRACE(std::string(c.name) + " bit " + std::to_string(bit));
            // The high byte goes first, then the low one: bit 10 becomes 0x04 and 0x00, bit 2
            // becomes 0x00 and 0x04.
            const auto colours = ledColours(c.variant, std::uint8_t(bit >= 8 ? 1 << (bit - 8) : 0),
                                            std::uint8_t(bit < 8 ? 1 << bit : 0));
            for (int k = 0; k < LedKinds; ++k) {
                // k stays below LedKinds, so a bit marked LedKinds in the table expects all LEDs
                // to be off.
                const bool lit = k == c.kindOfBit[std::size_t(bit)];
                // For an unlit LED either off colour will do here; which one belongs to which
                // variant is checked in OffColoursByVariant.
                if (lit)
                    EXPECT_EQ(colours[std::size_t(k)], on[k]) << LedKindNames[std::size_t(k)];
                else
                    EXPECT_TRUE(colours[std::size_t(k)] == LedColour::Silver ||
                                colours[std::size_t(k)] == LedColour::BtnFace)
                        << LedKindNames[std::size_t(k)];
            }
        }
    }
}

TEST(FrontPanel, EveryVariantLightsTheLedOfEachBitInItsLayout)
{
    for (const VariantLedRow& v : VariantLedTable) {
        EXPECT_EQ(Panel::olderLedLayout(v.variant), v.olderLayout) << v.panel;
        EXPECT_EQ(Panel::circleLeds(v.variant), v.circles) << v.panel;
        for (int bit = 0; bit < 16; ++bit) {
            SCOPED_TRACE(std::string(v.panel) + " bit " + std::to_string(bit));
            const std::uint16_t word = std::uint16_t(1u << bit);
            const auto colours = ledColours(v.variant, std::uint8_t(word >> 8), std::uint8_t(word & 0xFF));
            for (const LedBitRow& led : LedBitTable) {
                const LedColour expected = ledBitOf(v, led) == bit ? led.on : offColourOf(v, led.kind);
                EXPECT_EQ(colours[std::size_t(led.kind)], expected) << LedKindNames[std::size_t(led.kind)];
            }
        }
        // Every LED at once.
        const auto all = ledColours(v.variant, 0xFF, 0xFF);
        // Shows that lit LEDs do not suppress one another, which single bits cannot.
        for (const LedBitRow& led : LedBitTable)
            EXPECT_EQ(all[std::size_t(led.kind)], led.on) << v.panel << " " << LedKindNames[std::size_t(led.kind)];
    }
}

TEST(FrontPanel, SameWordOnBothLayouts)
{
    PanelBench b;
    // Bits 15 and 2. The newer layout reads them as Sv and O1, the older one as Man and O2.
    b.set(LEDWORD, 0x8004);

    b.variant = Panel::Zul20V12;
    b.tick();
    ASSERT_TRUE(b.last.leds);
    for (int k = 0; k < LedKinds; ++k) {
        SCOPED_TRACE(LedKindNames[std::size_t(k)]);
        const LedColour expected = k == Sv                ? LedColour::Lime
                                   : k == O1              ? LedColour::Red
                                   : (k == O2 || k == O3) ? LedColour::BtnFace
                                                          : LedColour::Silver;
        EXPECT_EQ((*b.last.leds)[std::size_t(k)], expected);
    }
    // Entry 0 follows Man, entry 2 O2 and entry 3 O1, so with this layout only O1 counts.
    EXPECT_EQ(b.flags.LedFlags, (std::array<std::uint8_t, 4>{0, 0, 0, 1}));

    b.variant = Panel::Zul20;
    b.tick();
    for (int k = 0; k < LedKinds; ++k) {
        SCOPED_TRACE(LedKindNames[std::size_t(k)]);
        const LedColour expected = k == Man  ? LedColour::Yellow
                                   : k == O2 ? LedColour::Red
                                   : k == O3 ? LedColour::BtnFace
                                             : LedColour::Silver;
        EXPECT_EQ((*b.last.leds)[std::size_t(k)], expected);
    }
    EXPECT_EQ(b.flags.LedFlags, (std::array<std::uint8_t, 4>{1, 0, 1, 0}));
}

TEST(FrontPanel, OffColoursByVariant)
{
    for (int v = 0; v < Panel::Count; ++v) {
        SCOPED_TRACE(v);
        const auto colours = ledColours(v, 0, 0);
        // The variants named here have silver off LEDs except for O2 and O3, which are BtnFace as
        // on the other variants.
        const bool silver = v == Panel::Zul20 || v == Panel::Zul52 || v == Panel::Zul20V12 || v == Panel::Zul52V12;
        for (int k = 0; k < LedKinds; ++k)
            EXPECT_EQ(colours[std::size_t(k)], silver && k != O2 && k != O3 ? LedColour::Silver : LedColour::BtnFace);
    }
}

TEST(FrontPanel, NoVariantShownTouchesNoLedAndUsesTheNewerFlags)
{
    PanelBench b;
    b.variant = Panel::None;
    // This word tells the layouts apart: in the older one bit 10 has no LED and bit 2 is O2, so a
    // 1 in entries 0 and 3 proves the newer one.
    b.set(LEDWORD, 0x0404); // newer MAN and O1
    b.set(SV, 3);
    b.tick();
    EXPECT_FALSE(b.last.leds.has_value());
    EXPECT_EQ(b.flags.LedFlags, (std::array<std::uint8_t, 4>{1, 0, 0, 1}));
    EXPECT_TRUE(b.last.bottom.digits.has_value());
}

TEST(FrontPanel, OutputControlFlags)
{
    using C = ControllerState;
    PanelBench b;
    b.set(BOTTOMMODE, 1);
    b.set(MODULES, 0x000E); // switching output in IO1, nothing in IO2
    // CON1 0 selects on/off and 1 PID; OUT1 0 selects heating and 1 cooling. This pair therefore
    // gives on/off heating at output 1, which is index 0 in the flags.
    b.set(CON1, 0);
    b.set(OUT1, 0);
    // Preset marks at output 2, whose slot has no module: the on/off ones are to be cleared, the
    // PID one kept.
    b.caches.OutputControlFlags[C::OnOffCooling][1] = 1;
    b.caches.OutputControlFlags[C::OnOffHeating][1] = 1;
    b.caches.OutputControlFlags[C::PidCooling][1] = 1;
    b.tick();
    const auto& f = b.caches.OutputControlFlags;
    EXPECT_EQ(f[C::OnOffHeating][0], 1);
    EXPECT_EQ(f[C::OnOffHeating][1], 0);
    EXPECT_EQ(f[C::OnOffCooling][1], 0);
    EXPECT_EQ(f[C::PidCooling][1], 1) << "no module: PID flags untouched";
    EXPECT_EQ(f[C::PidHeating][2], 1) << "output 3: CON3 1, OUT3 0";

    // Analog output cooling in IO2, logic input in IO1.
    b.set(MODULES, 0x0C04);
    // OUA2 picks cooling, and an analog output counts as PID even though CON2 is 0 here.
    b.set(OUA2, 1);
    b.set(CON3, 1);
    b.set(OUT3, 1);
    b.tick();
    // A logic input drives no output, so its slot loses the on/off heating of the first tick.
    EXPECT_EQ(f[C::OnOffHeating][0], 0);
    EXPECT_EQ(f[C::PidCooling][1], 1);
    EXPECT_EQ(f[C::PidHeating][1], 0);
    EXPECT_EQ(f[C::PidCooling][2], 1);
    EXPECT_EQ(f[C::PidHeating][2], 0);

    // An OUT value of 2 (logic output) sets nothing.
    b.set(MODULES, 0x080E);
    b.set(CON1, 1);
    b.set(OUT1, 2);
    b.tick();
    for (int kind = 0; kind < C::ControlKinds; ++kind)
        EXPECT_EQ(f[std::size_t(kind)][0], 0);

    // Mode 0 without manual: not recomputed.
    b.set(BOTTOMMODE, 0);
    // CON1 1 with OUT1 0 is the pair for PID heating; the flag staying 0 shows that this tick did
    // not derive the flags anew.
    b.set(OUT1, 0);
    b.tick();
    EXPECT_EQ(f[C::PidHeating][0], 0);
}

TEST(FrontPanel, CopyOfTheStatusRegisters)
{
    PanelBench b;
    // High byte 0x0E is IO1 (14), low byte 0x0A is IO2 (10).
    b.set(MODULES, 0x0E0A);
    b.set(CT, 42);
    b.set(PVDEC, 2);
    b.set(MODDEC, 1);
    b.set(OUT1, 1);
    // A value beyond 0 and 1, to show that the copy takes the register as it is.
    b.set(CON3, 7);
    b.set(LEDWORD, 0x8102);
    b.tick(23);
    EXPECT_EQ(b.caches.ModuleCodeIO1, 14);
    EXPECT_EQ(b.caches.ModuleCodeIO2, 10);
    EXPECT_EQ(b.caches.PvDecimals, 2);
    EXPECT_EQ(b.caches.ModuleDecimals, 1);
    EXPECT_EQ(b.caches.OutputConfig[ControllerState::OUT1], 1);
    EXPECT_EQ(b.caches.OutputConfig[ControllerState::CON3], 7);
    EXPECT_EQ(b.poll.LedStatusHigh, 0x81);
    EXPECT_EQ(b.poll.LedStatusLow, 0x02);
    EXPECT_EQ(b.poll.CtCurrent, 0) << "23 registers: the CT current keeps its value";
    b.tick(24);
    EXPECT_EQ(b.poll.CtCurrent, 42);

    // Versions 10 and 18 are the edges of the range that has the 24th register; their neighbours 9
    // and 19 do without it.
    EXPECT_EQ(statusRegisterCount(9), 23);
    EXPECT_EQ(statusRegisterCount(10), 24);
    EXPECT_EQ(statusRegisterCount(18), 24);
    EXPECT_EQ(statusRegisterCount(19), 23);
}

} // namespace
