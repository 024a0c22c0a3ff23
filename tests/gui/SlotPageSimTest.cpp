// The module slot pages IO1 and IO2 against the simulated controller: reads
// by module, layouts and their stacking, gates, change handlers, writes and
// list loads. Every test runs on both pages.
#include "PageFaultFixture.h"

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

constexpr int None = ControllerModel::NoModule;
constexpr int Switching = ControllerModel::SwitchingOutput;
constexpr int SwitchingB = ControllerModel::SwitchingOutputB;
constexpr int AnalogOut = ControllerModel::AnalogOutput;
constexpr int AnalogIn = ControllerModel::AnalogInput;
constexpr int LogicIn = ControllerModel::LogicInput;
constexpr int Ct = ControllerModel::CtInput;

using Read = SimRead;

// The page of the slot under test and the holding registers of its rows.
class SlotPageSim : public PageFaultTest, public ::testing::WithParamInterface<int> {
protected:
    int slotNo() const { return GetParam(); }
    TSlotPage* page() const
    {
        return slotNo() == 1 ? static_cast<TSlotPage*>(io1_page) : static_cast<TSlotPage*>(io2_page);
    }
    // The holding register of a row on this slot.
    int reg(Row r) const
    {
        static const int io1[RowCount] = {91,  92,  93,  94,  95,  96,  161, 97,  98,  99,  100,
                                          101, 159, 129, 130, 131, 132, 133, 134, 135, 136, 137,
                                          138, 139, 140, 141, 142, 143, 177, 171, 172};
        static const int io2[RowCount] = {102, 103, 104, 105, 106, 107, 162, 108, 109, 110, 111,
                                          112, 160, 144, 145, 146, 147, 148, 149, 150, 151, 152,
                                          153, 154, 155, 156, 157, 158, 178, 173, 174};
        return slotNo() == 1 ? io1[r] : io2[r];
    }
    // Module codes with `own` in the page's slot and `other` in the other one.
    SimOptions modules(int version, int own, int other) const
    {
        return slotNo() == 1 ? controller(version, own, other) : controller(version, other, own);
    }

    void start(int version, int own, int other)
    {
        const SimOptions options = modules(version, own, other);
        startFailable(options);
        if (!HasFatalFailure())
            fitModules(options);
    }

    void read()
    {
        sim->clearRequests();
        page()->ReadPageFromDevice();
    }
    ParameterRow& row(Row r) { return page()->row(r); }
    QComboBox* box(Row r) { return page()->box(r); }
    QLineEdit* edit(Row r) { return page()->edit(r); }
    QCheckBox* latch() { return page()->LATCH; }
    // As the user picks an item.
    void pick(Row r, int index) { pickAsUser(box(r), index); }
    std::vector<Row> shownRows()
    {
        std::vector<Row> out;
        for (int r = 0; r < RowCount; ++r)
            if (row(Row(r)).shown())
                out.push_back(Row(r));
        return out;
    }
    // The shown rows from the top; each directly under the one before, the
    // first at the OUT row's place.
    void expectStacked(const std::vector<Row>& rows)
    {
        std::vector<Row> byTop = shownRows();
        std::sort(byTop.begin(), byTop.end(),
                  [&](Row a, Row b) { return row(a).editor()->y() < row(b).editor()->y(); });
        EXPECT_EQ(byTop, rows);
        int top = firstTop;
        for (const Row r : rows) {
            EXPECT_EQ(row(r).editor()->y(), top) << row(r).def->key;
            EXPECT_EQ(row(r).caption->y(), top) << row(r).def->key;
            EXPECT_EQ(row(r).write->y(), top) << row(r).def->key;
            top = row(r).bottom();
        }
    }
    QStringList items(Row r)
    {
        QStringList texts;
        for (int i = 0; i < box(r)->count(); ++i)
            texts << box(r)->itemText(i);
        return texts;
    }
    // A switching output with its alarm: OUT logic, LOU alarm.
    void alarmOutput()
    {
        sim->setHolding(reg(OUT), 2);
        sim->setHolding(reg(LOU), 0);
    }

    int firstTop = 0;

    void SetUp() override
    {
        PageTest::SetUp();
        firstTop = TParameterPage::ToolBarHeight + 12;
    }
};

INSTANTIATE_TEST_SUITE_P(Slot, SlotPageSim, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "IO" + std::to_string(info.param); });

} // namespace

