// The simulated controller's register image and process, without a line.
#include "sim/ControllerModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Model = ControllerModel;

// Registers are unsigned 16-bit words; the cast reads them as two's complement, so 64536 becomes
// -1000.
std::int16_t s(std::uint16_t v)
{
    return std::int16_t(v);
}

// Advances the model in steps of 0.1 s, so 7 s makes 70 steps. Rounding keeps a product that falls
// just short of a whole number from losing a step.
void run(Model& m, double seconds)
{
    for (long i = std::lround(seconds * 10); i > 0; --i)
        m.step(0.1);
}

TEST(ControllerModel, StartsAsAColdProcessHeatingTowardsItsSetValue)
{
    Model m({.type = 5, .version = 12, .io1 = 8, .io2 = 2}, {});
    // The high byte is slot IO1 and the low byte slot IO2, giving 2050 here. Input 14 packs type
    // and version the same way: 5 and 12 give 1292.
    EXPECT_EQ(m.input(3), 8 * 256 + 2);
    EXPECT_EQ(m.input(14), 5 * 256 + 12);
    EXPECT_EQ(s(m.input(0)), 25);
    EXPECT_EQ(s(m.input(2)), s(m.holding(0)));
    EXPECT_EQ(s(m.input(1)), 1000);        // full heating
    EXPECT_NE(m.input(6) & (1u << 2), 0u); // O1 lit (newer layout)
    EXPECT_EQ(m.input(23), 52u);           // the CT module sees the heater current
}

TEST(ControllerModel, DefaultsLieInsideTheirLimits)
{
    const Model m({}, {});
    struct Fixed {
        int reg, low, high;
    };
    // Bounds that depend on no other register; those set by another register are checked further
    // down.
    const Fixed fixed[] = {{67, 0, 9000},     {69, 0, 9999},  {70, 0, 3600},  {72, 1, 150},   {76, 0, 1000},
                           {77, 0, 9999},     {78, 0, 3600},  {80, 1, 150},   {95, 0, 1000},  {123, 1, 247},
                           {127, 0, 9999},    {128, 0, 9999}, {141, 0, 9000}, {167, 15, 600}, {168, 1, 50},
                           {169, 1000, 9999}, {177, 0, 100},  {178, 0, 100}};
    for (const Fixed& f : fixed) {
        EXPECT_GE(s(m.holding(f.reg)), f.low) << f.reg;
        EXPECT_LE(s(m.holding(f.reg)), f.high) << f.reg;
    }
    for (int r = 44; r <= 62; ++r) {
        EXPECT_GE(s(m.holding(r)), -1999) << r;
        EXPECT_LE(s(m.holding(r)), 9999) << r;
    }
    // Limits that other registers set.
    const int suL = s(m.holding(121)), suU = s(m.holding(122));
    EXPECT_LE(suL, suU);
    for (int r : {0, 1, 2, 3, 14, 17, 20, 23, 26, 29, 32, 35}) {
        EXPECT_GE(s(m.holding(r)), suL) << r;
        EXPECT_LE(s(m.holding(r)), suU) << r;
    }
    EXPECT_GE(suL, -200); // thermocouple K, degrees Celsius
    EXPECT_LE(suU, 1300);
    EXPECT_LT(s(m.holding(64)), s(m.holding(65)));
    EXPECT_LE(s(m.holding(73)), s(m.holding(74)));
    // Register 75 is compared with ten times register 72: a 72 of 10 allows up to 100 in 75.
    EXPECT_LE(s(m.holding(75)), 10 * s(m.holding(72)));
    EXPECT_LE(s(m.holding(81)), s(m.holding(82)));
    EXPECT_LE(s(m.holding(138)), s(m.holding(139)));
    EXPECT_LE(s(m.holding(164)), s(m.holding(165)));
    for (int r = 11; r <= 37; ++r) {
        // Leaves the pairs 15 and 16 up to 36 and 37. Register 11 drops out through the remainder,
        // as -3 % 3 is 0, but 12 and 13 give -2 and -1 and have to be named.
        if (r != 12 && r != 13 && (r - 14) % 3 != 0) {
            EXPECT_LT(m.holding(r) & 0xFF, 60) << "packed time " << r;
        }
    }
}

