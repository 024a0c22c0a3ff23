#pragma once
// The output 3 page: its rows, texts and the decisions of reading, layouts
// and change handlers. Output 3 is the controller's own relay; its alarm
// looks at the modules of both slots. Free of widgets.
#include "pages/RowSpec.h"
#include "pages/SwitchingOutputRules.h"
#include "rules/Registers.h"

#include <vector>

namespace Io3PageRules {

// Rows in the order of the page table: the switching-output rows.
using Row = SwitchingOutput::Row;
using enum SwitchingOutput::Row;

const std::vector<RowSpec>& rows();

inline constexpr int TextCount = 14;
inline constexpr int ItemCount = 19;
inline constexpr int LatchText = 13;
extern const char* const Io3PageTexts[3][TextCount];
extern const char* const Io3PageItems[3][ItemCount];

// Items table entries where the built lists start.
inline constexpr int LogicOutputFirstItem = 0; // "Alarm Output"
inline constexpr int AlarmTypeFirstItem = 7;   // "Process high alarm"

// What the alarm rows look at: a module in either slot.
struct Modules {
    bool analogInput = false;
    bool ctModule = false;
};
Modules modulesOf(int moduleIO1, int moduleIO2);

// Decimals of the alarm hysteresis: the module's when the alarm measures an
// analog input module in either slot.
int alarmHysteresisDecimals(int sensorIndex, const Modules& modules, int pvDecimals, int moduleDecimals);

// Layout of the values read and of the OUT3 and LOU3 picks: a control action
// other than on/off and PID shows the on/off layout.
Layout outputLayout(int function, int control, int logicFunction);
Layout controlChanged(int function, int control);

// Rows of the page write and the list load, in order.
std::vector<Row> writeOrder(bool versionGated);
std::vector<Row> loadOrder();

} // namespace Io3PageRules
