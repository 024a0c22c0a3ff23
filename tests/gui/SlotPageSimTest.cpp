// The module slot pages IO1 and IO2 against the simulated controller: reads
// by module, layouts and their stacking, gates, change handlers, access and
// texts (the writes and list loads in SlotPageWriteSimTest.cpp). Every test
// runs on both pages.
#include "SlotPageFixture.h"

#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/SetPage.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <functional>

using namespace SlotPageRules;

namespace {

using Read = SimRead;

// Runs each SlotPageSim test once with parameter 1 and once with 2. The lambda turns the number
// into the name suffix, so a failure reads Slot/SlotPageSim.FailedReads/IO2 instead of ending in a
// bare index.
INSTANTIATE_TEST_SUITE_P(Slot, SlotPageSim, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "IO" + std::to_string(info.param); });

} // namespace

// Input register 3 carries both module codes, IO1 in the high byte and IO2 in the low byte, so the
// word is built by slot: for IO1 with an empty neighbour it is Switching << 8 | None. The same
// page goes through three reads, so each later read must also hide rows that an earlier one showed
// and close the gaps.
TEST_P(SlotPageSim, AlarmLayoutStacksItsRowsWithTheSensorAndDelaysByGate)
{
    start(12, Switching, AnalogIn);
    alarmOutput();
    // 0 selects the process sensor. The ALS row appears because of the module in the other slot,
    // not because of this value, which stays 0 when the row disappears below.
    sim->setHolding(reg(ALS), 0);
    read();
    expectStacked({OUT, LOU, ALS, ALT, ALH, AON, AOF});
    EXPECT_FALSE(latch()->isHidden());
    EXPECT_EQ(latch()->y(), edit(AOF)->y());

    // Without an analog input module in the other slot: no ALS.
    sim->setInput(3, std::uint16_t(slotNo() == 1 ? (Switching << 8 | None) : (None << 8 | Switching)));
    read();
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});
    EXPECT_EQ(latch()->y(), edit(AOF)->y());

    // Version 8: no delays, no latching box.
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    // The device type was passed back unchanged and the registers are as before, so the version
    // alone accounts for the rows that go away.
    read();
    expectStacked({OUT, LOU, ALT, ALH});
    EXPECT_TRUE(latch()->isHidden());
}

// Each table entry gives the stored OUT, CON and LOU and the rows they must produce. With OUT at 2
// the logic function takes over: CON stays hidden although it holds 1, and LOU at 3 brings no
// alarm rows.
TEST_P(SlotPageSim, SwitchingLayoutsByTheConfigurationRead)
{
    start(12, SwitchingB, None);
    // clang-format off
    expectLayoutsOfTheRead({
        {.out = 0, .con = 1, .lou = 0, .rows = {OUT, CON}},
        {.out = 1, .con = 0, .lou = 0, .rows = {OUT, CON, HYS, HYN, TM}},
        {.out = 2, .con = 1, .lou = 3, .rows = {OUT, LOU}},
        {.out = 0, .con = 2, .lou = 0, .rows = {}}, // a control action that is neither: no layout
    });
    // clang-format on
    // The output configuration cache follows the read.
    const auto outSlot = slotNo() == 1 ? ControllerState::OUT1 : ControllerState::OUT2;
    const auto conSlot = slotNo() == 1 ? ControllerState::CON1 : ControllerState::CON2;
    // The expected 0 and 2 are the OUT and CON of the last table entry, so adding or reordering
    // entries changes what belongs here.
    EXPECT_EQ(Controller1->state().OutputConfig[outSlot], 0);
    // The cache keeps the raw 2, while the box checked below stands at item 1. The two can differ,
    // so one can't stand in for the other.
    EXPECT_EQ(Controller1->state().OutputConfig[conSlot], 2);
    EXPECT_EQ(box(CON)->currentIndex(), 1); // CON clamped to PID
}

