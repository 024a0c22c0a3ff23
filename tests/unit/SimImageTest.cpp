// The simulated controller's factory image is one a real controller could
// hold: every word within its register's fixed limits, every time a time.
#include "rules/ParameterLimits.h"
#include "sim/ControllerModel.h"

#include <gtest/gtest.h>

TEST(SimImage, EveryWordWithinItsFixedLimits)
{
    for (const int version : {8, 12, 16}) {
        const ControllerModel model({.type = 5,
                                     .version = version,
                                     .io1 = ControllerModel::SwitchingOutput,
                                     .io2 = ControllerModel::AnalogInput},
                                    {});
        for (int reg = 0; reg < ParameterRegisterCount; ++reg) {
            const ParameterLimit& limit = ParameterLimits[std::size_t(reg)];
            // Registers are compared as signed words: 0xFFFF counts as -1, not 65535, which a
            // negative minimum relies on.
            const int word = std::int16_t(model.holding(reg));
            // DynamicLimit marks a bound that is not a fixed number, so there is nothing to
            // compare with and that side is left out.
            if (limit.minimum != DynamicLimit) {
                EXPECT_GE(word, limit.minimum) << "register " << reg;
            }
            if (limit.maximum != DynamicLimit) {
                EXPECT_LE(word, limit.maximum) << "register " << reg;
            }
            // A packed time holds two parts, one per byte: 0x0A1E is 2590, giving 2590 / 256 = 10
            // and 2590 % 256 = 30. The sign is checked too, as a negative word would give a
            // negative remainder that passes the 59 check.
            if (limit.maximumCode == DynamicLimitCode::PackedTime) {
                EXPECT_GE(word, 0) << "register " << reg;
                EXPECT_LE(word % 256, 59) << "register " << reg;
                EXPECT_LE(word / 256, 99) << "register " << reg;
            }
        }
    }
}
