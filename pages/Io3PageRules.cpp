#include "pages/Io3PageRules.h"

#include "rules/ControllerState.h"
#include "rules/Registers.h"

namespace Io3PageRules {

namespace {

using namespace SwitchingOutput;
using enum RowValue;
using enum RowDecimals;

// The lists of logic functions, sensors and alarm types, wide enough for
// their German items.
constexpr int WideComboWidth = 260;

// The latching box beside the off delay's write button.
constexpr int LatchLeft = 480;
constexpr int LatchWidth = 150;

// Entries are indices into Io3PageItems, so 14 to 16 read Heating, Cooling and Logic output in
// English; a text inserted there shifts these numbers.
const std::vector<ItemRef> OutItems = {{.entry = 14}, {.entry = 15}, {.entry = 16}};
// Index 0 is the process input sensor and index 1 the analog module's sensor, the numbers that the
// sensorIndex tests below compare with.
const std::vector<ItemRef> AlsItems = {{.entry = 17}, {.entry = 18}};

// LOU3 and ALT3 are built by the read and start empty. Members a row leaves
// out keep their defaults (GCC 12 warns of them all the same).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// clang-format off
const std::vector<RowSpec> Io3Rows = {
    {.key = "OUT3", .reg = Holding::OUT3, .value = Choice, .width = ShortComboWidth, .textEntry = 1,  .items = OutItems, .languageItems = true, .clamp = OutClamp},
    {.key = "CON3", .reg = Holding::CON3, .value = Choice, .width = ShortComboWidth, .textEntry = 2,  .items = ConItems, .clamp = ConClamp},
    {.key = "HYS3", .reg = Holding::HYS3, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Pv, .alwaysFormat = true, .filter = KeyFilter::Comma, .textEntry = 3},
    {.key = "HYN3", .reg = Holding::HYN3, .value = Choice, .width = ShortComboWidth, .textEntry = 4,  .items = HynItems, .clamp = HynClamp},
    {.key = "TM3",  .reg = Holding::TM3,  .width = EditWidth, .maxLength = ValueLength, .decimals = 1, .filter = KeyFilter::Comma, .textEntry = 5},
    {.key = "LOU3", .reg = Holding::LOU3, .value = Choice, .width = WideComboWidth, .textEntry = 6},
    {.key = "ALS3", .reg = Holding::ALS3, .value = Choice, .width = WideComboWidth, .textEntry = 7,  .items = AlsItems, .languageItems = true, .clamp = AlsClamp},
    {.key = "ALT3", .reg = Holding::ALT3, .value = Choice, .width = WideComboWidth, .textEntry = 8},
    {.key = "ALH3", .reg = Holding::ALH3, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Page, .alwaysFormat = true, .filter = KeyFilter::Comma, .textEntry = 9},
    {.key = "AON3", .reg = Holding::AON3, .width = EditWidth, .maxLength = DelayLength, .textEntry = 11},
    {.key = "AOF3", .reg = Holding::AOF3, .width = EditWidth, .maxLength = DelayLength, .textEntry = 12, .companion = {.name = "LATCH3", .left = LatchLeft, .width = LatchWidth}},
};
// clang-format on
#pragma GCC diagnostic pop

// clang-format off
const OutputDescription Io3Output = {
    .alarm = Alarm3,
    .rows = {OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH, AON, AOF},
    .switching = {.first = Holding::OUT3, .count = 8},
    .delays = {.first = Holding::AON3, .count = 2},
    .outputControl = {.first = Holding::OUT3, .count = 2},
    .outSlot = ControllerState::OUT3,
    .conSlot = ControllerState::CON3,
    .logicOutputFirstItem = LogicOutputFirstItem,
    .alarmTypeFirstItem = AlarmTypeFirstItem,
    .latchText = LatchText,
    .otherControl = OtherControl::OnOff,
    .logicPickedAsOutput = true,
    .anySensorButProcessIsModule = true,
    .alarmTypesWithoutSensor = true,
    .alarmHysteresisClearsCtFlag = false,
    .ctFlag = ControllerState::CtAlarm3,
    .alarmSensorHandedOver = true,
};
// clang-format on

} // namespace

// The page rows built from this table keep pointers to its elements, so it has to stay in place as
// long as a page exists.
const std::vector<RowSpec>& io3Rows()
{
    return Io3Rows;
}

const OutputDescription& io3Output()
{
    return Io3Output;
}

std::vector<Row> writeOrder(bool versionGated)
{
    std::vector<Row> order = {OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH};
    // The delays go last, so that the first nine rows are the same with and without them; with
    // them the order has eleven.
    if (versionGated)
        order.insert(order.end(), {AON, AOF});
    return order;
}

// The same sequence as writeOrder(true). A row added to the table has to be added to both
// functions.
std::vector<Row> loadOrder()
{
    return {OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH, AON, AOF};
}

} // namespace Io3PageRules