// Input register 8 gives the decimals of the process value and 13 those of the module; ALS decides
// which of them scales ALH. The stored 1234 reads 12.34 with ALS at 1 and two module decimals, and
// 123.4 with ALS at 0 and one process decimal.
TEST_P(SlotPageSim, ValuesShownWithTheirDecimalsAndLists)
{
    start(12, Switching, AnalogIn);
    alarmOutput();
    sim->setHolding(reg(HYS), 25);
    sim->setHolding(reg(TM), 35);
    sim->setHolding(reg(ALS), 1);
    sim->setHolding(reg(ALT), 3);
    sim->setHolding(reg(ALH), 1234);
    sim->setHolding(reg(AON), 12);
    sim->setHolding(reg(AOF), 30);
    sim->setInput(8, 1);
    sim->setInput(13, 2);
    read();
    EXPECT_EQ(edit(HYS)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(edit(TM)->text(), QStringLiteral("3.5"));
    // The module sensor: two process alarms, a stored 3 selects item 0, module decimals.
    EXPECT_EQ(items(ALT), (QStringList{QStringLiteral("Process high alarm"), QStringLiteral("Process low alarm")}));
    EXPECT_EQ(box(ALT)->currentIndex(), 0);
    EXPECT_EQ(edit(ALH)->text(), QStringLiteral("12.34"));
    EXPECT_EQ(edit(AON)->text(), QStringLiteral("12"));
    EXPECT_EQ(edit(AOF)->text(), QStringLiteral("30"));
    EXPECT_FALSE(latch()->isChecked());
    EXPECT_EQ(items(LOU).size(), 7);

    // The process sensor: PV decimals, the full list.
    sim->setHolding(reg(ALS), 0);
    sim->setInput(8, 1);
    sim->setInput(13, 2);
    read();
    EXPECT_EQ(edit(ALH)->text(), QStringLiteral("123.4"));
    EXPECT_EQ(items(ALT).size(), 6);
    // The stored 3 is the same as in the first read. It had no item in the two-entry list, but is
    // a valid index now that the list has six.
    EXPECT_EQ(box(ALT)->currentIndex(), 3);
    // With PV decimals 0 the value is padded to four characters.
    sim->setInput(8, 0);
    read();
    EXPECT_EQ(edit(ALH)->text(), QStringLiteral("1234"));
    // 1234 already fills the four characters, so a short value is needed to make the padding
    // visible: 7 gets three leading spaces.
    sim->setHolding(reg(ALH), 7);
    sim->setInput(8, 0);
    read();
    EXPECT_EQ(edit(ALH)->text(), QStringLiteral("   7"));
}

// 9999 in AOF means latching instead of a delay time, so it must appear as the checked box and not
// as a number. The second read, with 30, proves that the box and the edit both follow the register
// back instead of keeping the latched state.
TEST_P(SlotPageSim, LatchValueChecksTheBoxAndEmptiesTheEdit)
{
    start(12, Switching, None);
    alarmOutput();
    sim->setHolding(reg(AOF), 9999);
    read();
    EXPECT_TRUE(latch()->isChecked());
    EXPECT_EQ(edit(AOF)->text(), QString());
    EXPECT_FALSE(latch()->isHidden());
    sim->setHolding(reg(AOF), 30);
    read();
    EXPECT_FALSE(latch()->isChecked());
    EXPECT_EQ(edit(AOF)->text(), QStringLiteral("30"));
}

TEST_P(SlotPageSim, CtAlarmOfferedWithACtModuleInTheOtherSlot)
{
    start(12, Switching, Ct);
    // A fatal assertion inside a helper leaves just the helper. The wrapper ends the test as well,
    // so the second half doesn't run on a page that was never in the expected state.
    ASSERT_NO_FATAL_FAILURE(expectTheCtAlarmRead());
    sim->setInput(3, std::uint16_t(slotNo() == 1 ? (Switching << 8 | None) : (None << 8 | Switching)));
    expectNoCtAlarmRead();
}

// The range check takes a CT alarm's hysteresis in tenths whatever the
// process value's decimals; the page shows it so, and a page write after a
// read gives the controller its own value back.
TEST_P(SlotPageSim, CtAlarmHysteresisInTenths)
{
    start(12, Switching, Ct);
    ASSERT_NO_FATAL_FAILURE(expectCtHysteresisInTenths());
    // Version 8 too: the process value's decimals.
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    expectHysteresisInPvDecimals();
}

TEST_P(SlotPageSim, ColdJunctionHiddenWhenTheMainInputIsRtd)
{
    start(12, AnalogIn, None);
    sim->setHolding(reg(ISL), 0); // thermocouple
    // Registers 63 and UNT hold the main and the module unit, inputs 8 and 13 the decimals. Making
    // each pair equal brings up RES, the row below CJN, whose position then shows whether hiding
    // CJN leaves a gap.
    sim->setHolding(63, 0);
    sim->setHolding(reg(UNT), 0);
    sim->setHolding(38, 0);
    sim->setInput(8, 1);
    sim->setInput(13, 1);
    read();
    expectStacked({ISL, TSL, UNT, LOL, UPL, IPU, IFL, CJN, RES});
    EXPECT_TRUE(page()->RadioGroup1->isHidden());
    // Register 38 is the type of the main input. Going from 0 to 1 is the one real change before
    // the second read, so the loss of CJN can be put down to it.
    sim->setHolding(38, 1);
    sim->setInput(8, 1);
    sim->setInput(13, 1);
    read();
    expectStacked({ISL, TSL, UNT, LOL, UPL, IPU, IFL, RES}); // RES right under IFL
}

// RES depends on two comparisons, decimals and unit, between the main input and the module. The
// first case matches in both; each of the others breaks exactly one of them, so a gate that forgot
// either comparison would fail here.
TEST_P(SlotPageSim, RemoteSelectionOnlyWithTheSameScale)
{
    start(12, AnalogIn, None);
    sim->setHolding(reg(ISL), 1); // RTD
    struct Case {
        int pvDecimals, moduleDecimals, mainUnit, moduleUnit;
        bool shown;
    };
    const Case cases[] = {
        {1, 1, 0, 0, true}, {0, 1, 0, 0, false}, {1, 2, 0, 0, false}, {1, 1, 1, 0, false}, {1, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        sim->setHolding(63, std::uint16_t(c.mainUnit));
        sim->setHolding(reg(UNT), std::uint16_t(c.moduleUnit));
        sim->setInput(8, std::uint16_t(c.pvDecimals));
        sim->setInput(13, std::uint16_t(c.moduleDecimals));
        read();
        // The four numbers are printed without separators, in the order of the struct: a failure
        // tagged 1200 is the case with one process decimal, two module decimals and both units 0.
        // EXPECT lets the loop go on to the remaining cases.
        EXPECT_EQ(row(RES).shown(), c.shown) << c.pvDecimals << c.moduleDecimals << c.mainUnit << c.moduleUnit;
        EXPECT_EQ(page()->SameScale, c.shown);
        // RTS has no such gate. Its presence shows that RES is missing by itself and not because
        // the whole RTD layout failed to appear.
        EXPECT_TRUE(row(RTS).shown());
    }
}

TEST_P(SlotPageSim, AnalogInputListsAndTheVoltAmpereChoice)
{
    start(12, AnalogIn, None);
    // ISL at 2 selects the signal input. ICA at 1 adds the ICL and ICH rows, and UNT at 5 lies
    // beyond the four units on purpose, so that the fallback to the first one, °C, is seen.
    store({{ISL, 2}, {ICA, 1}, {UNT, 5}, {ICL, 1234}, {UAS, 1}});
    sim->setInput(13, 2);
    read();
    expectStacked({ISL, UAS, DPN, ICA, ICL, ICH, UNT, LOL, UPL, IPU, IFL});
    EXPECT_EQ(items(UNT).size(), 4);
    EXPECT_EQ(box(UNT)->currentText(), QStringLiteral("°C"));
    EXPECT_EQ(edit(ICL)->text(), QStringLiteral("12.34"));
    EXPECT_FALSE(page()->RadioGroup1->isHidden());
    EXPECT_EQ(box(UAS)->currentText(), QStringLiteral("1- 2-10 V"));
    // The user picks A: the same index with the current labels.
    page()->AmpButton->click();
    EXPECT_EQ(items(UAS), (QStringList{QStringLiteral("0- 0-20 mA"), QStringLiteral("1- 4-20 mA")}));
    EXPECT_EQ(box(UAS)->currentIndex(), 1);

    // A later read that shows a thermocouple layout hides the V/A group.
    sim->setHolding(reg(ISL), 0);
    // 2 would be a valid item in the four-unit list of the signal input but not in the two-unit
    // list of the thermocouple, so the selection has to fall back to item 0.
    sim->setHolding(reg(UNT), 2);
    read();
    EXPECT_TRUE(page()->RadioGroup1->isHidden());
    EXPECT_EQ(items(UNT), (QStringList{QStringLiteral("°C"), QStringLiteral("°F")}));
    EXPECT_EQ(box(UNT)->currentIndex(), 0);
    // The A choice is kept and shows again with the signal range.
    sim->setHolding(reg(ISL), 2);
    // With ICA at 0 the two-point rows aren't needed; the check is about UAS, whose stored 1 must
    // now be labelled in mA, as picked before the thermocouple read.
    sim->setHolding(reg(ICA), 0);
    read();
    EXPECT_FALSE(page()->RadioGroup1->isHidden());
    EXPECT_EQ(box(UAS)->currentText(), QStringLiteral("1- 4-20 mA"));
}

TEST_P(SlotPageSim, OtherModulesAndTheirLayouts)
{
    start(12, AnalogOut, None);
    sim->setHolding(reg(OUA), 2);
    read();
    expectStacked({OAT, OUA, RET});
    // RET belongs to OUA at 2 alone in this pair of reads: changing OUA to 1 must take the row
    // away again.
    sim->setHolding(reg(OUA), 1);
    read();
    expectStacked({OAT, OUA});
    const auto ouaSlot = slotNo() == 1 ? ControllerState::OUA1 : ControllerState::OUA2;
    EXPECT_EQ(Controller1->state().OutputConfig[ouaSlot], 1);

    // Puts a module code into the byte of the slot under test and leaves the other slot empty. It
    // changes just the simulator's register; the page learns of the module with the next read().
    auto setOwn = [&](int code) {
        sim->setInput(3, std::uint16_t(slotNo() == 1 ? (code << 8 | None) : (None << 8 | code)));
    };
    setOwn(LogicIn);
    sim->setHolding(reg(LIN), 4);
    read(); // no show before: the read offers the functions of the version
    ASSERT_EQ(items(LIN).size(), 5);
    expectStacked({LIN});
    EXPECT_EQ(box(LIN)->currentText(), QStringLiteral("4 - Alarm Latch Canceling"));
    // Version 8 offers one function less. The register still holds 4, and the page settles on the
    // last item, 3, where ALT with a value outside its list goes to item 0.
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    read();
    EXPECT_EQ(items(LIN).size(), 4);
    EXPECT_EQ(box(LIN)->currentText(), QStringLiteral("3 - Rssl Run <-> Hold"));

    // The version is still 8 from the step above, which is what this first CT read relies on. It
    // is raised to 12 afterwards for the CTR row.
    setOwn(Ct);
    read();
    expectStacked({}); // a CT module at version 8
    Controller1->setIdentity(Controller1->state().DeviceType, 12);
    read();
    expectStacked({CTR});
    // This test doesn't set CTR, so 50 is the ratio the simulator itself starts with.
    EXPECT_EQ(edit(CTR)->text(), QStringLiteral("50"));

    // Codes without a layout must end in an empty page. The first pass starts from the visible CTR
    // row, so it also proves that old rows are cleared.
    for (const int code : {None, 6, 99}) {
        setOwn(code);
        read();
        expectStacked({});
    }
}

TEST_P(SlotPageSim, FailedReads)
{
    start(12, Switching, None);
    alarmOutput();
    read();
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});

    // The second configuration read fails: the combos are filled, no layout.
    sim->setHolding(reg(OUT), 0);
    sim->setHolding(reg(CON), 0);
    read();
    // Request positions count from 1, vector positions from 0. On IO1 the main block at 91 is the
    // fifth request, the delays at 171 the sixth and the repeated OUT and CON read the seventh, so
    // second is 7 and the entry is reads()[6]. The assertion guards that sum: if the page's read
    // order changes, it stops the test before the wrong request is made to fail.
    const int second = requestIndex(3, reg(OUT)) + 2; // after the main block and the delays
    ASSERT_EQ(reads()[std::size_t(second - 1)], (Read{3, reg(OUT), 2}));
    failRequest(second);
    read();
    expectStacked({});
    // The read before had OUT at 2, so a 0 here must come from the main block of the failed pass.
    // Filling the boxes and laying out the rows are separate steps, and the failure stops just the
    // second.
    EXPECT_EQ(box(OUT)->currentIndex(), 0);
    EXPECT_EQ(box(CON)->currentIndex(), 0);

    // The main block fails: no rows.
    failRequest(requestIndex(3, reg(OUT)));
    read();
    expectStacked({});

    // Input register 3 fails: no rows, the module codes stay.
    failRequest(3);
    read();
    expectStacked({});
    // The code is the one stored by the earlier good reads. A failed read empties the page but
    // doesn't turn the module into None.
    EXPECT_EQ(slotNo() == 1 ? page()->ModuleCodeIO1 : page()->ModuleCodeIO2, Switching);
}

