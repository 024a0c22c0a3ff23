#pragma once
// Limits of every holding register 0 to 182 and the decimals of its typed value.
#include <array>
#include <cstdint>
#include <optional>

// A minimum or maximum of 20000 is no limit: it is computed by the row's code.
inline constexpr std::int16_t DynamicLimit = 20000;

// Codes of a computed limit. 0 to 182 name a holding register whose current
// value is the limit.
namespace DynamicLimitCode {
inline constexpr std::int16_t ScaleMin = 500;          // scale minimum of the register's input
inline constexpr std::int16_t ScaleMax = 501;          // scale maximum of the register's input
inline constexpr std::int16_t SpanPercent = 502;       // percent of UPL - LOL
inline constexpr std::int16_t PackedTime = 503;        // 0.00 .. 99.59, packed
inline constexpr std::int16_t OutputPercent = 504;     // by the configuration of outputs 1 to 3
inline constexpr std::int16_t AlarmSetValue = 505;     // by the alarm's configuration and the modules
inline constexpr std::int16_t ModuleSpanPercent = 600; // percent of the module's UPLn - LOLn
inline constexpr std::int16_t ScaleSpanPercent = 601;  // percent of scale max - scale min
inline constexpr bool isRegister(std::int16_t code)
{
    return code >= 0 && code <= 182;
}
} // namespace DynamicLimitCode

// Decimals codes: 0 to 3 implied decimals; 4 and 5 as many as the controller
// reports for the process value (input register 8) or the analog input module
// (input register 13).
namespace DecimalsCode {
inline constexpr std::int16_t PvDecimals = 4;
inline constexpr std::int16_t ModuleDecimals = 5;
} // namespace DecimalsCode

struct ParameterLimit {
    std::int16_t minimum;       // register units, or DynamicLimit
    std::int16_t maximum;       // register units, or DynamicLimit
    std::int16_t minimumCode;   // DynamicLimitCode when minimum is DynamicLimit
    std::int16_t minimumOffset; // percentage, or for AlarmSetValue the alarm type register
    std::int16_t maximumCode;
    std::int16_t maximumOffset;
    std::int16_t decimals; // DecimalsCode
};

inline constexpr int ParameterRegisterCount = 183;
extern const std::array<ParameterLimit, ParameterRegisterCount> ParameterLimits;

// The other limit of a pair that the rows check against each other: the
// register whose present value bounds reg's, and whose own limit reg's value
// is (LOL and UPL, OLLH and OULH, SU-L and SU-U, ...). None for a register
// of no pair.
std::optional<int> pairedLimit(int reg);
