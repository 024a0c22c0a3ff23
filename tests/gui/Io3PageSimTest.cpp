// The output 3 page against the simulated controller: its alarm over both
// slots, reads, layouts, handlers, writes and list loads.
#include "PageFaultFixture.h"

#include "pages/Io3Page.h"
#include "pages/SetPage.h"
#include "rules/RangeMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace Io3PageRules;

namespace {

constexpr int None = ControllerModel::NoModule;
constexpr int Switching = ControllerModel::SwitchingOutput;
constexpr int AnalogIn = ControllerModel::AnalogInput;
constexpr int Ct = ControllerModel::CtInput;

class Io3PageSim : public PageFaultTest {
protected:
    void start(int version, int io1, int io2) { startFailable(controller(version, io1, io2)); }
    void read()
    {
        sim->clearRequests();
        io3_page->ReadPageFromDevice();
    }
    // The show's own preparations (lists, captions, module codes), then the read.
    void showAndRead()
    {
        sim->clearRequests();
        io3_page->ApplyTexts();
        io3_page->ReadPageFromDevice();
    }
    ParameterRow& row(Row r) { return io3_page->row(r); }
    QComboBox* box(Row r) { return io3_page->box(r); }
    QLineEdit* edit(Row r) { return io3_page->edit(r); }
    QCheckBox* latch() { return io3_page->LATCH3; }
    void pick(Row r, int index)
    {
        box(r)->setCurrentIndex(index);
        Q_EMIT box(r)->activated(index);
    }
    QStringList items(Row r)
    {
        QStringList texts;
        for (int i = 0; i < box(r)->count(); ++i)
            texts << box(r)->itemText(i);
        return texts;
    }
    void expectStacked(const std::vector<Row>& rows)
    {
        std::vector<Row> shown;
        for (int r = 0; r < SwitchingOutput::RowCount; ++r)
            if (row(Row(r)).shown())
                shown.push_back(Row(r));
        std::sort(shown.begin(), shown.end(),
                  [&](Row a, Row b) { return row(a).editor()->y() < row(b).editor()->y(); });
        EXPECT_EQ(shown, rows);
        int top = row(OUT).editor()->y();
        for (const Row r : rows) {
            EXPECT_EQ(row(r).editor()->y(), top) << row(r).def->key;
            EXPECT_EQ(row(r).caption->y(), top) << row(r).def->key;
            top = row(r).bottom();
        }
        EXPECT_EQ(!latch()->isHidden(), row(AOF).shown());
        if (row(AOF).shown())
            EXPECT_EQ(latch()->y(), row(AOF).edit->y());
    }
    void alarmOutput()
    {
        sim->setHolding(Holding::OUT3, 2);
        sim->setHolding(Holding::LOU3, 0);
    }
};

} // namespace

TEST_F(Io3PageSim, AlarmWithoutModulesHasNoSensorRow)
{
    start(12, None, None);
    alarmOutput();
    showAndRead();
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});
    EXPECT_EQ(items(LOU).size(), 5);
    EXPECT_EQ(items(ALT).size(), 6);
}

TEST_F(Io3PageSim, AnalogInputModuleInEitherSlot)
{
    for (const auto& [io1, io2] : {std::pair{None, AnalogIn}, std::pair{AnalogIn, None}}) {
        start(12, io1, io2);
        alarmOutput();
        sim->setHolding(Holding::ALS3, 1);
        sim->setHolding(Holding::ALT3, 4);
        sim->setHolding(Holding::ALH3, 1234);
        sim->setInput(8, 1);
        sim->setInput(13, 2);
        showAndRead();
        expectStacked({OUT, LOU, ALS, ALT, ALH, AON, AOF});
        EXPECT_EQ(items(LOU).size(), 7);
        EXPECT_EQ(items(LOU)[5], QStringLiteral("analog input sensor break"));
        EXPECT_EQ(items(ALT).size(), 2);
        EXPECT_EQ(box(ALT)->currentIndex(), 0); // 4 on the module sensor
        EXPECT_EQ(edit(ALH)->text(), QStringLiteral("12.34"));
        destroyForms();
        sim->stop();
        sim.reset();
    }
}