TEST_P(SlotPageSim, FailedReadsOfAnAnalogOutput)
{
    start(12, AnalogOut, None);
    sim->setHolding(reg(OAT), 0);
    sim->setHolding(reg(OUA), 2);
    sim->setHolding(reg(RET), 1);
    read();
    expectStacked({OAT, OUA, RET});

    // The second read of OUA fails: the combos are filled, no layout.
    sim->setHolding(reg(OUA), 1);
    sim->setHolding(reg(RET), 0);
    failRequest(5); // 8, 13, 3, the block, OUA alone
    read();
    expectStacked({});
    // Both values differ from the read before (OUA 2, RET 1), which proves that the block was
    // taken over although the layout wasn't made.
    EXPECT_EQ(box(OUA)->currentIndex(), 1);
    EXPECT_EQ(box(RET)->currentIndex(), 0);
    // OUA alone is the last request sent: after the failure the page asks for nothing more.
    ASSERT_EQ(reads().back(), (Read{3, reg(OUA), 1}));

    // The block fails: no rows, the combos as they were.
    sim->setHolding(reg(OUA), 2);
    failRequest(4);
    read();
    expectStacked({});
    // The register now holds 2. The 1 is left from the previous block, since a block that fails
    // must not touch the boxes.
    EXPECT_EQ(box(OUA)->currentIndex(), 1);
}

