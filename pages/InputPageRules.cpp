#include "pages/InputPageRules.h"

// Table rows name only the fields they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace InputPageRules {

namespace {

constexpr int EditWidth = 64;
constexpr int ComboWidth = 120;

constexpr RowValue Choice = RowValue::Choice;
constexpr RowValue Number = RowValue::Number;
constexpr RowDecimals Pv = RowDecimals::Pv;
constexpr KeyFilter Comma = KeyFilter::Comma;

const std::vector<ItemRef> ThermocoupleTypes = {
    {.text = "0 - L"},  {.text = "1 - L"},  {.text = "2 - J"},  {.text = "3 - J"},  {.text = "4 - K"},
    {.text = "5 - K"},  {.text = "6 - R"},  {.text = "7 - R"},  {.text = "8 - S"},  {.text = "9 - S"},
    {.text = "10 - T"}, {.text = "11 - T"}, {.text = "12 - B"}, {.text = "13 - B"}, {.text = "14 - E"},
    {.text = "15 - E"}, {.text = "16 - N"}, {.text = "17 - N"}, {.text = "18 - C"}, {.text = "19 - C"},
};
const std::vector<ItemRef> ResistanceTypes = {{.text = "0 - PT100"}, {.text = "1 - PT100"}};
const std::vector<ItemRef> SignalRanges = {
    {.text = "0 - (0..50 mV)"}, {.text = "1 - (0..5V)"}, {.text = "2 - (0..10V)"},
    {.text = "3 - (0..20mA)"},  {.text = "4 - (4..20mA)"},
};
const std::vector<ItemRef> PointPositions = {
    {.text = "0 - 9999"}, {.text = "1 - 999.9"}, {.text = "2 - 99.99"}, {.text = "3 - 9.999"},
};
const std::vector<ItemRef> InputKinds = {{.entry = ThermocoupleItem}, {.entry = ResistanceItem}, {.entry = OtherItem}};
const std::vector<ItemRef> Calibrations = {{.entry = NoCalibrationItem}, {.entry = TwoPointItem}, {.entry = MultiPointItem}};
const std::vector<ItemRef> Compensation = {{.entry = NoItem}, {.entry = YesItem}};
const std::vector<ItemRef> DegreeUnits = {{.text = "°C"}, {.text = "°F"}};
const std::vector<ItemRef> LinearUnits = {{.text = "°C"}, {.text = "°F"}, {.text = "U"}, {.entry = NoUnitItem}};

// Every edit: six characters (COEF five), the comma filter. The write guards
// of IFLT and COEF are the page's own.
const std::vector<RowSpec> Table = {
    {.key = "ISSL", .reg = 38, .value = Choice, .width = ComboWidth, .textEntry = 1, .items = InputKinds, .languageItems = true, .clamp = {.lo = 0, .hi = 2, .fallback = 2}},
    {.key = "TCSL", .reg = 39, .value = Choice, .width = ComboWidth, .textEntry = 2, .items = ThermocoupleTypes, .clamp = {.lo = 0, .hi = 19, .fallback = 19}},
    {.key = "RTDS", .reg = 40, .value = Choice, .width = ComboWidth, .textEntry = 3, .items = ResistanceTypes, .clamp = {.lo = 0, .hi = 1, .fallback = 1}},
    {.key = "UASL", .reg = 41, .value = Choice, .width = ComboWidth, .textEntry = 4, .items = SignalRanges, .clamp = {.lo = 0, .hi = 4, .fallback = 4}},
    {.key = "DPNT", .reg = 42, .value = Choice, .width = ComboWidth, .textEntry = 5, .items = PointPositions, .clamp = {.lo = 0, .hi = 3, .fallback = 3}},
    {.key = "UCAL", .reg = 43, .value = Choice, .width = ComboWidth, .textEntry = 6, .items = Calibrations, .languageItems = true, .clamp = {.lo = 0, .hi = 2, .fallback = 2}},
    {.key = "TPOL", .reg = 44, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 7},
    {.key = "TPOH", .reg = 45, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 8},
    {.key = "PO00", .reg = 46, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 9},
    {.key = "PO01", .reg = 47, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 10},
    {.key = "PO02", .reg = 48, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 11},
    {.key = "PO03", .reg = 49, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 12},
    {.key = "PO04", .reg = 50, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 13},
    {.key = "PO05", .reg = 51, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 14},
    {.key = "PO06", .reg = 52, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 15},
    {.key = "PO07", .reg = 53, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 16},
    {.key = "PO08", .reg = 54, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 17},
    {.key = "PO09", .reg = 55, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 18},
    {.key = "PO10", .reg = 56, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 19},
    {.key = "PO11", .reg = 57, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 20},
    {.key = "PO12", .reg = 58, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 21},
    {.key = "PO13", .reg = 59, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 22},
    {.key = "PO14", .reg = 60, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 23},
    {.key = "PO15", .reg = 61, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 24},
    {.key = "PO16", .reg = 62, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 25},
    {.key = "UNIT", .reg = 63, .value = Choice, .width = ComboWidth, .textEntry = 26, .items = DegreeUnits, .clamp = {.lo = 0, .hi = 1, .fallback = 0}},
    {.key = "LOL",  .reg = 64, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 27},
    {.key = "UPL",  .reg = 65, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 28},
    {.key = "PUOF", .reg = 66, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 29},
    {.key = "IFLT", .reg = 67, .value = Number, .width = EditWidth, .maxLength = 6, .decimals = 1, .filter = Comma, .textEntry = 30},
    {.key = "CJNC", .reg = 68, .value = Choice, .width = ComboWidth, .textEntry = 31, .items = Compensation, .languageItems = true, .clamp = {.lo = 0, .hi = 1, .fallback = 1}},
    {.key = "COEF", .reg = 169, .value = Number, .width = EditWidth, .maxLength = 5, .decimals = 3, .filter = Comma, .textEntry = 33},
    {.key = "LPAd", .reg = 179, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 34},
    {.key = "uPAd", .reg = 180, .value = Number, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .filter = Comma, .textEntry = 35},
};

} // namespace

