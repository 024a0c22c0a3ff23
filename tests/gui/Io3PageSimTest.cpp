// The output 3 page against the simulated controller: the read with its
// module codes from both slots, the layouts and their stacking, the gates,
// the change handlers, the writes and the list load.
#include "MenuPageSteps.h"
#include "SwitchingOutputFixture.h"

#include "main/TForm1.h"
#include "pages/InputPage.h"
#include "pages/Io3Page.h"
#include "pages/SetPage.h"
#include "paramset/ParameterImage.h"
#include "rules/RangeMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace Io3PageRules;

namespace {

// Holding registers of the rows, by the page's row table.
constexpr int Reg[RowCount] = {113, 114, 115, 116, 117, 118, 163, 119, 120, 175, 176};

using Read = SimRead;

std::uint16_t moduleWord(int io1, int io2)
{
    // Slot 1 goes into the high byte and slot 2 into the low byte, the form in which input
    // register 3 reports both: codes 1 and 2 would give 258.
    return std::uint16_t(io1 << 8 | io2);
}

class Io3PageSim : public SwitchingOutputPageTest<Tio3_page, Row> {
protected:
    Tio3_page* page() const override { return io3_page; }
    QCheckBox* latch() override { return page()->LATCH3; }
    int reg(Row r) const override { return Reg[r]; }
    SimOptions modules(int version, int io1, int io2) const override { return controller(version, io1, io2); }
    int outputNo() const override { return 3; }

    // The show's preparations (texts, lists, the module codes) and the read.
    void showRead()
    {
        sim->clearRequests();
        page()->ApplyTexts();
        page()->ReadPageFromDevice();
    }
    void stepRead() override { showRead(); }
    // As every output page stacks its rows; the mnemonics too, and the
    // latching box with AOF3.
    void expectStacked(const std::vector<Row>& rows) override
    {
        SwitchingOutputPageTest::expectStacked(rows);
        int top = firstTop;
        for (const Row r : rows) {
            EXPECT_EQ(row(r).mnemonic->y(), top) << row(r).def->key;
            top = row(r).bottom();
        }
        EXPECT_EQ(!latch()->isHidden(), row(AOF).shown());
        if (row(AOF).shown()) {
            EXPECT_EQ(latch()->y(), edit(AOF)->y());
        }
    }
    bool wrote(int reg) const
    {
        for (const auto& w : writes())
            if (w.first == reg)
                return true;
        return false;
    }
};

using Writes = std::vector<std::pair<int, int>>;

} // namespace

TEST_F(Io3PageSim, NoModuleAlarmLayoutWithoutTheSensor)
{
    start(12, None, None);
    alarmOutput();
    showRead();
    EXPECT_EQ(page()->ModuleCodeIO1, None);
    EXPECT_EQ(page()->ModuleCodeIO2, None);
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});
    EXPECT_EQ(items(LOU).size(), 5);
    EXPECT_EQ(items(ALT).size(), 6);

    // Version 8: no delays, no latching box.
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    showRead();
    expectStacked({OUT, LOU, ALT, ALH});
    EXPECT_EQ(items(LOU).size(), 4);
}

TEST_F(Io3PageSim, AnAnalogInputModuleInEitherSlotOffersTheSensorAndItsItems)
{
    start(12, AnalogIn, None);
    // The third word has another module in slot 1, so a search that stopped at the first occupied
    // slot would miss the analog input in slot 2.
    const std::uint16_t words[] = {moduleWord(AnalogIn, None), moduleWord(None, AnalogIn),
                                   moduleWord(Switching, AnalogIn)};
    for (const std::uint16_t word : words) {
        SCOPED_TRACE(word);
        // Exchanges the modules under the running program. The read in the show picks up the new
        // word.
        sim->setInput(3, word);
        alarmOutput();
        sim->setHolding(Reg[ALS], 1);
        sim->setHolding(Reg[ALT], 3);
        sim->setHolding(Reg[ALH], 1234);
        // Input register 8 carries the process value's decimals and 13 those of the module. They
        // differ here, so the text of ALH3 tells which one was used: 1234 is "12.34" with the
        // module's two and "123.4" with the process value's one.
        sim->setInput(8, 1);
        sim->setInput(13, 2);
        showRead();
        expectStacked({OUT, LOU, ALS, ALT, ALH, AON, AOF});
        EXPECT_EQ(items(LOU),
                  (QStringList{QStringLiteral("Alarm Output"), QStringLiteral("Manual/Automatic"),
                               QStringLiteral("Sensor break"), QStringLiteral("PV out of range"),
                               QStringLiteral("Ramp Soak Ended"), QStringLiteral("analog input sensor break"),
                               QStringLiteral("analog input PV out of range")}));
        // The module sensor: two process alarms, a stored 3 selects item 0, the module's decimals.
        EXPECT_EQ(box(ALS)->currentIndex(), 1);
        EXPECT_EQ(items(ALT), (QStringList{QStringLiteral("Process high alarm"), QStringLiteral("Process low alarm")}));
        EXPECT_EQ(box(ALT)->currentIndex(), 0);
        EXPECT_EQ(edit(ALH)->text(), QStringLiteral("12.34"));
        // The process sensor: the full list and the PV decimals.
        sim->setHolding(Reg[ALS], 0);
        sim->setInput(8, 1);
        sim->setInput(13, 2);
        read();
        EXPECT_EQ(items(ALT).size(), 6);
        EXPECT_EQ(box(ALT)->currentIndex(), 3);
        EXPECT_EQ(edit(ALH)->text(), QStringLiteral("123.4"));
    }
}