TEST_P(SlotPageSim, CtRatioFromTheOwnRegister)
{
    start(12, Ct, None);
    sim->setHolding(reg(CTR), 40);
    // The ratios sit in neighbouring registers, 177 for IO1 and 178 for IO2. IO1 fetches both in
    // one request, so a different value in the other one shows up any mix-up of the two words.
    sim->setHolding(slotNo() == 1 ? 178 : 177, 75); // the other slot's ratio
    read();
    expectStacked({CTR});
    EXPECT_EQ(edit(CTR)->text(), QStringLiteral("40"));
    // The read fails: no rows.
    failRequest(4);
    // Requests one to three are the decimals and the module codes; the fourth is the ratio.
    read();
    expectStacked({});
}

// A value left over from an earlier read could be sent back to the controller by a page write. So
// a failed part is shown as no selection or an empty edit, and the page write must skip such rows.
// The test checks both halves, first for the alarm type and limit, then for the delays.
TEST_P(SlotPageSim, NothingStaleAfterAFailedSensorOrDelayRead)
{
    start(12, Switching, AnalogIn);
    alarmOutput();
    sim->setHolding(reg(ALS), 0);
    sim->setHolding(reg(ALT), 4);
    sim->setHolding(reg(AOF), 9999);
    read();
    ASSERT_EQ(box(ALT)->currentIndex(), 4);
    ASSERT_TRUE(latch()->isChecked());

    // The sensor read fails: ALT keeps its list without a selection, ALH is empty.
    failRequest(requestIndex(3, reg(ALS)));
    read();
    EXPECT_EQ(items(ALT).size(), 6);
    EXPECT_EQ(box(ALT)->currentIndex(), -1);
    EXPECT_EQ(edit(ALH)->text(), QString());

    // Emptying the log first means that writtenRegisters() reports what this one page write sent.
    sim->clearRequests();
    page()->WritePageToDevice();
    for (const int r : writtenRegisters()) {
        EXPECT_NE(r, reg(ALT));
        EXPECT_NE(r, reg(ALH));
    }

    // The delay read fails: the box is unchecked and both delays are empty.
    read();
    // The good read just before is needed twice: it fills the delays and the box again, so that
    // clearing them can be seen, and it gives requestIndex a complete sequence in which to find
    // the delay request.
    failRequest(requestIndex(3, reg(AON)));
    read();
    EXPECT_FALSE(latch()->isChecked());
    EXPECT_EQ(edit(AOF)->text(), QString());
    EXPECT_EQ(edit(AON)->text(), QString());
    sim->clearRequests();
    page()->WritePageToDevice();
    for (const int r : writtenRegisters()) {
        EXPECT_NE(r, reg(AON));
        EXPECT_NE(r, reg(AOF));
    }
}