TEST_P(SlotPageSim, AlarmLayoutStacksItsRowsWithTheSensorAndDelaysByGate)
{
    start(12, Switching, AnalogIn);
    alarmOutput();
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
    Controller1->DeviceVersion = 8;
    read();
    expectStacked({OUT, LOU, ALT, ALH});
    EXPECT_TRUE(latch()->isHidden());
}

TEST_P(SlotPageSim, SwitchingLayoutsByTheConfigurationRead)
{
    start(12, SwitchingB, None);
    struct Case {
        int out, con, lou;
        std::vector<Row> rows;
    };
    // clang-format off
    const Case cases[] = {
        {0, 1, 0, {OUT, CON}},
        {1, 0, 0, {OUT, CON, HYS, HYN, TM}},
        {2, 1, 3, {OUT, LOU}},
        {0, 2, 0, {}}, // a control action that is neither: no layout
    };
    // clang-format on
    for (const Case& c : cases) {
        sim->setHolding(reg(OUT), std::uint16_t(c.out));
        sim->setHolding(reg(CON), std::uint16_t(c.con));
        sim->setHolding(reg(LOU), std::uint16_t(c.lou));
        read();
        expectStacked(c.rows);
    }
    // The output configuration cache follows the read.
    const auto outSlot = slotNo() == 1 ? ControllerState::OUT1 : ControllerState::OUT2;
    const auto conSlot = slotNo() == 1 ? ControllerState::CON1 : ControllerState::CON2;
    EXPECT_EQ(Controller1->OutputConfig[outSlot], 0);
    EXPECT_EQ(Controller1->OutputConfig[conSlot], 2);
    EXPECT_EQ(box(CON)->currentIndex(), 1); // CON clamped to PID
}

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
    EXPECT_EQ(box(ALT)->currentIndex(), 3);
    // With PV decimals 0 the value is padded to four characters.
    sim->setInput(8, 0);
    read();
    EXPECT_EQ(edit(ALH)->text(), QStringLiteral("1234"));
    sim->setHolding(reg(ALH), 7);
    sim->setInput(8, 0);
    read();
    EXPECT_EQ(edit(ALH)->text(), QStringLiteral("   7"));
}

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
    alarmOutput();
    sim->setHolding(reg(ALT), 6);
    read();
    ASSERT_EQ(items(ALT).size(), 7);
    EXPECT_EQ(box(ALT)->currentText(), QStringLiteral("CT Alarm"));
    sim->setInput(3, std::uint16_t(slotNo() == 1 ? (Switching << 8 | None) : (None << 8 | Switching)));
    read();
    EXPECT_EQ(items(ALT).size(), 6);
    EXPECT_EQ(box(ALT)->currentIndex(), -1);
}

// The range check takes a CT alarm's hysteresis in tenths whatever the
// process value's decimals; the page shows it so, and a page write after a
// read gives the controller its own value back.
TEST_P(SlotPageSim, CtAlarmHysteresisInTenths)
{
    start(12, Switching, Ct);
    alarmOutput();
    sim->setHolding(reg(ALT), 6);
    sim->setHolding(reg(ALH), 15);
    for (const int pvDecimals : {0, 2}) {
        sim->setInput(8, std::uint16_t(pvDecimals));
        read();
        ASSERT_EQ(box(ALT)->currentText(), QStringLiteral("CT Alarm"));
        EXPECT_EQ(edit(ALH)->text(), QStringLiteral("1.5")) << pvDecimals;
        page()->WritePageToDevice();
        EXPECT_TRUE(dialogs.messages.empty()) << pvDecimals;
        EXPECT_EQ(sim->holding(reg(ALH)), 15) << pvDecimals;
    }
    // Another alarm type, or version 8: the process value's decimals.
    sim->setHolding(reg(ALT), 4);
    sim->setInput(8, 0);
    read();
    EXPECT_EQ(edit(ALH)->text(), QStringLiteral("  15"));
    sim->setHolding(reg(ALT), 6);
    Controller1->DeviceVersion = 8;
    read();
    EXPECT_EQ(edit(ALH)->text(), QStringLiteral("  15"));
}