TEST_F(Io3PageSim, LogicOutputFunctionSelectionMovesWithTheOfferedItems)
{
    start(8, None, AnalogIn);
    alarmOutput();
    sim->setHolding(Reg[LOU], 5);
    showRead();
    // Version 8 with the module: "Ramp Soak Ended" left out, 5 is the PV item.
    EXPECT_EQ(box(LOU)->currentText(), QStringLiteral("analog input PV out of range"));
    expectStacked({OUT, LOU});
    Controller1->setIdentity(Controller1->state().DeviceType, 12);
    showRead();
    EXPECT_EQ(box(LOU)->currentText(), QStringLiteral("analog input sensor break"));
    // Without the module 4 is no item at version 8.
    sim->setInput(3, moduleWord(None, None));
    sim->setHolding(Reg[LOU], 4);
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    showRead();
    EXPECT_EQ(items(LOU).size(), 4);
    EXPECT_EQ(box(LOU)->currentIndex(), -1);
}

TEST_F(Io3PageSim, CtAlarmAtItemSixWithACtModuleInEitherSlot)
{
    start(12, Ct, None);
    ASSERT_NO_FATAL_FAILURE(expectTheCtAlarmRead());
    sim->setInput(3, moduleWord(Switching, Ct));
    showRead();
    EXPECT_EQ(box(ALT)->currentText(), QStringLiteral("CT Alarm"));
    // Not at version 8, nor without the module.
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    expectNoCtAlarmRead();
    Controller1->setIdentity(Controller1->state().DeviceType, 12);
    sim->setInput(3, moduleWord(Switching, AnalogOut));
    expectNoCtAlarmRead();
}

// The range check takes a CT alarm's hysteresis in tenths whatever the
// process value's decimals; the page shows it so, and a page write after a
// read gives the controller its own value back.
TEST_F(Io3PageSim, CtAlarmHysteresisInTenths)
{
    for (const auto& [io1, io2] : {std::pair{Ct, None}, std::pair{Switching, Ct}}) {
        SCOPED_TRACE(io1 * 100 + io2);
        if (!sim)
            start(12, io1, io2);
        sim->setInput(3, moduleWord(io1, io2));
        Controller1->setModuleCodes({.io1 = io1, .io2 = io2});
        Controller1->setIdentity(Controller1->state().DeviceType, 12);
        ASSERT_NO_FATAL_FAILURE(expectCtHysteresisInTenths());
        // Version 8 too: the process value's decimals.
        Controller1->setIdentity(Controller1->state().DeviceType, 8);
        expectHysteresisInPvDecimals();
    }
}

