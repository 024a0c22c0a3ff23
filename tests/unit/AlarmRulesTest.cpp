// Output-percent limits, alarm set values and alarm hystereses.
#include "RulesFixture.h"

namespace {

using Outcome = ParameterRules::Outcome;
using CS = ControllerState;

class OutputPercent : public RulesFixture {
protected:
    // Output 1 or 2 in a switching slot, or output 3: OUT and CON.
    void switching(int output, int out, int con)
    {
        const int reg = output == 1 ? 91 : output == 2 ? 102 : 113;
        io.setHolding(reg, out);
        io.setHolding(reg + 1, con);
    }
    std::pair<int, int> limits(int reg = 86)
    {
        validate(reg, "0");
        return {state.LowerLimit, state.UpperLimit};
    }
    using Limits = std::pair<int, int>;
};

TEST_F(OutputPercent, LimitsFollowThePidOutputs)
{
    fitModules(ModuleCode::SwitchingA, ModuleCode::SwitchingB);
    switching(1, 0, 1); // PID heating
    switching(2, 0, 0); // on/off
    switching(3, 1, 1); // PID cooling
    EXPECT_EQ(limits(86), Limits(-1000, 1000));
    EXPECT_EQ(validate(86, "-100.0"), -1000);
    EXPECT_EQ(validate(87, "100.0"), 1000);
    EXPECT_EQ(validate(90, "100.1"), Refused);
    EXPECT_EQ(state.OutputControlFlags[CS::PidHeating][0], 1);
    EXPECT_EQ(state.OutputControlFlags[CS::PidCooling][2], 1);
    EXPECT_EQ(state.OutputConfig[CS::OUT3], 1);
    EXPECT_EQ(state.OutputConfig[CS::CON3], 1);

    switching(3, 0, 1); // heating only
    EXPECT_EQ(limits(), Limits(0, 1000));
    EXPECT_EQ(validate(86, "-0.1"), Refused);
    switching(1, 1, 1);
    switching(3, 1, 0); // cooling only
    EXPECT_EQ(limits(), Limits(-1000, 0));
    switching(1, 0, 0); // no PID output
    EXPECT_EQ(limits(), Limits(0, 0));
    EXPECT_EQ(validate(86, "0.1"), Refused);
    EXPECT_EQ(state.OutputControlFlags[CS::PidCooling][0], 0);
}

TEST_F(OutputPercent, AnalogOutputsAndEmptySlots)
{
    fitModules(ModuleCode::AnalogOutput, ModuleCode::None);
    io.setHolding(100, 1);                           // OUA1: cooling
    state.OutputControlFlags[CS::PidHeating][1] = 1; // cleared: slot IO2 is empty
    EXPECT_EQ(limits(), Limits(-1000, 0));
    EXPECT_EQ(state.OutputConfig[CS::OUA1], 1);
    EXPECT_EQ(state.OutputControlFlags[CS::PidHeating][1], 0);
    io.setHolding(100, 0);
    EXPECT_EQ(limits(), Limits(0, 1000));
    io.setHolding(100, 2);
    EXPECT_EQ(limits(), Limits(0, 0));
}

TEST_F(OutputPercent, FailedReadsAndOtherModules)
{
    // A failed read of an analog output keeps its flags; of a switching output clears them.
    fitModules(ModuleCode::AnalogOutput, ModuleCode::SwitchingA);
    state.OutputControlFlags[CS::PidHeating][0] = 1;
    state.OutputControlFlags[CS::PidCooling][1] = 1;
    io.failHolding(100);
    io.failHolding(102);
    EXPECT_EQ(limits(), Limits(0, 1000));
    EXPECT_EQ(state.OutputControlFlags[CS::PidCooling][1], 0);
    // A slot with an input module keeps what the poll derived.
    io.clearFailures();
    fitModules(ModuleCode::AnalogInput, ModuleCode::None);
    state.OutputControlFlags[CS::PidCooling][0] = 1;
    EXPECT_EQ(limits(), Limits(-1000, 1000));
    // The module codes are the main window's, not read again.
    io.setInput(3, ModuleCode::SwitchingA * 256 + ModuleCode::SwitchingA);
    EXPECT_EQ(limits(), Limits(-1000, 1000));
    EXPECT_EQ(io.readsOf(4, 3), 0);
}

class AlarmSetValue : public RulesFixture {
protected:
    AlarmSetValue()
    {
        io.setHolding(121, -100);
        io.setHolding(122, 800);
    }
    // OUT, LOU, ALT, ALS of alarm 1, 2 or 3.
    void alarm(int n, int out, int lou, int alt, int als)
    {
        static constexpr int Out[] = {91, 102, 113}, Lou[] = {96, 107, 118}, Als[] = {161, 162, 163};
        io.setHolding(Out[n - 1], out);
        io.setHolding(Lou[n - 1], lou);
        io.setHolding(Lou[n - 1] + 1, alt);
        io.setHolding(Als[n - 1], als);
    }
    void setFlags()
    {
        state.CtAlarmFlags = {1, 1, 1};
        state.ModuleSensorAlarmFlags = {1, 1};
    }
    using Ct = std::array<std::uint8_t, 3>;
    using Sensor = std::array<std::uint8_t, 2>;
};

TEST_F(AlarmSetValue, WithoutModulesTheSetValueLimitsApply)
{
    setFlags();
    EXPECT_EQ(validate(1, "800"), 800);
    EXPECT_EQ(validate(1, "801"), Refused);
    EXPECT_EQ(validate(2, "-100"), -100);
    EXPECT_EQ(validate(3, "-101"), Refused);
    EXPECT_EQ(state.CtAlarmFlags, Ct({0, 0, 0}));
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({0, 0}));
}