TEST_P(SlotPageSim, ColdJunctionHiddenWhenTheMainInputIsRtd)
{
    start(12, AnalogIn, None);
    sim->setHolding(reg(ISL), 0); // thermocouple
    sim->setHolding(63, 0);
    sim->setHolding(reg(UNT), 0);
    sim->setHolding(38, 0);
    sim->setInput(8, 1);
    sim->setInput(13, 1);
    read();
    expectStacked({ISL, TSL, UNT, LOL, UPL, IPU, IFL, CJN, RES});
    EXPECT_TRUE(page()->RadioGroup1->isHidden());
    sim->setHolding(38, 1);
    sim->setInput(8, 1);
    sim->setInput(13, 1);
    read();
    expectStacked({ISL, TSL, UNT, LOL, UPL, IPU, IFL, RES}); // RES right under IFL
}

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
        EXPECT_EQ(row(RES).shown(), c.shown) << c.pvDecimals << c.moduleDecimals << c.mainUnit << c.moduleUnit;
        EXPECT_EQ(page()->SameScale, c.shown);
        EXPECT_TRUE(row(RTS).shown());
    }
}

TEST_P(SlotPageSim, AnalogInputListsAndTheVoltAmpereChoice)
{
    start(12, AnalogIn, None);
    sim->setHolding(reg(ISL), 2);
    sim->setHolding(reg(ICA), 1);
    sim->setHolding(reg(UNT), 5);
    sim->setHolding(reg(ICL), 1234);
    sim->setHolding(reg(UAS), 1);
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
    sim->setHolding(reg(UNT), 2);
    read();
    EXPECT_TRUE(page()->RadioGroup1->isHidden());
    EXPECT_EQ(items(UNT), (QStringList{QStringLiteral("°C"), QStringLiteral("°F")}));
    EXPECT_EQ(box(UNT)->currentIndex(), 0);
    // The A choice is kept and shows again with the signal range.
    sim->setHolding(reg(ISL), 2);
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
    sim->setHolding(reg(OUA), 1);
    read();
    expectStacked({OAT, OUA});
    const auto ouaSlot = slotNo() == 1 ? ControllerState::OUA1 : ControllerState::OUA2;
    EXPECT_EQ(Controller1->OutputConfig[ouaSlot], 1);

    auto setOwn = [&](int code) {
        sim->setInput(3, std::uint16_t(slotNo() == 1 ? (code << 8 | None) : (None << 8 | code)));
    };
    setOwn(LogicIn);
    sim->setHolding(reg(LIN), 4);
    read(); // no show before: the read offers the functions of the version
    ASSERT_EQ(items(LIN).size(), 5);
    expectStacked({LIN});
    EXPECT_EQ(box(LIN)->currentText(), QStringLiteral("4 - Alarm Latch Canceling"));
    Controller1->DeviceVersion = 8;
    read();
    EXPECT_EQ(items(LIN).size(), 4);
    EXPECT_EQ(box(LIN)->currentText(), QStringLiteral("3 - Rssl Run <-> Hold"));

    setOwn(Ct);
    read();
    expectStacked({}); // a CT module at version 8
    Controller1->DeviceVersion = 12;
    read();
    expectStacked({CTR});
    EXPECT_EQ(edit(CTR)->text(), QStringLiteral("50"));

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
    const int second = requestIndex(3, reg(OUT)) + 2; // after the main block and the delays
    ASSERT_EQ(reads()[std::size_t(second - 1)], (Read{3, reg(OUT), 2}));
    failRequest(second);
    read();
    expectStacked({});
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
    EXPECT_EQ(box(OUA)->currentIndex(), 1);
    EXPECT_EQ(box(RET)->currentIndex(), 0);
    ASSERT_EQ(reads().back(), (Read{3, reg(OUA), 1}));

    // The block fails: no rows, the combos as they were.
    sim->setHolding(reg(OUA), 2);
    failRequest(4);
    read();
    expectStacked({});
    EXPECT_EQ(box(OUA)->currentIndex(), 1);
}