TEST_F(Io3PageSim, CtAlarmAtItemSixWithACtModule)
{
    start(12, Ct, None);
    alarmOutput();
    sim->setHolding(Holding::ALT3, 6);
    showAndRead();
    ASSERT_EQ(items(ALT).size(), 7);
    EXPECT_EQ(items(ALT)[6], QStringLiteral("CT Alarm"));
    EXPECT_EQ(box(ALT)->currentIndex(), 6);
    // Version 8: no CT alarm, no selection, no delays.
    Form1->DeviceVersion = 8;
    showAndRead();
    EXPECT_EQ(items(ALT).size(), 6);
    EXPECT_EQ(box(ALT)->currentIndex(), -1);
    expectStacked({OUT, LOU, ALT, ALH});
}

TEST_F(Io3PageSim, ModuleCodesWhenTheShowsReadFails)
{
    start(12, AnalogIn, None);
    alarmOutput();
    sim->setHolding(Holding::LOU3, 5);
    // The show's read fails; the page read's own read gives the modules.
    sim->clearRequests();
    failRequest(1);
    io3_page->ApplyTexts();
    EXPECT_EQ(io3_page->ModuleCodeIO1, None);
    EXPECT_EQ(io3_page->ModuleCodeIO2, None);
    read();
    EXPECT_EQ(io3_page->ModuleCodeIO1, AnalogIn);
    EXPECT_EQ(items(LOU).size(), 7);
    EXPECT_EQ(box(LOU)->currentIndex(), 5);

    // Both fail: the codes are "no module"; the list built for the earlier
    // modules stays, without a selection, so nothing of it is written.
    const int second = requestIndex(4, 3);
    ASSERT_GT(second, 0);
    sim->clearRequests();
    failRequest(1);
    io3_page->ApplyTexts();
    failRequest(second);
    io3_page->ReadPageFromDevice();
    EXPECT_EQ(io3_page->ModuleCodeIO1, None);
    EXPECT_EQ(items(LOU).size(), 7);
    EXPECT_EQ(box(LOU)->currentIndex(), -1);
    EXPECT_FALSE(row(ALS).shown());
    sim->clearRequests();
    io3_page->WritePageToDevice();
    ASSERT_FALSE(writes().empty());
    for (const auto& w : writes())
        EXPECT_NE(w.first, Holding::LOU3);
}

TEST_F(Io3PageSim, StoredControlOutsideTheItemsShowsOnOff)
{
    start(12, None, None);
    sim->setHolding(Holding::OUT3, 0);
    sim->setHolding(Holding::CON3, 5);
    showAndRead();
    EXPECT_EQ(box(CON)->currentText(), QStringLiteral("PID"));
    expectStacked({OUT, CON, HYS, HYN, TM});
    EXPECT_EQ(Form1->OutputConfig[ControllerState::CON3], 5);
    sim->setHolding(Holding::CON3, 1);
    showAndRead();
    expectStacked({OUT, CON});
}

TEST_F(Io3PageSim, ChangeHandlers)
{
    start(12, None, None);
    sim->setHolding(Holding::OUT3, 0);
    sim->setHolding(Holding::CON3, 1);
    sim->setHolding(Holding::LOU3, 0);
    showAndRead();
    box(OUT)->setCurrentIndex(2); // from code: nothing runs
    expectStacked({OUT, CON});
    pick(OUT, 2);
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});
    pick(LOU, 1);
    expectStacked({OUT, LOU});
    pick(CON, 0); // a logic output: no layout
    expectStacked({});
    pick(OUT, 1);
    expectStacked({OUT, CON, HYS, HYN, TM});
    // LOU3 picked with heating or cooling decides by the control action.
    box(CON)->setCurrentIndex(1);
    pick(LOU, 0);
    expectStacked({OUT, CON});
}

TEST_F(Io3PageSim, AlarmSensorPickedKeepsTheType)
{
    start(12, Ct, AnalogIn);
    alarmOutput();
    sim->setHolding(Holding::ALS3, 0);
    sim->setHolding(Holding::ALT3, 4);
    showAndRead();
    ASSERT_EQ(items(ALT).size(), 7);
    pick(ALS, 1);
    EXPECT_EQ(items(ALT).size(), 2);
    EXPECT_EQ(box(ALT)->currentIndex(), 0);
    box(ALT)->setCurrentIndex(1);
    pick(ALS, 0);
    EXPECT_EQ(items(ALT).size(), 7);
    EXPECT_EQ(box(ALT)->currentIndex(), 1);
    // A layout change keeps the sensor.
    pick(ALS, 1);
    pick(OUT, 0);
    pick(OUT, 2);
    EXPECT_EQ(box(ALS)->currentIndex(), 1);
}