// Pins the exact traffic of one page read per module kind. Each entry is function code, first
// register and count: 4 reads input registers, 3 holding registers. So {3, 91, 8} is OUT to ALH of
// IO1 in one block, {3, 171, 2} its two delays and {3, 96, 1} LOU alone. Other tests make a
// request fail by its position, so a change of order here affects them too.
TEST_P(SlotPageSim, RequestSequenceOfTheRead)
{
    const int s = slotNo();
    // Switching output, alarm layout, version 12.
    start(12, Switching, None);
    alarmOutput();
    read();
    const std::vector<Read> switching = s == 1 ? std::vector<Read>{{4, 8, 1},  {4, 13, 1},  {4, 3, 1},  {3, 161, 1},
                                                                   {3, 91, 8}, {3, 171, 2}, {3, 91, 2}, {3, 96, 1}}
                                               : std::vector<Read>{{4, 8, 1},   {4, 13, 1},  {4, 3, 1},   {3, 162, 1},
                                                                   {3, 102, 8}, {3, 173, 2}, {3, 102, 2}, {3, 107, 1}};
    EXPECT_EQ(reads(), switching);
    // Version 8 reads no delays.
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    read();
    auto withoutDelays = switching;
    // Position 5, counted from 0, is the delay block on both slots: {3, 171, 2} for IO1 and {3,
    // 173, 2} for IO2. An entry added before it would shift this index.
    withoutDelays.erase(withoutDelays.begin() + 5);
    EXPECT_EQ(reads(), withoutDelays);
    Controller1->setIdentity(Controller1->state().DeviceType, 12);

    // Analog input, thermocouple.
    auto setOwn = [&](int code) { sim->setInput(3, std::uint16_t(s == 1 ? (code << 8 | None) : (None << 8 | code))); };
    setOwn(AnalogIn);
    sim->setHolding(reg(ISL), 0);
    setOwn(AnalogIn);
    read();
    // The two pages ask differently for the same data: IO1 takes input registers 8 to 13 in one
    // request of six, IO2 reads 8 and 13 singly. After that both read the main unit at 63, the
    // module unit, the 15 registers from ISL to RES, and the main input type at 38.
    const std::vector<Read> input =
        s == 1 ? std::vector<Read>{{4, 8, 1},  {4, 13, 1},  {4, 3, 1},    {4, 8, 6},
                                   {3, 63, 1}, {3, 137, 1}, {3, 129, 15}, {3, 38, 1}}
               : std::vector<Read>{{4, 8, 1},  {4, 13, 1},  {4, 3, 1},    {4, 8, 1}, {4, 13, 1},
                                   {3, 63, 1}, {3, 152, 1}, {3, 144, 15}, {3, 38, 1}};
    EXPECT_EQ(reads(), input);

    setOwn(AnalogOut);
    read();
    const std::vector<Read> output =
        s == 1 ? std::vector<Read>{{4, 8, 1}, {4, 13, 1}, {4, 3, 1}, {3, 99, 3}, {3, 100, 1}}
               : std::vector<Read>{{4, 8, 1}, {4, 13, 1}, {4, 3, 1}, {3, 110, 3}, {3, 111, 1}};
    EXPECT_EQ(reads(), output);

    setOwn(Ct);
    read();
    const std::vector<Read> ct = s == 1 ? std::vector<Read>{{4, 8, 1}, {4, 13, 1}, {4, 3, 1}, {3, 177, 2}}
                                        : std::vector<Read>{{4, 8, 1}, {4, 13, 1}, {4, 3, 1}, {3, 178, 1}};
    EXPECT_EQ(reads(), ct);

    setOwn(LogicIn);
    read();
    EXPECT_EQ(reads(), (std::vector<Read>{{4, 8, 1}, {4, 13, 1}, {4, 3, 1}, {3, s == 1 ? 159 : 160, 1}}));
    EXPECT_TRUE(writes().empty());
}