TEST_F(Io3PageSim, ShowReadOfTheModuleCodesFails)
{
    start(12, AnalogIn, Ct);
    alarmOutput();
    showRead();
    ASSERT_EQ(items(LOU).size(), 7);

    // The show's own read fails: no modules, until the page read finds them.
    failRequests({1});
    page()->ApplyTexts();
    EXPECT_EQ(page()->ModuleCodeIO1, None);
    EXPECT_EQ(page()->ModuleCodeIO2, None);
    page()->ReadPageFromDevice();
    EXPECT_EQ(page()->ModuleCodeIO1, AnalogIn);
    EXPECT_EQ(page()->ModuleCodeIO2, Ct);
    expectStacked({OUT, LOU, ALS, ALT, ALH, AON, AOF});

    // Both reads of input register 3 fail: no analog-input or CT items, no
    // sensor row; LOU3 keeps its list but offers no selection.
    sim->setHolding(Reg[ALT], 6);
    sim->setHolding(Reg[LOU], 0);
    sim->clearRequests();
    // Counted from the cleared log, request 1 is the show's module read and 6 the page read's own,
    // after the decimals (2 and 3), the alarm sensor (4) and the main block (5).
    failRequests({1, 6});
    page()->ApplyTexts();
    page()->ReadPageFromDevice();
    // Confirms that the sixth request was the module read. If the order of the reads changed, the
    // fault would hit another one and the checks below would mean something else.
    ASSERT_EQ(reads()[5], (Read{4, 3, 1}));
    EXPECT_EQ(page()->ModuleCodeIO1, None);
    EXPECT_EQ(page()->ModuleCodeIO2, None);
    EXPECT_EQ(items(LOU).size(), 7);
    EXPECT_EQ(box(LOU)->currentIndex(), -1);
    EXPECT_EQ(items(ALT).size(), 6);
    EXPECT_EQ(box(ALT)->currentIndex(), -1);
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});
    sim->clearRequests();
    page()->WritePageToDevice();
    // A combo without a selection is skipped by the page write, so the failed reads cannot
    // overwrite the function and alarm type stored in the controller.
    EXPECT_FALSE(wrote(Reg[LOU]));
    EXPECT_FALSE(wrote(Reg[ALT]));
}

TEST_F(Io3PageSim, SecondModuleReadFailingKeepsTheCodesAndTheListWithoutASelection)
{
    start(12, None, AnalogIn);
    alarmOutput();
    sim->setHolding(Reg[LOU], 6);
    showRead();
    ASSERT_EQ(box(LOU)->currentIndex(), 6);
    // The modules change, but the page read's own read of them fails.
    sim->setInput(3, moduleWord(None, None));
    // Without ApplyTexts the module read is the fifth request and not the sixth.
    failRequests({5});
    read();
    ASSERT_EQ(reads()[4], (Read{4, 3, 1}));
    // The code from the show stays although the module is gone by now. Since the list can no
    // longer be relied on, the selection is dropped and LOU3 is not written.
    EXPECT_EQ(page()->ModuleCodeIO2, AnalogIn);
    EXPECT_EQ(items(LOU).size(), 7);
    EXPECT_EQ(box(LOU)->currentIndex(), -1);
    sim->clearRequests();
    page()->WritePageToDevice();
    EXPECT_FALSE(wrote(Reg[LOU]));
    // The rows that were read properly are still written; one failed read does not stop the whole
    // page write.
    EXPECT_TRUE(wrote(Reg[OUT]));
}

TEST_F(Io3PageSim, FailedReadsOfTheBlockAndOfTheConfiguration)
{
    start(12, None, None);
    sim->setHolding(Reg[OUT], 0);
    sim->setHolding(Reg[CON], 0);
    showRead();
    expectStacked({OUT, CON, HYS, HYN, TM});
    // The main block fails: no rows.
    failRequests({4});
    read();
    ASSERT_EQ(reads()[3], (Read{3, 113, 8}));
    expectStacked({});
    // The configuration read fails, then the logic function's: the combos are filled, no layout.
    sim->setHolding(Reg[CON], 1);
    // The seventh request is the separate read of OUT3 and CON3 by which the page is laid out. The
    // main block has already arrived, so CON3 has its value while the rows stay hidden.
    failRequests({7});
    read();
    ASSERT_EQ(reads()[6], (Read{3, 113, 2}));
    expectStacked({});
    EXPECT_EQ(box(CON)->currentIndex(), 1);
    // The eighth request is LOU3. It is part of the layout decision even for a heating output, so
    // its failure leaves the page without rows too.
    failRequests({8});
    read();
    ASSERT_EQ(reads()[7], (Read{3, 118, 1}));
    expectStacked({});
    // With no fault left the same registers give the PID layout, so the empty pages above came
    // from the failures and not from the values.
    read();
    expectStacked({OUT, CON});
}