TEST_P(SlotPageSim, CtRatioFromTheOwnRegister)
{
    start(12, Ct, None);
    sim->setHolding(reg(CTR), 40);
    sim->setHolding(slotNo() == 1 ? 178 : 177, 75); // the other slot's ratio
    read();
    expectStacked({CTR});
    EXPECT_EQ(edit(CTR)->text(), QStringLiteral("40"));
    // The read fails: no rows.
    failRequest(4);
    read();
    expectStacked({});
}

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

    sim->clearRequests();
    page()->WritePageToDevice();
    for (const int r : writtenRegisters()) {
        EXPECT_NE(r, reg(ALT));
        EXPECT_NE(r, reg(ALH));
    }

    // The delay read fails: the box is unchecked and both delays are empty.
    read();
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
    Controller1->DeviceVersion = 8;
    read();
    auto withoutDelays = switching;
    withoutDelays.erase(withoutDelays.begin() + 5);
    EXPECT_EQ(reads(), withoutDelays);
    Controller1->DeviceVersion = 12;

    // Analog input, thermocouple.
    auto setOwn = [&](int code) { sim->setInput(3, std::uint16_t(s == 1 ? (code << 8 | None) : (None << 8 | code))); };
    setOwn(AnalogIn);
    sim->setHolding(reg(ISL), 0);
    setOwn(AnalogIn);
    read();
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
    sim->setHolding(reg(OUT), 0);
    sim->setHolding(reg(CON), 1);
    sim->setHolding(reg(LOU), 0);
    read();
    expectStacked({OUT, CON});
    // Selections set from code run nothing.
    box(OUT)->setCurrentIndex(2);
    box(CON)->setCurrentIndex(0);
    expectStacked({OUT, CON});
    // The user picks: logic output with LOU "Alarm Output" gives the alarm layout.
    pick(OUT, 2);
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});
    // Back to heating with CON on/off, PID.
    pick(OUT, 0);
    expectStacked({OUT, CON, HYS, HYN, TM});
    pick(CON, 1);
    expectStacked({OUT, CON});
    // A key press is a pick too.
    box(CON)->setFocus();
    QTest::keyClick(box(CON), Qt::Key_Up);
    EXPECT_EQ(box(CON)->currentIndex(), 0);
    expectStacked({OUT, CON, HYS, HYN, TM});
    sim->clearRequests();
    pick(OUT, 2);
    pick(LOU, 1);
    expectStacked({OUT, LOU});
    EXPECT_TRUE(sim->requests().empty());
}

TEST_P(SlotPageSim, AlarmSensorPickedRebuildsTheTypesAndEveryLayoutKeepsIt)
{
    start(12, Switching, AnalogIn);
    alarmOutput();
    sim->setHolding(reg(ALS), 0);
    sim->setHolding(reg(ALT), 4);
    read();
    pick(ALS, 1);
    EXPECT_EQ(items(ALT).size(), 2);
    EXPECT_EQ(box(ALT)->currentText(), QStringLiteral("Process high alarm"));
    pick(ALS, 0);
    EXPECT_EQ(items(ALT).size(), 6);
    EXPECT_EQ(box(ALT)->currentIndex(), 0);
    pick(ALT, 1);
    pick(ALS, 1);
    EXPECT_EQ(box(ALT)->currentText(), QStringLiteral("Process low alarm"));
    // Layout changes keep the sensor on both pages.
    pick(LOU, 2);
    pick(LOU, 0);
    EXPECT_EQ(box(ALS)->currentIndex(), 1);
    pick(OUT, 0);
    pick(OUT, 2);
    EXPECT_EQ(box(ALS)->currentIndex(), 1);
}

TEST_P(SlotPageSim, InputHandlersAndPreviews)
{
    start(12, AnalogIn, None);
    sim->setHolding(reg(ISL), 0);
    sim->setHolding(reg(LOL), 12);
    sim->setHolding(reg(UPL), 800);
    sim->setHolding(reg(IPU), -5);
    sim->setHolding(reg(ICL), 1234);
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
    failRequest(1);
    pick(ISL, 0);
    expectStacked({});
}

TEST_P(SlotPageSim, PreviewsReadTheControllerAndLeaveTheRestAlone)
{
    start(12, AnalogIn, None);
    sim->setHolding(reg(ISL), 0);
    sim->setHolding(reg(TSL), 4);
    sim->setHolding(reg(LOL), 12);
    sim->setHolding(reg(UPL), 800);
    sim->setHolding(reg(IPU), 3);
    sim->setHolding(reg(UNT), 1);
    sim->setInput(13, 0);
    read();
    ASSERT_EQ(edit(LOL)->text(), QStringLiteral("  12"));
    // A failed read changes nothing; the next pick decides by its own item.
    sim->clearRequests();
    failRequest(1);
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
    EXPECT_EQ(edit(ICL)->text(), QStringLiteral("1.234"));
    expectStacked({ISL, UAS, DPN, ICA, ICL, ICH, UNT, LOL, UPL, IPU, IFL});
    EXPECT_TRUE(writes().empty());
}