TEST_P(SlotPageSim, ChangeHandlersRunOnlyWhenTheUserPicks)
{
    start(12, Switching, None);
    expectOnlyThePickLaysOut();
    // Back to heating with CON on/off, PID.
    pick(OUT, 0);
    expectStacked({OUT, CON, HYS, HYN, TM});
    // CON at 1 is PID, which has no use for the on/off rows HYS, HYN and TM.
    pick(CON, 1);
    expectStacked({OUT, CON});
    // A key press is a pick too.
    box(CON)->setFocus();
    // The box stands at 1, so Key_Up moves it to 0 and the on/off rows must return. The box needs
    // the focus before the key is sent.
    QTest::keyClick(box(CON), Qt::Key_Up);
    EXPECT_EQ(box(CON)->currentIndex(), 0);
    expectStacked({OUT, CON, HYS, HYN, TM});
    // From here on the log must stay empty: these picks lay out the page from the boxes alone and
    // ask the controller nothing.
    sim->clearRequests();
    pick(OUT, 2);
    pick(LOU, 1);
    expectStacked({OUT, LOU});
    EXPECT_TRUE(sim->requests().empty());
}

TEST_P(SlotPageSim, AlarmSensorPickedRebuildsTheTypesAndEveryLayoutKeepsIt)
{
    start(12, Switching, AnalogIn);
    expectTheSensorPickRebuildsTheTypes();
    // The logic function's picks keep the sensor too, on both pages.
    pick(LOU, 2);
    // LOU at 2 removes the alarm rows and 0 brings them back. Sensor 1 must survive that detour
    // and not fall back to item 0.
    pick(LOU, 0);
    EXPECT_EQ(box(ALS)->currentIndex(), 1);
}

