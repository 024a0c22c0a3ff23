#pragma once
// Texts of the PID page [language][entry]; language 0 Turkish, 1 English,
// 2 German. UTF-8; trailing blanks belong to the texts.
#include "platform/Language.h"

namespace PidPageRules {

// Entry 0 the window caption; entries 1..22 the row captions, register 69
// first (entry = register - 68).
inline constexpr int WindowText = 0;
inline constexpr int TextCount = 24;
inline constexpr int rowTextEntry(int reg)
{
    return reg - 68;
}
extern const char* const PidPageTexts[LanguageCount][TextCount];

} // namespace PidPageRules
