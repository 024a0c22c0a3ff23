// The module slot pages' decisions: module codes, built lists and their
// clamps, layouts, the change handlers' layouts, and the tables.
#include "pages/SlotPageRules.h"
#include "rules/RowNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace SlotPageRules;

namespace {

// The tests hand register values straight to the slot pages' decision functions and compare the
// results with tables written out here; no page or controller is created. The decisions build on
// each other: one register gives both module codes, a code gives the module group, register values
// give a layout, and a layout with its gates gives the rows to show. The last tests check the
// static tables behind this, which are indexed by row, by language and by item. Much is run for
// both slots, because the twin pages share their rules but not all their data.
constexpr int None = ModuleCode::None;
constexpr int AnalogIn = ModuleCode::AnalogInput;
constexpr int Ct = ModuleCode::CurrentTransformer;

// Module codes with a switching output in the page's own slot and `other` in
// the other one.
ModuleCodes otherSlotHolds(const SlotDescription& slot, int other)
{
    // The page's own slot gets the switching output and `other` goes across: for slot 1, `other`
    // 10 gives io1 SwitchingA and io2 10.
    if (slot.slot == 1)
        return {.io1 = ModuleCode::SwitchingA, .io2 = other};
    return {.io1 = other, .io2 = ModuleCode::SwitchingA};
}

// Loops over this check rules that both pages share; the slot number in the message tells which
// one failed.
const SlotDescription* const Slots[] = {&io1Slot(), &io2Slot()};

} // namespace

TEST(SlotModules, InputRegisterThreeGivesIo1InTheHighByte)
{
    // 0x0E0A splits into 0x0E, 14, for IO1 and 0x0A, 10, for IO2. 14 is no known module and 10 is
    // an analog input, so a swap of the bytes would show in every check below.
    const ModuleCodes a = decodeModuleCodes(0x0E0A);
    EXPECT_EQ(a.io1, 14);
    EXPECT_EQ(a.io2, 10);
    EXPECT_EQ(moduleGroup(ownModule(io1Slot(), a), true), ModuleGroup::None);
    EXPECT_EQ(moduleGroup(ownModule(io2Slot(), a), true), ModuleGroup::AnalogInput);
    EXPECT_EQ(otherModule(io1Slot(), a), 10);
    EXPECT_EQ(otherModule(io2Slot(), a), 14);

    // The same two bytes the other way round: the groups must change places with them.
    const ModuleCodes b = decodeModuleCodes(0x0A0E);
    EXPECT_EQ(moduleGroup(ownModule(io1Slot(), b), true), ModuleGroup::AnalogInput);
    EXPECT_EQ(moduleGroup(ownModule(io2Slot(), b), true), ModuleGroup::None);
}