TEST_P(SlotPageSim, InputHandlersAndPreviews)
{
    start(12, AnalogIn, None);
    sim->setHolding(reg(ISL), 0);
    sim->setHolding(reg(LOL), 12);
    sim->setHolding(reg(UPL), 800);
    // A negative value checks the sign: the register holds the 16-bit word 65531, which must be
    // shown as -0.5 and not as 6553.1.
    sim->setHolding(reg(IPU), -5);
    sim->setHolding(reg(ICL), 1234);
    // Different decimals, 0 for the process value and 1 for the module, keep RES out of the
    // layouts below.
    sim->setInput(8, 0);
    sim->setInput(13, 1);
    read();
    expectStacked({ISL, TSL, UNT, LOL, UPL, IPU, IFL, CJN});
    pick(TSL, 5); // "5 - K": one decimal
    EXPECT_EQ(edit(LOL)->text(), QStringLiteral("1.2"));
    EXPECT_EQ(edit(UPL)->text(), QStringLiteral("80.0"));
    EXPECT_EQ(edit(IPU)->text(), QStringLiteral("-0.5"));
    pick(TSL, 4);
    EXPECT_EQ(edit(LOL)->text(), QStringLiteral("12"));

    // Input kind "Other" with a stored unit of 3: the fourth unit item.
    sim->setHolding(reg(UNT), 3);
    sim->setHolding(reg(ICA), 0);
    // Setting the index in code isn't a user pick and starts no handler. It only prepares the box
    // that the pick of ISL then uses to decide on ICL and ICH.
    box(ICA)->setCurrentIndex(0);
    pick(ISL, 2);
    expectStacked({ISL, UAS, DPN, ICA, UNT, LOL, UPL, IPU, IFL});
    EXPECT_EQ(box(UNT)->currentText(), QStringLiteral("_=No unit"));
    EXPECT_FALSE(page()->RadioGroup1->isHidden());
    pick(DPN, 2);
    EXPECT_EQ(edit(ICL)->text(), QStringLiteral("12.34"));
    pick(DPN, 0);
    EXPECT_EQ(edit(ICL)->text(), QStringLiteral("1234"));
    pick(ICA, 1);
    expectStacked({ISL, UAS, DPN, ICA, ICL, ICH, UNT, LOL, UPL, IPU, IFL});
    pick(ISL, 1);
    expectStacked({ISL, RTS, UNT, LOL, UPL, IPU, IFL});
    EXPECT_EQ(box(UNT)->currentText(), QStringLiteral("°C")); // 3 is no RTD unit
    pick(RTS, 1);
    EXPECT_EQ(edit(LOL)->text(), QStringLiteral("1.2"));
    // The unit read fails: all rows stay hidden.
    read();
    // The read before has made the rows visible again, so an empty page is a real effect of the
    // pick. The first request after it is the one for the unit.
    failRequest(1);
    pick(ISL, 0);
    expectStacked({});
}

TEST_P(SlotPageSim, PreviewsReadTheControllerAndLeaveTheRestAlone)
{
    start(12, AnalogIn, None);
    store({{ISL, 0}, {TSL, 4}, {LOL, 12}, {UPL, 800}, {IPU, 3}, {UNT, 1}});
    sim->setInput(13, 0);
    read();
    // The padding tells the two paths apart: a page read writes "  12" with four characters, a
    // preview after a pick writes "12".
    ASSERT_EQ(edit(LOL)->text(), QStringLiteral("  12"));
    // A failed read changes nothing; the next pick decides by its own item.
    sim->clearRequests();
    failRequest(1);
    // Item 5 has one decimal, so a preview that went through would show 1.2. The log shows that
    // the three registers from LOL to IPU were asked for once and not again after the failure.
    pick(TSL, 5);
    EXPECT_EQ(edit(LOL)->text(), QStringLiteral("  12"));
    EXPECT_EQ(reads(), (std::vector<Read>{{3, reg(LOL), 3}}));
    pick(TSL, 4);
    EXPECT_EQ(edit(LOL)->text(), QStringLiteral("12"));
    EXPECT_EQ(edit(UPL)->text(), QStringLiteral("800"));
    EXPECT_EQ(edit(IPU)->text(), QStringLiteral("3"));
    EXPECT_TRUE(writes().empty());

    // The point position previews ICL..IPU but leaves the unit as it was read.
    sim->setHolding(reg(ISL), 2);
    sim->setHolding(reg(ICA), 1);
    sim->setHolding(reg(ICL), 1234);
    sim->setHolding(reg(ICH), 5678);
    read();
    ASSERT_EQ(box(UNT)->currentIndex(), 1);
    // Changed behind the page's back. The six registers from ICL to IPU include UNT, so the
    // preview does receive the 3, yet the box must stay at 1 until the next full read.
    sim->setHolding(reg(UNT), 3);
    sim->clearRequests();
    pick(DPN, 3);
    EXPECT_EQ(reads(), (std::vector<Read>{{3, reg(ICL), 6}}));
    EXPECT_EQ(edit(ICL)->text(), QStringLiteral("1.234"));
    EXPECT_EQ(edit(ICH)->text(), QStringLiteral("5.678"));
    EXPECT_EQ(edit(LOL)->text(), QStringLiteral("0.012"));
    EXPECT_EQ(box(UNT)->currentIndex(), 1);
    // A failed read changes nothing.
    failRequest(1);
    pick(DPN, 0);
    // Without the failure, item 0 would have given 1234.
    EXPECT_EQ(edit(ICL)->text(), QStringLiteral("1.234"));
    expectStacked({ISL, UAS, DPN, ICA, ICL, ICH, UNT, LOL, UPL, IPU, IFL});
    EXPECT_TRUE(writes().empty());
}

