// Output 3 of the simulated controller: the registers that the output 3 page
// reads for each of its layouts, and what the controller derives from them.
#include "sim/ControllerModel.h"

#include <gtest/gtest.h>

namespace {

using Model = ControllerModel;

TEST(Output3Registers, StartsAsALogicOutputUsedAsAlarm)
{
    const Model m({.version = 12, .io1 = Model::NoModule, .io2 = Model::NoModule}, {});
    EXPECT_EQ(m.holding(113), 2); // OUT3 logic output
    EXPECT_EQ(m.holding(118), 0); // LOU3 alarm output
    EXPECT_EQ(m.input(21), 2);    // mirror of OUT3
    EXPECT_EQ(m.input(22), m.holding(114));
}

TEST(Output3Registers, EveryRowHoldsWhatIsWrittenAndTheConfigurationIsMirrored)
{
    Model m({.version = 12, .io1 = Model::AnalogInput, .io2 = Model::CtInput}, {});
    for (int reg = 113; reg <= 120; ++reg)
        m.writeHolding(reg, std::uint16_t(reg - 112));
    m.writeHolding(163, 1);
    m.writeHolding(175, 30);
    m.writeHolding(176, 9999); // latching
    for (int reg = 113; reg <= 120; ++reg)
        EXPECT_EQ(m.holding(reg), reg - 112) << reg;
    EXPECT_EQ(m.holding(163), 1);
    EXPECT_EQ(m.holding(175), 30);
    EXPECT_EQ(m.holding(176), 9999);
    // Input registers 21 and 22 follow OUT3 and CON3.
    EXPECT_EQ(m.input(21), 1);
    EXPECT_EQ(m.input(22), 2);
    m.writeHolding(113, 0);
    m.writeHolding(114, 0);
    EXPECT_EQ(m.input(21), 0);
    EXPECT_EQ(m.input(22), 0);
}

} // namespace