TEST_F(Io3PageSim, NothingStaleAfterAFailedSensorOrDelayRead)
{
    start(12, None, AnalogIn);
    alarmOutput();
    sim->setHolding(Reg[ALS], 0);
    sim->setHolding(Reg[ALT], 4);
    // 9999 as the off delay stands for a latching alarm and checks the box.
    sim->setHolding(Reg[AOF], 9999);
    showRead();
    ASSERT_EQ(box(ALT)->currentIndex(), 4);
    ASSERT_TRUE(latch()->isChecked());
    // The show refills ALS3 and its read fails: ALT3 and ALH3 offer nothing.
    sim->clearRequests();
    // The fourth request after a show's module read is ALS3. ApplyTexts has just refilled that
    // list, so no earlier selection can stand in for the missing value; the alarm type and
    // hysteresis, which depend on the sensor, are emptied with it.
    failRequests({4});
    page()->ApplyTexts();
    page()->ReadPageFromDevice();
    ASSERT_EQ(reads()[3], (Read{3, 163, 1}));
    EXPECT_EQ(box(ALS)->currentIndex(), -1);
    EXPECT_EQ(box(ALT)->currentIndex(), -1);
    EXPECT_EQ(edit(ALH)->text(), QString());
    // The delays' read fails: the box is unchecked, both delays empty.
    failRequests({6});
    read();
    ASSERT_EQ(reads()[5], (Read{3, 175, 2}));
    EXPECT_FALSE(latch()->isChecked());
    EXPECT_EQ(edit(AON)->text(), QString());
    EXPECT_EQ(edit(AOF)->text(), QString());
    sim->clearRequests();
    page()->WritePageToDevice();
    // Empty edits and an unchecked box send nothing, so the controller keeps its 9999.
    EXPECT_FALSE(wrote(Reg[AON]));
    EXPECT_FALSE(wrote(Reg[AOF]));
}

TEST_F(Io3PageSim, RequestSequenceOfTheShowAndTheRead)
{
    start(12, Switching, AnalogIn);
    alarmOutput();
    sim->clearRequests();
    page()->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(reads(), (std::vector<Read>{{4, 3, 1},
                                          {4, 8, 1},
                                          {4, 13, 1},
                                          {3, 163, 1},
                                          {3, 113, 8},
                                          {4, 3, 1},
                                          {3, 175, 2},
                                          {3, 113, 2},
                                          {3, 118, 1}}));
    EXPECT_TRUE(writes().empty());
    page()->close();
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    read();
    EXPECT_EQ(reads(), (std::vector<Read>{
                           {4, 8, 1}, {4, 13, 1}, {3, 163, 1}, {3, 113, 8}, {4, 3, 1}, {3, 113, 2}, {3, 118, 1}}));
}

TEST_F(Io3PageSim, LayoutsByTheConfigurationRead)
{
    start(12, None, None);
    // clang-format off
    expectLayoutsOfTheRead({
        {.out = 0, .con = 1, .lou = 0, .rows = {OUT, CON}},
        {.out = 1, .con = 0, .lou = 0, .rows = {OUT, CON, HYS, HYN, TM}},
        {.out = 0, .con = 5, .lou = 0, .rows = {OUT, CON, HYS, HYN, TM}}, // CON3 stored as 5: PID selected, on/off layout
        {.out = 2, .con = 1, .lou = 3, .rows = {OUT, LOU}},
        {.out = 9, .con = 1, .lou = 0, .rows = {OUT, LOU, ALT, ALH, AON, AOF}},
    });
    // clang-format on
    EXPECT_EQ(Controller1->state().OutputConfig[ControllerState::OUT3], 9);
    EXPECT_EQ(Controller1->state().OutputConfig[ControllerState::CON3], 1);
    EXPECT_EQ(box(OUT)->currentIndex(), 2); // clamped to logic output

    sim->setHolding(Reg[OUT], 0);
    sim->setHolding(Reg[CON], 5);
    read();
    EXPECT_EQ(box(CON)->currentText(), QStringLiteral("PID"));
    EXPECT_EQ(Controller1->state().OutputConfig[ControllerState::CON3], 5);
    expectStacked({OUT, CON, HYS, HYN, TM});
}