TEST_F(AlarmSetValue, CurrentTransformerAlarm)
{
    fitModules(ModuleCode::SwitchingA, ModuleCode::CurrentTransformer);
    io.setInput(8, 2);
    alarm(1, 0, 0, 6, 0);
    EXPECT_EQ(validate(1, "100.0"), 1000); // tenths, whatever the decimals
    EXPECT_EQ(state.CtAlarmFlags[CS::CtAlarm1], 1);
    EXPECT_EQ(validate(1, "100.1"), Refused);
    EXPECT_EQ(validate(1, "-0.1"), Refused);
    // Another alarm type: SU-L .. SU-U, flag cleared.
    alarm(1, 0, 0, 4, 0);
    EXPECT_EQ(validate(1, "8"), 800);
    EXPECT_EQ(validate(1, "8.01"), Refused);
    EXPECT_EQ(state.CtAlarmFlags[CS::CtAlarm1], 0);
    // Software version 8 ignores the module.
    alarm(1, 0, 0, 6, 0);
    setVersion(8);
    EXPECT_EQ(validate(1, "8"), 800);
    EXPECT_EQ(validate(1, "10"), Refused);
    EXPECT_EQ(state.CtAlarmFlags[CS::CtAlarm1], 0);
    // Alarm 2 looks at slot IO1, which holds no CT module.
    setVersion(12);
    alarm(2, 0, 0, 6, 0);
    EXPECT_EQ(validate(2, "10"), Refused);
}

TEST_F(AlarmSetValue, ModuleCodesAreReadFromTheController)
{
    state.ModuleCodeIO1 = ModuleCode::None;
    state.ModuleCodeIO2 = ModuleCode::None;
    io.setInput(3, ModuleCode::CurrentTransformer * 256 + ModuleCode::SwitchingA);
    alarm(2, 0, 0, 6, 0);
    EXPECT_EQ(validate(2, "50"), 500);
    EXPECT_EQ(state.ModuleCodeIO1, ModuleCode::CurrentTransformer);
    EXPECT_EQ(state.ModuleCodeIO2, ModuleCode::SwitchingA);
    EXPECT_EQ(state.CtAlarmFlags, Ct({0, 0, 1}));
}

TEST_F(AlarmSetValue, SecondSensorAlarm)
{
    // Alarm 3 on the analog input module in slot IO1: module decimals, SUL2 .. SUU2.
    fitModules(ModuleCode::AnalogInput, ModuleCode::None);
    io.setInput(13, 1);
    io.setHolding(164, 0);
    io.setHolding(165, 500);
    alarm(3, 2, 0, 0, 1);
    setFlags();
    EXPECT_EQ(validate(3, "50.0"), 500);
    EXPECT_EQ(validate(3, "50.1"), Refused);
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({0, 1}));
    EXPECT_EQ(state.CtAlarmFlags[CS::CtAlarm3], 0);

    // Alarm 1 on the module in slot IO2 sets byte 0.
    fitModules(ModuleCode::None, ModuleCode::AnalogInput);
    alarm(1, 2, 0, 0, 1);
    EXPECT_EQ(validate(1, "0.5"), 5);
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({1, 0}));

    // Sensor 0 (the process input) as a logic alarm output: SU-L .. SU-U.
    alarm(1, 2, 0, 3, 0);
    EXPECT_EQ(validate(1, "800"), 800);
    EXPECT_EQ(validate(1, "801"), Refused);
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({0, 0}));
}

