#pragma once
// Scales of the thermocouple and RTD inputs, as decimal texts in register units.
#include <array>

// Rows 0 to 19: thermocouple type (even rows whole degrees, odd rows the same
// type with one decimal); rows 20 and 21: RTD type plus 20.
inline constexpr int ThermocoupleTypes = 20;
inline constexpr int RtdTypes = 2;
inline constexpr int RtdRow = ThermocoupleTypes;
inline constexpr int SensorRangeRows = ThermocoupleTypes + RtdTypes;

enum SensorRangeColumn { FahrenheitLow, FahrenheitHigh, CelsiusLow, CelsiusHigh, SensorRangeColumns };

extern const std::array<std::array<const char*, SensorRangeColumns>, SensorRangeRows> SensorRanges;