TEST_F(Io3PageSim, LatchAndDelayWrites)
{
    start(12, None, None);
    alarmOutput();
    sim->setHolding(Holding::AOF3, 9999);
    showAndRead();
    EXPECT_TRUE(latch()->isChecked());
    EXPECT_EQ(edit(AOF)->text(), QString());
    sim->clearRequests();
    edit(AOF)->setText(QStringLiteral("30"));
    row(AOF).write->click();
    latch()->setChecked(false);
    row(AOF).write->click(); // the typed 30 through the range check
    edit(AOF)->clear();
    row(AOF).write->click();
    edit(AON)->clear();
    row(AON).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{Holding::AOF3, 9999}, {Holding::AOF3, 30}}));

    // Version 8: the buttons send nothing.
    Form1->DeviceVersion = 8;
    sim->clearRequests();
    latch()->setChecked(true);
    row(AOF).write->click();
    edit(AON)->setText(QStringLiteral("5"));
    row(AON).write->click();
    EXPECT_TRUE(writes().empty());
}

TEST_F(Io3PageSim, PageWriteInOrderWithTheLatchLast)
{
    start(12, AnalogIn, None);
    alarmOutput();
    sim->setHolding(Holding::ALS3, 0);
    sim->setHolding(Holding::ALH3, 3);
    sim->setHolding(Holding::AON3, 4);
    sim->setHolding(Holding::AOF3, 9999);
    showAndRead();
    edit(HYS)->setText(QStringLiteral("1")); // a hidden row
    sim->clearRequests();
    io3_page->WritePageToDevice();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{Holding::OUT3, Holding::LOU3, Holding::ALS3, Holding::ALT3,
                                                    Holding::ALH3, Holding::AON3, Holding::AOF3}));
    EXPECT_EQ(writes().back(), (std::pair<int, int>{Holding::AOF3, 9999}));
    // Version 8 skips the delays.
    Form1->DeviceVersion = 8;
    sim->clearRequests();
    io3_page->WritePageToDevice();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{Holding::OUT3, Holding::LOU3, Holding::ALS3, Holding::ALT3,
                                                    Holding::ALH3}));
}

TEST_F(Io3PageSim, AlarmHysteresisByThePageWriteTakesTheModuleSensorsMessage)
{
    start(12, AnalogIn, None);
    Form1->ModuleCodeIO1 = AnalogIn;
    Form1->ModuleCodeIO2 = None;
    alarmOutput();
    sim->setHolding(Holding::ALS3, 0);
    showAndRead();
    pick(ALS, 1);
    edit(ALH)->setText(QStringLiteral("99999"));
    Form1->Alarm3SensorSelection = 0;
    // The page write stops before the latch: no delays.
    edit(AON)->clear();
    edit(AOF)->clear();
    latch()->setChecked(false);
    io3_page->WritePageToDevice();
    EXPECT_EQ(Form1->Alarm3SensorSelection, 1);
    ASSERT_FALSE(dialogs.messages.empty());
    const QString pageWrite = dialogs.messages.back().text;
    EXPECT_EQ(pageWrite, QString::fromUtf8(RangeMessages[1][240]));
    // The button gives the same message.
    Form1->Alarm3SensorSelection = 0;
    dialogs.messages.clear();
    row(ALH).write->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, pageWrite);
    // With the process sensor the message is the register's own.
    box(ALS)->setCurrentIndex(0);
    dialogs.messages.clear();
    row(ALH).write->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(RangeMessages[1][120]));
}

TEST_F(Io3PageSim, CommaFilterOnHysteresisTimeAndAlarmHysteresis)
{
    start(12, None, None);
    for (const Row r : {HYS, TM, ALH, AON, AOF}) {
        edit(r)->clear();
        QTest::keyClicks(edit(r), QStringLiteral("1,5"));
        EXPECT_EQ(edit(r)->text(), r == AON || r == AOF ? QStringLiteral("1,5") : QStringLiteral("15"))
            << row(r).def->key;
    }
}