TEST(ControllerModel, ProcessDecimalsFollowTheInputConfiguration)
{
    struct Case {
        int kind, tc, rtd, point, decimals;
    };
    // The kind selects which setting decides: 0 the thermocouple, 1 the RTD, 2 the decimal point.
    // The others are filled in to show that they are ignored: in {0, 4, 0, 3, 0} the point of 3
    // has no effect.
    const Case cases[] = {{0, 4, 0, 3, 0}, {0, 5, 0, 0, 1}, {1, 0, 0, 2, 0},
                          {1, 0, 1, 0, 1}, {2, 5, 1, 2, 2}, {2, 0, 0, 3, 3}};
    for (const Case& c : cases) {
        Model m({}, {});
        m.writeHolding(39, std::uint16_t(c.tc));
        m.writeHolding(40, std::uint16_t(c.rtd));
        m.writeHolding(42, std::uint16_t(c.point));
        // Written last, so the kind has to pick up what registers 39, 40 and 42 already hold.
        m.writeHolding(38, std::uint16_t(c.kind));
        EXPECT_EQ(m.input(8), c.decimals) << c.kind << " " << c.tc << " " << c.rtd << " " << c.point;
    }
}

TEST(ControllerModel, ModuleDecimalsComeFromTheAnalogInputModule)
{
    Model inIo2({.io1 = 0, .io2 = 10}, {});
    inIo2.writeHolding(148, 2);
    EXPECT_EQ(inIo2.input(13), 2);
    inIo2.writeHolding(145, 5);
    // Register 148 still holds 2, but with a thermocouple it no longer decides; 145 does.
    inIo2.writeHolding(144, 0); // thermocouple with one decimal
    EXPECT_EQ(inIo2.input(13), 1);

    Model both({.io1 = 10, .io2 = 10}, {});
    // Register 133 is the IO1 counterpart of 148. The values 3 and 0 differ, so the result shows
    // which slot was used.
    both.writeHolding(133, 3);
    both.writeHolding(148, 0);
    EXPECT_EQ(both.input(13), 3); // slot IO1 comes first

    Model none({.io1 = 0, .io2 = 14}, {});
    // Neither slot holds an analog input module (code 10), so this write must leave input 13 at 0.
    none.writeHolding(148, 2);
    EXPECT_EQ(none.input(13), 0);
}

TEST(ControllerModel, LedWordUsesTheLayoutOfTheVariant)
{
    // The last three fields are bit masks into input 6. Type 4 appears with versions 10 and 12
    // because the type alone does not settle the layout.
    struct Case {
        int type, version;
        std::uint16_t manual, automatic, o1;
    };
    // clang-format off
    const Case cases[] = {
        {4, 10, 0x8000, 0x1000, 0x0020},  // zul20: older layout
        {10, 7, 0x8000, 0x1000, 0x0020},  // zul52
        {4, 12, 0x0400, 0x0200, 0x0004},  // zul20_V12: newer layout
        {5, 10, 0x0400, 0x0200, 0x0004},  // zul30
        {13, 10, 0x0400, 0x0200, 0x0004}, // zul25
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " version " << c.version);
        Model m({.type = c.type, .version = c.version}, {});
        EXPECT_EQ(m.input(6) & c.automatic, c.automatic);
        EXPECT_EQ(m.input(6) & c.o1, c.o1);
        EXPECT_EQ(m.input(6) & c.manual, 0);
        // No step follows, so the LED word has to reflect the new mode right after the write.
        m.writeHolding(6, 1);
        EXPECT_EQ(m.input(6) & c.manual, c.manual);
        EXPECT_EQ(m.input(6) & c.automatic, 0);
    }
}

TEST(ControllerModel, AlarmOutputLightsWhenTheProcessPassesItsSetValue)
{
    Model m({.type = 5, .version = 12}, {});
    const std::uint16_t o3 = 1u << 0; // newer layout, output 3 (logic output used as alarm 3)
    EXPECT_EQ(m.input(6) & o3, 0);
    m.setInput(0, 450);
    // With the process at 450, a set value of 400 must light the output without a step in between.
    m.writeHolding(3, 400);
    EXPECT_EQ(m.input(6) & o3, o3);
}

TEST(ControllerModel, ProcessSettlesAtTheSetValue)
{
    Model m({}, {});
    // 3000 steps take the process from 25 to about 250. Holding it there needs part of the power,
    // hence the open range between 0 and 1000 below.
    run(m, 300);
    EXPECT_NEAR(s(m.input(0)), 250, 4);
    EXPECT_GT(s(m.input(1)), 0);
    EXPECT_LT(s(m.input(1)), 1000);

    m.writeHolding(0, 100); // cooling off towards a lower set value: the heater stops
    // One step is enough. Without a cooling output the power stops at 0 instead of going negative
    // as in the next test.
    m.step(0.1);
    EXPECT_EQ(s(m.input(1)), 0);
    EXPECT_EQ(m.input(6) & (1u << 2), 0u);
}

