/*
 * Keeps the row table of the input page and the rules that pick rows from it, all without widgets
 * or device access. An input kind and a calibration index lead through layoutFor to a layout, and
 * layoutRows turns that layout and the device version into the rows to show, top to bottom. Two
 * further lists fix the order for writing to the controller and for loading a parameter list; both
 * put the kind, sensor type and decimal point ahead of the values that depend on them. Row values
 * index the table, so the enum and the table must keep the same order.
 */
#include "pages/InputPageRules.h"

#include "rules/Registers.h"

namespace InputPageRules {

namespace {

constexpr int EditWidth = 64;
constexpr int ComboWidth = 120;

// Short names that keep each table entry on one line.
constexpr RowValue Choice = RowValue::Choice;
constexpr RowValue Number = RowValue::Number;
constexpr RowDecimals Pv = RowDecimals::Pv;
constexpr KeyFilter Comma = KeyFilter::Comma;

// clang-format off
const std::vector<ItemRef> ThermocoupleTypes = {
    {.text = "0 - L"},  {.text = "1 - L"},  {.text = "2 - J"},  {.text = "3 - J"},  {.text = "4 - K"},
    {.text = "5 - K"},  {.text = "6 - R"},  {.text = "7 - R"},  {.text = "8 - S"},  {.text = "9 - S"},
    {.text = "10 - T"}, {.text = "11 - T"}, {.text = "12 - B"}, {.text = "13 - B"}, {.text = "14 - E"},
    {.text = "15 - E"}, {.text = "16 - N"}, {.text = "17 - N"}, {.text = "18 - C"}, {.text = "19 - C"},
};
// clang-format on
const std::vector<ItemRef> ResistanceTypes = {{.text = "0 - PT100"}, {.text = "1 - PT100"}};
// clang-format off
const std::vector<ItemRef> SignalRanges = {
    {.text = "0 - (0..50 mV)"}, {.text = "1 - (0..5V)"}, {.text = "2 - (0..10V)"},
    {.text = "3 - (0..20mA)"},  {.text = "4 - (4..20mA)"},
};
// clang-format on
const std::vector<ItemRef> PointPositions = {
    {.text = "0 - 9999"},
    {.text = "1 - 999.9"},
    {.text = "2 - 99.99"},
    {.text = "3 - 9.999"},
};
// The position is the register value, and layoutFor relies on it: the third item, labelled by
// OtherItem, is the kind called Linear there.
const std::vector<ItemRef> InputKinds = {{.entry = ThermocoupleItem}, {.entry = ResistanceItem}, {.entry = OtherItem}};
// Same rule: item 0 is no calibration, 1 two-point, 2 multi-point, as layoutFor tests them.
const std::vector<ItemRef> Calibrations = {
    {.entry = NoCalibrationItem}, {.entry = TwoPointItem}, {.entry = MultiPointItem}};
const std::vector<ItemRef> Compensation = {{.entry = NoItem}, {.entry = YesItem}};
const std::vector<ItemRef> DegreeUnits = {{.text = "°C"}, {.text = "°F"}};
// Starts with the same two units as DegreeUnits, so a unit of 0 or 1 keeps its meaning when the
// input kind changes; 2 and 3 exist only here.
const std::vector<ItemRef> LinearUnits = {{.text = "°C"}, {.text = "°F"}, {.text = "U"}, {.entry = NoUnitItem}};

// Every edit: six characters (COEF five), the comma filter. The write guards
// of IFLT and COEF are the page's own.
// clang-format off
const std::vector<RowSpec> Table = {
    {.key = "ISSL", .reg = Holding::ISSL, .value = Choice, .width = ComboWidth, .textEntry = 1, .items = InputKinds, .languageItems = true, .clamp = {.lo = 0, .hi = 2, .fallback = 2}},
    {.key = "TCSL", .reg = Holding::TCSL, .value = Choice, .width = ComboWidth, .textEntry = 2, .items = ThermocoupleTypes, .clamp = {.lo = 0, .hi = 19, .fallback = 19}},
    {.key = "RTDS", .reg = Holding::RTDS, .value = Choice, .width = ComboWidth, .textEntry = 3, .items = ResistanceTypes, .clamp = {.lo = 0, .hi = 1, .fallback = 1}},
    {.key = "UASL", .reg = Holding::UASL, .value = Choice, .width = ComboWidth, .textEntry = 4, .items = SignalRanges, .clamp = {.lo = 0, .hi = 4, .fallback = 4}},
    {.key = "DPNT", .reg = Holding::DPNT, .value = Choice, .width = ComboWidth, .textEntry = 5, .items = PointPositions, .clamp = {.lo = 0, .hi = 3, .fallback = 3}},
    {.key = "UCAL", .reg = Holding::UCAL, .value = Choice, .width = ComboWidth, .textEntry = 6, .items = Calibrations, .languageItems = true, .clamp = {.lo = 0, .hi = 2, .fallback = 2}},
    {.key = "TPOL", .reg = Holding::TPOL, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 7},
    {.key = "TPOH", .reg = Holding::TPOH, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 8},
    {.key = "PO00", .reg = Holding::PO00, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 9},
    {.key = "PO01", .reg = Holding::PO00 + 1, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 10},
    {.key = "PO02", .reg = Holding::PO00 + 2, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 11},
    {.key = "PO03", .reg = Holding::PO00 + 3, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 12},
    {.key = "PO04", .reg = Holding::PO00 + 4, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 13},
    {.key = "PO05", .reg = Holding::PO00 + 5, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 14},
    {.key = "PO06", .reg = Holding::PO00 + 6, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 15},
    {.key = "PO07", .reg = Holding::PO00 + 7, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 16},
    {.key = "PO08", .reg = Holding::PO00 + 8, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 17},
    {.key = "PO09", .reg = Holding::PO00 + 9, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 18},
    {.key = "PO10", .reg = Holding::PO00 + 10, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 19},
    {.key = "PO11", .reg = Holding::PO00 + 11, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 20},
    {.key = "PO12", .reg = Holding::PO00 + 12, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 21},
    {.key = "PO13", .reg = Holding::PO00 + 13, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 22},
    {.key = "PO14", .reg = Holding::PO00 + 14, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 23},
    {.key = "PO15", .reg = Holding::PO00 + 15, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 24},
    {.key = "PO16", .reg = Holding::PO16, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 25},
    {.key = "UNIT", .reg = Holding::UNIT, .value = Choice, .width = ComboWidth, .textEntry = 26, .items = DegreeUnits, .clamp = {.lo = 0, .hi = 1, .fallback = 0}},
    {.key = "LOL",  .reg = Holding::LOL, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 27},
    {.key = "UPL",  .reg = Holding::UPL, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 28},
    {.key = "PUOF", .reg = Holding::PUOF, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 29},
    {.key = "IFLT", .reg = Holding::IFLT, .value = Number, .width = EditWidth, .maxLength = 6, .decimals = 1, .filter = Comma, .textEntry = 30},
    {.key = "CJNC", .reg = Holding::CJNC, .value = Choice, .width = ComboWidth, .textEntry = 31, .items = Compensation, .languageItems = true, .clamp = {.lo = 0, .hi = 1, .fallback = 1}},
    {.key = "COEF", .reg = Holding::COEF, .value = Number, .width = EditWidth, .maxLength = 5, .decimals = 3, .filter = Comma, .textEntry = 33},
    {.key = "LPAd", .reg = Holding::LPAd, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 34},
    {.key = "uPAd", .reg = Holding::uPAd, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 35},
};
// clang-format on

} // namespace

// Table copies nothing from below it: objects in one source file are initialised from top to
// bottom, so an item list used by a row has to be defined above the table. The UNIT row starts
// with the degree units, and the page swaps items and clamp when the input kind is known.
const std::vector<RowSpec>& rows()
{
    return Table;
}

// The order of the result is the order on the screen. A thermocouple with point adjustment gives
// ISSL, TCSL, UNIT, LPAD, UPAD, LOL, UPL, PUOF, IFLT, CJNC, ten rows; a resistance sensor gives
// nine, with RTDS for TCSL and no CJNC.
std::vector<Row> layoutRows(Layout layout, int version)
{
    // ISSL heads every layout, since without it the user could not change to another input kind.
    std::vector<Row> shown{ISSL};
    auto add = [&shown](std::initializer_list<Row> more) { shown.insert(shown.end(), more); };
    switch (layout) {
    case Layout::Thermocouple:
    case Layout::Resistance:
        // The two temperature layouts share this branch and differ in the sensor type here and in
        // the cold-junction row at the end.
        add({layout == Layout::Thermocouple ? TCSL : RTDS, UNIT});
        if (hasPointAdjustment(version))
            add({LPAD, UPAD});
        add({LOL, UPL, PUOF, IFLT});
        if (layout == Layout::Thermocouple)
            add({CJNC});
        break;
    case Layout::Linear:
    case Layout::TwoPoint:
    case Layout::MultiPoint:
        // These three rows are common to all linear layouts; keeping UCAL among them lets the user
        // switch between the calibrations.
        add({UASL, DPNT, UCAL});
        if (layout == Layout::TwoPoint)
            add({TPOL, TPOH});
        // Points 0 to 16 inclusive, 17 rows. With the coefficient the multi-point layout reaches 4
        // + 17 + 1 + 5 = 27 rows, which is the longest.
        if (layout == Layout::MultiPoint)
            for (int point = 0; point <= 16; ++point)
                shown.push_back(pointRow(point));
        if (hasCoefficient(version))
            add({COEF});
        add({UNIT, LOL, UPL, PUOF, IFLT});
        break;
    }
    return shown;
}

// The bare names are input kinds and calibrations, while those with the Layout prefix are results.
// The calibration index matters for the linear kind alone.
std::optional<Layout> layoutFor(int kindIndex, int calibrationIndex)
{
    switch (kindIndex) {
    case Thermocouple: return Layout::Thermocouple;
    case Resistance: return Layout::Resistance;
    case Linear:
        if (calibrationIndex == NoCalibration)
            return Layout::Linear;
        if (calibrationIndex == TwoPoint)
            return Layout::TwoPoint;
        // Whatever is neither 0 nor two-point ends here, so an index of -1 also gives the
        // multi-point layout.
        return Layout::MultiPoint;
    // An unknown kind or an empty selection has no layout, and the caller must cope with the empty
    // result.
    default: return std::nullopt;
    }
}

std::vector<ItemRef> unitItems(int inputKindValue)
{
    // A value outside the known kinds gets the longer list. That matches the ISSL row, whose clamp
    // also falls back to the last kind.
    return inputKindValue == Thermocouple || inputKindValue == Resistance ? DegreeUnits : LinearUnits;
}

// Keeps a unit that the list holds and otherwise takes the first: 3 stays 3 among four items but
// becomes 0 among two, and so does -1.
int unitIndex(int value, int itemCount)
{
    return value >= 0 && value < itemCount ? value : 0;
}

// Tells whether the picked sensor type works with one decimal, which the page then applies to
// scale, offset and point adjustments.
bool oneDecimalType(Row sensorRow, int index)
{
    // The thermocouple list names each type twice, and the odd entry is the one with a decimal: 2
    // - J gives false, 3 - J gives true. No selection gives false.
    if (sensorRow == TCSL)
        return index >= 0 && index % 2 == 1;
    // The two PT100 entries follow the same pattern; a row that is not a sensor type gives false.
    return sensorRow == RTDS && index == 1;
}

// Names the candidates only: rows of every input kind are included, and the page skips those not
// shown.
std::vector<Row> writeOrder(int version)
{
    // Kind, sensor type and decimal point go first so that the controller already has them when
    // the scaled values arrive.
    std::vector<Row> order{ISSL, TCSL, RTDS, UASL, DPNT, UCAL, TPOL, TPOH};
    for (int point = 0; point <= 16; ++point)
        order.push_back(pointRow(point));
    // The version is tested for the coefficient alone; the point adjustments below are always
    // listed and depend on being shown.
    if (hasCoefficient(version))
        order.push_back(COEF);
    order.insert(order.end(), {UNIT, LPAD, UPAD, LOL, UPL, PUOF, IFLT, CJNC});
    return order;
}

// Gives 34 row steps, one for each table row, and a single layout step after the first 25. The
// page cuts its load at that step, so a second one would break the split.
std::vector<ListLoadStep> listLoadOrder()
{
    std::vector<ListLoadStep> order;
    auto row = [&order](Row r) { order.push_back({LoadStep::Row, r}); };
    for (const Row r : {ISSL, TCSL, RTDS, UASL, DPNT, UCAL, TPOL, TPOH})
        row(r);
    for (int point = 0; point <= 16; ++point)
        row(pointRow(point));
    // Placed after the input kind and calibration, which decide the layout, and before UNIT, whose
    // item list depends on the kind. The row given here is a filler; users of the list look at the
    // step type.
    order.push_back({LoadStep::Layout, ISSL});
    // COEF is listed without a version test, so it can be filled even where the layout keeps it
    // hidden.
    for (const Row r : {UNIT, LPAD, UPAD, LOL, UPL, PUOF, IFLT, CJNC, COEF})
        row(r);
    return order;
}

} // namespace InputPageRules