TEST_F(AlarmSetValue, SecondSensorFallsBack)
{
    fitModules(ModuleCode::None, ModuleCode::AnalogInput);
    io.setInput(13, 1);
    io.setHolding(165, 500);
    // Not a logic alarm output: process decimals, SU-L .. SU-U.
    alarm(1, 0, 0, 0, 1);
    EXPECT_EQ(validate(1, "800"), 800);
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({0, 0}));
    // The module decimals or the module limits cannot be read: the fallback, with the process decimals.
    alarm(1, 2, 0, 0, 1);
    io.failInput(13);
    EXPECT_EQ(validate(1, "800"), 800);
    io.clearFailures();
    io.failHolding(165);
    EXPECT_EQ(validate(1, "800"), 800);
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({0, 0}));
}

TEST_F(AlarmSetValue, Alarm3GoesOnToTheCurrentTransformer)
{
    fitModules(ModuleCode::AnalogInput, ModuleCode::CurrentTransformer);
    alarm(3, 2, 0, 6, 0); // sensor 0 but a CT alarm type
    EXPECT_EQ(validate(3, "100.0"), 1000);
    EXPECT_EQ(state.CtAlarmFlags, Ct({0, 1, 0}));
    alarm(3, 0, 0, 6, 1); // no logic output
    EXPECT_EQ(validate(3, "20.5"), 205);
    EXPECT_EQ(state.CtAlarmFlags, Ct({0, 1, 0}));
}

TEST_F(AlarmSetValue, FailedReadsOfTheRuleRefuseWithoutAMessage)
{
    io.failInput(3);
    EXPECT_EQ(outcome(1, "0"), Outcome::ReadFailed);
    io.clearFailures();
    io.failHolding(122);
    EXPECT_EQ(outcome(2, "0"), Outcome::ReadFailed);
    // A failed read of the alarm type sends the CT check to the fallback.
    io.clearFailures();
    fitModules(ModuleCode::SwitchingA, ModuleCode::CurrentTransformer);
    alarm(1, 0, 0, 6, 0);
    io.failHolding(97);
    EXPECT_EQ(validate(1, "800"), 800);
    EXPECT_EQ(state.CtAlarmFlags[CS::CtAlarm1], 0);
}

class Hysteresis : public AlarmSetValue {
protected:
    Hysteresis()
    {
        io.setHolding(64, 0);
        io.setHolding(65, 1000);
    }
};

TEST_F(Hysteresis, SecondSensorInSlotIO2IsCappedByTheModuleInput)
{
    fitModules(ModuleCode::None, ModuleCode::AnalogInput);
    alarm(1, 2, 0, 0, 1);
    io.setHolding(153, 0);
    io.setHolding(154, 4000);
    moduleThermocouple(2, 4, 0);
    setFlags();
    EXPECT_EQ(validate(98, "1300"), 1300); // half the span, 2000, capped at K's 1300
    EXPECT_EQ(validate(98, "1301"), Refused);
    EXPECT_EQ(validate(98, "-1"), Refused);
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({1, 0}));
    EXPECT_EQ(state.CtAlarmFlags[CS::CtAlarm1], 0);

    moduleThermocouple(2, 4, 1); // degF: 2372 does not cap 2000
    EXPECT_EQ(validate(98, "2000"), 2000);
    EXPECT_EQ(validate(98, "2001"), Refused);
    moduleLinear(2, 0, 0, 0); // 9999
    EXPECT_EQ(validate(98, "2000"), 2000);
    moduleLinear(2, 1, -50, 700);
    EXPECT_EQ(validate(98, "700"), 700);
    EXPECT_EQ(validate(98, "701"), Refused);
    moduleLinear(2, 2, -50, 700); // no cap
    EXPECT_EQ(validate(98, "2000"), 2000);
    io.failHolding(152); // no cap
    EXPECT_EQ(validate(98, "2000"), 2000);
    EXPECT_EQ(validate(98, "2001"), Refused);
}