TEST(SlotModules, GroupsByCode)
{
    // The gate matters for code 2 alone: a CT input with it, nothing without it. Code 8 is listed
    // with both values to show that it doesn't depend on the gate. -1 and 255 stand for codes
    // outside the table's range, which give no group instead of the nearest one.
    struct Case {
        int code;
        bool versionGated;
        ModuleGroup group;
    };
    // clang-format off
    const Case cases[] = {
        {0, false, ModuleGroup::SwitchingOutput},  {8, false, ModuleGroup::SwitchingOutput},
        {8, true, ModuleGroup::SwitchingOutput},   {4, false, ModuleGroup::AnalogOutput},
        {10, false, ModuleGroup::AnalogInput},     {12, false, ModuleGroup::LogicInput},
        {2, true, ModuleGroup::CtInput},           {2, false, ModuleGroup::None}, // CT module at version 8
        {14, true, ModuleGroup::None},             {6, true, ModuleGroup::None},  // unknown codes
        {1, true, ModuleGroup::None},              {-1, true, ModuleGroup::None},
        {255, true, ModuleGroup::None},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(moduleGroup(c.code, c.versionGated), c.group) << c.code << " " << c.versionGated;
}

TEST(SlotModules, AHighByteOfUnknownCodeGivesNoRows)
{
    // 0xFF must arrive as 255 without disturbing the low byte: IO1 shows nothing while IO2 still
    // finds its 10.
    const ModuleCodes c = decodeModuleCodes(0xFF0A);
    EXPECT_EQ(moduleGroup(ownModule(io1Slot(), c), true), ModuleGroup::None);
    EXPECT_EQ(moduleGroup(ownModule(io2Slot(), c), true), ModuleGroup::AnalogInput);
}

TEST(SlotLists, LogicOutputByVersionModuleAndValue)
{
    using SwitchingOutput::logicOutputChoice;
    // `selected` is a position in `items`, not an item. Without the analog input module the values
    // 5, 9 and -1 fall back to position 3, and with it 7 falls back to 5. A value that is allowed
    // but lies past the end of a shorter list gives -1 instead: 4 with the four items, 6 with the
    // six.
    struct Case {
        bool versionGated;
        bool analogInput;
        int value;
        std::vector<int> items;
        int selected;
    };
    // The version adds item 4 and the module adds items 5 and 6. The list of six has no 4, so its
    // last two items move up a place: position 4 holds item 5 and position 5 holds item 6.
    const std::vector<int> four = {0, 1, 2, 3}, five = {0, 1, 2, 3, 4}, six = {0, 1, 2, 3, 5, 6},
                           seven = {0, 1, 2, 3, 4, 5, 6};
    // clang-format off
    const Case cases[] = {
        {false, false, 4, four, -1}, // no selection
        {false, false, 2, four, 2},
        {false, false, 9, four, 3},
        {false, false, -1, four, 3},
        {true, false, 4, five, 4},
        {true, false, 5, five, 3},
        {false, true, 5, six, 5},    // "analog input PV out of range"
        {true, true, 5, seven, 5},   // "analog input sensor break"
        {true, true, 6, seven, 6},
        {false, true, 6, six, -1},
        {true, true, 7, seven, 5},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto choice = logicOutputChoice(c.value, c.versionGated, c.analogInput);
        EXPECT_EQ(choice.items, c.items) << c.value;
        EXPECT_EQ(choice.selected, c.selected) << c.versionGated << c.analogInput << " " << c.value;
    }
    // The items named by the offsets: version 8 with the module, value 5.
    const auto c = logicOutputChoice(5, false, true);
    // Position 5 of the six items holds item 6, which is added to the first logic output entry to
    // find the text.
    EXPECT_STREQ(Io2PageItems[1][LogicOutputFirstItem + c.items[std::size_t(c.selected)]],
                 "analog input PV out of range");
    // With version and module, position 5 holds item 5, so the same register value gets another
    // text than at version 8.
    const auto d = logicOutputChoice(5, true, true);
    EXPECT_STREQ(Io2PageItems[1][LogicOutputFirstItem + d.items[std::size_t(d.selected)]], "analog input sensor break");
}

TEST(SlotLists, AlarmTypeBySensorVersionAndCtModule)
{
    using SwitchingOutput::alarmTypeChoice;
    // Module sensor: the two process alarms; a stored 3 selects item 0.
    auto c = alarmTypeChoice(3, true, true, false);
    // After the value come three flags: the module as the alarm's sensor, the version gate, and a
    // CT module in the other slot.
    EXPECT_EQ(c.items, (std::vector<int>{0, 1}));
    EXPECT_EQ(c.selected, 0);
    EXPECT_EQ(alarmTypeChoice(1, true, true, false).selected, 1);
    // The CT alarm at versions 9..18 with a CT module in the other slot.
    c = alarmTypeChoice(6, false, true, true);
    // The size is asserted because items[6] is read below.
    ASSERT_EQ(c.items.size(), 7u);
    EXPECT_EQ(c.selected, 6);
    EXPECT_STREQ(Io1PageItems[1][AlarmTypeFirstItem + c.items[6]], "CT Alarm");
    // Without the CT module, or at version 8: six items, no selection.
    EXPECT_EQ(alarmTypeChoice(6, false, true, false).items.size(), 6u);
    // 6 is a valid type that this list lacks, so nothing is selected; a fallback would show the CT
    // alarm as some other type.
    EXPECT_EQ(alarmTypeChoice(6, false, true, false).selected, -1);
    EXPECT_EQ(alarmTypeChoice(6, false, false, true).items.size(), 6u);
    EXPECT_EQ(alarmTypeChoice(6, false, false, true).selected, -1);
    // 7 and -2 are no types at all, and these do fall back, to the last of the six common items.
    EXPECT_EQ(alarmTypeChoice(7, false, true, true).selected, 5);
    EXPECT_EQ(alarmTypeChoice(-2, false, true, true).selected, 5);
}

TEST(SlotLists, AlarmSensorPickedKeepsTheTypeWhereItCan)
{
    using SwitchingOutput::alarmSensorChanged;
    // Deviation band alarm (4) to the module sensor: two items, process high.
    auto c = alarmSensorChanged(4, 1, true, false);
    // The arguments are the selected type, the sensor just picked, the version gate and the CT
    // module. Position 4 doesn't exist in a list of two, so the selection goes to 0.
    EXPECT_EQ(c.items, (std::vector<int>{0, 1}));
    EXPECT_EQ(c.selected, 0);
    // Process low alarm stays.
    EXPECT_EQ(alarmSensorChanged(1, 1, true, false).selected, 1);
    // Back to the process sensor with the kept index 0: the full list, index 0.
    c = alarmSensorChanged(0, 0, true, false);
    EXPECT_EQ(c.items.size(), 6u);
    EXPECT_EQ(c.selected, 0);
    // The CT alarm kept only where the list offers it.
    EXPECT_EQ(alarmSensorChanged(6, 0, true, true).selected, 6);
    // The gate is off, so the list ends at 5 and a selected 6 is dropped, not moved to a
    // neighbour.
    EXPECT_EQ(alarmSensorChanged(6, 0, false, true).selected, -1);
    // No selection stays no selection here, whereas alarmTypeChoice turns a negative register
    // value into 5.
    EXPECT_EQ(alarmSensorChanged(-1, 0, true, false).selected, -1);
}

TEST(SlotLists, UnitsByInputKind)
{
    // Kind 2 offers four units, kinds 0 and 1 offer two. A value outside the list selects the
    // first unit: 5 of four, 2 of two and -1 all give 0, so this choice shows a unit even for a
    // bad register value.
    struct Case {
        int inputKind;
        int value;
        std::size_t count;
        int selected;
    };
    const Case cases[] = {
        {2, 5, 4, 0}, {0, 2, 2, 0}, {2, 3, 4, 3}, {1, 1, 2, 1}, {2, -1, 4, 0}, {0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        const auto choice = unitChoice(c.value, c.inputKind);
        EXPECT_EQ(choice.items.size(), c.count);
        EXPECT_EQ(choice.selected, c.selected) << c.inputKind << " " << c.value;
    }
    // The first index is the language: 1 is English and 0 is Turkish.
    EXPECT_STREQ(Io2PageItems[1][NoUnitItem], "_=No unit");
    EXPECT_STREQ(Io1PageItems[0][NoUnitItem], "_=Birim Yok");
}

TEST(SlotLists, LogicInputFunctions)
{
    // These are entries of the page's items table itself, not offsets from a first item as in
    // logicOutputChoice. The flag adds entry 16.
    EXPECT_EQ(logicInputItems(false), (std::vector<int>{12, 13, 14, 15}));
    EXPECT_EQ(logicInputItems(true), (std::vector<int>{12, 13, 14, 15, 16}));
    EXPECT_EQ(logicInputIndex(4, true), 4);
    // Without the fifth item a stored 4 is past the end and falls back to 3, and so does -1 with
    // either list length in mind: the result is a position that both lists have.
    EXPECT_EQ(logicInputIndex(4, false), 3);
    EXPECT_EQ(logicInputIndex(-1, true), 3);
    EXPECT_EQ(logicInputIndex(2, false), 2);
    // Entry 16 is position 4 of a list that starts at 12, which agrees with the number in its
    // text.
    EXPECT_STREQ(Io2PageItems[1][16], "4 - Alarm Latch Canceling");
    EXPECT_STREQ(Io2PageItems[1][15], "3 - Rssl Run <-> Hold");
}

TEST(SlotDecisions, SameScaleNeedsEqualDecimalsAndUnits)
{
    // The two decimals come first, then the two units.
    EXPECT_TRUE(sameScale(1, 1, 0, 0));
    EXPECT_FALSE(sameScale(1, 2, 0, 0));
    EXPECT_FALSE(sameScale(1, 1, 0, 1));
    // Here both pairs differ in opposite directions, so a comparison of sums, 0 + 1 with 1 + 0,
    // would wrongly find them equal.
    EXPECT_FALSE(sameScale(0, 1, 1, 0));
}

TEST(SlotDecisions, AlarmHysteresisDecimals)
{
    for (const SlotDescription* slot : Slots) {
        // PV decimals 1, module decimals 2; alarm type 0.
        auto decimals = [&](int sensor, int other) {
            // Fixed here are the alarm type, the gate and both decimals, so only the sensor and
            // the other slot's module vary.
            return alarmHysteresisDecimals(slot->output, sensor, 0, true, otherSlotHolds(*slot, other), 1, 2);
        };
        // The module's 2 decimals count only when the alarm watches the module and the other slot
        // really holds an analog input. The remaining checks each break one of these conditions
        // and get the PV's 1; sensor -1, no selection, is treated like the process sensor.
        EXPECT_EQ(decimals(1, AnalogIn), 2) << slot->slot;
        EXPECT_EQ(decimals(0, AnalogIn), 1) << slot->slot;
        EXPECT_EQ(decimals(1, None), 1) << slot->slot;
        EXPECT_EQ(decimals(1, Ct), 1) << slot->slot;
        EXPECT_EQ(decimals(-1, AnalogIn), 1) << slot->slot;
    }
}

TEST(SlotDecisions, CtAlarmByTypeModuleAndVersion)
{
    for (const SlotDescription* slot : Slots) {
        // Type 6, a CT module in the other slot and the version gate are needed together. After
        // the first check each line breaks just one of them, and 5 and 7 show that the type is
        // matched exactly.
        auto ct = [&](int alarmType, int other, bool versionGated) {
            return ctAlarm(slot->output, alarmType, otherSlotHolds(*slot, other), versionGated);
        };
        EXPECT_TRUE(ct(6, Ct, true)) << slot->slot;
        EXPECT_FALSE(ct(6, Ct, false)) << slot->slot;
        EXPECT_FALSE(ct(6, AnalogIn, true)) << slot->slot;
        EXPECT_FALSE(ct(6, None, true)) << slot->slot;
        EXPECT_FALSE(ct(5, Ct, true)) << slot->slot;
        EXPECT_FALSE(ct(7, Ct, true)) << slot->slot;
        // A CT alarm's hysteresis in tenths.
        EXPECT_EQ(alarmHysteresisDecimals(slot->output, 0, 6, true, otherSlotHolds(*slot, Ct), 2, 3), 1);
    }
}

TEST(SlotDecisions, PreviewedDecimals)
{
    // The list position decides the decimals: 5 gives one and 4 gives none, although both items
    // are a K sensor. previewText then sets the point, so 12 becomes 1.2 or stays 12.
    EXPECT_EQ(previewText(thermocoupleDecimals(5), 12), "1.2"); // "5 - K"
    EXPECT_EQ(previewText(thermocoupleDecimals(4), 12), "12");  // "4 - K"
    EXPECT_EQ(thermocoupleDecimals(19), 1);
    EXPECT_EQ(thermocoupleDecimals(0), 0);
    EXPECT_EQ(rtdDecimals(1), 1);
    EXPECT_EQ(rtdDecimals(0), 0);
    // 1234 with two decimals has its point before the last two digits.
    EXPECT_EQ(previewText(2, 1234), "12.34"); // "2 - 99.99"
    EXPECT_EQ(previewText(0, 1234), "1234");  // "0 - 9999"
    EXPECT_EQ(previewText(0, -5), "-5");
}

TEST(SlotLayouts, FromTheRegistersRead)
{
    // Functions 0 and 1 go by the control action: 0 is on/off, 1 is PID, and 2 or -1 gives no
    // layout. Functions 2, 5 and -1 count as a logic output and ignore the control action; there a
    // logic function of 0 means alarm and any other value listed means logic output.
    struct Case {
        int function, control, logicFunction;
        Layout layout;
    };
    // clang-format off
    const Case cases[] = {
        {2, 0, 0, Layout::AlarmOutput},  {2, 1, 3, Layout::LogicOutput}, {5, 1, 0, Layout::AlarmOutput},
        {-1, 0, 1, Layout::LogicOutput}, {0, 1, 0, Layout::PidOutput},   {1, 0, 0, Layout::OnOffOutput},
        {0, 2, 0, Layout::None},         {1, -1, 0, Layout::None},
    };
    // clang-format on
    for (const SlotDescription* slot : Slots)
        for (const Case& c : cases)
            EXPECT_EQ(outputLayout(slot->output, c.function, c.control, c.logicFunction), c.layout)
                << slot->slot << " " << c.function << c.control << c.logicFunction;
    // 0 and 1 share a layout, and the higher values 2 and 7 both give retransmission.
    EXPECT_EQ(analogOutputLayout(0), Layout::AnalogOutput);
    EXPECT_EQ(analogOutputLayout(1), Layout::AnalogOutput);
    EXPECT_EQ(analogOutputLayout(2), Layout::Retransmission);
    EXPECT_EQ(analogOutputLayout(7), Layout::Retransmission);
    // The second argument is the calibration, which kinds 0 and 1 ignore: even 5 still gives the
    // thermocouple layout.
    EXPECT_EQ(inputLayout(0, 5), Layout::TcInput);
    EXPECT_EQ(inputLayout(1, 0), Layout::RtdInput);
    EXPECT_EQ(inputLayout(2, 0), Layout::LinearInput);
    // For kind 2 the calibration decides, and 2 or -1 gives no layout instead of a default.
    EXPECT_EQ(inputLayout(2, 1), Layout::TwoPointInput);
    EXPECT_EQ(inputLayout(2, 2), Layout::None);
    EXPECT_EQ(inputLayout(2, -1), Layout::None);
}

// -1 is no selection.
TEST(SlotLayouts, ChangeHandlers)
{
    // The layouts are worked out while the table is built; the loop only compares them and uses
    // the label to name a failure.
    struct Case {
        const char* handler;
        Layout got;
        Layout expected;
    };
    // The OUT rows call outputLayout itself. CON and LOU have functions of their own, which give
    // None where their row doesn't apply: with function 2 and control 1 a change of CON gives
    // None, where outputLayout would give an alarm or logic output. IO1 stands for both slots
    // here, which the loops at the end bear out.
    const SwitchingOutput::OutputDescription& io1 = io1Slot().output;
    // clang-format off
    const Case cases[] = {
        // Output function: logic output by the logic function, else by the control action.
        {"OUT logic, LOU alarm", outputLayout(io1, 2, 1, 0), Layout::AlarmOutput},
        {"OUT logic, LOU 2", outputLayout(io1, 2, 1, 2), Layout::LogicOutput},
        {"OUT logic, no LOU", outputLayout(io1, 2, 1, -1), Layout::LogicOutput},
        {"OUT heating, PID", outputLayout(io1, 0, 1, 0), Layout::PidOutput},
        {"OUT cooling, on/off", outputLayout(io1, 1, 0, 0), Layout::OnOffOutput},
        {"OUT heating, no CON", outputLayout(io1, 0, -1, 0), Layout::None},
        // Control action: nothing for a logic output.
        {"CON PID", controlChanged(io1, 0, 1), Layout::PidOutput},
        {"CON on/off", controlChanged(io1, 1, 0), Layout::OnOffOutput},
        {"CON with OUT logic", controlChanged(io1, 2, 1), Layout::None},
        {"CON with no OUT", controlChanged(io1, -1, 0), Layout::None},
        {"CON none", controlChanged(io1, 0, -1), Layout::None},
        // Logic function: nothing for heating or cooling.
        {"LOU alarm", logicFunctionChanged(io1, 2, 1, 0), Layout::AlarmOutput},
        {"LOU other", logicFunctionChanged(io1, 2, 1, 4), Layout::LogicOutput},
        {"LOU none", logicFunctionChanged(io1, 2, 1, -1), Layout::LogicOutput},
        {"LOU with heating", logicFunctionChanged(io1, 0, 1, 0), Layout::None},
        {"LOU with cooling", logicFunctionChanged(io1, 1, 1, 3), Layout::None},
        // Analog output function.
        {"OUA heating", analogFunctionChanged(0), Layout::AnalogOutput},
        {"OUA cooling", analogFunctionChanged(1), Layout::AnalogOutput},
        {"OUA retransmission", analogFunctionChanged(2), Layout::Retransmission},
        {"OUA none", analogFunctionChanged(-1), Layout::Retransmission},
        // Calibration: IO1 only item 1 is two-point; IO2 any pick but item 0.
        {"ICA1 linear", calibrationChanged(io1Slot(), 0), Layout::LinearInput},
        {"ICA1 two-point", calibrationChanged(io1Slot(), 1), Layout::TwoPointInput},
        {"ICA1 none", calibrationChanged(io1Slot(), -1), Layout::None},
        {"ICA2 linear", calibrationChanged(io2Slot(), 0), Layout::LinearInput},
        {"ICA2 two-point", calibrationChanged(io2Slot(), 1), Layout::TwoPointInput},
        {"ICA2 none", calibrationChanged(io2Slot(), -1), Layout::TwoPointInput},
        // Input kind.
        {"ISL TC", inputKindChanged(0, 1), Layout::TcInput},
        {"ISL RTD", inputKindChanged(1, -1), Layout::RtdInput},
        {"ISL other, linear", inputKindChanged(2, 0), Layout::LinearInput},
        {"ISL other, two-point", inputKindChanged(2, 1), Layout::TwoPointInput},
        {"ISL other, no ICA", inputKindChanged(2, -1), Layout::None},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.handler;

    // The twins lay their switching outputs out alike.
    const SwitchingOutput::OutputDescription& io2 = io2Slot().output;
    // The ranges run from no selection to one past the last known value, which makes 5 x 4 x 4 =
    // 80 combinations, so the fallbacks are compared as well as the regular layouts.
    for (int function = -1; function <= 3; ++function)
        for (int control = -1; control <= 2; ++control)
            for (int logicFunction = -1; logicFunction <= 2; ++logicFunction) {
                EXPECT_EQ(outputLayout(io1, function, control, logicFunction),
                          outputLayout(io2, function, control, logicFunction));
                EXPECT_EQ(logicFunctionChanged(io1, function, control, logicFunction),
                          logicFunctionChanged(io2, function, control, logicFunction));
                // This one takes no logic function, so the innermost loop merely repeats it.
                EXPECT_EQ(controlChanged(io1, function, control), controlChanged(io2, function, control));
            }
}

TEST(SlotLayouts, RowsFromTheTopWithTheirGates)
{
    // With every gate closed only the rows that a layout always has remain.
    const LayoutGates none{};
    const LayoutGates all{.alarmSensor = true, .versionGated = true, .coldJunction = true, .sameScale = true};
    // The alarm sensor gate adds ALS, the version gate AON and AOF, the cold junction gate CJN and
    // the same scale gate RES. A gate affects only layouts that have its row: PidOutput with all
    // of them open is still OUT and CON, and RtdInput gets RES but no CJN. CtInput has a single
    // row behind the version gate, so without it the list is empty. The vectors are compared in
    // order, top row first.
    struct Case {
        Layout layout;
        LayoutGates gates;
        std::vector<Row> rows;
    };
    // clang-format off
    const Case cases[] = {
        {Layout::PidOutput, all, {OUT, CON}},
        {Layout::OnOffOutput, all, {OUT, CON, HYS, HYN, TM}},
        {Layout::LogicOutput, all, {OUT, LOU}},
        {Layout::AlarmOutput, none, {OUT, LOU, ALT, ALH}},
        {Layout::AlarmOutput, {.versionGated = true}, {OUT, LOU, ALT, ALH, AON, AOF}},
        {Layout::AlarmOutput, all, {OUT, LOU, ALS, ALT, ALH, AON, AOF}},
        {Layout::AnalogOutput, all, {OAT, OUA}},
        {Layout::Retransmission, none, {OAT, OUA, RET}},
        {Layout::TcInput, all, {ISL, TSL, UNT, LOL, UPL, IPU, IFL, CJN, RES}},
        {Layout::TcInput, {.sameScale = true}, {ISL, TSL, UNT, LOL, UPL, IPU, IFL, RES}},
        {Layout::TcInput, none, {ISL, TSL, UNT, LOL, UPL, IPU, IFL}},
        {Layout::RtdInput, all, {ISL, RTS, UNT, LOL, UPL, IPU, IFL, RES}},
        {Layout::LinearInput, none, {ISL, UAS, DPN, ICA, UNT, LOL, UPL, IPU, IFL}},
        {Layout::TwoPointInput, all, {ISL, UAS, DPN, ICA, ICL, ICH, UNT, LOL, UPL, IPU, IFL, RES}},
        {Layout::LogicInput, none, {LIN}},
        {Layout::CtInput, all, {CTR}},
        {Layout::CtInput, none, {}},
        {Layout::None, all, {}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(layoutRows(c.layout, c.gates), c.rows) << int(c.layout);
}

TEST(SlotOrders, PageWriteAndListLoad)
{
    // These 28 rows are written whatever the version, in exactly this sequence.
    const std::vector<Row> base = {OUT, CON, HYS, HYN, TM,  LOU, ALS, ALT, ALH, OAT, OUA, RET, LIN, ISL,
                                   TSL, RTS, UAS, DPN, ICA, ICL, ICH, UNT, LOL, UPL, IPU, IFL, CJN, RES};
    EXPECT_EQ(writeOrder(false), base);
    auto gated = base;
    // The three gated rows go at the end, so the first 28 keep their places and the total comes to
    // the 31 of the row table.
    gated.insert(gated.end(), {CTR, AON, AOF});
    EXPECT_EQ(writeOrder(true), gated);

    const std::vector<Row> switching = {OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH};
    // The 9 skips the rows listed in `switching`; the two have to be changed together or rows
    // would be doubled or lost.
    const std::vector<Row> rest(base.begin() + 9, base.end());
    // Puts a load order together: the switching rows, the gated rows loaded early, the rest, then
    // the gated rows loaded last.
    auto expect = [&](std::vector<Row> middle, std::vector<Row> last) {
        auto v = switching;
        v.insert(v.end(), middle.begin(), middle.end());
        v.insert(v.end(), rest.begin(), rest.end());
        v.insert(v.end(), last.begin(), last.end());
        return v;
    };
    EXPECT_EQ(loadOrder(io1Slot(), false), expect({}, {}));
    EXPECT_EQ(loadOrder(io2Slot(), false), expect({}, {}));
    // Loading differs from writing, and here the twins differ too: IO1 takes CTR before the
    // delays, while IO2 leaves it until after everything else.
    EXPECT_EQ(loadOrder(io1Slot(), true), expect({CTR, AON, AOF}, {}));
    EXPECT_EQ(loadOrder(io2Slot(), true), expect({AON, AOF}, {CTR}));
}

TEST(SlotTables, ThirtyOneRowsWithCaptionsNumberedByRegister)
{
    for (const SlotDescription* slot : {&io1Slot(), &io2Slot()}) {
        const auto& rows = *slot->rows;
        ASSERT_EQ(rows.size(), std::size_t(RowCount));
        // A set drops duplicates, so its size equals the row count at the end only if no two rows
        // share a register.
        std::set<int> registers;
        for (const RowSpec& r : rows) {
            registers.insert(r.reg);
            const std::string key = r.key;
            // The last character of a key is the slot's digit, which the twin comparison relies on
            // when it replaces it.
            EXPECT_EQ(key.back(), char('0' + slot->slot)) << key;
            // Entry 0 is the page's title, so a caption starts at 1 or later. Both bounds are
            // asserted because the entry is used as an index right after.
            ASSERT_GE(r.textEntry, 1);
            ASSERT_LT(r.textEntry, slot->textCount);
            // The caption starts with the register address plus one, in every language.
            for (int language = 0; language < 3; ++language) {
                const std::string caption = slot->text(language, r.textEntry);
                // For example IO1's RET has register 101 and its caption starts with "102 - ".
                const std::string number = std::to_string(r.reg + 1) + " - ";
                EXPECT_EQ(caption.substr(0, number.size()), number) << key << " " << caption;
            }
        }
        EXPECT_EQ(registers.size(), rows.size());
        EXPECT_STREQ(slot->text(1, slot->output.latchText), "Latching");
    }
}

TEST(SlotTables, TheTwinsDifferOnlyInDigitRegistersAndItems)
{
    const auto& a = io1Rows();
    const auto& b = io2Rows();
    // Both lists are indexed by row, so the numbers don't simply rise: 161 stands between 96 and
    // 97. Nor is there one offset between the twins: 91 and 102 are 11 apart, 129 and 144 are 15
    // apart, 161 and 162 just 1. That is why both are written out.
    const int io1[RowCount] = {91,  92,  93,  94,  95,  96,  161, 97,  98,  99,  100, 101, 159, 129, 130, 131,
                               132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 177, 171, 172};
    const int io2[RowCount] = {102, 103, 104, 105, 106, 107, 162, 108, 109, 110, 111, 112, 160, 144, 145, 146,
                               147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 178, 173, 174};
    for (int r = 0; r < RowCount; ++r) {
        std::string key1 = a[std::size_t(r)].key, key2 = b[std::size_t(r)].key;
        EXPECT_EQ(a[std::size_t(r)].reg, io1[r]) << key1;
        EXPECT_EQ(b[std::size_t(r)].reg, io2[r]) << key2;
        // With the slot digit evened out the keys must be equal, so a row can't mean different
        // things on the two pages.
        key1.back() = '2';
        EXPECT_EQ(key1, key2);
        EXPECT_EQ(a[std::size_t(r)].value, b[std::size_t(r)].value);
        EXPECT_EQ(a[std::size_t(r)].maxLength, b[std::size_t(r)].maxLength);
        EXPECT_EQ(a[std::size_t(r)].decimalsFrom, b[std::size_t(r)].decimalsFrom);
        EXPECT_EQ(a[std::size_t(r)].decimals, b[std::size_t(r)].decimals);
        // Clamps are compared by what they do to one value below and one above the usual ranges.
        EXPECT_EQ(a[std::size_t(r)].clamp.apply(-5), b[std::size_t(r)].clamp.apply(-5));
        EXPECT_EQ(a[std::size_t(r)].clamp.apply(25), b[std::size_t(r)].clamp.apply(25));
        // HYN and RES have items of their own on each page, so they are checked one by one after
        // the loop.
        if (r != HYN && r != RES) {
            EXPECT_EQ(a[std::size_t(r)].items.size(), b[std::size_t(r)].items.size());
        }
    }
    EXPECT_STREQ(a[HYN].items[1].text, "1-SV, SV±HYS");
    EXPECT_STREQ(b[HYN].items[1].text, "1-SV and SV±HYS");
    // The same choice sits at a different entry of each page's items table.
    EXPECT_EQ(a[RES].items[0].entry, 10);
    EXPECT_EQ(b[RES].items[0].entry, 11);
    EXPECT_EQ(a[CTR].maxLength, 3);
    EXPECT_EQ(a[AOF].maxLength, 4);
    EXPECT_EQ(a[HYS].maxLength, 6);
    // Read clamps.
    EXPECT_EQ(a[OUT].clamp.apply(3), 2);
    EXPECT_EQ(a[CON].clamp.apply(7), 1);
    EXPECT_EQ(a[TSL].clamp.apply(20), 0);
    EXPECT_EQ(a[RTS].clamp.apply(2), 0);
    EXPECT_EQ(a[UAS].clamp.apply(2), 1);
    EXPECT_EQ(a[DPN].clamp.apply(4), 3);
    EXPECT_EQ(a[CJN].clamp.apply(2), 0);
    EXPECT_EQ(a[RES].clamp.apply(2), 0);
    EXPECT_EQ(a[ALS].clamp.apply(2), 1);
}

TEST(SlotTables, ItemsTablesDifferInTheSevenEntries)
{
    // Pairs of entry and language. Every text of both tables is compared, and the sets must match
    // exactly, so a new difference fails just like one that has been evened out.
    std::set<std::pair<int, int>> differ;
    for (int language = 0; language < 3; ++language)
        for (int e = 0; e < ItemCount; ++e)
            if (std::string(Io1PageItems[language][e]) != Io2PageItems[language][e])
                differ.insert({e, language});
    const std::set<std::pair<int, int>> expected = {{4, 0}, {5, 0}, {6, 0}, {16, 0}, {17, 2}, {18, 1}, {31, 0}};
    EXPECT_EQ(differ, expected);
    EXPECT_STREQ(Io1PageItems[1][18], "Manual/Auto");
    EXPECT_STREQ(Io2PageItems[1][18], "Manual/Automatic");
    // Here the whole difference is the blank at the end, so trimming either text would break the
    // expected set.
    EXPECT_STREQ(Io2PageItems[2][17], "Ausgang Alarm ");
    EXPECT_STREQ(Io1PageItems[2][17], "Ausgang Alarm");
}

TEST(SlotTables, TextsKeepTheirBlanksAndEnglishWords)
{
    // The comparison is exact, so the blanks at the end count as part of the text.
    EXPECT_STREQ(Io1PageTexts[1][0], "IO1 Modul Page   ");
    EXPECT_STREQ(Io2PageTexts[1][5], "107 - Minimum OFF Time  ");
    // Language 2 is German, yet this caption is English.
    EXPECT_STREQ(Io2PageTexts[2][6], "108 - Logic Output Function ");
    EXPECT_STREQ(Io2PageTexts[2][8], "109 - Type");
    EXPECT_STREQ(Io1PageTexts[2][12], "102 - Retransmission ");
    EXPECT_STREQ(Io2PageTexts[0][30], "");
    EXPECT_STREQ(Io2PageTexts[2][34], "Haltefunktion (Alarm)");
    EXPECT_STREQ(Io1PageTexts[0][33], "Kilitleme");
}

TEST(SlotTables, DescriptionBlocksMatchTheRows)
{
    for (const SlotDescription* slot : {&io1Slot(), &io2Slot()}) {
        const auto& rows = *slot->rows;
        auto reg = [&](Row r) { return rows[std::size_t(r)].reg; };
        const SwitchingOutput::OutputDescription& output = slot->output;
        // A block is a first register and a count, so its last register is first + count - 1.
        // IO1's runs from OUT at 91 to ALH at 98, which is 8 registers; ALS at 161 lies outside
        // it.
        EXPECT_EQ(output.switching.first, reg(OUT));
        EXPECT_EQ(output.switching.first + output.switching.count - 1, reg(ALH));
        EXPECT_EQ(output.outputControl.first, reg(OUT));
        EXPECT_EQ(output.outputControl.count, 2);
        // The two delays have to be neighbours, as 171 and 172 are for IO1.
        EXPECT_EQ(output.delays.first, reg(AON));
        EXPECT_EQ(output.delays.first + 1, reg(AOF));
        // The switching output's rows in the page's table.
        const char* const outputKeys[SwitchingOutput::RowCount] = {"OUT", "CON", "HYS", "HYN", "TM", "LOU",
                                                                   "ALS", "ALT", "ALH", "AON", "AOF"};
        // output.rows translates the switching output's own row numbers into rows of the page's
        // table. A wrong entry would point at a row with another key, which the names above, with
        // the slot digit added, would catch.
        for (int r = 0; r < SwitchingOutput::RowCount; ++r)
            EXPECT_EQ(std::string(rows[std::size_t(output.rows[std::size_t(r)])].key),
                      outputKeys[r] + std::to_string(slot->slot));
        EXPECT_EQ(slot->analogOutput.first, reg(OAT));
        EXPECT_EQ(slot->analogOutput.first + slot->analogOutput.count - 1, reg(RET));
        // From ISL to RES the registers are contiguous, 129 to 143 for IO1, so one block covers
        // the 15 of them.
        EXPECT_EQ(slot->analogInput.first, reg(ISL));
        EXPECT_EQ(slot->analogInput.first + slot->analogInput.count - 1, reg(RES));
        // Both preview blocks end at IPU but start apart: for IO1 the sensor's is 138 to 140 and
        // the points' is 135 to 140.
        EXPECT_EQ(slot->sensorPreview.first, reg(LOL));
        EXPECT_EQ(slot->sensorPreview.first + slot->sensorPreview.count - 1, reg(IPU));
        EXPECT_EQ(slot->pointPreview.first, reg(ICL));
        EXPECT_EQ(slot->pointPreview.first + slot->pointPreview.count - 1, reg(IPU));
        EXPECT_EQ(slot->ctRatio.first, reg(CTR));
        // Each key must also be known to rowNames, or a row would have no base name.
        for (const RowSpec& r : rows)
            EXPECT_FALSE(rowNames(r.key).base.empty());
    }
    // CTR is register 177 for IO1 and 178 for IO2, so IO1's block of two takes in both ratios
    // while IO2's holds only its own.
    EXPECT_EQ(io1Slot().ctRatio.count, 2);
    EXPECT_EQ(io2Slot().ctRatio.count, 1);
    // The layouts of the twins are alike but this flag is not, so code shared by the two has to
    // take it from the description.
    EXPECT_TRUE(io2Slot().output.alarmHysteresisClearsCtFlag);
    EXPECT_FALSE(io1Slot().output.alarmHysteresisClearsCtFlag);
    EXPECT_EQ(io2Slot().output.ctFlag, ControllerState::CtAlarm2);
}
