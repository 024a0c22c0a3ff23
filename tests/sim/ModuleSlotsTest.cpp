// Every module code in either slot of the simulated controller, with the
// registers that the slot pages read for it.
#include "sim/ControllerModel.h"

#include <gtest/gtest.h>

namespace {

using Model = ControllerModel;

TEST(ModuleSlots, EveryCodeInEitherSlot)
{
    const int codes[] = {Model::SwitchingOutput, Model::SwitchingOutputB, Model::AnalogOutput, Model::AnalogInput,
                         Model::LogicInput,      Model::CtInput,          Model::NoModule};
    for (const int own : codes)
        for (const int other : codes) {
            const Model m({.io1 = own, .io2 = other}, {});
            EXPECT_EQ(m.input(3), own * 256 + other);
            EXPECT_EQ(m.moduleIo1(), own);
            EXPECT_EQ(m.moduleIo2(), other);
            const Model swapped({.io1 = other, .io2 = own}, {});
            EXPECT_EQ(swapped.moduleIo1(), other);
            EXPECT_EQ(swapped.moduleIo2(), own);
        }
}

TEST(ModuleSlots, TheRegistersOfEveryLayoutHoldWhatIsWritten)
{
    Model m({.version = 12, .io1 = Model::AnalogInput, .io2 = Model::CtInput}, {});
    // Switching outputs, analog outputs, inputs, logic inputs, alarm sensors,
    // delays and CT ratios of both slots.
    for (int reg = 91; reg <= 112; ++reg)
        m.writeHolding(reg, std::uint16_t(reg % 3));
    for (int reg = 129; reg <= 178; ++reg)
        m.writeHolding(reg, std::uint16_t(reg - 100));
    for (int reg = 91; reg <= 112; ++reg)
        EXPECT_EQ(m.holding(reg), reg % 3) << reg;
    for (int reg = 129; reg <= 178; ++reg)
        EXPECT_EQ(m.holding(reg), reg - 100) << reg;
    // The latching value of an off delay.
    m.writeHolding(174, 9999);
    EXPECT_EQ(m.holding(174), 9999);
}

} // namespace