TEST_P(SlotPageSim, WriteButtons)
{
    start(12, Switching, None);
    alarmOutput();
    sim->setHolding(reg(AOF), 9999);
    read();
    sim->clearRequests();
    edit(AOF)->setText(QStringLiteral("30"));
    row(AOF).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{reg(AOF), 9999}}));

    sim->clearRequests();
    latch()->setChecked(false);
    edit(AOF)->clear();
    row(AOF).write->click();
    edit(AON)->clear();
    row(AON).write->click();
    edit(CTR)->clear();
    row(CTR).write->click();
    EXPECT_TRUE(writes().empty());

    edit(AOF)->setText(QStringLiteral("30"));
    row(AOF).write->click();
    edit(CTR)->setText(QStringLiteral("20"));
    row(CTR).write->click();
    // A combo without a selection sends nothing; with one, its index.
    box(HYN)->setCurrentIndex(-1);
    row(HYN).write->click();
    box(LOU)->setCurrentIndex(2);
    row(LOU).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{reg(AOF), 30}, {reg(CTR), 20}, {reg(LOU), 2}}));

    // Version 8: CTR, AON and AOF send nothing.
    Controller1->DeviceVersion = 8;
    sim->clearRequests();
    latch()->setChecked(true);
    row(AOF).write->click();
    edit(AON)->setText(QStringLiteral("5"));
    row(AON).write->click();
    row(CTR).write->click();
    EXPECT_TRUE(writes().empty());
}

TEST_P(SlotPageSim, AlarmHysteresisButtonClearsTheCtFlagOnlyOnIo2)
{
    // The alarm measures the module in the other slot. The range check sets
    // the alarm's CT flag itself, except when its read of the module decimals
    // fails: then the flags show what the write left before the check.
    start(12, Switching, AnalogIn);
    alarmOutput();
    sim->setHolding(reg(ALS), 1);
    sim->setHolding(reg(ALH), 5);
    Controller1->ModuleCodeIO1 = slotNo() == 1 ? Switching : AnalogIn;
    Controller1->ModuleCodeIO2 = slotNo() == 1 ? AnalogIn : Switching;
    read();
    auto decimalsReadIndex = [&] { return requestIndex(4, 13); };
    sim->clearRequests();
    row(ALH).write->click();
    const int buttonIndex = decimalsReadIndex();
    ASSERT_GT(buttonIndex, 0);
    Controller1->CtAlarmFlags = {1, 1, 1};
    sim->clearRequests();
    failRequest(buttonIndex);
    row(ALH).write->click();
    if (slotNo() == 2)
        EXPECT_EQ(Controller1->CtAlarmFlags, (std::array<std::uint8_t, 3>{1, 1, 0}));
    else
        EXPECT_EQ(Controller1->CtAlarmFlags, (std::array<std::uint8_t, 3>{1, 1, 1}));

    // The page write leaves the flags alone.
    sim->clearRequests();
    page()->WritePageToDevice();
    const int pageIndex = decimalsReadIndex();
    ASSERT_GT(pageIndex, 0);
    Controller1->CtAlarmFlags = {1, 1, 1};
    sim->clearRequests();
    failRequest(pageIndex);
    page()->WritePageToDevice();
    EXPECT_EQ(Controller1->CtAlarmFlags, (std::array<std::uint8_t, 3>{1, 1, 1}));
}

TEST_P(SlotPageSim, PageWriteInOrderSkippingHiddenRowsLatchLast)
{
    start(12, Switching, AnalogIn);
    alarmOutput();
    sim->setHolding(reg(ALS), 0);
    sim->setHolding(reg(ALT), 2);
    sim->setHolding(reg(ALH), 3);
    sim->setHolding(reg(AON), 4);
    sim->setHolding(reg(AOF), 9999);
    read();
    // Hidden rows hold values too; they are not written.
    edit(HYS)->setText(QStringLiteral("1"));
    sim->clearRequests();
    page()->WritePageToDevice();
    EXPECT_EQ(writtenRegisters(),
              (std::vector<int>{reg(OUT), reg(LOU), reg(ALS), reg(ALT), reg(ALH), reg(AON), reg(AOF)}));
    EXPECT_EQ(writes().back(), (std::pair<int, int>{reg(AOF), 9999}));

    // On/off layout.
    pick(OUT, 1);
    box(CON)->setCurrentIndex(0);
    pick(CON, 0);
    sim->clearRequests();
    page()->WritePageToDevice();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{reg(OUT), reg(CON), reg(HYS), reg(HYN), reg(TM)}));

    // Version 8 skips the delays even when shown by an earlier layout.
    pick(OUT, 2);
    Controller1->DeviceVersion = 8;
    sim->clearRequests();
    page()->WritePageToDevice();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{reg(OUT), reg(LOU), reg(ALS), reg(ALT), reg(ALH)}));
}