TEST_F(Io3PageSim, ValuesWithTheirDecimals)
{
    start(12, None, None);
    sim->setHolding(Reg[OUT], 1);
    sim->setHolding(Reg[CON], 0);
    sim->setHolding(Reg[HYS], 25);
    sim->setHolding(Reg[HYN], 7);
    sim->setHolding(Reg[TM], 35);
    sim->setInput(8, 1);
    read();
    EXPECT_EQ(edit(HYS)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(box(HYN)->currentIndex(), 1); // clamp
    EXPECT_EQ(edit(TM)->text(), QStringLiteral("3.5"));
    EXPECT_EQ(Controller1->state().PvDecimals, 1);
    sim->setInput(8, 0);
    sim->setHolding(Reg[HYS], 7);
    read();
    EXPECT_EQ(edit(HYS)->text(), QStringLiteral("   7"));
    alarmOutput();
    sim->setHolding(Reg[AON], 12);
    sim->setHolding(Reg[AOF], 30);
    read();
    EXPECT_EQ(edit(AON)->text(), QStringLiteral("12"));
    EXPECT_EQ(edit(AOF)->text(), QStringLiteral("30"));
    EXPECT_FALSE(latch()->isChecked());
    sim->setHolding(Reg[AOF], 9999);
    read();
    EXPECT_TRUE(latch()->isChecked());
    EXPECT_EQ(edit(AOF)->text(), QString());
}

TEST_F(Io3PageSim, ChangeHandlersRunOnlyWhenTheUserPicks)
{
    start(12, None, None);
    expectOnlyThePickLaysOut();
    pick(LOU, 1);
    expectStacked({OUT, LOU});
    // Heating with CON3 on/off, then PID.
    pick(OUT, 0);
    expectStacked({OUT, CON, HYS, HYN, TM});
    pick(CON, 1);
    expectStacked({OUT, CON});
    // LOU3 decides the whole layout, as the output function does.
    box(CON)->setCurrentIndex(0);
    pick(LOU, 0);
    expectStacked({OUT, CON, HYS, HYN, TM});
    // The control action of a logic output: no layout.
    box(OUT)->setCurrentIndex(2);
    pick(CON, 1);
    expectStacked({});
    // No CON3 selection with heating: on/off.
    box(CON)->setCurrentIndex(-1);
    pick(OUT, 1);
    expectStacked({OUT, CON, HYS, HYN, TM});
    EXPECT_TRUE(writes().empty());
}

TEST_F(Io3PageSim, AlarmSensorPickedRebuildsTheTypesAndLayoutsKeepIt)
{
    start(12, AnalogIn, None);
    expectTheSensorPickRebuildsTheTypes();
    // Hiding every row keeps it too.
    page()->HideAllRows();
    EXPECT_EQ(box(ALS)->currentIndex(), 1);

    // With a CT module the process sensor's list ends in the CT alarm.
    sim->setInput(3, moduleWord(Ct, AnalogIn));
    sim->setHolding(Reg[ALS], 1);
    sim->setHolding(Reg[ALT], 1);
    showRead();
    box(ALT)->setCurrentIndex(1);
    pick(ALS, 0);
    EXPECT_EQ(items(ALT).size(), 7);
    EXPECT_EQ(box(ALT)->currentIndex(), 1);
}

TEST_F(Io3PageSim, WriteButtonsLatchDelaysAndVersion)
{
    start(12, None, None);
    expectTheLatchSentForTheOffDelay();

    // Unchecked: a typed 30 goes through the range check, an empty edit sends nothing.
    sim->clearRequests();
    latch()->setChecked(false);
    row(AOF).write->click();
    edit(AOF)->clear();
    row(AOF).write->click();
    edit(AON)->clear();
    row(AON).write->click();
    edit(AON)->setText(QStringLiteral("12"));
    row(AON).write->click();
    edit(AON)->clear();
    QTest::keyClicks(edit(AON), QStringLiteral("10000")); // four characters typed at most
    EXPECT_EQ(edit(AON)->text(), QStringLiteral("1000"));
    EXPECT_EQ(writes(), (Writes{{176, 30}, {175, 12}}));

    // Combos: the index when there is a selection; edits through the range check.
    sim->clearRequests();
    box(HYN)->setCurrentIndex(-1);
    row(HYN).write->click();
    box(LOU)->setCurrentIndex(2);
    row(LOU).write->click();
    box(OUT)->setCurrentIndex(1);
    row(OUT).write->click();
    box(ALS)->setCurrentIndex(1);
    row(ALS).write->click();
    edit(TM)->setText(QStringLiteral("2.5"));
    row(TM).write->click();
    EXPECT_EQ(writes(), (Writes{{118, 2}, {113, 1}, {163, 1}, {117, 25}}));

    // Version 8: the delay buttons send nothing.
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    sim->clearRequests();
    latch()->setChecked(true);
    row(AOF).write->click();
    latch()->setChecked(false);
    edit(AOF)->setText(QStringLiteral("5"));
    row(AOF).write->click();
    row(AON).write->click();
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Io3PageSim, AlarmHysteresisHandsTheSensorOverToTheRangeMessage)
{
    start(12, AnalogIn, None);
    alarmOutput();
    sim->setHolding(Reg[ALS], 0);
    Controller1->setModuleCodes({.io1 = AnalogIn, .io2 = None});
    showRead();
    pick(ALS, 1);
    edit(ALH)->setText(QStringLiteral("501"));
    sim->clearRequests();
    page()->WritePageToDevice();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(RangeMessages[1][240]));
    EXPECT_TRUE(wrote(163));
    EXPECT_FALSE(wrote(120));

    // The button hands it over the same way.
    dialogs.messages.clear();
    row(ALH).write->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(RangeMessages[1][240]));

    // The process sensor: the register's own message.
    dialogs.messages.clear();
    box(ALS)->setCurrentIndex(0);
    sim->setHolding(Reg[ALS], 0);
    row(ALH).write->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(RangeMessages[1][120]));
}