TEST(ControllerModel, CoolingOutputDrivesNegativePower)
{
    Model m({}, {});
    m.writeHolding(91, 1); // output 1 cools
    // 150 above the default set value of 250, far enough to ask for full cooling.
    m.setInput(0, 400);
    m.step(0.1);
    EXPECT_EQ(s(m.input(1)), -1000);
    run(m, 5);
    EXPECT_LT(s(m.input(0)), 395);
}

TEST(ControllerModel, ManualModeHoldsThePower)
{
    Model m({}, {});
    // Manual mode goes first: the power placed in input 1 must then survive 30 steps instead of
    // being computed anew from the process value.
    m.writeHolding(6, 1);
    m.setInput(1, 300);
    run(m, 3);
    EXPECT_EQ(s(m.input(1)), 300);
}

TEST(ControllerModel, RampSoakProgramRunsHoldsAndEnds)
{
    Model m({}, {});
    m.writeHolding(7, 1);
    m.step(0.1);
    // The low digit is the segment. 0x20 is added on hold and 0x80 during soak, so 0x21 is segment
    // 1 on hold.
    EXPECT_EQ(m.input(9), 0x01);            // ramp of segment 1
    EXPECT_NE(m.input(6) & (1u << 11), 0u); // RAMP lit
    run(m, 7);
    const int midRamp = s(m.input(2));
    EXPECT_GT(midRamp, 25);
    EXPECT_LT(midRamp, 100);

    m.writeHolding(7, 2); // hold
    run(m, 3);
    EXPECT_EQ(m.input(9), 0x21);
    EXPECT_EQ(s(m.input(2)), midRamp);

    m.writeHolding(7, 1);
    // Time on hold does not count: 0.1 + 7 + 9 s puts the program at 16.1 s, past the first ramp.
    // Ten more seconds reach 26.1 s, in segment 2.
    run(m, 9);
    EXPECT_EQ(m.input(9), 0x81); // soak of segment 1 at its target
    EXPECT_EQ(s(m.input(2)), 100);
    run(m, 10);
    EXPECT_EQ(m.input(9), 0x02);
    // Covers the three remaining segments of this program, which ends after segment 4.
    run(m, 3 * 25);
    EXPECT_EQ(m.input(9), 0x00); // program end: back on the local set value
    EXPECT_EQ(s(m.input(2)), 250);

    m.writeHolding(7, 0);
    // Chosen while the program is stopped and before the next start, which then begins at segment
    // 5.
    m.writeHolding(13, 1); // segments 5..8
    m.writeHolding(7, 1);
    m.step(0.1);
    EXPECT_EQ(m.input(9), 0x05);
}

TEST(ControllerModel, LiveDisplayModesCycleAndTheirMirrorsFollow)
{
    Model m({.type = 5, .version = 12, .io1 = 0, .io2 = 10}, {});
    int seen[5] = {};
    for (int i = 0; i < 4 * 60; ++i) { // 24 s: one cycle of four bottom modes
        m.step(0.1);
        // Compared after each step, so a mirror that lags by one step fails.
        EXPECT_EQ(m.input(12), m.holding(10));
        EXPECT_EQ(m.input(11), m.holding(9));
        // The remainder keeps the index inside the array whatever the register holds.
        ++seen[m.holding(10) % 5];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_EQ(seen[4], 0); // no CT module
}

TEST(ControllerModel, OwnLineRegistersIgnoreValuesOutsideTheirRange)
{
    Model m({}, {.slaveId = 3, .baudIndex = 4, .parityIndex = 0, .stopIndex = 1});
    EXPECT_EQ(m.holding(123), 3);
    EXPECT_EQ(m.holding(124), 4);
    EXPECT_EQ(m.holding(126), 1);
    // 248 is one above the highest address, 247, and baud index 5 is one above the 4 accepted at
    // construction. Both writes must leave the line settings as they were.
    m.writeHolding(123, 248);
    m.writeHolding(124, 5);
    EXPECT_EQ(m.line().slaveId, 3);
    EXPECT_EQ(m.line().baudIndex, 4);
    m.writeHolding(123, 17);
    m.writeHolding(124, 0);
    m.writeHolding(126, 0);
    EXPECT_EQ(m.line().slaveId, 17);
    EXPECT_EQ(m.line().baudIndex, 0);
    EXPECT_EQ(m.line().stopIndex, 0);
}

} // namespace
