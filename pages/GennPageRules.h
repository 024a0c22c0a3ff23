#pragma once
// The general page's rows and decisions, free of widgets.
#include "pages/GennPageTexts.h"
#include "pages/RowSpec.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace GennPageRules {

// Rows in the order of the page table, which is also the order of the list
// load; the value is the index in rows().
enum Row { LDEF, AFLT, SU_L, SU_U, SUL2, SUU2, ULTT, ULHY, SADR, BAUD, PRTY, STPB, OPPS, TCPS, RowCount };

// The three tab sheets; a row's RowSpec::group is its tab.
enum Tab { GennTab, CommTab, PassTab, TabCount };
inline constexpr std::array<const char*, TabCount> TabNames = {"genn", "comm", "pass"};
inline constexpr std::array<int, TabCount> TabTextEntries = {GennTabText, CommTabText, PassTabText};

const std::vector<RowSpec>& rows();

// The second-sensor rows belong to an analog input module in either slot.
bool hasSecondSensor(int moduleIO1, int moduleIO2);

// The valve rows: a switching output of code 0 in slot IO1 makes the read ask
// for holding registers 166..168; any other code hides them at once.
inline constexpr bool valveRegistersApply(int moduleIO1)
{
    return moduleIO1 == 0;
}
// Register 166 (the valve control type) not 0 shows them.
inline constexpr bool valveShown(int valveControl)
{
    return valveControl != 0;
}
// Where the shown valve rows stand: under the second-sensor rows when slot
// IO2 holds an analog input module, else in the second-sensor rows' places.
enum class ValvePlace { BelowSecondSensor, InSecondSensorPlaces };
ValvePlace valvePlace(int moduleIO2);

// Rows written by the active tab's write, in order. The genn tab writes only
// shown rows (an empty text is not skipped), comm and pass every row; LDEF
// and AFLT are never in it.
std::vector<Row> tabWriteOrder(Tab tab);
// A page write in two parts: every row but the controller's serial
// settings, then the serial settings, which change the controller's own line
// and so go last. Each row only when shown and, edits, not empty.
std::vector<Row> rowsBeforeSerialSettings();
std::vector<Row> serialSettingsRows();

// The controller's serial settings, one per row of serialSettingsRows().
inline constexpr int SerialSettingCount = 4;
using SerialSettings = std::array<int, SerialSettingCount>;
// What a write would send of each; none for a row it sends nothing for.
using SerialValues = std::array<std::optional<int>, SerialSettingCount>;
// The address a SADR text sends: its number, when the range check takes it.
std::optional<int> addressToSend(std::string_view text);
// The serial settings a write sends, in order. Once the controller takes a
// new one it no longer answers the old line, so at most one may change: with
// more than one differing from the settings last reported, none is sent
// (refused, and the user is told); a single one goes after the others. Never
// reported: all, in row order.
struct SerialWrite {
    std::vector<Row> rows;
    bool refused = false;
};
SerialWrite serialSettingsWrite(const SerialValues& toSend, const std::optional<SerialSettings>& reported);

} // namespace GennPageRules
