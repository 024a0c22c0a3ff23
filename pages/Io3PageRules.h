#pragma once
// The output 3 page: its rows, texts, its description as a switching output
// and the orders of writing and loading. Output 3 is the controller's own
// relay, so it always has the switching-output rows; its alarm rows look at
// both module slots. Free of widgets.
#include "pages/RowSpec.h"
#include "pages/SwitchingOutputRules.h"
#include "platform/Language.h"
#include "rules/Registers.h"

#include <vector>

namespace Io3PageRules {

// The rows in table order: OUT3 .. AOF3.
using Row = SwitchingOutput::Row;
using enum SwitchingOutput::Row;

inline constexpr int TextCount = 14;
inline constexpr int ItemCount = 19;
extern const char* const Io3PageTexts[LanguageCount][TextCount];
extern const char* const Io3PageItems[LanguageCount][ItemCount];

// Items table entries where the built lists start, and the latching box's caption.
inline constexpr int LogicOutputFirstItem = 0; // "Alarm Output"
inline constexpr int AlarmTypeFirstItem = 7;   // "Process high alarm"
inline constexpr int LatchText = 13;

// RowCount rows in Row order.
const std::vector<RowSpec>& io3Rows();

// The alarm rule's number of alarm 3, which looks at either slot.
inline constexpr int Alarm3 = 2;
// Output 3 as a switching output: its registers, its alarm over both slots,
// the on/off layout for a control action other than PID, the logic function
// picked laying out as the output function picked does, the alarm sensor
// handed over to the range message.
const SwitchingOutput::OutputDescription& io3Output();

// Rows of the page write, in order (the delays only for versions 9..18), and
// of the list load (every version).
std::vector<Row> writeOrder(bool versionGated);
std::vector<Row> loadOrder();

} // namespace Io3PageRules