TEST_P(SlotPageSim, PageWriteOfTheInputRows)
{
    start(12, AnalogIn, None);
    sim->setHolding(reg(ISL), 2);
    sim->setHolding(reg(ICA), 1);
    sim->setHolding(63, 0);
    sim->setHolding(reg(UNT), 0);
    sim->setInput(8, 1);
    sim->setInput(13, 1);
    read();
    sim->clearRequests();
    page()->WritePageToDevice();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{reg(ISL), reg(UAS), reg(DPN), reg(ICA), reg(ICL), reg(ICH),
                                                    reg(UNT), reg(LOL), reg(UPL), reg(IPU), reg(IFL), reg(RES)}));
}

TEST_P(SlotPageSim, PageWriteOrderOfEveryLayout)
{
    start(12, Switching, None);
    auto setOwn = [&](int code) {
        sim->setInput(3, std::uint16_t(slotNo() == 1 ? (code << 8 | None) : (None << 8 | code)));
    };
    struct Case {
        const char* name;
        int module;
        std::vector<std::pair<Row, int>> holding;
        std::vector<Row> written;
    };
    // clang-format off
    const Case cases[] = {
        {"PID", Switching, {{OUT, 0}, {CON, 1}}, {OUT, CON}},
        {"logic output", SwitchingB, {{OUT, 2}, {LOU, 2}}, {OUT, LOU}},
        {"analog output", AnalogOut, {{OUA, 1}}, {OAT, OUA}},
        {"retransmission", AnalogOut, {{OUA, 2}}, {OAT, OUA, RET}},
        {"thermocouple", AnalogIn, {{ISL, 0}, {TSL, 4}, {LOL, 0}, {UPL, 800}, {IPU, 0}}, {ISL, TSL, UNT, LOL, UPL, IPU, IFL, CJN}},
        {"RTD", AnalogIn, {{ISL, 1}, {RTS, 0}, {LOL, 0}, {UPL, 400}}, {ISL, RTS, UNT, LOL, UPL, IPU, IFL}},
        {"linear", AnalogIn, {{ISL, 2}, {ICA, 0}, {DPN, 1}, {LOL, 0}, {UPL, 1000}}, {ISL, UAS, DPN, ICA, UNT, LOL, UPL, IPU, IFL}},
        {"logic input", LogicIn, {{LIN, 2}}, {LIN}},
        {"CT", Ct, {}, {CTR}},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const auto& [r, v] : c.holding)
            sim->setHolding(reg(r), std::uint16_t(v));
        setOwn(c.module);
        sim->setHolding(Holding::UNIT, 1); // main unit differs: no RES
        sim->setHolding(reg(UNT), 0);
        read();
        sim->clearRequests();
        page()->WritePageToDevice();
        std::vector<int> expected;
        for (const Row r : c.written)
            expected.push_back(reg(r));
        EXPECT_EQ(writtenRegisters(), expected) << c.name;
        EXPECT_TRUE(dialogs.messages.empty()) << c.name;
        dialogs.messages.clear();
    }
}

TEST_P(SlotPageSim, ListLoadSetsTheLatchAndLaysOutTheLoadedConfiguration)
{
    start(12, Switching, None);
    sim->setHolding(reg(OUT), 0);
    sim->setHolding(reg(CON), 1);
    sim->setHolding(reg(AOF), 9999);
    sim->setHolding(reg(LOU), 3);
    read();
    expectStacked({OUT, CON});
    ASSERT_TRUE(latch()->isChecked());
    const QString n = QString::number(slotNo());
    set_page->setListLines(
        {QStringLiteral("Technician Parameters"), QString(), QStringLiteral("OUT%1=2").arg(n),
         QStringLiteral("CON%1=0").arg(n), QStringLiteral("LOU%1=0").arg(n), QStringLiteral("ALT%1=3").arg(n),
         QStringLiteral("ALH%1=4").arg(n), QStringLiteral("AON%1=6").arg(n), QStringLiteral("AOF%1=30").arg(n),
         // Rows of other layouts: loaded, not written.
         QStringLiteral("HYS%1=7").arg(n), QStringLiteral("TM%1=5.0").arg(n), QStringLiteral("OAT%1=1").arg(n),
         QStringLiteral("ISL%1=0").arg(n), QStringLiteral("CTR%1=20").arg(n)});
    sim->clearRequests();
    ASSERT_TRUE(page()->LoadPageFromList());
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_FALSE(latch()->isChecked());
    EXPECT_EQ(edit(AOF)->text(), QStringLiteral("30"));
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});
    EXPECT_EQ(edit(HYS)->text(), QStringLiteral("7"));
    EXPECT_EQ(box(OAT)->currentIndex(), 1);
    page()->WritePageToDevice();
    EXPECT_EQ(writes(),
              (std::vector<std::pair<int, int>>{
                  {reg(OUT), 2}, {reg(LOU), 0}, {reg(ALT), 3}, {reg(ALH), 4}, {reg(AON), 6}, {reg(AOF), 30}}));

    // 9999 in the list checks the box and empties the edit.
    set_page->setListLines({QStringLiteral("AOF%1=9999").arg(n)});
    ASSERT_TRUE(page()->LoadPageFromList());
    EXPECT_TRUE(latch()->isChecked());
    EXPECT_EQ(edit(AOF)->text(), QString());
}