TEST_F(Io3PageSim, PageWriteInOrderSkippingHiddenRowsLatchLast)
{
    start(12, None, AnalogIn);
    expectTheAlarmWrittenInOrderLatchLast();

    // Unchecked, the off delay as an edit row.
    latch()->setChecked(false);
    edit(AOF)->setText(QStringLiteral("20"));
    sim->clearRequests();
    page()->WritePageToDevice();
    EXPECT_EQ(writes().back(), (std::pair<int, int>{176, 20}));

    expectTheOnOffThenTheAlarmWithoutTheDelaysWritten();
}

TEST_F(Io3PageSim, ListLoadSetsTheLatchListsAndLaysOutTheLoadedConfiguration)
{
    start(12, None, AnalogIn);
    sim->setHolding(Reg[ALS], 1);
    ASSERT_NO_FATAL_FAILURE(readPidWithTheLatch());
    ASSERT_EQ(items(ALT).size(), 2);
    ASSERT_NO_FATAL_FAILURE(loadTheOffDelay(
        {QStringLiteral("Technician Parameters"), QString(), QStringLiteral("OUT3=2"), QStringLiteral("CON3=0"),
         QStringLiteral("LOU3=0"), QStringLiteral("ALS3=0"), QStringLiteral("ALT3=4"), QStringLiteral("ALH3=4"),
         QStringLiteral("AON3=6"), QStringLiteral("AOF3=30")}));
    EXPECT_EQ(items(ALT).size(), 6);
    EXPECT_EQ(box(ALT)->currentIndex(), 4);
    expectStacked({OUT, LOU, ALS, ALT, ALH, AON, AOF});
    page()->WritePageToDevice();
    EXPECT_EQ(writes(), (Writes{{113, 2}, {118, 0}, {163, 0}, {119, 4}, {120, 4}, {175, 6}, {176, 30}}));

    // 9999 in the list checks the box and empties the edit; the delays load at version 8 too.
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    ASSERT_NO_FATAL_FAILURE(loadTheLatch(
        {QStringLiteral("AOF3=9999"), QStringLiteral("AON3=7"), QStringLiteral("OUT3=0"), QStringLiteral("CON3=7")}));
    EXPECT_EQ(edit(AON)->text(), QStringLiteral("7"));
    // A control index beyond the list: no selection, the on/off layout.
    EXPECT_EQ(box(CON)->currentIndex(), -1);
    expectStacked({OUT, CON, HYS, HYN, TM});
}

TEST_F(Io3PageSim, ListValueThatIsNoNumberLoadsNothing)
{
    start(12, None, None);
    alarmOutput();
    showRead();
    const int out = box(OUT)->currentIndex();
    set_page->setListLines({QStringLiteral("HYS3=7"), QStringLiteral("OUT3=0"), QStringLiteral("ALT3=x")});
    EXPECT_EQ(page()->checkListLoad(set_page->listLines()),
              (ListRefusal{.key = QStringLiteral("ALT3"), .line = 3, .value = QStringLiteral("x"), .combo = true}));
    EXPECT_FALSE(page()->LoadPageFromList());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(box(OUT)->currentIndex(), out);
    EXPECT_NE(edit(HYS)->text(), QStringLiteral("7"));
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});
}

