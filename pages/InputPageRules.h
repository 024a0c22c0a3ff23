#pragma once
// The input type page's rows, layouts, clamps and write order, free of widgets.
#include "pages/InputPageTexts.h"
#include "pages/RowSpec.h"
#include "rules/ControllerState.h"

#include <optional>
#include <vector>

namespace InputPageRules {

// Rows in register order; the value is the index in rows().
// clang-format off
enum Row {
    ISSL, TCSL, RTDS, UASL, DPNT, UCAL,
    TPOL, TPOH,
    PO00, // then PO01 .. PO16
    PO16 = PO00 + 16,
    UNIT, LOL, UPL, PUOF, IFLT, CJNC,
    COEF, LPAD, UPAD,
    RowCount
};
// clang-format on
inline constexpr Row pointRow(int point)
{
    return Row(PO00 + point);
} // 0..16

const std::vector<RowSpec>& rows();

// Input kinds (register 38) and calibration modes (register 43).
enum InputKind { Thermocouple, Resistance, Linear };
enum Calibration { NoCalibration, TwoPoint, MultiPoint };

// The five row layouts.
enum class Layout { Thermocouple, Resistance, Linear, TwoPoint, MultiPoint };

// Version gates: the coefficient on the linear layouts, the low and high
// point adjustments on the thermocouple and resistance layouts.
inline constexpr bool hasCoefficient(int version)
{
    return ControllerState::versionIn(version, 9, 18);
}
inline constexpr bool hasPointAdjustment(int version)
{
    return ControllerState::versionIn(version, 15, 18);
}

// The rows a layout shows, from the top; ISSL first.
std::vector<Row> layoutRows(Layout layout, int version);

// The layout for the input kind and the calibration selections (-1: none):
// a linear signal shows the multi-point layout for any calibration but 0 and
// 1; no input kind shows none.
std::optional<Layout> layoutFor(int kindIndex, int calibrationIndex);

// The unit list: the two degree items for a thermocouple or resistance input
// (register value 0 or 1), the four items of a linear signal for any other.
std::vector<ItemRef> unitItems(int inputKindValue);
// The unit index for a register value: item 0 when outside the list.
int unitIndex(int value, int itemCount);

// Whether a sensor type has one decimal: an odd thermocouple index, resistance
// item 1.
bool oneDecimalType(Row sensorRow, int index);

// The rows a page write visits, in order; COEF only with the coefficient gate.
std::vector<Row> writeOrder(int version);

// The rows of a list load in their order, the layout step standing between
// UCAL's calibration values and UNIT.
enum class LoadStep { Row, Layout };
struct ListLoadStep {
    LoadStep step = LoadStep::Row;
    Row row = ISSL;
};
std::vector<ListLoadStep> listLoadOrder();

} // namespace InputPageRules