const std::vector<RowSpec>& rows()
{
    return Table;
}

std::vector<Row> layoutRows(Layout layout, int version)
{
    std::vector<Row> shown{ISSL};
    auto add = [&shown](std::initializer_list<Row> more) { shown.insert(shown.end(), more); };
    switch (layout) {
    case Layout::Thermocouple:
    case Layout::Resistance:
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
        add({UASL, DPNT, UCAL});
        if (layout == Layout::TwoPoint)
            add({TPOL, TPOH});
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
        return Layout::MultiPoint;
    default: return std::nullopt;
    }
}

std::vector<ItemRef> unitItems(int inputKindValue)
{
    return inputKindValue == Thermocouple || inputKindValue == Resistance ? DegreeUnits : LinearUnits;
}

int unitIndex(int value, int itemCount)
{
    return value >= 0 && value < itemCount ? value : 0;
}

bool oneDecimalType(Row sensorRow, int index)
{
    if (sensorRow == TCSL)
        return index >= 0 && index % 2 == 1;
    return sensorRow == RTDS && index == 1;
}

std::vector<Row> writeOrder(int version)
{
    std::vector<Row> order{ISSL, TCSL, RTDS, UASL, DPNT, UCAL, TPOL, TPOH};
    for (int point = 0; point <= 16; ++point)
        order.push_back(pointRow(point));
    if (hasCoefficient(version))
        order.push_back(COEF);
    order.insert(order.end(), {UNIT, LPAD, UPAD, LOL, UPL, PUOF, IFLT, CJNC});
    return order;
}

std::vector<ListLoadStep> listLoadOrder()
{
    std::vector<ListLoadStep> order;
    auto row = [&order](Row r) { order.push_back({LoadStep::Row, r}); };
    for (const Row r : {ISSL, TCSL, RTDS, UASL, DPNT, UCAL, TPOL, TPOH})
        row(r);
    for (int point = 0; point <= 16; ++point)
        row(pointRow(point));
    order.push_back({LoadStep::Layout, ISSL});
    for (const Row r : {UNIT, LPAD, UPAD, LOL, UPL, PUOF, IFLT, CJNC, COEF})
        row(r);
    return order;
}

} // namespace InputPageRules