// A list written from one configuration of output 3, loaded over another and
// written gives the first configuration back.
TEST_F(Io3PageSim, ConfigurationRoundTripThroughTheList)
{
    start(12, AnalogIn, None);
    // Over an on/off output.
    expectTheListConfigurationWrittenBack(0, {OUT, CON, HYS, HYN, TM});
}

// The parameter list built from the controller's image, loaded over another
// configuration and written, gives the first configuration back.
TEST_F(Io3PageSim, BuiltListLoadedOverAnotherConfigurationWritesTheFirstBack)
{
    start(12, Switching, AnalogIn);
    ASSERT_NO_FATAL_FAILURE(expectTheSavedAlarmWrittenBack());

    // An on/off cooling output, against the alarm.
    const std::vector<Word> onOff = {{OUT, 1, 2}, {CON, 0, 1}, {HYS, 12, 3}, {HYN, 1, 0}, {TM, 45, 5}};
    ASSERT_NO_FATAL_FAILURE(saveListThenChange(onOff));
    showRead();
    expectStacked({OUT, LOU, ALS, ALT, ALH, AON, AOF});
    ASSERT_TRUE(page()->LoadPageFromList());
    expectStacked({OUT, CON, HYS, HYN, TM});
    expectTheSavedValuesWritten(onOff);
}

TEST_F(Io3PageSim, AccessAndTheVersionGatedControls)
{
    start(8, None, None);
    expectReadOnlyAtVersion8();
    Controller1->setIdentity(Controller1->state().DeviceType, 12);
    expectTheDelaysReadOnlyThenWritable();
}

TEST_F(Io3PageSim, TheCommaKeyTypesAPointInEveryEdit)
{
    // The comma filter's rows and the delays, which have no filter, alike.
    start(12, None, None);
    for (const Row r : {HYS, TM, ALH, AON, AOF}) {
        edit(r)->clear();
        QTest::keyClicks(edit(r), QStringLiteral("1,5"));
        EXPECT_EQ(edit(r)->text(), QStringLiteral("1.5")) << row(r).def->key;
    }
    QTest::keyClicks(edit(HYS), QStringLiteral(".-"));
    EXPECT_EQ(edit(HYS)->text(), QStringLiteral("1.5.-"));
}

TEST_F(Io3PageSim, ShowSetsTheTextsOfTheLanguage)
{
    start(12, None, AnalogIn);
    alarmOutput();
    struct Lang {
        int language;
        const char* caption;
        const char* type;
        const char* latch;
        const char* firstLogic;
        const char* heating;
        const char* moduleSensor;
    };
    // clang-format off
    const Lang langs[] = {
        {2, "Konfig. Relaisausgang IO3", "120 - Alarmtyp", "Haltefunktion (Alarm)", "Ausgang Alarm ", "Heizvorgang",
         "1- Sensoreingang Analogmodul"},
        {0, "O3 Röle Sayfası", "120 - Alarm Tipi", "Kilitleme", "Alarm Çıkışı", "Isıtma",
         "1 - Analog Modul Sensörü"},
        {1, "O3 Relay Page  ", "120 - Type      ", "Latching", "Alarm Output", "Heating", "1 - Analog Modul Sensor"},
    };
    // clang-format on
    for (const Lang& l : langs) {
        Controller1->setLanguage(l.language);
        page()->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(page()->windowTitle(), QString::fromUtf8(l.caption));
        EXPECT_EQ(row(ALT).caption->text(), QString::fromUtf8(l.type));
        EXPECT_EQ(latch()->text(), QString::fromUtf8(l.latch));
        EXPECT_EQ(box(LOU)->itemText(0), QString::fromUtf8(l.firstLogic));
        EXPECT_EQ(box(OUT)->itemText(0), QString::fromUtf8(l.heating));
        EXPECT_EQ(box(ALS)->itemText(1), QString::fromUtf8(l.moduleSensor));
        EXPECT_FALSE(Form1->controlsEnabled());
        page()->close();
        EXPECT_TRUE(Form1->controlsEnabled());
    }
    EXPECT_EQ(items(CON), (QStringList{QStringLiteral("On/Off"), QStringLiteral("PID")}));
    EXPECT_EQ(items(HYN), (QStringList{QStringLiteral("0-SV±(HYS/2)"), QStringLiteral("1-SV, SV±HYS")}));
    EXPECT_EQ(row(OUT).caption->text(), QStringLiteral("114 - Output Function  "));
    EXPECT_EQ(row(AOF).caption->text(), QStringLiteral("177 - Alarm Off Delay Time"));
    EXPECT_EQ(row(OUT).mnemonic->text(), QStringLiteral("OUT3"));
    EXPECT_EQ(row(HYS).edit->objectName(), QStringLiteral("HYS3_TEXT"));
    EXPECT_EQ(row(ALS).box->objectName(), QStringLiteral("ALS3_BOX"));
    EXPECT_EQ(row(AOF).write->objectName(), QStringLiteral("AOF3_YAZ"));
    EXPECT_EQ(latch()->objectName(), QStringLiteral("LATCH3"));
    EXPECT_EQ(page()->objectName(), QStringLiteral("io3_page"));
}

