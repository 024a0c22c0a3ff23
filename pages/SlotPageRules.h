#pragma once
// The module slot pages IO1 and IO2: their rows, texts, the description of
// each slot, and the decisions of reading, layouts and change handlers. Free
// of widgets.
#include "pages/RowSpec.h"
#include "pages/SwitchingOutputRules.h"
#include "platform/Language.h"
#include "rules/ControllerState.h"
#include "rules/Registers.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace SlotPageRules {

using SwitchingOutput::Block;
using SwitchingOutput::ItemChoice;

// Rows in the order of the page table; the value is the index in the table.
// clang-format off
enum Row {
    OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH,
    OAT, OUA, RET,
    LIN,
    ISL, TSL, RTS, UAS, DPN, ICA, ICL, ICH, UNT, LOL, UPL, IPU, IFL, CJN, RES,
    CTR, AON, AOF,
    RowCount
};
// clang-format on
Row slotRow(SwitchingOutput::Row row);

inline constexpr int Io1TextCount = 34;
inline constexpr int Io2TextCount = 35;
inline constexpr int ItemCount = 34;
extern const char* const Io1PageTexts[LanguageCount][Io1TextCount];
extern const char* const Io2PageTexts[LanguageCount][Io2TextCount];
extern const char* const Io1PageItems[LanguageCount][ItemCount];
extern const char* const Io2PageItems[LanguageCount][ItemCount];

// Items table entries where the built lists start.
inline constexpr int LogicOutputFirstItem = 17; // "Alarm Output"
inline constexpr int AlarmTypeFirstItem = 24;   // "Process high alarm"
inline constexpr int NoUnitItem = 31;           // "_=No unit"
inline constexpr int LogicInputFirstItem = 12;  // "0 - Auto <->Man"

// Signal range items by the V/A choice (0 V, 1 A).
extern const char* const SignalRangeItems[2][2];

// Everything in which the two slot pages differ.
struct SlotDescription {
    int slot = 1; // own slot: 1 IO1 (high byte of input register 3), 2 IO2 (low byte); the other is the rest
    const char* objectName = nullptr;
    const std::vector<RowSpec>* rows = nullptr;             // RowCount rows in Row order, registers of the own slot
    const char* (*text)(int language, int entry) = nullptr; // of the texts table, through tableText
    int textCount = 0;
    const char* (*item)(int language, int entry) = nullptr; // of the items table, through tableText
    // The switching output of the slot's switching-output module.
    SwitchingOutput::OutputDescription output;
    // Blocks of the read and the change handlers.
    Block analogOutput;  // OAT, OUA, RET
    Block analogInput;   // ISL..RES
    Block sensorPreview; // LOL, UPL, IPU (sensor type picked)
    Block pointPreview;  // ICL..IPU (point position picked)
    Block ctRatio;       // from CTR; the first word is used
    // Input registers 8 and 13 of the analog-input read as one block of six
    // (8..13), or one by one.
    bool decimalsInOneBlock = true;
    // The slot of TForm1::OutputConfig written by the analog-output read.
    ControllerState::OutputSlot ouaSlot = ControllerState::OUA1;
    // Calibration picked: any pick but linear (item 0) is two-point, or only item 1.
    bool anyCalibrationButLinearIsTwoPoint = false;
    // The list load takes CTR with AON and AOF, or after RES.
    bool ctRatioLoadedWithDelays = false;
};
const SlotDescription& io1Slot();
const SlotDescription& io2Slot();

const std::vector<RowSpec>& io1Rows();
const std::vector<RowSpec>& io2Rows();

// The module of the page's own slot and of the other slot.
int ownModule(const SlotDescription& slot, const ::ModuleCodes& codes);
int otherModule(const SlotDescription& slot, const ::ModuleCodes& codes);

// The group of rows a module code selects; a CT module only for versions 9..18.
enum class ModuleGroup { None, SwitchingOutput, AnalogOutput, AnalogInput, LogicInput, CtInput };
ModuleGroup moduleGroup(int code, bool versionGated);

// Logic-input functions: entries 12..15, and 16 for versions 9..18; a value
// without an item selects item 3.
std::vector<int> logicInputItems(bool versionGated);
Clamp logicInputClamp(bool versionGated);
int logicInputIndex(int value, bool versionGated);

// Units, offsets 0 "°C", 1 "°F", 2 "U", 3 "_=No unit" (the last an items
// table entry): thermocouple (0) and RTD (1) offer the first two.
std::vector<int> unitItems(int inputKind);
Clamp unitClamp(int inputKind);
ItemChoice unitChoice(int value, int inputKind);
extern const char* const UnitTexts[3]; // "°C", "°F", "U"

// The remote selection is offered only when the process value and the
// module share decimals and unit.
bool sameScale(int pvDecimals, int moduleDecimals, int mainUnit, int moduleUnit);

// Decimals previewed when a sensor type or a point position is picked.
int thermocoupleDecimals(int typeIndex); // the odd types have one decimal
int rtdDecimals(int typeIndex);          // type 1 has one decimal
// The text of a previewed value: FormatValue with the decimals, the plain
// integer with none.
std::string previewText(int decimals, int value);

// Layouts chosen from the registers read or from the selections; those of
// the switching output are its description's (SwitchingOutput::outputLayout).
Layout analogOutputLayout(int function);
Layout inputLayout(int inputKind, int calibration);

// Change handlers; each hides all rows, then shows the layout returned.
Layout analogFunctionChanged(int function);
Layout calibrationChanged(const SlotDescription& slot, int calibration);
Layout inputKindChanged(int inputKind, int calibration);

// Optional rows of a layout.
struct LayoutGates {
    bool alarmSensor = false; // an analog input module in the other slot
    bool versionGated = false;
    bool coldJunction = false; // holding register 38 read and not RTD
    bool sameScale = false;
};
std::vector<Row> layoutRows(Layout layout, const LayoutGates& gates);

// Rows of the page write and of the list load, in order.
std::vector<Row> writeOrder(bool versionGated);
std::vector<Row> loadOrder(const SlotDescription& slot, bool versionGated);

} // namespace SlotPageRules