TEST_P(SlotPageSim, AccessAndTheVersionGatedControls)
{
    start(8, Switching, None);
    expectReadOnlyAtVersion8();
    Controller1->setIdentity(Controller1->state().DeviceType, 12);
    // The callback adds this page's own check to the steps shared with the other output pages: CTR
    // can't be edited at the point where the helper calls it.
    expectTheDelaysReadOnlyThenWritable([&] { EXPECT_FALSE(edit(CTR)->isEnabled()); });
}

TEST_P(SlotPageSim, ShowSetsTheTextsOfTheLanguage)
{
    start(12, Switching, AnalogIn);
    alarmOutput();
    Controller1->setLanguage(2);
    // The language is set before show() because the page takes its texts when it is shown.
    page()->show();
    QCoreApplication::processEvents();
    const QString n = QString::number(slotNo());
    EXPECT_EQ(page()->windowTitle(), QStringLiteral("Konfig. Ein-/Ausgang IO%1").arg(n));
    EXPECT_EQ(latch()->text(), QStringLiteral("Haltefunktion (Alarm)"));
    EXPECT_EQ(row(LOU).caption->text(),
              slotNo() == 1 ? QStringLiteral("97 - Logikausgang") : QStringLiteral("108 - Logic Output Function "));
    EXPECT_EQ(box(ALS)->itemText(1), QStringLiteral("1- Sensoreingang Analogmodul"));
    EXPECT_EQ(box(OUT)->itemText(0), QStringLiteral("Heizvorgang"));
    EXPECT_EQ(items(RES), slotNo() == 1 ? (QStringList{QStringLiteral("nein"), QStringLiteral("ja")})
                                        : (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    EXPECT_EQ(row(OUT).mnemonic->text(), QStringLiteral("OUT%1").arg(n));
    EXPECT_EQ(row(OUT).box->objectName(), QStringLiteral("OUT%1_BOX").arg(n));
    EXPECT_EQ(row(AOF).write->objectName(), QStringLiteral("AOF%1_YAZ").arg(n));
    EXPECT_EQ(latch()->objectName(), QStringLiteral("LATCH%1").arg(n));
    // An open page locks the controls of the main window, and closing it must release them again.
    EXPECT_FALSE(Form1->controlsEnabled());
    page()->close();
    EXPECT_TRUE(Form1->controlsEnabled());
}

// Saves one picture per module kind for viewing. The test fails if a picture is empty or can't be
// stored; it doesn't compare the pixels with anything.
TEST_P(SlotPageSim, PicturesOfEveryModuleKind)
{
    struct Kind {
        const char* name;
        int code;
        std::function<void()> setUp;
    };
    start(12, Switching, AnalogIn);
    // clang-format off
    const std::vector<Kind> kinds = {
        {"alarm", Switching, [&] { alarmOutput(); }},
        {"onoff", Switching, [&] { sim->setHolding(reg(OUT), 0); sim->setHolding(reg(CON), 0); }},
        {"retransmission", AnalogOut, [&] { sim->setHolding(reg(OUA), 2); }},
        {"thermocouple", AnalogIn, [&] { sim->setHolding(reg(ISL), 0); }},
        {"twopoint", AnalogIn, [&] { sim->setHolding(reg(ISL), 2); sim->setHolding(reg(ICA), 1); }},
        {"logicinput", LogicIn, [] {}},
        {"ct", Ct, [] {}},
        {"none", None, [] {}},
    };
    // clang-format on
    for (const Kind& k : kinds) {
        // The registers must be ready before show(), as no separate read() follows. The other slot
        // always gets an analog input here, so that the alarm picture includes the sensor row.
        k.setUp();
        sim->setInput(3, std::uint16_t(slotNo() == 1 ? (k.code << 8 | AnalogIn) : (AnalogIn << 8 | k.code)));
        page()->show();
        QCoreApplication::processEvents();
        const QImage image = page()->grab().toImage();
        page()->close();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(
            image.save(outputPath(QStringLiteral("io%1_page_%2.png").arg(slotNo()).arg(QLatin1String(k.name)))));
    }
    // The longest captions: German and Turkish.
    for (const int language : {0, 2}) {
        // Entry 4 of the table is "twopoint", the layout with the most input rows. It is picked by
        // position, so inserting a kind above it would photograph another layout under the same
        // file name.
        Controller1->setLanguage(language);
        kinds[4].setUp();
        sim->setInput(3, std::uint16_t(slotNo() == 1 ? (AnalogIn << 8 | AnalogIn) : (AnalogIn << 8 | AnalogIn)));
        page()->show();
        QCoreApplication::processEvents();
        const QImage image = page()->grab().toImage();
        page()->close();
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("io%1_page_twopoint_%2.png").arg(slotNo()).arg(language))));
    }
}