// A technician opens the output 3 page from the Parameters menu: the
// start-up has read it, the menu item asks, the next tick opens the page.
TEST_F(Io3PageSim, TechnicianOpensThePageFromTheMenuAndConfiguresTheAlarm)
{
    startWithSimulatorInProcess(demoController());
    ASSERT_TRUE(Form1->Timer1->isActive());
    // The start-up read output 3: the simulator's logic output used as alarm.
    expectShown(io3_page, {OUT, ALS, ALT});
    QAction* item = Form1->pageItem(TForm1::Io3PageItem);
    EXPECT_TRUE(item->isVisible());
    ASSERT_NO_FATAL_FAILURE(logInAsTechnician());
    ASSERT_NO_FATAL_FAILURE(openFromMenu(item, io3_page, QStringLiteral("O3 Relay Page  ")));

    // A process low alarm on the module sensor, latching.
    pickAsUser(io3_page->box(ALS), 1);
    io3_page->box(ALT)->setCurrentIndex(1);
    io3_page->edit(AON)->setText(QStringLiteral("5"));
    io3_page->LATCH3->setChecked(true);
    io3_page->download_current->click();
    expectHeld(*sim, {{163, 1}, {119, 1}, {175, 5}, {176, 9999}});
    // Then a heating on/off output.
    pickAsUser(io3_page->box(OUT), 0);
    pickAsUser(io3_page->box(CON), 0);
    io3_page->edit(HYS)->setText(QStringLiteral("3"));
    io3_page->download_current->click();
    expectHeld(*sim, {{113, 0}, {114, 0}});
    closeToThePoll(io3_page);

    // Opened again, the page shows what the controller now holds.
    ASSERT_NO_FATAL_FAILURE(openFromMenu(item, io3_page, QStringLiteral("O3 Relay Page  ")));
    EXPECT_TRUE(io3_page->row(HYS).shown());
    EXPECT_FALSE(io3_page->row(ALT).shown());
    EXPECT_TRUE(dialogs.messages.empty());
    io3_page->close();
    Form1->Timer1->stop();
}

TEST_F(Io3PageSim, PicturesOfTheFourLayouts)
{
    struct Shot {
        const char* name;
        std::function<void()> setUp;
    };
    start(12, Switching, AnalogIn);
    // clang-format off
    const std::vector<Shot> shots = {
        {"pid", [&] { sim->setHolding(Reg[OUT], 0); sim->setHolding(Reg[CON], 1); }},
        {"onoff", [&] { sim->setHolding(Reg[OUT], 1); sim->setHolding(Reg[CON], 0); }},
        {"logic", [&] { sim->setHolding(Reg[OUT], 2); sim->setHolding(Reg[LOU], 2); }},
        {"alarm", [&] { alarmOutput(); sim->setHolding(Reg[ALS], 1); sim->setHolding(Reg[AOF], 9999); }},
    };
    // clang-format on
    for (const Shot& s : shots) {
        s.setUp();
        page()->show();
        QCoreApplication::processEvents();
        const QImage image = page()->grab().toImage();
        page()->close();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("io3_page_%1.png").arg(QLatin1String(s.name)))));
    }
    // The alarm layout, whose captions are the longest, in Turkish and German.
    for (const int language : {0, 2}) {
        Controller1->setLanguage(language);
        page()->show();
        QCoreApplication::processEvents();
        const QImage image = page()->grab().toImage();
        page()->close();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("io3_page_alarm_%1.png").arg(language == 0 ? "tr" : "de"))));
    }
}
