#include "pages/GennPageRules.h"

#include "rules/ControllerState.h"
#include "rules/ParameterLimits.h"
#include "rules/ParameterRules.h"
#include "rules/Registers.h"

namespace GennPageRules {

namespace {

constexpr int EditWidth = 64;
constexpr int OptionWidth = 150;
constexpr int LineWidth = 110;

// Items of the serial settings: fixed texts, in the order of the program's
// own link settings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const std::vector<ItemRef> BaudItems = {
    {.text = "0-1200"}, {.text = "1-2400"}, {.text = "2-4800"}, {.text = "3-9600"}, {.text = "4-19200"}};
// The position in the list is the value itself, as the leading numbers show: parity 2 is the third
// item. An item put in the middle would shift the meaning of those after it.
const std::vector<ItemRef> ParityItems = {{.text = "0 - none"}, {.text = "1 - odd"}, {.text = "2 - even"}};
const std::vector<ItemRef> StopBitItems = {{.text = "0 - 1 stop bit"}, {.text = "1 - 2 stop bit"}};
// Items in the current language.
const std::vector<ItemRef> LdefItems = {{.entry = LdefDisabledItem}, {.entry = LdefEnabledItem}};
// Entries 2..4 of GennPageItems, shown as choices 0..2.
const std::vector<ItemRef> AfltItems = {{.entry = AfltLowItem}, {.entry = AfltMediumItem}, {.entry = AfltHighItem}};
#pragma GCC diagnostic pop

} // namespace

// An entry must stand at the index its Row value names: SADR is 8 and so the ninth entry. A row
// inserted here without the same change in the enum makes every later row use its neighbour's
// register. The table is built on the first call and shared afterwards.
const std::vector<RowSpec>& rows()
{
    // Fields left out of a row keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    // clang-format off
    static const std::vector<RowSpec> table = {
        {.key = "ldEF", .reg = Holding::ldEF, .value = RowValue::Choice, .width = OptionWidth, .textEntry = LdefText, .group = GennTab, .items = LdefItems, .languageItems = true},
        {.key = "aflt", .reg = Holding::aflt, .value = RowValue::Choice, .width = OptionWidth, .textEntry = AfltText, .group = GennTab, .items = AfltItems, .languageItems = true},
        {.key = "SU-L", .reg = Holding::SU_L, .width = EditWidth, .maxLength = 6, .decimalsFrom = RowDecimals::Pv, .filter = KeyFilter::Comma, .textEntry = SuLText, .group = GennTab},
        {.key = "SU-U", .reg = Holding::SU_U, .width = EditWidth, .maxLength = 6, .decimalsFrom = RowDecimals::Pv, .filter = KeyFilter::Comma, .textEntry = SuUText, .group = GennTab},
        {.key = "SUL2", .reg = Holding::SUL2, .width = EditWidth, .maxLength = 6, .decimalsFrom = RowDecimals::Module, .filter = KeyFilter::Comma, .textEntry = Sul2Text, .group = GennTab},
        {.key = "SUU2", .reg = Holding::SUU2, .width = EditWidth, .maxLength = 6, .decimalsFrom = RowDecimals::Module, .filter = KeyFilter::Comma, .textEntry = Suu2Text, .group = GennTab},
        {.key = "ULTT", .reg = Holding::ULTT, .width = EditWidth, .maxLength = 3, .decimals = 0, .filter = KeyFilter::Comma, .textEntry = UlttText, .group = GennTab},
        {.key = "ULHY", .reg = Holding::ULHY, .width = EditWidth, .maxLength = 3, .decimals = 1, .filter = KeyFilter::Comma, .textEntry = UlhyText, .group = GennTab},
        {.key = "SADR", .reg = Holding::SADR, .width = EditWidth, .maxLength = 3, .filter = KeyFilter::Digits, .textEntry = SadrText, .group = CommTab},
        {.key = "BAUD", .reg = Holding::BAUD, .value = RowValue::Choice, .width = LineWidth, .textEntry = BaudText, .group = CommTab, .items = BaudItems, .clamp = {.lo = 0, .hi = 4, .fallback = 4}},
        {.key = "PRTY", .reg = Holding::PRTY, .value = RowValue::Choice, .width = LineWidth, .textEntry = PrtyText, .group = CommTab, .items = ParityItems, .clamp = {.lo = 0, .hi = 2, .fallback = 2}},
        {.key = "STPB", .reg = Holding::STPB, .value = RowValue::Choice, .width = LineWidth, .textEntry = StpbText, .group = CommTab, .items = StopBitItems, .clamp = {.lo = 0, .hi = 0, .fallback = 1}},
        {.key = "OPPS", .reg = Holding::OPPS, .width = EditWidth, .maxLength = 4, .masked = true, .filter = KeyFilter::Digits, .textEntry = OppsText, .group = PassTab},
        {.key = "TCPS", .reg = Holding::TCPS, .width = EditWidth, .maxLength = 4, .masked = true, .filter = KeyFilter::Digits, .textEntry = TcpsText, .group = PassTab},
    };
    // clang-format on
#pragma GCC diagnostic pop
    return table;
}

bool hasSecondSensor(int moduleIO1, int moduleIO2)
{
    return moduleIO1 == ModuleCode::AnalogInput || moduleIO2 == ModuleCode::AnalogInput;
}

ValvePlace valvePlace(int moduleIO2)
{
    // Slot IO1 needs no look here, because valveRegistersApply lets the valve rows in only when
    // its code is 0.
    return moduleIO2 == ModuleCode::AnalogInput ? ValvePlace::BelowSecondSensor : ValvePlace::InSecondSensorPlaces;
}

std::vector<Row> tabWriteOrder(Tab tab)
{
    // Without a default label, a compiler that checks enum switches can point out a newly added
    // tab.
    switch (tab) {
    case GennTab: return {SU_L, SU_U, SUL2, SUU2, ULTT, ULHY};
    case CommTab: return {SADR, BAUD, PRTY, STPB};
    case PassTab: return {OPPS, TCPS};
    case TabCount: break;
    }
    return {};
}

std::vector<Row> rowsBeforeSerialSettings()
{
    // The genn and pass lists of tabWriteOrder joined by hand, 6 + 2 rows. A row added to either
    // tab has to be added here too, or the page write passes it by.
    return {SU_L, SU_U, SUL2, SUU2, ULTT, ULHY, OPPS, TCPS};
}

std::vector<Row> serialSettingsRows()
{
    // Same rows as the comm tab's list; a row also named in rowsBeforeSerialSettings would be sent
    // twice.
    return {SADR, BAUD, PRTY, STPB};
}

std::optional<int> addressToSend(std::string_view text)
{
    const std::optional<double> number = parseTypedNumber(text);
    if (!number)
        return std::nullopt;
    const std::int32_t address = scaleTypedNumber(*number, 1);
    const ParameterLimit& limit = ParameterLimits[Holding::SADR];
    if (address < limit.minimum || address > limit.maximum)
        return std::nullopt;
    return address;
}

SerialWrite serialSettingsWrite(const SerialValues& toSend, const std::optional<SerialSettings>& reported)
{
    const std::vector<Row> order = serialSettingsRows();
    if (!reported)
        return {.rows = order};
    std::vector<Row> rows;
    std::vector<Row> changed;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool differs = toSend[i] && *toSend[i] != (*reported)[i];
        (differs ? changed : rows).push_back(order[i]);
    }
    if (changed.size() > 1)
        return {.refused = true};
    rows.insert(rows.end(), changed.begin(), changed.end());
    return {.rows = rows};
}

} // namespace GennPageRules