TEST_F(Hysteresis, SecondSensorUsesTheModuleDecimals)
{
    fitModules(ModuleCode::AnalogInput, ModuleCode::None);
    alarm(2, 2, 0, 0, 1);
    io.setHolding(138, -1000);
    io.setHolding(139, 1000);
    moduleLinear(1, 0, 0, 0);
    io.setInput(13, 1);
    EXPECT_EQ(validate(109, "100.0"), 1000); // 50 % of 2000
    EXPECT_EQ(validate(109, "100.1"), Refused);
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({0, 1}));
    io.failInput(13);
    EXPECT_EQ(outcome(109, "1"), Outcome::ReadFailed);
}

TEST_F(Hysteresis, Alarm3TakesTheSlotOfItsModule)
{
    alarm(3, 2, 0, 0, 1);
    io.setHolding(138, 0);
    io.setHolding(139, 200);
    io.setHolding(153, 0);
    io.setHolding(154, 600);
    moduleLinear(1, 0, 0, 0);
    moduleLinear(2, 0, 0, 0);
    fitModules(ModuleCode::AnalogInput, ModuleCode::None);
    EXPECT_EQ(validate(120, "100"), 100);
    EXPECT_EQ(validate(120, "101"), Refused);
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({0, 1}));
    fitModules(ModuleCode::AnalogInput, ModuleCode::AnalogInput); // slot IO2 first
    EXPECT_EQ(validate(120, "300"), 300);
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({1, 0}));
    io.failHolding(153); // slot IO2's span unreadable: slot IO1
    EXPECT_EQ(validate(120, "101"), Refused);
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({0, 1}));
}

TEST_F(Hysteresis, CurrentTransformerAlarm)
{
    fitModules(ModuleCode::CurrentTransformer, ModuleCode::None);
    alarm(2, 0, 0, 6, 0);
    EXPECT_EQ(validate(109, "20.0"), 200);
    EXPECT_EQ(validate(109, "20.1"), Refused);
    EXPECT_EQ(state.CtAlarmFlags, Ct({0, 0, 1}));
    // Alarm 3: slot IO2's CT module first, else slot IO1's.
    alarm(3, 0, 0, 6, 0);
    EXPECT_EQ(validate(120, "0.5"), 5);
    EXPECT_EQ(state.CtAlarmFlags[CS::CtAlarm3], 1);
    fitModules(ModuleCode::None, ModuleCode::CurrentTransformer);
    EXPECT_EQ(validate(120, "20.0"), 200);
    // Alarm 1 looks at slot IO2 only.
    alarm(1, 0, 0, 6, 0);
    EXPECT_EQ(validate(98, "20.0"), 200);
    fitModules(ModuleCode::CurrentTransformer, ModuleCode::None);
    EXPECT_EQ(validate(98, "20.0"), 20); // 0 .. 500 of the span, in whole units
    EXPECT_EQ(validate(98, "500"), 500);
    EXPECT_EQ(state.CtAlarmFlags[CS::CtAlarm1], 0);
}

TEST_F(Hysteresis, OtherwiseThePercentOfSpan)
{
    setFlags();
    fitModules(ModuleCode::CurrentTransformer, ModuleCode::CurrentTransformer);
    alarm(2, 0, 0, 4, 0); // not a CT alarm
    EXPECT_EQ(validate(109, "500"), 500);
    EXPECT_EQ(validate(109, "501"), Refused);
    EXPECT_EQ(state.CtAlarmFlags, Ct({1, 1, 0}));
    EXPECT_EQ(state.ModuleSensorAlarmFlags, Sensor({0, 0}));
    alarm(2, 0, 0, 6, 0);
    setVersion(18);
    EXPECT_EQ(validate(109, "20.0"), 200);
    setVersion(19); // outside 9 .. 18
    EXPECT_EQ(validate(109, "20.0"), 20);
    EXPECT_EQ(state.CtAlarmFlags[CS::CtAlarm2], 0);
    setVersion(12);
    io.failHolding(108);
    EXPECT_EQ(validate(109, "20.0"), 20);
    EXPECT_EQ(validate(109, "501"), Refused);
}

} // namespace