TEST_P(SlotPageSim, ListValueThatIsNoNumberLoadsNothing)
{
    start(12, Switching, None);
    read();
    const QString n = QString::number(slotNo());
    const int out = box(OUT)->currentIndex();
    set_page->setListLines(
        {QStringLiteral("OUT%1=x").arg(n), QStringLiteral("CON%1=0").arg(n), QStringLiteral("HYS%1=7").arg(n)});
    EXPECT_FALSE(page()->LoadPageFromList());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(box(OUT)->currentIndex(), out);
    EXPECT_NE(edit(HYS)->text(), QStringLiteral("7"));
}

// A list written from one output configuration, loaded over another and
// written gives the first configuration back.
TEST_P(SlotPageSim, ConfigurationRoundTripThroughTheList)
{
    start(12, Switching, AnalogIn);
    const QString n = QString::number(slotNo());
    // The configuration of the list: an alarm on the module sensor.
    set_page->setListLines({
        QStringLiteral("Technician Parameters"),
        QString(),
        QStringLiteral("OUT%1=2").arg(n),
        QStringLiteral("CON%1=1").arg(n),
        QStringLiteral("HYS%1=0.2").arg(n),
        QStringLiteral("HYN%1=0").arg(n),
        QStringLiteral("TM%1=0.0").arg(n),
        QStringLiteral("LOU%1=0").arg(n),
        QStringLiteral("ALS%1=1").arg(n),
        QStringLiteral("ALT%1=1").arg(n),
        QStringLiteral("ALH%1=0.3").arg(n),
        QStringLiteral("AON%1=6").arg(n),
        QStringLiteral("AOF%1=9999").arg(n),
    });
    // The controller: PID heating, process sensor, deviation band alarm.
    sim->setHolding(reg(OUT), 0);
    sim->setHolding(reg(CON), 1);
    sim->setHolding(reg(ALS), 0);
    sim->setHolding(reg(ALT), 4);
    sim->setHolding(reg(AOF), 20);
    read();
    expectStacked({OUT, CON});
    ASSERT_TRUE(page()->LoadPageFromList());
    page()->WritePageToDevice();
    EXPECT_EQ(std::int16_t(sim->holding(reg(OUT))), 2);
    EXPECT_EQ(std::int16_t(sim->holding(reg(LOU))), 0);
    EXPECT_EQ(std::int16_t(sim->holding(reg(ALS))), 1);
    EXPECT_EQ(std::int16_t(sim->holding(reg(ALT))), 1);
    EXPECT_EQ(std::int16_t(sim->holding(reg(AON))), 6);
    EXPECT_EQ(std::int16_t(sim->holding(reg(AOF))), 9999);
    // Read back: the list's configuration.
    read();
    expectStacked({OUT, LOU, ALS, ALT, ALH, AON, AOF});
    EXPECT_EQ(box(ALT)->currentText(), QStringLiteral("Process low alarm"));
    EXPECT_TRUE(latch()->isChecked());
}

