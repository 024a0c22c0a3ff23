#pragma once
// The output 3 page: its rows, texts and the decisions of reading, layouts
// and change handlers. Output 3 is the controller's own relay, so it always
// has the switching-output rows; its alarm rows look at both module slots.
// Free of widgets.
#include "pages/RowSpec.h"
#include "pages/SwitchingOutputRules.h"
#include "rules/AlarmRule.h"
#include "rules/Registers.h"

#include <vector>

namespace Io3PageRules {

// The rows in table order: OUT3 .. AOF3.
using Row = SwitchingOutput::Row;
using enum SwitchingOutput::Row;

inline constexpr int TextCount = 14;
inline constexpr int ItemCount = 19;
extern const char* const Io3PageTexts[3][TextCount];
extern const char* const Io3PageItems[3][ItemCount];

// Items table entries where the built lists start, and the latching box's caption.
inline constexpr int LogicOutputFirstItem = 0; // "Alarm Output"
inline constexpr int AlarmTypeFirstItem = 7;   // "Process high alarm"
inline constexpr int LatchText = 13;

// RowCount rows in Row order.
const std::vector<RowSpec>& io3Rows();

// Blocks of the read.
inline constexpr int OutputFirst = Holding::OUT3; // OUT3 .. ALH3
inline constexpr int OutputCount = 8;
inline constexpr int DelaysFirst = Holding::AON3; // AON3, AOF3
inline constexpr int DelaysCount = 2;
inline constexpr int ControlFirst = Holding::OUT3; // OUT3, CON3 again, for the layout
inline constexpr int ControlCount = 2;

// The modules that matter: either slot.
bool analogInputFitted(const ModuleCodes& codes);
bool ctModuleFitted(const ModuleCodes& codes);

// The alarm measures the analog input module: an alarm sensor other than
// item 0 (for the list of alarm types) or item 1 (for the hysteresis'
// decimals), with an analog input module in either slot.
bool alarmTypesOfModule(int sensorIndex, const ModuleCodes& codes);
// The alarm rule's number of alarm 3, which looks at either slot.
inline constexpr int Alarm3 = 2;
// Decimals of the alarm hysteresis as the range check takes it: the
// module's when the alarm measures the module, tenths for a CT alarm, else
// the process value's.
int alarmHysteresisDecimals(int sensorIndex, int alarmType, bool versionGated, const ModuleCodes& codes, int pvDecimals,
                            int moduleDecimals);

// The logic-output list and the alarm-type list of the read.
SwitchingOutput::ItemChoice logicOutputChoice(int value, bool versionGated, const ModuleCodes& codes);
SwitchingOutput::ItemChoice alarmTypeChoice(int value, int sensorIndex, bool versionGated, const ModuleCodes& codes);

// Layouts: from the registers read, and from the selections when the output
// function or the logic function is picked; a control action other than PID
// gives the on/off layout.
Layout configuredLayout(int function, int control, int logicFunction);
// The control action picked: no layout for a logic output.
Layout controlChanged(int function, int control);

// Rows of a layout from the top: the alarm sensor with an analog input
// module in either slot, the delays for versions 9..18.
std::vector<Row> layoutRows(Layout layout, const ModuleCodes& codes, bool versionGated);

// Rows of the page write, in order (the delays only for versions 9..18), and
// of the list load (every version).
std::vector<Row> writeOrder(bool versionGated);
std::vector<Row> loadOrder();

} // namespace Io3PageRules
