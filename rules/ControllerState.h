#pragma once
// The controller's shared caches: what the poll, the pages and the range
// check read from the controller and hand to each other. Every reader uses
// the value written last.
#include <array>
#include <cstdint>

struct ControllerState {
    // User-interface language: 0 Turkish, 1 English, 2 German.
    std::int16_t Language = 1;

    std::int16_t DeviceType = 0;    // high byte of input register 14
    std::int16_t DeviceVersion = 0; // low byte of input register 14

    std::int16_t PvDecimals = 0;     // input register 8
    std::int16_t ModuleDecimals = 0; // input register 13
    std::int32_t ModuleCodeIO1 = 0;  // high byte of input register 3
    std::int32_t ModuleCodeIO2 = 0;  // low byte of input register 3

    // Mirrors of the output configuration (input registers 15 to 22).
    enum OutputSlot { OUT1, CON1, OUA1, OUT2, CON2, OUA2, OUT3, CON3, OutputSlots };
    std::array<std::int32_t, OutputSlots> OutputConfig{};

    // [kind][output]: kinds PID heating, PID cooling, on/off heating, on/off cooling; outputs 1..3.
    enum ControlKind { PidHeating, PidCooling, OnOffHeating, OnOffCooling, ControlKinds };
    std::array<std::array<std::uint8_t, 3>, ControlKinds> OutputControlFlags{};

    // The range check: the limits it compared with.
    std::int16_t LowerLimit = 0;
    std::int16_t UpperLimit = 0;
    // Thermocouple type last read by the scale lookups; selects the row of their fallback.
    std::int16_t ScaleThermocoupleType = 0;

    // 1 when the last check of that alarm's set value or hysteresis applied the
    // current-transformer rule. The bytes are in the order alarm 1, alarm 3, alarm 2.
    enum CtAlarm { CtAlarm1, CtAlarm3, CtAlarm2, CtAlarms };
    std::array<std::uint8_t, CtAlarms> CtAlarmFlags{};
    // 1 when the last alarm check applied the second-sensor (analog input module) rule:
    // byte 0 alarm 1 or alarm 3 hysteresis with the module in slot IO2; byte 1 alarm 2,
    // the alarm 3 set value, or the alarm 3 hysteresis with the module in slot IO1.
    std::array<std::uint8_t, 2> ModuleSensorAlarmFlags{};

    // Software-version gates of the pages' version-dependent parameters.
    static constexpr bool versionIn(int version, int first, int last) { return version >= first && version <= last; }
    bool versionGated() const { return versionIn(DeviceVersion, 9, 18); }
    bool version14to18() const { return versionIn(DeviceVersion, 14, 18); }
    bool version15to18() const { return versionIn(DeviceVersion, 15, 18); }
};

// The type codes of input register 14 that the program knows.
inline constexpr bool knownDeviceType(int type)
{
    return type == 4 || type == 5 || type == 6 || type == 10 || type == 13;
}

// Module codes of a slot (high and low byte of input register 3).
namespace ModuleCode {
inline constexpr int None = 14;
inline constexpr int SwitchingA = 0;
inline constexpr int SwitchingB = 8;
inline constexpr int AnalogOutput = 4;
inline constexpr int AnalogInput = 10;
inline constexpr int LogicInput = 12;
inline constexpr int CurrentTransformer = 2;
inline constexpr bool isSwitching(int code)
{
    return code == SwitchingA || code == SwitchingB;
}
} // namespace ModuleCode