// The list built from the controller's image (as a file save does), loaded
// over another configuration and written, gives the first one back.
TEST_P(SlotPageSim, SavedListOpenedOverAnotherConfigurationWritesTheFirstBack)
{
    start(12, Switching, AnalogIn);
    Form1->pageItem(TForm1::InputTypePageItem)->setEnabled(true); // technician list
    struct Word {
        Row row;
        int a, b;
    };
    // An alarm measuring the module, latching; against PID heating. CON is
    // no row of the alarm layout and stays as it is.
    const Word switching[] = {
        {OUT, 2, 0}, {LOU, 0, 3}, {ALS, 1, 0}, {ALT, 1, 4}, {ALH, 5, 2}, {AON, 7, 0}, {AOF, 9999, 20},
    };
    for (const Word& w : switching)
        sim->setHolding(reg(w.row), std::uint16_t(w.a));
    ASSERT_TRUE(readParameterImage(*Controller1, Whole->ParameterImage));
    ASSERT_TRUE(Whole->BuildParameterList());
    for (const Word& w : switching)
        sim->setHolding(reg(w.row), std::uint16_t(w.b));
    read();
    expectStacked({OUT, CON});
    ASSERT_TRUE(page()->LoadPageFromList());
    page()->WritePageToDevice();
    EXPECT_TRUE(dialogs.messages.empty());
    for (const Word& w : switching)
        EXPECT_EQ(std::int16_t(sim->holding(reg(w.row))), w.a) << row(w.row).def->key;

    // An analog input: two-point linear signal without a unit, against a thermocouple.
    sim->setInput(3, std::uint16_t(slotNo() == 1 ? (AnalogIn << 8 | None) : (None << 8 | AnalogIn)));
    // clang-format off
    const Word input[] = {
        {ISL, 2, 0},  {UAS, 0, 1},  {DPN, 2, 1},   {ICA, 1, 0},   {ICL, 100, 0}, {ICH, 900, 1000},
        {UNT, 3, 0},  {LOL, 120, 0}, {UPL, 880, 1000}, {IPU, -3, 0}, {IFL, 25, 10},
    };
    // clang-format on
    for (const Word& w : input)
        sim->setHolding(reg(w.row), std::uint16_t(w.a));
    ASSERT_TRUE(readParameterImage(*Controller1, Whole->ParameterImage));
    ASSERT_TRUE(Whole->BuildParameterList());
    for (const Word& w : input)
        sim->setHolding(reg(w.row), std::uint16_t(w.b));
    read();
    ASSERT_TRUE(row(TSL).shown());
    ASSERT_TRUE(page()->LoadPageFromList());
    std::vector<Row> twoPoint = {ISL, UAS, DPN, ICA, ICL, ICH, UNT, LOL, UPL, IPU, IFL};
    if (page()->SameScale)
        twoPoint.push_back(RES);
    expectStacked(twoPoint);
    page()->WritePageToDevice();
    EXPECT_TRUE(dialogs.messages.empty()) << (dialogs.messages.empty() ? "" : dialogs.messages[0].text.toStdString());
    for (const Word& w : input)
        EXPECT_EQ(std::int16_t(sim->holding(reg(w.row))), w.a) << row(w.row).def->key;
}

TEST_P(SlotPageSim, AccessAndTheVersionGatedControls)
{
    start(8, Switching, None);
    alarmOutput();
    PasswordDlg->WriteAccess = false;
    read();
    EXPECT_FALSE(box(OUT)->isEnabled());
    EXPECT_FALSE(row(OUT).write->isEnabled());
    EXPECT_FALSE(page()->download_current->isEnabled());
    EXPECT_TRUE(page()->upload_current->isEnabled());
    // Version 8 leaves the delay and latching controls as they were.
    EXPECT_TRUE(edit(AOF)->isEnabled());
    EXPECT_TRUE(latch()->isEnabled());
    Controller1->DeviceVersion = 12;
    read();
    EXPECT_FALSE(edit(AOF)->isEnabled());
    EXPECT_FALSE(latch()->isEnabled());
    EXPECT_FALSE(edit(CTR)->isEnabled());
    PasswordDlg->WriteAccess = true;
    read();
    EXPECT_TRUE(latch()->isEnabled());
    EXPECT_TRUE(box(OUT)->isEnabled());
}

TEST_P(SlotPageSim, ShowSetsTheTextsOfTheLanguage)
{
    start(12, Switching, AnalogIn);
    alarmOutput();
    Controller1->Language = 2;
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
    EXPECT_FALSE(Form1->controlsEnabled());
    page()->close();
    EXPECT_TRUE(Form1->controlsEnabled());
}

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
        Controller1->Language = std::int16_t(language);
        kinds[4].setUp();
        sim->setInput(3, std::uint16_t(slotNo() == 1 ? (AnalogIn << 8 | AnalogIn) : (AnalogIn << 8 | AnalogIn)));
        page()->show();
        QCoreApplication::processEvents();
        const QImage image = page()->grab().toImage();
        page()->close();
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("io%1_page_twopoint_%2.png").arg(slotNo()).arg(language))));
    }
}