TEST_F(Io3PageSim, ListLoadSetsTheLatchAndLaysOutTheLoadedConfiguration)
{
    start(8, None, None);
    sim->setHolding(Holding::OUT3, 0);
    sim->setHolding(Holding::CON3, 1);
    showAndRead();
    expectStacked({OUT, CON});
    // The delays load at every version.
    set_page->setListLines({QStringLiteral("Technician Parameters"), QString(), QStringLiteral("OUT3=2"),
                            QStringLiteral("LOU3=0"), QStringLiteral("ALT3=3"), QStringLiteral("ALH3=4"),
                            QStringLiteral("AON3=6"), QStringLiteral("AOF3=9999")});
    sim->clearRequests();
    ASSERT_TRUE(io3_page->LoadPageFromList());
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_TRUE(latch()->isChecked());
    EXPECT_EQ(edit(AOF)->text(), QString());
    EXPECT_EQ(edit(AON)->text(), QStringLiteral("6"));
    expectStacked({OUT, LOU, ALT, ALH});
    EXPECT_EQ(box(ALT)->currentIndex(), 3);

    Form1->DeviceVersion = 12;
    set_page->setListLines({QStringLiteral("OUT3=2"), QStringLiteral("LOU3=0"), QStringLiteral("AOF3=30")});
    ASSERT_TRUE(io3_page->LoadPageFromList());
    EXPECT_FALSE(latch()->isChecked());
    EXPECT_EQ(edit(AOF)->text(), QStringLiteral("30"));
    expectStacked({OUT, LOU, ALT, ALH, AON, AOF});
}

TEST_F(Io3PageSim, ConfigurationRoundTripThroughTheList)
{
    start(12, None, AnalogIn);
    set_page->setListLines({QStringLiteral("Technician Parameters"), QString(), QStringLiteral("OUT3=2"),
                            QStringLiteral("CON3=1"), QStringLiteral("LOU3=0"), QStringLiteral("ALS3=1"),
                            QStringLiteral("ALT3=1"), QStringLiteral("ALH3=0.3"), QStringLiteral("AON3=6"),
                            QStringLiteral("AOF3=9999")});
    sim->setHolding(Holding::OUT3, 0);
    sim->setHolding(Holding::CON3, 1);
    sim->setHolding(Holding::ALS3, 0);
    sim->setHolding(Holding::ALT3, 4);
    showAndRead();
    ASSERT_TRUE(io3_page->LoadPageFromList());
    io3_page->WritePageToDevice();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(sim->holding(Holding::OUT3), 2);
    EXPECT_EQ(sim->holding(Holding::LOU3), 0);
    EXPECT_EQ(sim->holding(Holding::ALS3), 1);
    EXPECT_EQ(sim->holding(Holding::ALT3), 1);
    EXPECT_EQ(sim->holding(Holding::AON3), 6);
    EXPECT_EQ(sim->holding(Holding::AOF3), 9999);
    showAndRead();
    expectStacked({OUT, LOU, ALS, ALT, ALH, AON, AOF});
    EXPECT_TRUE(latch()->isChecked());
}

TEST_F(Io3PageSim, AccessSwitchesTheDelaysOnlyAtTheirVersions)
{
    start(8, None, None);
    alarmOutput();
    PasswordDlg->WriteAccess = false;
    showAndRead();
    EXPECT_FALSE(box(OUT)->isEnabled());
    EXPECT_FALSE(io3_page->download_all->isEnabled());
    EXPECT_TRUE(edit(AON)->isEnabled());
    EXPECT_TRUE(latch()->isEnabled());
    Form1->DeviceVersion = 12;
    showAndRead();
    EXPECT_FALSE(edit(AON)->isEnabled());
    EXPECT_FALSE(latch()->isEnabled());
}

TEST_F(Io3PageSim, PicturesOfTheFourLayouts)
{
    start(12, AnalogIn, None);
    struct Layout {
        const char* name;
        int out, con, lou;
    };
    const Layout layouts[] = {{"pid", 0, 1, 0}, {"onoff", 1, 0, 0}, {"logic", 2, 0, 1}, {"alarm", 2, 0, 0}};
    Form1->Language = 2;
    for (const Layout& l : layouts) {
        sim->setHolding(Holding::OUT3, std::uint16_t(l.out));
        sim->setHolding(Holding::CON3, std::uint16_t(l.con));
        sim->setHolding(Holding::LOU3, std::uint16_t(l.lou));
        io3_page->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(io3_page->windowTitle(), QStringLiteral("Konfig. Relaisausgang IO3"));
        const QImage image = io3_page->grab().toImage();
        io3_page->close();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("io3_page_%1.png").arg(QLatin1String(l.name)))));
    }
    EXPECT_EQ(latch()->text(), QStringLiteral("Haltefunktion (Alarm)"));
    EXPECT_EQ(row(ALT).caption->text(), QStringLiteral("120 - Alarmtyp"));
}
