#pragma once
// Automatic anti-reset windup: AR (holding register 84) holding all 16 bits
// set (AutomaticAr). The PID page writes it without the range check; the
// parameter list carries it as the value "ot.Ar" of the key "AR", compared
// with regard to case.
#include "rules/Registers.h"

#include <cstdint>
#include <string_view>

inline constexpr const char* AutomaticArText = "ot.Ar";

inline constexpr bool isAutomaticAr(std::uint16_t word)
{
    return word == std::uint16_t(AutomaticAr);
}

inline constexpr bool isAutomaticArText(std::string_view text)
{
    return text == AutomaticArText;
}
