#pragma once
// The "Warning" texts of a refused typed value, [language][entry], UTF-8.
//
// Entries 0 to 165: the holding register of that address (for registers 44 to 62,
// 135, 136, 150 and 151 with 0 decimals). Variants:
//   166-168  alarm 1..3 set value limited by the analog input module (SUL2..SUU2)
//   169-187  registers 44-62 with 1 process-value decimal (register + 125)
//   188-206  registers 44-62 with 2 decimals (register + 144)
//   207-225  registers 44-62 with 3 decimals (register + 163)
//   226      alarm 1 hysteresis limited by the module in slot IO2
//   227-232  registers 135, 136 with 1, 2, 3 module decimals (+92, +94, +96)
//   233      alarm 2 hysteresis limited by the module in slot IO1
//   234-239  registers 150, 151 with 1, 2, 3 module decimals (+84, +86, +88)
//   240, 241 alarm 3 hysteresis with its sensor on the module in slot IO1, IO2
//   242, 244 ULTT: other software versions, software version 8
//   243      ULHY; 245 COEF; 246-253 registers 171-178
//   254-256  alarm 1..3 set value as a current-transformer alarm
//   257-259  alarm 1..3 hysteresis as a current-transformer alarm
//   260, 261 LPAd, uPAd
// Combo-box registers have no entry (nullptr in every language).
#include "platform/Language.h"

inline constexpr int RangeMessageCount = 262;

extern const char* const RangeMessages[LanguageCount][RangeMessageCount];
