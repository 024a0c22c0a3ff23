#pragma once
// A controller image for the parameter rules: no modules, software version 12,
// process value and module without decimals, main input a type K thermocouple
// in degC (scale -200 .. 1300), LOL 0, UPL 1000, SU-L 0, SU-U 1000.
#include "FakeController.h"
#include "rules/ControllerState.h"
#include "rules/ParameterRules.h"

#include <gtest/gtest.h>

class RulesFixture : public ::testing::Test {
protected:
    static constexpr std::int32_t Refused = OutOfRangeValue;

    FakeController io;
    ControllerState state;
    ParameterRules rules{io, state};

    RulesFixture()
    {
        fitModules(ModuleCode::None, ModuleCode::None);
        setVersion(12);
        io.setInput(8, 0);
        io.setInput(13, 0);
        mainThermocouple(4, 0);
        io.setHolding(64, 0);
        io.setHolding(65, 1000);
        io.setHolding(121, 0);
        io.setHolding(122, 1000);
    }

    // Input register 3 and the main window's copies of it.
    void fitModules(int io1, int io2)
    {
        io.setInput(3, io1 * 256 + io2);
        state.ModuleCodeIO1 = io1;
        state.ModuleCodeIO2 = io2;
    }
    void setVersion(int version)
    {
        io.setInput(14, 0x0100 + version);
        state.DeviceVersion = std::int16_t(version);
    }
    // Kind 0 (thermocouple) of the given type; unit 0 degC, 1 degF.
    void mainThermocouple(int type, int unit) { input(38, 63, 0, type, 0, unit); }
    void mainRtd(int type, int unit) { input(38, 63, 1, 0, type, unit); }
    // Module inputs: slot 1 or 2.
    void moduleThermocouple(int slot, int type, int unit)
    {
        input(slot == 1 ? 129 : 144, slot == 1 ? 137 : 152, 0, type, 0, unit);
    }
    void moduleLinear(int slot, int calibration, int low, int high)
    {
        const int base = slot == 1 ? 129 : 144;
        input(base, slot == 1 ? 137 : 152, 2, 0, 0, 0);
        io.setHolding(base + 5, calibration);
        io.setHolding(base + 6, low);
        io.setHolding(base + 7, high);
    }

    std::int32_t validate(int reg, std::string_view text) { return rules.validate(reg, text); }

    struct Case {
        int reg;
        const char* text;
        std::int32_t result; // the value to write, or Refused
    };
    void expectResults(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "register " << c.reg << " text \"" << c.text << "\"");
            EXPECT_EQ(validate(c.reg, c.text), c.result);
        }
    }
    ParameterRules::Outcome outcome(int reg, std::string_view text) { return rules.check(reg, text).outcome; }

private:
    void input(int kindRegister, int unitRegister, int kind, int thermocouple, int rtd, int unit)
    {
        io.setHolding(kindRegister, kind);
        io.setHolding(kindRegister + 1, thermocouple);
        io.setHolding(kindRegister + 2, rtd);
        io.setHolding(unitRegister, unit);
    }
};
