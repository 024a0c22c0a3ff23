#pragma once
// The input type page's texts in the three languages (Turkish, English,
// German), indexed [language][entry]. The parameter list's input section
// uses the same entries as its title and description lines.
#include "platform/Language.h"

namespace InputPageRules {

inline constexpr int TextCount = 36;
inline constexpr int ItemCount = 9;

// Entry 0 the window caption; 1..31 the captions of ISSL..CJNC in register
// order; 32 a hidden one-letter label; 33 COEF, 34 LPAD, 35 UPAD.
extern const char* const InputPageTexts[LanguageCount][TextCount];

// The combo items that change with the language.
// clang-format off
enum Item {
    NoUnitItem,         // UNIT, linear signal only
    OtherItem,          // ISSL 2
    NoCalibrationItem,  // UCAL 0
    TwoPointItem,       // UCAL 1
    MultiPointItem,     // UCAL 2
    NoItem,             // CJNC 0
    YesItem,            // CJNC 1
    ThermocoupleItem,   // ISSL 0
    ResistanceItem,     // ISSL 1
};
// clang-format on
extern const char* const InputPageItems[LanguageCount][ItemCount];

} // namespace InputPageRules
