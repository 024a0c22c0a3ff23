/*
 * Holds the row tables and descriptions of the two slot pages and the decisions that need no
 * widget. A module code becomes a ModuleGroup, the group's configuration values become a Layout,
 * and layoutRows() turns that layout and its gates into the rows to stack. The tables of both
 * slots keep one row order, which must be that of the Row enum, because the page uses a Row as an
 * index. Where the slots behave differently, the functions ask the SlotDescription instead of
 * testing for a page. Apart from the constant tables no state is kept, so each function's result
 * follows from its arguments.
 */
#include "pages/SlotPageRules.h"

#include "rules/Format.h"
#include "rules/Registers.h"

namespace SlotPageRules {

namespace {

using namespace SwitchingOutput;
using enum RowValue;
using enum RowDecimals;

// The latching box beside the off delay's write button.
constexpr int LatchLeft = 510;
constexpr int LatchWidth = 150;

// An item with .entry is looked up in the page's item table for the current language, one with
// .text reads the same in each language. A list that holds an .entry needs .languageItems in its
// row. The position in the list, not the entry, is the selected index.
const std::vector<ItemRef> OutItems = {{.entry = 0}, {.entry = 1}, {.entry = 2}};
const std::vector<ItemRef> AlsItems = {{.entry = 32}, {.entry = 33}};
const std::vector<ItemRef> OatItems = {{.text = "0 - 0-20 mA"}, {.text = "1 - 4-20 mA"}};
// Entry 2 is left out: the third item, index 2, shows entry 3. Code that compares the function
// works with the index.
const std::vector<ItemRef> OuaItems = {{.entry = 0}, {.entry = 1}, {.entry = 3}};
const std::vector<ItemRef> RetItems = {{.entry = 4}, {.entry = 5}, {.entry = 6}};
// Mixes fixed and translated items, so its rows still set .languageItems. Indices 0 and 1 have an
// input layout each; at index 2 the calibration decides, see inputLayout().
const std::vector<ItemRef> IslItems = {{.text = "TC"}, {.text = "RTD"}, {.entry = 7}};
// clang-format off
const std::vector<ItemRef> TslItems = {
    {.text = "0 - L"},   {.text = "1 - L"},   {.text = "2 - J"},   {.text = "3 - J"},   {.text = "4 - K"},
    {.text = "5 - K"},   {.text = "6 - R"},   {.text = "7 - R"},   {.text = "8 - S"},   {.text = "9 - S"},
    {.text = "10 - T"},  {.text = "11 - T"},  {.text = "12 - B"},  {.text = "13 - B"},  {.text = "14 - E"},
    {.text = "15 - E"},  {.text = "16 - N"},  {.text = "17 - N"},  {.text = "18 - C"},  {.text = "19 - C"},
};
// clang-format on
const std::vector<ItemRef> RtsItems = {{.text = "0 - PT100"}, {.text = "1 - PT100"}};
// The volt pair is the starting list. RadioGroup1Click() swaps in the pair of the chosen unit;
// both have two items, so the row's clamp of 0 to 1 fits either.
const std::vector<ItemRef> UasItems = {{.text = "0- 0-10 V"}, {.text = "1- 2-10 V"}};
// clang-format off
const std::vector<ItemRef> DpnItems = {
    {.text = "0 - 9999"}, {.text = "1 - 999.9"}, {.text = "2 - 99.99"}, {.text = "3 - 9.999"}};
// Index 0 leads to the linear layout and index 1 to the two-point layout.
const std::vector<ItemRef> IcaItems = {{.entry = 8}, {.entry = 9}};
// CJN of both slots and RES1 take this order.
const std::vector<ItemRef> NoYesItems = {{.entry = 10}, {.entry = 11}};
// The same two entries in reverse, for RES2. Index 0 there is entry 11, while index 0 of RES1 is
// entry 10, so the two rows cannot share one list.
const std::vector<ItemRef> YesNoItems = {{.entry = 11}, {.entry = 10}};

// The switching output's rows in the slot pages' table.
constexpr std::array<int, SwitchingOutput::RowCount> SwitchingRows = {OUT, CON, HYS, HYN, TM, LOU,
                                                                      ALS, ALT, ALH, AON, AOF};

// The range starts at 0 because the combo box index is the value. The fallback is given separately
// since it differs by row: Within(2, 2) for OUA names the last item, Within(19, 0) for TSL the
// first. hi has to be the list's length less one, so a longer list needs a new clamp too.
constexpr Clamp Within(int hi, int fallback)
{
    return {.lo = 0, .hi = hi, .fallback = fallback};
}

// Lists built at read time (LOU, ALT, UNT, LIN) start empty. Members a row
// leaves out keep their defaults (GCC 12 warns of them all the same).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// clang-format off
const std::vector<RowSpec> Io1Rows = {
    {.key = "OUT1", .reg = Holding::OUT1, .value = Choice, .width = ShortComboWidth, .textEntry = 1,  .items = OutItems, .languageItems = true, .clamp = OutClamp},
    {.key = "CON1", .reg = Holding::CON1, .value = Choice, .width = ShortComboWidth, .textEntry = 2,  .items = ConItems, .clamp = ConClamp},
    {.key = "HYS1", .reg = Holding::HYS1, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Pv, .alwaysFormat = true, .textEntry = 3},
    {.key = "HYN1", .reg = Holding::HYN1, .value = Choice, .width = ShortComboWidth, .textEntry = 4,  .items = HynItems, .clamp = HynClamp},
    {.key = "TM1",  .reg = Holding::TM1, .width = EditWidth, .maxLength = ValueLength, .decimals = 1, .textEntry = 5},
    {.key = "LOU1", .reg = Holding::LOU1, .value = Choice, .width = ComboWidth, .textEntry = 6},
    {.key = "ALS1", .reg = Holding::ALS1, .value = Choice, .width = ComboWidth, .textEntry = 7,  .items = AlsItems, .languageItems = true, .clamp = AlsClamp},
    {.key = "ALT1", .reg = Holding::ALT1, .value = Choice, .width = ComboWidth, .textEntry = 8},
    {.key = "ALH1", .reg = Holding::ALH1, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Page, .alwaysFormat = true, .textEntry = 9},
    {.key = "OAT1", .reg = Holding::OAT1, .value = Choice, .width = ShortComboWidth, .textEntry = 10, .items = OatItems, .clamp = Within(1, 1)},
    {.key = "OUA1", .reg = Holding::OUA1, .value = Choice, .width = ShortComboWidth, .textEntry = 11, .items = OuaItems, .languageItems = true, .clamp = Within(2, 2)},
    {.key = "RET1", .reg = Holding::RET1, .value = Choice, .width = ComboWidth, .textEntry = 12, .items = RetItems, .languageItems = true, .clamp = Within(2, 2)},
    {.key = "LIN1", .reg = Holding::LIN1, .value = Choice, .width = ComboWidth, .textEntry = 13},
    {.key = "ISL1", .reg = Holding::ISL1, .value = Choice, .width = ShortComboWidth, .textEntry = 14, .items = IslItems, .languageItems = true, .clamp = Within(2, 2)},
    {.key = "TSL1", .reg = Holding::TSL1, .value = Choice, .width = ShortComboWidth, .textEntry = 15, .items = TslItems, .clamp = Within(19, 0)},
    {.key = "RTS1", .reg = Holding::RTS1, .value = Choice, .width = ShortComboWidth, .textEntry = 16, .items = RtsItems, .clamp = Within(1, 0)},
    {.key = "UAS1", .reg = Holding::UAS1, .value = Choice, .width = ShortComboWidth, .textEntry = 17, .items = UasItems, .clamp = Within(1, 1)},
    {.key = "DPN1", .reg = Holding::DPN1, .value = Choice, .width = ShortComboWidth, .textEntry = 18, .items = DpnItems, .clamp = Within(3, 3)},
    {.key = "ICA1", .reg = Holding::ICA1, .value = Choice, .width = ShortComboWidth, .textEntry = 19, .items = IcaItems, .languageItems = true, .clamp = Within(1, 1)},
    {.key = "ICL1", .reg = Holding::ICL1, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Module, .alwaysFormat = true, .textEntry = 20},
    {.key = "ICH1", .reg = Holding::ICH1, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Module, .alwaysFormat = true, .textEntry = 21},
    {.key = "UNT1", .reg = Holding::UNT1, .value = Choice, .width = ShortComboWidth, .textEntry = 22},
    {.key = "LOL1", .reg = Holding::LOL1, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Module, .alwaysFormat = true, .textEntry = 23},
    {.key = "UPL1", .reg = Holding::UPL1, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Module, .alwaysFormat = true, .textEntry = 24},
    {.key = "IPU1", .reg = Holding::IPU1, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Module, .alwaysFormat = true, .textEntry = 25},
    {.key = "IFL1", .reg = Holding::IFL1, .width = EditWidth, .maxLength = ValueLength, .decimals = 1, .textEntry = 26},
    {.key = "CJN1", .reg = Holding::CJN1, .value = Choice, .width = ShortComboWidth, .textEntry = 27, .items = NoYesItems, .languageItems = true, .clamp = Within(1, 0)},
    {.key = "RES1", .reg = Holding::RES1, .value = Choice, .width = ShortComboWidth, .textEntry = 28, .items = NoYesItems, .languageItems = true, .clamp = Within(1, 0)},
    {.key = "CTR1", .reg = Holding::CTR1, .width = EditWidth, .maxLength = 3, .textEntry = 30},
    {.key = "AON1", .reg = Holding::AON1, .width = EditWidth, .maxLength = DelayLength, .textEntry = 31},
    {.key = "AOF1", .reg = Holding::AOF1, .width = EditWidth, .maxLength = DelayLength, .textEntry = 32, .companion = {.name = "LATCH1", .left = LatchLeft, .width = LatchWidth}},
};
// clang-format on

// clang-format off
const std::vector<RowSpec> Io2Rows = {
    {.key = "OUT2", .reg = Holding::OUT2, .value = Choice, .width = ShortComboWidth, .textEntry = 1,  .items = OutItems, .languageItems = true, .clamp = OutClamp},
    {.key = "CON2", .reg = Holding::CON2, .value = Choice, .width = ShortComboWidth, .textEntry = 2,  .items = ConItems, .clamp = ConClamp},
    {.key = "HYS2", .reg = Holding::HYS2, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Pv, .alwaysFormat = true, .textEntry = 3},
    {.key = "HYN2", .reg = Holding::HYN2, .value = Choice, .width = ShortComboWidth, .textEntry = 4,  .items = HynItemsAnd, .clamp = HynClamp},
    {.key = "TM2",  .reg = Holding::TM2, .width = EditWidth, .maxLength = ValueLength, .decimals = 1, .textEntry = 5},
    {.key = "LOU2", .reg = Holding::LOU2, .value = Choice, .width = ComboWidth, .textEntry = 6},
    {.key = "ALS2", .reg = Holding::ALS2, .value = Choice, .width = ComboWidth, .textEntry = 7,  .items = AlsItems, .languageItems = true, .clamp = AlsClamp},
    {.key = "ALT2", .reg = Holding::ALT2, .value = Choice, .width = ComboWidth, .textEntry = 8},
    {.key = "ALH2", .reg = Holding::ALH2, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Page, .alwaysFormat = true, .textEntry = 9},
    {.key = "OAT2", .reg = Holding::OAT2, .value = Choice, .width = ShortComboWidth, .textEntry = 10, .items = OatItems, .clamp = Within(1, 1)},
    {.key = "OUA2", .reg = Holding::OUA2, .value = Choice, .width = ShortComboWidth, .textEntry = 11, .items = OuaItems, .languageItems = true, .clamp = Within(2, 2)},
    {.key = "RET2", .reg = Holding::RET2, .value = Choice, .width = ComboWidth, .textEntry = 12, .items = RetItems, .languageItems = true, .clamp = Within(2, 2)},
    {.key = "LIN2", .reg = Holding::LIN2, .value = Choice, .width = ComboWidth, .textEntry = 13},
    {.key = "ISL2", .reg = Holding::ISL2, .value = Choice, .width = ShortComboWidth, .textEntry = 14, .items = IslItems, .languageItems = true, .clamp = Within(2, 2)},
    {.key = "TSL2", .reg = Holding::TSL2, .value = Choice, .width = ShortComboWidth, .textEntry = 15, .items = TslItems, .clamp = Within(19, 0)},
    {.key = "RTS2", .reg = Holding::RTS2, .value = Choice, .width = ShortComboWidth, .textEntry = 16, .items = RtsItems, .clamp = Within(1, 0)},
    {.key = "UAS2", .reg = Holding::UAS2, .value = Choice, .width = ShortComboWidth, .textEntry = 17, .items = UasItems, .clamp = Within(1, 1)},
    {.key = "DPN2", .reg = Holding::DPN2, .value = Choice, .width = ShortComboWidth, .textEntry = 18, .items = DpnItems, .clamp = Within(3, 3)},
    {.key = "ICA2", .reg = Holding::ICA2, .value = Choice, .width = ShortComboWidth, .textEntry = 19, .items = IcaItems, .languageItems = true, .clamp = Within(1, 1)},
    {.key = "ICL2", .reg = Holding::ICL2, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Module, .alwaysFormat = true, .textEntry = 20},
    {.key = "ICH2", .reg = Holding::ICH2, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Module, .alwaysFormat = true, .textEntry = 21},
    {.key = "UNT2", .reg = Holding::UNT2, .value = Choice, .width = ShortComboWidth, .textEntry = 22},
    {.key = "LOL2", .reg = Holding::LOL2, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Module, .alwaysFormat = true, .textEntry = 23},
    {.key = "UPL2", .reg = Holding::UPL2, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Module, .alwaysFormat = true, .textEntry = 24},
    {.key = "IPU2", .reg = Holding::IPU2, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Module, .alwaysFormat = true, .textEntry = 25},
    {.key = "IFL2", .reg = Holding::IFL2, .width = EditWidth, .maxLength = ValueLength, .decimals = 1, .textEntry = 26},
    {.key = "CJN2", .reg = Holding::CJN2, .value = Choice, .width = ShortComboWidth, .textEntry = 27, .items = NoYesItems, .languageItems = true, .clamp = Within(1, 0)},
    {.key = "RES2", .reg = Holding::RES2, .value = Choice, .width = ShortComboWidth, .textEntry = 28, .items = YesNoItems, .languageItems = true, .clamp = Within(1, 0)},
    {.key = "CTR2", .reg = Holding::CTR2, .width = EditWidth, .maxLength = 3, .textEntry = 31},
    {.key = "AON2", .reg = Holding::AON2, .width = EditWidth, .maxLength = DelayLength, .textEntry = 32},
    {.key = "AOF2", .reg = Holding::AOF2, .width = EditWidth, .maxLength = DelayLength, .textEntry = 33, .companion = {.name = "LATCH2", .left = LatchLeft, .width = LatchWidth}},
};
// clang-format on
// clang-format on
#pragma GCC diagnostic pop

// clang-format off
const SlotDescription Io1Slot = {
    .slot = 1,
    .objectName = "io1_page",
    .rows = &Io1Rows,
    .text = [](int language, int entry) { return tableText(Io1PageTexts, language, entry); },
    .textCount = Io1TextCount,
    .item = [](int language, int entry) { return tableText(Io1PageItems, language, entry); },
    .output = {
        .alarm = 0,
        .rows = SwitchingRows,
        .switching = {.first = Holding::OUT1, .count = 8},
        .delays = {.first = Holding::AON1, .count = 2},
        .outputControl = {.first = Holding::OUT1, .count = 2},
        .outSlot = ControllerState::OUT1,
        .conSlot = ControllerState::CON1,
        .logicOutputFirstItem = LogicOutputFirstItem,
        .alarmTypeFirstItem = AlarmTypeFirstItem,
        .latchText = 33,
        .otherControl = OtherControl::NoLayout,
        .logicPickedAsOutput = false,
        .anySensorButProcessIsModule = false,
        .alarmTypesWithoutSensor = false,
        .alarmHysteresisClearsCtFlag = false,
        .ctFlag = ControllerState::CtAlarm1,
        .alarmSensorHandedOver = false,
    },
    .analogOutput = {.first = Holding::OAT1, .count = 3},
    .analogInput = {.first = Holding::ISL1, .count = 15},
    .sensorPreview = {.first = Holding::LOL1, .count = 3},
    .pointPreview = {.first = Holding::ICL1, .count = 6},
    .ctRatio = {.first = Holding::CTR1, .count = 2},
    .decimalsInOneBlock = true,
    .ouaSlot = ControllerState::OUA1,
    .anyCalibrationButLinearIsTwoPoint = false,
    .ctRatioLoadedWithDelays = true,
};
// clang-format on

// clang-format off
const SlotDescription Io2Slot = {
    .slot = 2,
    .objectName = "io2_page",
    .rows = &Io2Rows,
    .text = [](int language, int entry) { return tableText(Io2PageTexts, language, entry); },
    .textCount = Io2TextCount,
    .item = [](int language, int entry) { return tableText(Io2PageItems, language, entry); },
    .output = {
        .alarm = 1,
        .rows = SwitchingRows,
        .switching = {.first = Holding::OUT2, .count = 8},
        .delays = {.first = Holding::AON2, .count = 2},
        .outputControl = {.first = Holding::OUT2, .count = 2},
        .outSlot = ControllerState::OUT2,
        .conSlot = ControllerState::CON2,
        .logicOutputFirstItem = LogicOutputFirstItem,
        .alarmTypeFirstItem = AlarmTypeFirstItem,
        .latchText = 34,
        .otherControl = OtherControl::NoLayout,
        .logicPickedAsOutput = false,
        .anySensorButProcessIsModule = false,
        .alarmTypesWithoutSensor = false,
        .alarmHysteresisClearsCtFlag = true,
        .ctFlag = ControllerState::CtAlarm2,
        .alarmSensorHandedOver = false,
    },
    .analogOutput = {.first = Holding::OAT2, .count = 3},
    .analogInput = {.first = Holding::ISL2, .count = 15},
    .sensorPreview = {.first = Holding::LOL2, .count = 3},
    .pointPreview = {.first = Holding::ICL2, .count = 6},
    .ctRatio = {.first = Holding::CTR2, .count = 1},
    .decimalsInOneBlock = false,
    .ouaSlot = ControllerState::OUA2,
    .anyCalibrationButLinearIsTwoPoint = true,
    .ctRatioLoadedWithDelays = false,
};
// clang-format on

} // namespace

// The position of a row in this table is its Row value. A row inserted in one place has to be
// inserted at the same place in the enum and in the other slot's table, or row() would return a
// neighbour.
const std::vector<RowSpec>& io1Rows()
{
    return Io1Rows;
}

// Same order as io1Rows(), with the keys and registers of slot 2. Text entries differ from CTR on,
// where this page's table stands one entry later: 31 instead of 30.
const std::vector<RowSpec>& io2Rows()
{
    return Io2Rows;
}

// The object has static storage, which TSlotPage relies on: it keeps a reference to it for as long
// as the page lives.
const SlotDescription& io1Slot()
{
    return Io1Slot;
}

// Slot 2 departs from slot 1 in more than registers: decimals are read one by one, the ratio block
// has one register instead of two, any calibration but linear counts as two-point, and the ratio
// is loaded last.
const SlotDescription& io2Slot()
{
    return Io2Slot;
}

// Translates a row of the shared switching output into this table's numbering. The first nine
// agree, but the delays stand at the table's end: index 9, AON, becomes row 29. The argument has
// to be below SwitchingOutput::RowCount, as the lookup is unchecked.
Row slotRow(SwitchingOutput::Row row)
{
    return Row(SwitchingRows[row]);
}

// Any slot number other than 1 is treated as slot 2; otherModule() tests the same way, so the two
// never name the same slot.
int ownModule(const SlotDescription& slot, const ::ModuleCodes& codes)
{
    return slot.slot == 1 ? codes.io1 : codes.io2;
}

// The counterpart of ownModule(), with the codes swapped.
int otherModule(const SlotDescription& slot, const ::ModuleCodes& codes)
{
    return slot.slot == 1 ? codes.io2 : codes.io1;
}

// Reduces the code to the kind of page needed. Both switching codes share a group, as their rows
// are the same. A current transformer counts only with the version gate open; otherwise it ends up
// like an unknown code in None, for which the page reads no rows.
ModuleGroup moduleGroup(int code, bool versionGated)
{
    switch (code) {
    case ModuleCode::SwitchingA:
    case ModuleCode::SwitchingB: return ModuleGroup::SwitchingOutput;
    case ModuleCode::AnalogOutput: return ModuleGroup::AnalogOutput;
    case ModuleCode::AnalogInput: return ModuleGroup::AnalogInput;
    case ModuleCode::LogicInput: return ModuleGroup::LogicInput;
    case ModuleCode::CurrentTransformer: return versionGated ? ModuleGroup::CtInput : ModuleGroup::None;
    default: return ModuleGroup::None;
    }
}

// Returns entries of the item table, in the order of the register's values: value 0 is entry 12,
// value 3 entry 15. Entry 16, value 4, is added for gated versions.
std::vector<int> logicInputItems(bool versionGated)
{
    std::vector<int> entries = {12, 13, 14, 15};
    if (versionGated)
        entries.push_back(16);
    return entries;
}

// hi has to stay one less than the number of items from logicInputItems(). The fallback 3 exists
// in both lists, so it needs no gate.
Clamp logicInputClamp(bool versionGated)
{
    return {.lo = 0, .hi = versionGated ? 4 : 3, .fallback = 3};
}

// Value 4 shows the gate at work: it stays 4 with the gate open and becomes 3 with it closed,
// where the list ends at index 3.
int logicInputIndex(int value, bool versionGated)
{
    return logicInputClamp(versionGated).apply(value);
}

// Kinds 0 and 1, the temperature sensors, offer two units; everything else, including -1 for no
// selection, offers four. The numbers are offsets that buildUnitList() turns into texts, with 3
// standing for the translated item.
std::vector<int> unitItems(int inputKind)
{
    if (inputKind == 0 || inputKind == 1)
        return {0, 1};
    return {0, 1, 2, 3};
}

// The upper end is derived from the list itself, so a change in unitItems() carries over: two
// items give 0 to 1, four give 0 to 3. The fallback is the first unit, present in either list.
Clamp unitClamp(int inputKind)
{
    return {.lo = 0, .hi = int(unitItems(inputKind).size()) - 1, .fallback = 0};
}

// Takes the items and the selection from the same input kind, so the index refers to the list
// returned with it.
ItemChoice unitChoice(int value, int inputKind)
{
    ItemChoice c;
    c.items = unitItems(inputKind);
    c.selected = unitClamp(inputKind).apply(value);
    return c;
}

// Both pairs have to agree: 1 and 1 decimals with units 0 and 1 is no common scale. The result
// opens the gate for RES in layoutRows().
bool sameScale(int pvDecimals, int moduleDecimals, int mainUnit, int moduleUnit)
{
    return pvDecimals == moduleDecimals && mainUnit == moduleUnit;
}

// TslItems lists each type twice in a row, and the second of a pair has the decimal: index 4 gives
// 0, index 5 gives 1. New types have to be added in such pairs.
int thermocoupleDecimals(int typeIndex)
{
    return typeIndex % 2 != 0 ? 1 : 0;
}

// RtsItems is a single pair, so index 1 alone has a decimal.
int rtdDecimals(int typeIndex)
{
    return typeIndex == 1 ? 1 : 0;
}

// Without decimals the integer is printed directly and formatValue() is left out. A 16-bit
// register value fits a float exactly, so the conversion loses nothing.
std::string previewText(int decimals, int value)
{
    return decimals != 0 ? formatValue(decimals, float(value)) : std::to_string(value);
}

// Values other than 0 and 1 lead to Retransmission, also those outside the list. That agrees with
// the clamp of the OUA row, whose fallback is index 2, so layout and selection match for an
// unexpected register value.
Layout analogOutputLayout(int function)
{
    return function == 0 || function == 1 ? Layout::AnalogOutput : Layout::Retransmission;
}

// The input kind is decided first, and the calibration counts only for kinds other than 0 and 1:
// kind 0 with calibration 1 is still TcInput. With another kind, a calibration that is neither 0
// nor 1, such as -1 for no selection, gives no layout.
Layout inputLayout(int inputKind, int calibration)
{
    if (inputKind == 0)
        return Layout::TcInput;
    if (inputKind == 1)
        return Layout::RtdInput;
    if (calibration == 0)
        return Layout::LinearInput;
    if (calibration == 1)
        return Layout::TwoPointInput;
    return Layout::None;
}

// A picked function is laid out by the rule for a read one, so picking an item and reading the
// same value back show the same rows.
Layout analogFunctionChanged(int function)
{
    return analogOutputLayout(function);
}

// Differs from inputLayout() in two ways: it takes no input kind, and the slot has a say.
// Calibration -1 gives None in slot 1 but TwoPointInput in slot 2.
Layout calibrationChanged(const SlotDescription& slot, int calibration)
{
    if (calibration == 0)
        return Layout::LinearInput;
    if (calibration == 1 || slot.anyCalibrationButLinearIsTwoPoint)
        return Layout::TwoPointInput;
    return Layout::None;
}

// Same rule as for a read; the calibration still matters, because a change to index 2 has to
// choose between linear and two-point.
Layout inputKindChanged(int inputKind, int calibration)
{
    return inputLayout(inputKind, calibration);
}

// The order of the result is the order on the page from top to bottom, as the caller stacks the
// rows as they come. Gates add rows but do not reorder any. The fullest thermocouple layout has
// nine: ISL, TSL, UNT, LOL, UPL, IPU, IFL, CJN, RES.
std::vector<Row> layoutRows(Layout layout, const LayoutGates& gates)
{
    std::vector<Row> rows;
    // Starts the list with the rows special to one input layout and appends the five that all four
    // have in common. It overwrites rows, so it has to run before anything else is added.
    const auto analogInput = [&](std::initializer_list<Row> first) {
        rows = first;
        rows.insert(rows.end(), {UNT, LOL, UPL, IPU, IFL});
    };
    // There is no default, so the compiler can warn when a new Layout value is not handled here.
    switch (layout) {
    case Layout::None: return {};
    case Layout::PidOutput:
    case Layout::OnOffOutput:
    case Layout::LogicOutput:
    case Layout::AlarmOutput:
        // The shared rules choose the rows of the four switching layouts and apply the sensor and
        // version gates; slotRow() then renumbers each for this table.
        for (const auto r : SwitchingOutput::layoutRows(layout, gates.alarmSensor, gates.versionGated))
            rows.push_back(slotRow(r));
        return rows;
    case Layout::AnalogOutput: return {OAT, OUA};
    case Layout::Retransmission: return {OAT, OUA, RET};
    case Layout::TcInput:
        analogInput({ISL, TSL});
        // Placed after the common rows, which puts CJN below IFL and above RES.
        if (gates.coldJunction)
            rows.push_back(CJN);
        break;
    case Layout::RtdInput: analogInput({ISL, RTS}); break;
    case Layout::LinearInput: analogInput({ISL, UAS, DPN, ICA}); break;
    case Layout::TwoPointInput: analogInput({ISL, UAS, DPN, ICA, ICL, ICH}); break;
    case Layout::LogicInput: return {LIN};
    case Layout::CtInput:
        // With the gate closed the layout is empty, in line with moduleGroup(), which does not
        // report such a module then.
        if (gates.versionGated)
            return {CTR};
        return {};
    }
    // The four analog input layouts get here by break; all other cases have returned, so RES
    // cannot end up among their rows.
    if (gates.sameScale)
        rows.push_back(RES);
    return rows;
}

// The order does not depend on the fitted module: rows of all module kinds are included. That
// makes 28 rows with the gate closed and 31 with it open.
std::vector<Row> writeOrder(bool versionGated)
{
    std::vector<Row> order;
    // Counts through the enum, so a row placed between OUT and RES is sent as well, without an
    // entry here.
    for (int r = OUT; r <= RES; ++r)
        order.push_back(Row(r));
    // These three follow RES in the enum and are kept out of the loop because older or newer
    // versions are not sent them.
    if (versionGated)
        order.insert(order.end(), {CTR, AON, AOF});
    return order;
}

// Holds the same rows as writeOrder() in another sequence: the switching rows, then the delays,
// then the rest. The ratio's place depends on the slot: just before AON in slot 1, at the very end
// in slot 2.
std::vector<Row> loadOrder(const SlotDescription& slot, bool versionGated)
{
    // ALT and ALH come after the rows that describe the output and the alarm's sensor.
    std::vector<Row> order = {OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH};
    if (versionGated) {
        if (slot.ctRatioLoadedWithDelays)
            order.push_back(CTR);
        order.insert(order.end(), {AON, AOF});
    }
    // OAT comes right after ALH in the enum, so the loop continues where the fixed list stopped,
    // without a gap or a repeat: 9 rows and 19 more.
    for (int r = OAT; r <= RES; ++r)
        order.push_back(Row(r));
    // The counterpart of the test above: for a given slot one of the two applies, so CTR is listed
    // once.
    if (versionGated && !slot.ctRatioLoadedWithDelays)
        order.push_back(CTR);
    return order;
}

} // namespace SlotPageRules
