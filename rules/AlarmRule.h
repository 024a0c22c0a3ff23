#pragma once
// Which scale an alarm's set value and hysteresis take, decided as the range
// check decides it: the analog input module's when the alarm measures it, a
// CT alarm's tenths when the alarm type is 6 with a CT module where the alarm
// looks (versions 9..18 only), else the process value's. Alarms are numbered
// from 0: alarm 1 (the output of slot IO1) looks at slot IO2, alarm 2 (the
// output of IO2) at IO1, alarm 3 (output 3) at either slot.
#include "rules/ControllerState.h"
#include "rules/Registers.h"

namespace AlarmRule {

inline constexpr int CtAlarmType = 6;  // alarm type register value of a CT alarm
inline constexpr int CtDecimals = 1;   // a CT alarm's set value and hysteresis are tenths
inline constexpr int LogicOutput = 2;  // output function
inline constexpr int AlarmOutput = 0;  // logic output function
inline constexpr int ModuleSensor = 1; // alarm sensor selection

// The alarm type register of each alarm.
inline constexpr int TypeRegisters[3] = {Holding::ALT1, Holding::ALT2, Holding::ALT3};

// Whether a slot the alarm looks at holds the module code.
constexpr bool slotHolds(int alarm, ModuleCodes codes, int moduleCode)
{
    switch (alarm) {
    case 0: return codes.io2 == moduleCode;
    case 1: return codes.io1 == moduleCode;
    default: return codes.io1 == moduleCode || codes.io2 == moduleCode;
    }
}

// The alarm can be a CT alarm: its type register then decides.
constexpr bool ctPossible(int alarm, ModuleCodes codes, bool versionGated)
{
    return versionGated && slotHolds(alarm, codes, ModuleCode::CurrentTransformer);
}

constexpr bool ctAlarm(int alarm, ModuleCodes codes, bool versionGated, int alarmType)
{
    return ctPossible(alarm, codes, versionGated) && alarmType == CtAlarmType;
}

// The alarm measures the analog input module: a logic output used as alarm
// with the module as its sensor, and the module where the alarm looks. This
// rule goes before the CT rule.
constexpr bool measuresModule(int alarm, ModuleCodes codes, int function, int logicFunction, int sensor)
{
    return function == LogicOutput && logicFunction == AlarmOutput && sensor == ModuleSensor &&
           slotHolds(alarm, codes, ModuleCode::AnalogInput);
}

} // namespace AlarmRule
