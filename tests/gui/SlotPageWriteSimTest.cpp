// The writes and list loads of the module slot pages IO1 and IO2 against the
// simulated controller: the row buttons, the page write and its order, the
// list load and the round trips through a list. Every test runs on both pages.
#include "SlotPageFixture.h"

#include "pages/SetPage.h"
#include "rules/AlarmRule.h"
#include "rules/Registers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

using namespace SlotPageRules;

namespace {

// Every alarm's CT flag set as the range check sets it: each alarm's set
// value checked with a current transformer in both slots and CT alarm types.
// The module codes of the line and of the caches are then put back.
void setEveryCtFlag(Simulator& sim, ModuleCodes modules)
{
    constexpr int CurrentTransformer = ModuleCode::CurrentTransformer;
    const std::uint16_t moduleWord = sim.input(Input::ModuleCodes);
    constexpr int Types[3] = {Holding::ALT1, Holding::ALT2, Holding::ALT3};
    std::array<std::uint16_t, 3> types{};
    sim.setInput(Input::ModuleCodes, std::uint16_t(CurrentTransformer << 8 | CurrentTransformer));
    for (int alarm = 0; alarm < 3; ++alarm) {
        types[std::size_t(alarm)] = sim.holding(Types[alarm]);
        sim.setHolding(Types[alarm], AlarmRule::CtAlarmType);
        Controller1->ValidateParameter(std::int16_t(Holding::ALr1 + alarm), "1");
    }
    for (int alarm = 0; alarm < 3; ++alarm)
        sim.setHolding(Types[alarm], types[std::size_t(alarm)]);
    sim.setInput(Input::ModuleCodes, moduleWord);
    Controller1->setModuleCodes(modules);
    ASSERT_EQ(Controller1->state().CtAlarmFlags, (std::array<std::uint8_t, 3>{1, 1, 1}));
}

} // namespace

TEST_P(SlotPageSim, WriteButtons)
{
    start(12, Switching, None);
    expectTheLatchSentForTheOffDelay();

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
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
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
    const ModuleCodes modules{.io1 = slotNo() == 1 ? Switching : AnalogIn, .io2 = slotNo() == 1 ? AnalogIn : Switching};
    Controller1->setModuleCodes(modules);
    read();
    auto decimalsReadIndex = [&] { return requestIndex(4, 13); };
    sim->clearRequests();
    row(ALH).write->click();
    const int buttonIndex = decimalsReadIndex();
    ASSERT_GT(buttonIndex, 0);
    setEveryCtFlag(*sim, modules);
    sim->clearRequests();
    failRequest(buttonIndex);
    row(ALH).write->click();
    if (slotNo() == 2)
        EXPECT_EQ(Controller1->state().CtAlarmFlags, (std::array<std::uint8_t, 3>{1, 1, 0}));
    else
        EXPECT_EQ(Controller1->state().CtAlarmFlags, (std::array<std::uint8_t, 3>{1, 1, 1}));

    // The page write leaves the flags alone.
    sim->clearRequests();
    page()->WritePageToDevice();
    const int pageIndex = decimalsReadIndex();
    ASSERT_GT(pageIndex, 0);
    setEveryCtFlag(*sim, modules);
    sim->clearRequests();
    failRequest(pageIndex);
    page()->WritePageToDevice();
    EXPECT_EQ(Controller1->state().CtAlarmFlags, (std::array<std::uint8_t, 3>{1, 1, 1}));
}

TEST_P(SlotPageSim, PageWriteInOrderSkippingHiddenRowsLatchLast)
{
    start(12, Switching, AnalogIn);
    expectTheAlarmWrittenInOrderLatchLast();

    expectTheOnOffThenTheAlarmWithoutTheDelaysWritten();
}

TEST_P(SlotPageSim, PageWriteOfTheInputRows)
{
    start(12, AnalogIn, None);
    store({{ISL, 2}, {ICA, 1}, {UNT, 0}});
    sim->setHolding(Holding::UNIT, 0); // the main input's unit as the module's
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
        EXPECT_EQ(writtenRegisters(), registersOf(c.written)) << c.name;
        EXPECT_TRUE(dialogs.messages.empty()) << c.name;
        dialogs.messages.clear();
    }
}

TEST_P(SlotPageSim, ListLoadSetsTheLatchAndLaysOutTheLoadedConfiguration)
{
    start(12, Switching, None);
    sim->setHolding(reg(LOU), 3);
    ASSERT_NO_FATAL_FAILURE(readPidWithTheLatch());
    ASSERT_NO_FATAL_FAILURE(loadTheOffDelay({
        QStringLiteral("Technician Parameters"),
        QString(),
        listLine("OUT", "2"),
        listLine("CON", "0"),
        listLine("LOU", "0"),
        listLine("ALT", "3"),
        listLine("ALH", "4"),
        listLine("AON", "6"),
        listLine("AOF", "30"),
        // Rows of other layouts: loaded, not written.
        listLine("HYS", "7"),
        listLine("TM", "5.0"),
        listLine("OAT", "1"),
        listLine("ISL", "0"),
        listLine("CTR", "20"),
    }));
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});
    EXPECT_EQ(edit(HYS)->text(), QStringLiteral("7"));
    EXPECT_EQ(box(OAT)->currentIndex(), 1);
    page()->WritePageToDevice();
    EXPECT_EQ(writes(),
              (std::vector<std::pair<int, int>>{
                  {reg(OUT), 2}, {reg(LOU), 0}, {reg(ALT), 3}, {reg(ALH), 4}, {reg(AON), 6}, {reg(AOF), 30}}));

    loadTheLatch({listLine("AOF", "9999")});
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
    // Over PID.
    expectTheListConfigurationWrittenBack(1, {OUT, CON});
}

// The list built from the controller's image (as a file save does), loaded
// over another configuration and written, gives the first one back.
TEST_P(SlotPageSim, SavedListOpenedOverAnotherConfigurationWritesTheFirstBack)
{
    start(12, Switching, AnalogIn);
    ASSERT_NO_FATAL_FAILURE(expectTheSavedAlarmWrittenBack());

    // An analog input: two-point linear signal without a unit, against a thermocouple.
    sim->setInput(3, std::uint16_t(slotNo() == 1 ? (AnalogIn << 8 | None) : (None << 8 | AnalogIn)));
    // clang-format off
    const std::vector<Word> input = {
        {ISL, 2, 0},  {UAS, 0, 1},  {DPN, 2, 1},   {ICA, 1, 0},   {ICL, 100, 0}, {ICH, 900, 1000},
        {UNT, 3, 0},  {LOL, 120, 0}, {UPL, 880, 1000}, {IPU, -3, 0}, {IFL, 25, 10},
    };
    // clang-format on
    ASSERT_NO_FATAL_FAILURE(saveListThenChange(input));
    read();
    ASSERT_TRUE(row(TSL).shown());
    ASSERT_TRUE(page()->LoadPageFromList());
    std::vector<Row> twoPoint = {ISL, UAS, DPN, ICA, ICL, ICH, UNT, LOL, UPL, IPU, IFL};
    if (page()->SameScale)
        twoPoint.push_back(RES);
    expectStacked(twoPoint);
    expectTheSavedValuesWritten(input);
}
